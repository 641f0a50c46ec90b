#include "core/popups/chapter_progress_popup.hpp"

#include <fmt/format.h>

#include "core/app_info.hpp"
#include "core/hud/reward_widget.hpp"
#include "core/util/util.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/slider.hpp"
#include "state/config/records.hpp"

namespace quorbel::qarn::ui {

void ChapterProgressPopup::load(const eng::Props& props) {
    PopupClosing::load(props);
    startEffectsDelay = props.get<float>("startEffectsDelay", startEffectsDelay);
    chapterProgress = &eng::bindChild<eng::Slider>(node(), "Bar");
    chapterNumberLabel = &eng::bindChild<eng::Label>(node(), "Number");
    chapterNameLabel = &eng::bindChild<eng::Label>(node(), "Name");
    chapterRewards = &eng::bindNode(node(), "Rewards");
    rewardsCaption = &eng::bindNode(node(), "RewardsCaption");
    rays = &eng::bindNode(node(), "Rays");
    rewardTemplate = props.get<std::string>("rewardTemplate", rewardTemplate);
    if (!eng::templates().has(rewardTemplate)) props.fail("rewardTemplate", "names no template");
}

void ChapterProgressPopup::Init(const db::propSO::Chapter* chapter) {
    const auto* named = chapter ? chapter : AppInfo::GetLastCompleteChapter();
    chapterNumberLabel->setText(
        named ? fmt::format(fmt::runtime(util::localizeOrSrc("label_Chapter")), named->chapterNumber()) : "");
    chapterNameLabel->setText(named ? util::localizeOrSrc(named->name + "_name")
                                    : util::localizeOrSrc("label_ToBeContinued"));
    chapterProgress->setValue(chapter ? AppInfo::GetCurrentChapterProgress(false) : 0.f, false);
    rewardsCaption->setActive(false);
    stopRoutines();
    if (chapter) startRoutine(startEffects(chapter));
}

eng::Task<> ChapterProgressPopup::startEffects(const db::propSO::Chapter* chapter) {
    co_await eng::delay(startEffectsDelay);
    if (auto* r = rays.get()) eng::tween::rotate(*r, -360.f, 12.f).setLoops(-1);
    bool any = false;
    float at = 0;
    for (const auto& reward : chapter->RewardsTextID) {
        if (reward.empty()) continue;
        auto& made = eng::templates().instantiate(rewardTemplate, *chapterRewards);
        if (auto* widget = made.component<RewardWidget>()) widget->Init(reward, std::nullopt);
        made.setScale(0.f);
        eng::tween::scale(made, 1.f, 0.35f).setDelay(at).setEase(eng::Ease::OutBack);
        at += 0.12f;
        any = true;
    }
    rewardsCaption->setActive(any);
}

int ChapterProgressPopup::shownRewards() const {
    return chapterRewards ? static_cast<int>(chapterRewards->children().size()) : 0;
}

}  // namespace quorbel::qarn::ui
