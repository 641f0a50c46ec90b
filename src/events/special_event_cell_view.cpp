/*
 * Shows one running event in the task bar and turns chips leaving the board into flights that end
 * in the event's widget. Each flight, or batch of handed-in chips, has an entry in pending_ that
 * records what it still owes: its nodes, its input hold, a reward screen, the hand-in flag. fly
 * moves the chips and updates the widget, landed closes the entry, and release settles it once by
 * erasing it first. Signals drive refresh and boardCheck, which redraw the widget or start the
 * cell's removal. Disabling the cell or finishing its hide settles all entries early, and a
 * routine that wakes later finds its id gone.
 */
#include "events/special_event_cell_view.hpp"

#include <algorithm>

#include "board/rules/merge_system.hpp"
#include "board/view/board_view_signals.hpp"
#include "board/view/chip_sprites.hpp"
#include "board/view/merge_field_mb.hpp"
#include "core/app_conf.hpp"
#include "core/app_info.hpp"
#include "core/sound_system.hpp"
#include "core/ui/interaction.hpp"
#include "core/visualisation_signals.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/recycling_list.hpp"
#include "events/special_event_cell_widget.hpp"
#include "events/special_event_signals.hpp"
#include "events/special_events_system.hpp"
#include "meta/meta_signals.hpp"
#include "meta/task_bar/task_bar_controller.hpp"
#include "meta/task_bar/task_bar_scroll_controller.hpp"
#include "state/config/field.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"

