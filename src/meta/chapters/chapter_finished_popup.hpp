#pragma once
// "Chapter N complete!" with the chips the chapter put into the pocket and the energy it paid.
// Both were credited when the chapter completed; the screen only shows them, and closing it sends
// the chips' pictures flying to the bottom panel. After the last chapter it says the story goes on
// later and gives the game's sound back itself, since no chapter screen follows.

#include <vector>

#include "core/popups/base_popup.hpp"
#include "engine/fwd.hpp"
#include "meta/chapters/chapter_screen.hpp"

namespace quorbel::qarn::mg {

class ChapterRewardWidget;

class ChapterFinishedPopup : public qarn::ui::BasePopup<ChapterFinishedPopup, ChapterScreen> {
public:
    static constexpr std::string_view className = "ChapterFinishedPopup";
    void load(const eng::Props& props) override;
    /// Whether a chapter screen follows this one (the next chapter's start).
    void SetIsLast(bool isLast) { isLast_ = isLast; }

protected:
    eng::Task<> Open() override;
    void OnClose() override;

private:
    eng::Task<> FlyRewardsAndHide();

    std::vector<eng::Handle<ChapterRewardWidget>> chapterRewards;
    eng::Handle<eng::Node> energyRewardGO, giftWidgetGO, toBeContinuedGO;
    eng::Handle<eng::Label> energyRewardLabel;
    bool isLast_ = false;
};

}  // namespace quorbel::qarn::mg
