#pragma once
// What the two chapter screens share: the chapter's number and name, the blackout of their
// canvas while they are up, a timeline of effects started after a short delay, and the queue
// action they hold and end when disabled, however they were closed. The close button works once;
// the rest of the closing (inert buttons while hiding, the queue told once hidden) is every popup's.
// Each screen stands on the popup base with this as its common part.

#include "core/popups/popup_closing.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/signals/signal.hpp"
#include "meta/meta_action_lease.hpp"
#include "state/config/records.hpp"

namespace quorbel::qarn::mg {

class ChapterScreenCanvasController;

class ChapterScreen : public qarn::ui::PopupClosing {
public:
    void load(const eng::Props& props) override;
    /// Stops the effects and hides the screen, animated.
    void Hide() override;
    /// Hands the screen its chapter and the queue action it ends; called right after showing.
    void Init(const db::propSO::Chapter& chapter, MetaActionLease lease);
    const db::propSO::Chapter* chapter() const { return chapter_; }
    float startEffectsDelay = 1.0f;

protected:
    void onEnable() override;
    void onStart() override;
    void onDisable() override;

    /// The screen's own opening, after the common one.
    virtual eng::Task<> Open() = 0;
    /// The close button was tapped (once).
    virtual void OnClose() { Hide(); }
    eng::Task<> PlayEffectsAfterDelay();

    const db::propSO::Chapter* chapter_ = nullptr;
    eng::Handle<eng::Label> chapterNumberLabel, chapterNameLabel;
    eng::Handle<eng::Button> closeButton;
    eng::Handle<eng::TimelinePlayer> timeline;

private:
    eng::Handle<ChapterScreenCanvasController> canvasController_;
    MetaActionLease lease_;
    eng::Connection click_;
    bool closed_ = false;
};

}  // namespace quorbel::qarn::mg
