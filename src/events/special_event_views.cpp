/*
 * Fills the views inside the event popups: progress, the chips a level pays, the rewards bar and
 * the outcome at the end. Each Init first runs its base's, which stores the row that the shared
 * helpers read, and then adds what its own kind shows. The main view lays out the common parts and
 * leaves the progress numbers to showProgress, which the kinds count differently. Parts are looked
 * up by name in the template and left out when absent, and without a definition of the event the
 * views stay as the template has them.
 */
#include "events/special_event_views.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "board/view/chip_sprites.hpp"
#include "core/app_info.hpp"
#include "core/hud/reward_progress.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/slider.hpp"
#include "events/constellation_widget.hpp"
#include "events/special_event_popup.hpp"
#include "events/special_event_reward_point.hpp"
#include "events/special_events_system.hpp"

namespace quorbel::qarn {

void SpecialEventView::Init(const db::orm::SpecialEvent& row, SpecialEventPopup& popup) {
    _specialEventORM = row;
    popup_ = &popup;
}

const db::propSO::SpecialEvent* SpecialEventView::definition() const {
    auto* events = AppInfo::specialEventsSystem();
    return events ? events->definition(_specialEventORM.textID) : nullptr;
}

// Null means no such level; callers ask for the row's level + 1 and take null as being past the
// last one.
const EventLevel* SpecialEventView::levelAt(std::int32_t key) const {
    auto* events = AppInfo::specialEventsSystem();
    if (!events) return nullptr;
    for (const auto& l : events->levels(_specialEventORM.textID))
        if (l.key == key) return &l;
    return nullptr;
}

// The table's first entry is the starting level 0, so five entries give a last level of 4.
std::int32_t SpecialEventView::lastLevel() const {
    const auto* def = definition();
    return def ? static_cast<std::int32_t>(def->eventDictionary.size()) - 1 : 0;
}

bool SpecialEventView::lastLevelReached() const {
    auto* events = AppInfo::specialEventsSystem();
    return events && events->IsSELastLevelReached(_specialEventORM);
}

// The bar's fill is held between 0 and 1 and is empty when `of` is not positive, which also avoids
// a division by zero; the label prints both numbers rounded but not clamped.
void SpecialEventView::setProgress(double done, double of) const {
    auto* bar = node().find("Progress");
    if (!bar) return;
    if (auto* slider = bar->component<eng::Slider>())
        slider->setShownFraction(of > 0 ? static_cast<float>(std::clamp(done / of, 0.0, 1.0)) : 0.f);
    if (auto* label = bar->find("Label"))
        if (auto* l = label->component<eng::Label>())
            l->setText(fmt::format("{}/{}", static_cast<long>(std::lround(done)), static_cast<long>(std::lround(of))));
}

// Counts levels instead of experience, capped at the last: 6 reached of 5 shows 5/5.
void SpecialEventView::setLevelProgress(std::int32_t reached) const {
    setProgress(std::min(reached, lastLevel()), lastLevel());
}

void SpecialEventView::showChips(const std::string& group, const std::string& prefix,
                                 const std::vector<std::string>& chips) const {
    auto* parent = node().find(group);
    if (!parent) return;
    for (std::size_t i = 0;; ++i) {
        auto* slot = parent->find(prefix + std::to_string(i));
        // The slots are walked to the first missing number, not to the end of `chips`, so slots
        // left over from a longer list are hidden.
        if (!slot) break;
        const bool used = i < chips.size() && !chips[i].empty();
        slot->setActive(used);
        if (used)
            if (auto* image = slot->component<eng::Image>()) image->setSprite(ChipSprites::tileSprite(chips[i]));
    }
}

void SpecialEventView::showRewards(const EventLevel* level) const {
    // A null level passes an empty list, which hides every reward slot.
    showChips("Rewards", "Reward", level ? level->rewards : std::vector<std::string>{});
}

void SpecialEventView::showRewardsBar(std::int32_t level) const {
    auto* events = AppInfo::specialEventsSystem();
    const auto* def = definition();
    auto* bar = node().find("RewardsBar");
    auto* rewards = bar ? bar->component<ui::RewardsProgressBar>() : nullptr;
    if (!events || !def || !rewards) return;
    // The order matters: DressBar looks up the points by name, so the bar must have made them for
    // this level first.
    rewards->SetRewardsProgress(*def, level);
    SpecialEventRewardPoint::DressBar(*bar, events->levels(_specialEventORM.textID), level);
}

void SpecialEventMainView::Init(const db::orm::SpecialEvent& row, SpecialEventPopup& popup) {
    SpecialEventView::Init(row, popup);
    if (!definition()) return;
    // The row's level is the one already reached, so the progress and the chips shown belong to
    // the level after it. With none left, the bar counts levels and shows full.
    const auto* next = levelAt(row.level + 1);
    if (next)
        showProgress(*next);
    else
        setLevelProgress(row.level);
    showRewards(next);
    showRewardsBar(row.level);
}

void StarFallNightMainView::Init(const db::orm::SpecialEvent& row, SpecialEventPopup& popup) {
    SpecialEventMainView::Init(row, popup);
    auto* widget = definition() ? constellations() : nullptr;
    if (!widget) return;
    // Shown as the level's reward, the completed constellation plays its flourish once its new
    // stars have lit.
    std::function<void()> done;
    // The callback runs later, when the widget may already be gone with its popup, so it holds a
    // handle and checks it instead of keeping a plain pointer. Outside reward mode it stays empty.
    if (popup.rewardMode())
        done = [w = eng::Handle<ConstellationWidget>(widget)] {
            if (auto* c = w.get()) c->PlayConstellationCompleteAnimation();
        };
    widget->SetCurrentConstellation(row.level, row.experience, std::move(done));
}

void StarFallNightMainView::SetNextLevelValues(const db::orm::SpecialEvent& fresh) {
    // Stored before anything else, because definition(), levelAt() and the rewards bar all read
    // the event from this row.
    _specialEventORM = fresh;
    if (!definition()) return;
    const auto* next = levelAt(fresh.level + 1);
    if (auto* widget = constellations()) widget->PlayNextConstellationAnimation(fresh.level);
    // The new level starts from zero here whatever experience the row holds; after the last level
    // the bar keeps its previous numbers.
    if (next) setProgress(0, next->expSE);
    showRewards(next);
    showRewardsBar(fresh.level);
}

void StarFallNightMainView::showProgress(const EventLevel& next) const {
    // Experience beyond the threshold is cut off: 130 towards 100 shows 100/100.
    setProgress(std::min<double>(_specialEventORM.experience, next.expSE), next.expSE);
}

ConstellationWidget* StarFallNightMainView::constellations() const {
    auto* sky = node().find("Constellations");
    return sky ? sky->component<ConstellationWidget>() : nullptr;
}

void BeachChillOutMainView::showProgress(const EventLevel& next) const {
    // Experience adds up over the levels, so the current threshold is taken off both numbers: with
    // thresholds 200 and 500, an experience of 290 shows 90/300. A level missing from the table
    // counts from 0.
    const auto* cur = levelAt(_specialEventORM.level);
    const double from = cur ? cur->expSE : 0;
    setProgress(_specialEventORM.experience - from, next.expSE - from);
}

void MagicLightsMainView::Init(const db::orm::SpecialEvent& row, SpecialEventPopup& popup) {
    SpecialEventMainView::Init(row, popup);
    if (!definition()) return;
    const auto* next = levelAt(row.level + 1);
    // These are the chips the next level asks for, not those it pays; past the last level the
    // empty list hides the slots.
    showChips("Required", "Item",
              next ? std::vector<std::string>{next->requiredChip01, next->requiredChip02} : std::vector<std::string>{});
}

void MagicLightsMainView::showProgress(const EventLevel&) const { setLevelProgress(_specialEventORM.level); }

void StarFallNightStartView::Init(const db::orm::SpecialEvent& row, SpecialEventPopup& popup) {
    SpecialEventStartView::Init(row, popup);
    if (definition()) setLevelProgress(row.level);
}

void MagicLightsStartView::Init(const db::orm::SpecialEvent& row, SpecialEventPopup& popup) {
    SpecialEventStartView::Init(row, popup);
    if (definition()) setLevelProgress(row.level);
}

void SpecialEventFinishedView::showOutcome() const {
    if (!definition()) return;
    // The row was read before its last level was stored: a paid last level counts as reached.
    const bool done = lastLevelReached();
    // With a last level of 5, a row still at 4 shows 5/5 once that level is reached; a row already
    // at 5 gives 6, which setLevelProgress caps.
    setLevelProgress(_specialEventORM.level + (done ? 1 : 0));
    if (auto* character = node().find("CharacterDone")) character->setActive(done);
    if (auto* character = node().find("CharacterNotReady")) character->setActive(!done);
}

void StarFallNightFinishedView::Init(const db::orm::SpecialEvent& row, SpecialEventPopup& popup) {
    SpecialEventFinishedView::Init(row, popup);
    // Comes after the base's Init, since the outcome is worked out from the row stored there.
    showOutcome();
}

void MagicLightsFinishedView::Init(const db::orm::SpecialEvent& row, SpecialEventPopup& popup) {
    SpecialEventFinishedView::Init(row, popup);
    showOutcome();
}

void SpecialEventRewardView::Init(const db::orm::SpecialEvent& row, SpecialEventPopup& popup) {
    SpecialEventView::Init(row, popup);
    if (!definition()) return;
    // A level missing from the table gives null, and the reward slots are then all hidden.
    showRewards(levelAt(popup.rewardedLevel().value_or(row.level)));
}

}  // namespace quorbel::qarn