namespace quorbel::qarn {

using signals::gamestate::VisInfoType;

namespace {

// Shared by the tweens in makeFlight and the wait in fly; if the two differed, chips would vanish
// early or hang at the target.
constexpr float kFlightSeconds = 0.6f;
// Three chips take off at 0, 0.15 and 0.3 seconds, and the batch lands as one at 0.9.
constexpr float kBetweenFlights = 0.15f;
// A level's reward screens wait until the indicator's burst has played out, a little at least
// and at most a second and a half.
constexpr float kHitSeconds = 0.3f;

}  // namespace

void SpecialEventCellView::load(const eng::Props& props) {
    TaskBarCellView::load(props);
    card_ = &eng::bindChild<eng::Button>(node(), "Card").node();
    button_ = card_->component<eng::Button>();
    widgets_ = node().find("Card/Widgets");
    // showRecord walks this node's children without a check, so a template lacking it is refused
    // at load.
    if (!widgets_) throw eng::ContentError(fmt::format("{}: no child 'Card/Widgets'", node().name()));
    button_->onClick.add([this] { ButtonClickHandler(); });
}

void SpecialEventCellView::onEnable() {
    // Set before showRecord, which shows the card only in an enabled cell. Data that arrived
    // earlier was stored with the card hidden and appears now.
    enabled_ = true;
    listen<signals::SpecialEventSignal>([this](const std::string&) { refresh(); });
    listen<signals::RefreshSECellWidgetSignal>([this](const std::string& id) {
        if (id != row_.textID) return;
        // The flag stays set from a level-up's landing until this signal or new data, and is
        // passed to the widget on each redraw in between.
        levelUpShown_ = false;
        refresh();
    });
    listen<signals::RequestSEOrderCompleteVisualisationSignal>(
        [this](const std::vector<Info>& infos) { PlayOrderCompleteVisualisation(infos); });
    listen<OnCheckEndTaskSignal>([this] { boardCheck(); });
    listen<signals::OnCheckEndTaskSignal>([this] { boardCheck(); });
    listen<signals::FieldCellWasChangedSignal>([this](const std::vector<db::orm::FieldCellView>&) { boardCheck(); });
    listen<signals::MetaActionToQueue>([this](mg::MetaActionType type, const std::any&) {
        // The cell stays until the finished screen has run, then plays its removal.
        if (type == mg::MetaActionType::SHOW_SE_FINISHED_SCREEN && shown_) awaitingRemoval_ = true;
    });
    listen<signals::MetaActionFinish>([this](mg::MetaActionType type) {
        if (type == mg::MetaActionType::SHOW_SE_FINISHED_SCREEN) PlayDestroyAnimation();
    });
    // A removal awaited before the cell was disabled does not carry over.
    awaitingRemoval_ = false;
    showRecord();
}

// A handle whose cell is gone tests false, so stale entries do no harm until setShown sweeps them
// out.
bool SpecialEventCellView::receiving() {
    return std::any_of(receivers_.begin(), receivers_.end(),
                       [](const eng::Handle<SpecialEventCellView>& h) { return h && h->receiving_; });
}

void SpecialEventCellView::onDisable() {
    enabled_ = false;
    // Flights cut off here still give back their input hold and, after a level-up, still ask for
    // the reward screen.
    releaseAll();
    setShown(false);
}

void SpecialEventCellView::SetData(mg::TaskBarCellDataPtr data, mg::TaskBarScrollController* bar) {
    TaskBarCellView::SetData(std::move(data), bar);
    levelUpShown_ = false;
    showRecord();
}

void SpecialEventCellView::showRecord() {
    // No record, or one of another kind, leaves chosen null, which hides the card.
    const auto* record = dynamic_cast<const mg::SpecialEventCellData*>(data());
    SpecialEventCellWidget* chosen = nullptr;
    if (record) {
        row_ = record->seORM;
        for (const auto& child : widgets_->children()) {
            // Only the first match counts: for the id "Foo", children "FooSmall" and "FooLarge"
            // leave just "FooSmall" active.
            const bool mine = !chosen && child->name().starts_with(row_.textID);
            child->setActive(mine);
            if (mine) chosen = child->component<SpecialEventCellWidget>();
        }
    }
    widget_ = chosen;
    setShown(enabled_ && chosen);
    if (shown_) ReInitWidget();
}

void SpecialEventCellView::refresh() {
    if (!shown_ || destroyAnimationIsPlaying) return;
    auto* events = AppInfo::specialEventsSystem();
    // A missing events system or a game state that is not ready also counts as not running.
    const bool running = events && db::GameState::isSyncReady() && events->IsSpecialEventStarted(row_.textID) &&
                         !events->IsCurrentSpecialEventFinished();
    // An event over at its last level has no finished screen: its cell goes once its reward
    // screen has.
    if (running || awaitingRemoval_)
        ReInitWidget();
    else
        PlayDestroyAnimation();
}

void SpecialEventCellView::setShown(bool shown) {
    card_->setActive(shown);
    receiving_ = shown;
    // The cell's own entry is removed before it is added, so showing it twice still leaves one.
    std::erase_if(receivers_, [this](const eng::Handle<SpecialEventCellView>& h) { return !h || h.get() == this; });
    if (shown) receivers_.emplace_back(this);
    shown_ = shown;
}

void SpecialEventCellView::ReInitWidget() {
    auto* w = widget_.get();
    auto* events = AppInfo::specialEventsSystem();
    if (!w || !events) return;
    // If the system no longer has the event, the last known row is kept and drawn.
    if (auto fresh = events->GetSpecialEvent(row_.textID)) row_ = *fresh;
    w->Init(row_, levelUpShown_);
}

void SpecialEventCellView::boardCheck() {
    auto* w = widget_.get();
    // Skipped while an order's chips are in the air; handIn and landed catch up through their own
    // check or reload.
    if (!shown_ || !w || !w->isOrder() || mg::TaskBarScrollController::isPlayingOrderCompleteAnimation) return;
    if (w->BoardCheck())
        if (auto* bar = _taskBarScrollController.get()) bar->JumpToSpecialEventWidget();
}

void SpecialEventCellView::ButtonClickHandler() {
    SoundSystem::PlaySound("common_Click_Sound");
    auto* w = widget_.get();
    if (!w || !shown_) return;
    // The marks are read again first: a chip may have gone since the last board check.
    if (w->isOrder() && !mg::TaskBarScrollController::isPlayingOrderCompleteAnimation) w->BoardCheck();
    // A ready order uses up the click, even when a hand-in is already under way; otherwise the
    // click opens the main popup.
    if (w->isOrder() && w->isLevelReady()) {
        if (!handingIn_ && !mg::TaskBarScrollController::isPlayingOrderCompleteAnimation) startRoutine(handIn());
        return;
    }
    if (auto* events = AppInfo::specialEventsSystem())
        if (const auto row = events->GetSpecialEvent(row_.textID)) events->ShowScreenNow("SpecialEventMainPopup", *row);
}

eng::Task<> SpecialEventCellView::handIn() {
    auto* events = AppInfo::specialEventsSystem();
    if (!events) co_return;
    // The input hold, the shared animation flag and handingIn_ are taken together and must be
    // given back together: by release when the batch lands, by the branch below when nothing
    // flies, or by releaseAll when the cell goes first.
    handInHold_.emplace();
    mg::TaskBarScrollController::isPlayingOrderCompleteAnimation = true;
    handingIn_ = true;
    if (auto* w = widget_.get()) w->SetDoneCheckMark(false);
    // The hand-in runs as the events system's own routine: it commits whole even if this cell goes.
    events->HandInMagicLightsOrder();
    // The test that follows relies on a successful hand-in having announced its chips by the time
    // the system is idle, so that pending_ already holds their entry.
    co_await eng::waitUntil([events] { return events->idle(); });
    // A refused or empty hand-in flies nothing: nothing else gives the input back.
    const bool flying = std::any_of(pending_.begin(), pending_.end(), [](const auto& p) { return p.second.handIn; });
    if (!flying) {
        handingIn_ = false;
        mg::TaskBarScrollController::isPlayingOrderCompleteAnimation = false;
        handInHold_.reset();
        boardCheck();
        reloadBar();
    }
}

void SpecialEventCellView::PlayResFlightAnimation(const db::PlayerProfileDiff&, const Info& info) {
    if (!shown_) return;
    const int id = nextFlight_++;
    auto& flight = pending_[id] = Pending{info, info.type == VisInfoType::seLevelComplete, false, {}, {}};
    // The hold lives in the entry, not in the routine, so it ends with release however the flight
    // ends.
    if (info.shouldBlockInputDuringVis) flight.hold.emplace();
    SoundSystem::PlaySound("common_AddingLvXp_Sound");
    startRoutine(fly(id, {info}));
}

void SpecialEventCellView::PlayOrderCompleteVisualisation(const std::vector<Info>& infos) {
    // No entry is made for an empty list, so handIn finds nothing flying and gives the input back
    // itself.
    if (infos.empty()) return;
    // The last chip stands for the whole batch: its info is the one sent with the reward popup
    // signal.
    Info last = infos.back();
    last.type = VisInfoType::orderLastAnimatedItem;
    const int id = nextFlight_++;
    pending_[id] = Pending{last, true, true, {}, {}};
    // A hidden cell has no flight to show, but the entry is still made and released, so the flag
    // is cleared and the reward screen is asked for.
    if (!shown_) {
        release(id);
        return;
    }
    startRoutine(fly(id, infos));
}

// Returns null if any piece it needs is missing; fly then keeps its timing and the entry still
// lands, just without a picture.
eng::Node* SpecialEventCellView::makeFlight(const Info& info) {
    auto* canvas = node().componentInParent<eng::Canvas>();
    auto* board = AppInfo::cameraMerge();
    auto* rules = AppInfo::conf() ? AppInfo::conf()->mergeSystem : nullptr;
    auto* view = rules ? rules->field().mergeFieldMB : nullptr;
    auto* w = widget_.get();
    if (!canvas || !board || !view || !w) return nullptr;
    const auto& root = canvas->rootCanvas();
    // Chips of an order fly to the matching required item, others to the indicator.
    auto* target = w->isOrder() ? w->requiredItem(info.propTypeTextID) : w->indicator();
    if (!target) return nullptr;
    const auto tile = view->getChipTileWorldPos(info.tilePos);
    // The parent is the root canvas, not the cell, so hiding the cell does not remove the chip;
    // the handles in pending_ are there for that.
    auto& flight = eng::templates().instantiate("events/se_flight", const_cast<eng::Node&>(root.node()));
    // Half a tile is added to reach the centre: tile (3, 4) gives (3.5, 4.5). Board and canvas
    // have separate world spaces, so the point passes through screen coordinates.
    flight.setWorldPosition(root.screenToWorld(board->worldToScreen({tile.x + 0.5f, tile.y + 0.5f})));
    if (auto* image = flight.component<eng::Image>()) image->setSprite(ChipSprites::tileSprite(info.propTypeTextID));
    const auto to = root.screenToWorld(canvas->rootCanvas().worldToScreen(target->worldPosition()));
    eng::tween::moveWorld(flight, to, kFlightSeconds).setEase(eng::Ease::InQuad);
    eng::tween::scale(flight, 0.55f, kFlightSeconds).setEase(eng::Ease::InQuad);
    return &flight;
}

// The list is taken by value because the routine goes on after the caller has returned.
eng::Task<> SpecialEventCellView::fly(int id, std::vector<Info> infos) {
    for (std::size_t i = 0; i < infos.size(); ++i) {
        if (i > 0) co_await eng::delay(kBetweenFlights);
        if (auto* flight = makeFlight(infos[i]); flight && pending_.contains(id))
            pending_[id].flights.emplace_back(flight);
    }
    co_await eng::delay(kFlightSeconds);
    // Looked up again after each wait, since release may have erased the entry meanwhile and left
    // an old iterator dangling.
    auto it = pending_.find(id);
    if (it == pending_.end()) co_return;
    for (auto& f : it->second.flights)
        if (auto* n = f.get()) n->destroy();
    it->second.flights.clear();
    // Set before ReInitWidget, which hands the flag to the widget.
    if (it->second.levelUp) levelUpShown_ = true;
    if (auto* w = widget_.get()) w->PlayArrival();
    ReInitWidget();
    co_await eng::delay(kHitSeconds);
    auto* hit = widget_.get();
    if (it = pending_.find(id); hit && it != pending_.end() && it->second.levelUp) {
        // The reward screen follows the landing burst's last particle.
        hit->WhenHitStopped([self = eng::Handle<SpecialEventCellView>(this), id] {
            // A handle instead of a plain pointer, because the burst may end after the cell is
            // gone.
            if (auto* view = self.get()) view->landed(id);
        });
        co_return;
    }
    landed(id);
}

void SpecialEventCellView::landed(int id) {
    // Read before release erases the entry. The contains test keeps the index operator from
    // creating an entry for an id already settled.
    const bool handIn = pending_.contains(id) && pending_[id].handIn;
    release(id);
    // Reloads held back while the chips were handed in follow now.
    if (handIn) reloadBar();
}

void SpecialEventCellView::reloadBar() {
    if (auto* bar = _taskBarScrollController.get()) bar->LoadData();
}

void SpecialEventCellView::release(int id) {
    auto it = pending_.find(id);
    if (it == pending_.end()) return;
    // Moved out and erased before anything else happens, so a listener that leads back here cannot
    // settle the same flight twice.
    auto p = std::move(it->second);
    pending_.erase(it);
    p.hold.reset();
    for (const auto& f : p.flights)
        if (auto* n = f.get()) n->destroy();
    if (p.handIn) {
        handingIn_ = false;
        mg::TaskBarScrollController::isPlayingOrderCompleteAnimation = false;
        handInHold_.reset();
    }
    // A cell going away with the closing game shows no screens.
    if (p.levelUp && db::GameState::isSyncReady()) signals::ShowSERewardPopupSignal::dispatch(p.info);
}

void SpecialEventCellView::releaseAll() {
    while (!pending_.empty()) release(pending_.begin()->first);
    // Covers a hand-in still waiting for the events system, which has no entry in pending_ yet.
    if (handingIn_) {
        handingIn_ = false;
        mg::TaskBarScrollController::isPlayingOrderCompleteAnimation = false;
        handInHold_.reset();
    }
}

void SpecialEventCellView::PlayDestroyAnimation() {
    awaitingRemoval_ = false;
    // Several signals can ask for the removal; only the first starts it.
    if (!shown_ || destroyAnimationIsPlaying) return;
    TaskBarCellView::PlayDestroyAnimation();
    // The bar drops the cell once its hide has played (the reload waits for the hide's delay).
    auto* bar = _taskBarScrollController.get();
    if (auto* c = bar ? bar->TaskBarController() : nullptr) {
        c->SetSEData();
        bar->LoadData();
    }
}

void SpecialEventCellView::OnDestroyAnimationFinished() {
    TaskBarCellView::OnDestroyAnimationFinished();
    // Flights still in the air when the hide ends are settled here, as the cell may stay enabled
    // and onDisable not run.
    releaseAll();
    setShown(false);
}

}  // namespace quorbel::qarn
