#pragma once
// A story task's marker over its place on the map: a pin with the task's glyph (star, hammer or
// upgrade arrow), the player's coins against the task's cost beneath it, and a badge once the
// player can afford it. It pops in with its animator's "show" clip (the pin and glyph rise from clear and a little
// small), keeps its size on screen whatever the zoom (TaskIconResize), and a tap on it opens the task's popup. The
// price follows every coin change at once; the badge is looked at again only when the marker is enabled or a task
// completes.

#include <glm/vec2.hpp>

#include <string>

#include "engine/async/task.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/render/draw_target.hpp"
#include "map/map_icon.hpp"
#include "state/config/records_fwd.hpp"

namespace quorbel::qarn::map {

class MapCameraController;

class TaskIcon : public MapIcon {
public:
    /// The marker's animator: it enters with its "show" clip, whose end event ends the show; "hide"
    /// fades it out.
    static constexpr const char* MARKER_ANIMATOR = "map/task_icon";
    /// How long the marker takes to come back when the map's icons are shown again.
    static constexpr float FADE_SECONDS = 0.3f;
    /// The sparkles that rise round the pin with the badge.
    static constexpr const char* BADGE_SPARKLE = "map/effects/badge_sparkle";
    /// Builds the marker for the task at a world position; its owner shows it.
    using BaseMapElementView::Init;
    void Init(const db::propSO::Task& task, glm::vec2 position, MapCameraController* camera);
    void RefreshPrice();
    /// Starts the marker's animator over from its entry state, so its coming-in plays again (a
    /// building that takes a new marker among its icons restarts those it holds); it reports
    /// nothing to the meta queue.
    void ResetAnimation();
    /// "star", "hummer" and "upgrade" pick a glyph; another id leaves the glyph as it is.
    void RefreshIcon(const std::string& iconTextId);
    /// The badge: shown while the player can pay for the task.
    bool NeedShowBadge() const override;
    eng::Rect CalculateRect() const override;
    /// A hidden marker takes no taps.
    bool TryClick(glm::vec2 world) override;
    /// Shown: fades in over FADE_SECONDS when animated; hidden: gone at once. A hidden marker
    /// takes no taps.
    void SetVisible(bool visible, bool animated);
    /// With delay: waits for the curtain to open, then holds the touches for openPopupDelay
    /// before the popup opens (they are given back however the wait ends).
    void Click(bool withDelay = false) override;
    void DoClick();
    float openPopupDelay = 0.5f;
    const db::propSO::Task* task() const { return task_; }
    const std::string& TaskTextId() const;

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void ShowBadge(bool need) override;
    bool ClipsScaleNode() const override { return false; }
    void onLateUpdate(float dt) override;
    /// Slides the price plate along under the pin so that it stays inside the screen.
    void KeepPriceOnScreen();
    eng::Task<> DelayedClick();

private:
    const db::propSO::Task* task_ = nullptr;
    eng::Handle<MapCameraController> camera_;
    eng::Handle<eng::Node> scale_;
    eng::Handle<eng::SpriteRenderer> pin_, glyph_;
    eng::Handle<eng::Label> price_;
    eng::Handle<eng::Node> pricePlate_;
    eng::Connection coins_, visibleIcons_;
    bool visible_ = true;
};

}  // namespace quorbel::qarn::map
