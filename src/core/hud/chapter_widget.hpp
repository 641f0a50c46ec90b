#pragma once
// The chapter badge of the HUD: the current chapter's number over a bar of its story tasks done.
// A caller may rely on this: a completed story task only stores the new share, and the bar fills
// when that task's marker leaves the map; a new chapter's screen redraws it from empty; a click
// opens the chapter's progress popup. After the last chapter it shows the last one done, empty.
// It stands on the map only: gone at once when the board is asked for, back 0.5 s after the map.

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::db::propSO {
struct Chapter;
}

namespace quorbel::qarn {

class ChapterWidget : public eng::Component {
public:
    void load(const eng::Props& props) override;
    /// Shows the current chapter (or the last one done) and animates the bar to its share.
    void Render();
    void OnClick();
    const db::propSO::Chapter* chapter() const { return chapter_; }
    float shownProgress() const;
    /// The share stored for the bar's next fill.
    float storedProgress() const { return _chapterProgress; }
    bool shown() const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void animateTo(float progress);
    void setShown(bool shown);
    eng::Task<> showLater();

    eng::Handle<eng::Label> chapterNumberLabel;
    eng::Handle<eng::Slider> chapterProgress;
    eng::Handle<eng::Button> uiButton;
    eng::Handle<eng::ParticleSystem> widgetParticles;
    eng::Handle<eng::CanvasGroup> group_;
    const db::propSO::Chapter* chapter_ = nullptr;
    float _chapterProgress = 0;
    eng::Connection click_;
};

}  // namespace quorbel::qarn
