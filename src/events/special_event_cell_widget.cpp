/*
 * Draws one event's widget from a stored row. Init copies the row, writes the countdown and hands
 * the level list to the subclass's SetSeProgress, which either fills a bar through setProgress or
 * lays out the next level's chips through SetOrder. The node tree picks between these layouts in
 * load, which must run first because the other methods use the handles it binds. Timer ticks touch
 * the countdown alone, while BoardCheck re-marks an order without a new row. PlayArrival,
 * hitPlaying and WhenHitStopped share the burst under the indicator, so later steps can wait for
 * it to end.
 */
#include "events/special_event_cell_widget.hpp"

#include <algorithm>
#include <cmath>

#include "board/view/chip_sprites.hpp"
#include "core/app_conf.hpp"
#include "core/app_info.hpp"
#include "core/hud/particle_system_callback_aggregator.hpp"
#include "core/inject_service.hpp"
#include "core/shop_port.hpp"
#include "core/util/util.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/particle_system.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/slider.hpp"
#include "events/special_event_signals.hpp"
#include "events/special_events_system.hpp"
#include "state/game_state.hpp"

namespace quorbel::qarn {

namespace {

// Searches by key, not by index, so the list needs no particular order and may have gaps. The
// result points into `levels` and lasts no longer than that vector; null is how callers learn that
// a level does not exist.
const EventLevel* levelAt(const std::vector<EventLevel>& levels, std::int32_t key) {
    for (const auto& l : levels)
        if (l.key == key) return &l;
    return nullptr;
}

// Indexed by the numeric value of Mark, so the order must follow that enum. Entry 0 is not read:
// setMark hides the image for Mark::Empty instead.
constexpr const char* markSprites[] = {"", "sprites/chipsSprites/markReady", "sprites/chipsSprites/markNeeded",
                                       "sprites/ui/icons/shop_cart"};

}  // namespace

void SpecialEventCellWidget::load(const eng::Props&) {
    timer_ = &eng::bindChild<eng::Label>(node(), "Timer");
    indicator_ = &eng::bindChild<eng::Image>(node(), "Indicator").node();
    particles_ = &eng::bindChild<eng::ParticleSystem>(node(), "Indicator/Hit");
    hitStopped_ = &eng::bindChild<Animations::ParticleSystemCallbackAggregator>(node(), "Indicator/Hit");
    for (std::size_t i = 0; i < rewards_.size(); ++i)
        rewards_[i] = &eng::bindChild<eng::Image>(node(), "Rewards/Reward" + std::to_string(i));
    // A "Required" child makes this an order, which isOrder() later tells from required_[0].item.
    // The bar's handles are bound only without it, so a class that calls setProgress needs a tree
    // that has "Progress" and no "Required".
    if (auto* order = node().find("Required")) {
        for (std::size_t i = 0; i < required_.size(); ++i) {
            auto& image = eng::bindChild<eng::Image>(*order, "Item" + std::to_string(i));
            required_[i].item = &image.node();
            required_[i].image = &image;
            required_[i].mark = &eng::bindChild<eng::Image>(image.node(), "Mark");
        }
        done_ = &eng::bindChild<eng::Image>(node(), "Done").node();
    } else {
        progress_ = &eng::bindChild<eng::Slider>(node(), "Progress");
        progressLabel_ = &eng::bindChild<eng::Label>(node(), "Progress/Label");
    }
}

void SpecialEventCellWidget::onEnable() {
    listen<signals::SpecialEventTimerTickSignal>([this](const db::orm::QarnTimer& t) { showTimer(t); });
}

void SpecialEventCellWidget::showTimer(const db::orm::QarnTimer& timer) {
    // Ticks for other events arrive here too; only the one whose propID matches the drawn row may
    // change the label.
    if (timer.propID == row_.propID) timer_->setText(util::fmtTimeInSecondsWithHours(timer.getRemainingSecs()));
}

void SpecialEventCellWidget::Init(const db::orm::SpecialEvent& row, bool levelUp) {
    row_ = row;
    auto* events = AppInfo::specialEventsSystem();
    // The row is already stored at this point, but without a definition the label, bar and chips
    // keep what they showed before.
    if (!events || !events->definition(row_.textID)) return;
    const auto timers = events->GetSpecialEventTimers(row_.propID, events->eventTimeConsumer().name());
    timer_->setText(timers.empty() ? std::string()
                                   : util::fmtTimeInSecondsWithHours(timers.front().getRemainingSecs()));
    SetSeProgress(events->levels(row_.textID), levelUp);
}

void StarFallNightCellWidget::SetSeProgress(const std::vector<EventLevel>& levels, bool levelUp) {
    // With experience 20 at level 3 and an expSE of 50 on level 4, the bar reads "20/50" and fills
    // to 0.4. When there is no next level, nothing is redrawn.
    const auto* current = levelAt(levels, row_.level);
    if (levelUp && current) {
        // The level just reached shows complete until its reward screen has gone.
        setProgress(current->expSE, current->expSE);
        return;
    }
    const auto* next = levelAt(levels, row_.level + 1);
    if (!next) return;
    setProgress(row_.experience, next->expSE);
    SetNextLevelRewards(*next);
}

void BeachChillOutCellWidget::SetSeProgress(const std::vector<EventLevel>& levels, bool levelUp) {
    // Both ends are shifted by the current level's threshold. With thresholds of 100 and 250 for
    // levels 1 and 2, experience 160 at level 1 gives 60 of 150, a fill of 0.4. Before the first
    // threshold the shift is zero.
    const auto* current = levelAt(levels, row_.level);
    const double exp = row_.experience;
    if (levelUp && current) {
        // The level just reached shows complete until its reward screen has gone.
        const auto* prev = levelAt(levels, row_.level - 1);
        const double from = prev ? prev->expSE : 0;
        setProgress(exp - from, current->expSE - from);
        // Forces the fill whatever setProgress worked out, for instance when both thresholds are
        // equal and it drew an empty bar.
        progress_->setShownFraction(1);
        return;
    }
    const auto* next = levelAt(levels, row_.level + 1);
    if (!next) return;
    const double from = current ? current->expSE : 0;
    setProgress(exp - from, next->expSE - from);
    SetNextLevelRewards(*next);
}

void MagicLightsCellWidget::SetSeProgress(const std::vector<EventLevel>& levels, bool) {
    if (const auto* next = levelAt(levels, row_.level + 1)) SetOrder(*next);
}

// Only the fill is clamped. The label prints both rounded numbers as they are, so it can read
// "160/150" beside a full bar. A target of zero or less gives an empty bar and avoids the
// division.
void SpecialEventCellWidget::setProgress(double done, double of) {
    progressLabel_->setText(
        fmt::format("{}/{}", static_cast<long>(std::lround(done)), static_cast<long>(std::lround(of))));
    progress_->setShownFraction(of > 0 ? static_cast<float>(std::clamp(done / of, 0.0, 1.0)) : 0.f);
}

void SpecialEventCellWidget::SetNextLevelRewards(const EventLevel& next) {
    for (std::size_t i = 0; i < rewards_.size(); ++i) {
        // A slot shows only if the level names a reward for it; rewards beyond the available slots
        // are not drawn.
        const bool used = i < next.rewards.size() && !next.rewards[i].empty();
        rewards_[i]->node().setActive(used);
        if (used) rewards_[i]->setSprite(ChipSprites::tileSprite(next.rewards[i]));
    }
}

std::array<std::string, 2> SpecialEventCellWidget::requiredChips() const {
    return {required_[0].chip, required_[1].chip};
}

void SpecialEventCellWidget::SetOrder(const EventLevel& next) {
    const std::array<const std::string*, 2> chips{&next.requiredChip01, &next.requiredChip02};
    for (std::size_t k = 0; k < required_.size(); ++k) {
        auto& r = required_[k];
        r.chip = *chips[k];
        r.shown = !r.chip.empty();
        r.item->setActive(r.shown);
        if (!r.shown) continue;
        r.image->setSprite(ChipSprites::tileSprite(r.chip));
        // Stock is not checked here, so a listed flash sale marks the chip even when sold out;
        // BoardCheck asks again with the stock check on.
        setMark(r, markFor(r.chip, false));
    }
    const bool ready = isLevelReady();
    if (ready)
        for (auto& r : required_) setMark(r, Mark::Ready);
    SetDoneCheckMark(ready);
    SetNextLevelRewards(next);
}

// Holding the chip wins over a sale. Needed is the mark of a chip that is held while the order may
// still lack another; the callers raise it to Ready once the whole order is there.
SpecialEventCellWidget::Mark SpecialEventCellWidget::markFor(const std::string& chip, bool checkStock) {
    if (chip.empty()) return Mark::Empty;
    auto* gs = AppInfo::gameState();
    if (gs && !gs->getAccessableChipsByTextID(chip).empty()) return Mark::Needed;
    auto* shop = app::InjectService::Get<ShopPort>();
    if (!shop || !AppInfo::GetIsShopTutorialStepCompleted()) return Mark::Empty;
    for (const auto& offer : shop->GetActiveFlashSaleOffersList()) {
        if (!offer || !offer->conf || offer->conf->chipTextID != chip) continue;
        if (!checkStock || offer->hasSomeToBuy()) return Mark::OnSale;
    }
    return Mark::Empty;
}

void SpecialEventCellWidget::setMark(Required& r, Mark mark) {
    // Stored before the image is looked up, so readiness stays right even if the picture is gone.
    r.state = mark;
    auto* image = r.mark.get();
    if (!image) return;
    image->node().setActive(mark != Mark::Empty);
    if (mark != Mark::Empty) image->setSprite(markSprites[static_cast<int>(mark)]);
}

bool SpecialEventCellWidget::isLevelReady() const {
    // Ready must count as well as Needed, since a complete order has its marks overwritten with
    // Ready. OnSale does not count: the chip can be bought but is not held yet.
    return std::all_of(required_.begin(), required_.end(),
                       [](const Required& r) { return !r.shown || r.state == Mark::Ready || r.state == Mark::Needed; });
}

bool SpecialEventCellWidget::BoardCheck() {
    if (!isOrder()) return false;
    // Read before the marks are recomputed. If A is held and B arrives, this is false, both become
    // Ready and the call returns true; the next call finds it true and returns false. An order
    // already ready in SetOrder is likewise not reported.
    const bool wasReady = isLevelReady();
    for (auto& r : required_) setMark(r, markFor(r.chip, true));
    const bool ready = isLevelReady();
    if (ready)
        for (auto& r : required_)
            if (r.shown) setMark(r, Mark::Ready);
    SetDoneCheckMark(ready);
    return ready && !wasReady;
}

void SpecialEventCellWidget::SetDoneCheckMark(bool isDone) {
    auto* done = done_.get();
    if (!done || !done->activeInHierarchy()) return;
    auto* animator = done->component<eng::Animator>();
    if (!animator) return;
    // The tick pops in, then breathes while the order is ready; it shrinks away when it no longer is.
    const auto state = animator->currentState();
    // Testing the state keeps repeated calls from restarting the pop, and a tick that is not
    // showing is not told to hide.
    const bool shown = state == "show" || state == "idle_complete";
    if (isDone && !shown) animator->play("show");
    if (!isDone && shown) animator->play("hide");
}

eng::Node* SpecialEventCellWidget::indicator() const { return indicator_.get(); }

eng::Node* SpecialEventCellWidget::requiredItem(const std::string& chipID) const {
    for (const auto& r : required_)
        if (r.shown && r.chip == chipID) return r.item.get();
    // A chip outside the current order lands on the indicator instead.
    return indicator_.get();
}

void SpecialEventCellWidget::PlayArrival() {
    auto* target = indicator_.get();
    if (!target) return;
    // One punch at a time: a flight landing mid-punch restarts it from rest.
    punch_.kill();
    target->setScale({1.f, 1.f});
    punch_ = eng::tween::punchScale(*target, {0.25f, 0.25f}, 0.4f, 6, 1.f);
    // A play, not a bare emit: its stop is what the reward screen waits for.
    if (auto* p = particles_.get()) p->play();
}

bool SpecialEventCellWidget::hitPlaying() const {
    const auto* p = particles_.get();
    // A burst on a hidden node does not count as playing, so WhenHitStopped runs its callback at
    // once instead of waiting on it.
    return p && p->node().activeInHierarchy() && p->alive();
}

void SpecialEventCellWidget::WhenHitStopped(std::function<void()> fn) {
    auto* stopped = hitStopped_.get();
    if (!stopped || !hitPlaying()) {
        fn();
        return;
    }
    // A second landing before the burst ends waits for the same stop as the first.
    stopped->callbackAction = [before = std::move(stopped->callbackAction), fn = std::move(fn)] {
        if (before) before();
        fn();
    };
}

}  // namespace quorbel::qarn
