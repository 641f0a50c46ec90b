/*
 * Keeps the event icon in step with the game by funnelling signals into RefreshIcons, which looks
 * at the first current event and chooses between countdown, running event, fade-out and immediate
 * removal. InitAndShowSpecialEventIcon then picks the picture and timer, and starts the entrance
 * only for an event not already showing. The stored event id, propID and phase decide which ticks
 * count and what a tap opens. Hiding on the board runs separately each frame through a second
 * canvas group, so it does not disturb the fades on the content. When no task-bar cell can receive
 * a reward flight, the icon itself asks for the reward popup.
 */
#include "events/special_event_icon.hpp"

#include "core/app_info.hpp"
#include "core/game_mode_selector.hpp"
#include "core/sound_system.hpp"
#include "core/util/util.hpp"
#include "core/visualisation_signals.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/core/json_types.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "events/special_event_cell_view.hpp"
#include "events/special_event_signals.hpp"
#include "events/special_events_system.hpp"
#include "meta/meta_signals.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"

namespace quorbel::qarn {

namespace {

// Fails at load with the node and path named, so the rest of the class can use these children
// without null checks.
eng::Node& requireChild(eng::Node& from, std::string_view path) {
    auto* n = from.find(path);
    if (!n) throw eng::ContentError(fmt::format("{}: no child '{}'", from.name(), path));
    return *n;
}

}  // namespace

void SpecialEventIcon::load(const eng::Props& props) {
    content_ = &requireChild(node(), "Content");
    views_ = &requireChild(node(), "Content/Views");
    timer_ = &eng::bindChild<eng::Label>(node(), "Content/Timer");
    group_ = &eng::bindChild<eng::CanvasGroup>(node(), "Content");
    button_ = &eng::bindChild<eng::Button>(node(), "Content");
    button_->onClick.add([this] { OnSpecialEventIconClicked(); });
    modeGroup_ = node().component<eng::CanvasGroup>();
    rect_ = node().component<eng::RectTransform>();
    // Taken before place() can move the icon; these anchors are what it restores on leaving the
    // board.
    if (rect_) {
        mapAnchorMin_ = rect_->anchorMin();
        mapAnchorMax_ = rect_->anchorMax();
    }
    boardAnchor_ = props.get("boardAnchor", boardAnchor_);
    boardScale_ = props.get("boardScale", boardScale_);
}

void SpecialEventIcon::onLateUpdate(float) {
    auto* group = modeGroup_.get();
    // Without a canvas group on its own node the icon is neither hidden nor moved on the board.
    if (!group) return;
    // While both map and board are showing, this counts as the map.
    const bool onBoard = GameModeSelector::IsShowMerge() && !GameModeSelector::IsShowMeta();
    // The countdown before the start has no cell in the bar, so it stays on the board as well,
    // beside the field rather than over the bar.
    const bool shown = preStart_ || !onBoard;
    group->alpha = shown ? 1.f : 0.f;
    // Zero alpha alone would still let the unseen icon take taps, so input is switched off with
    // it.
    group->interactable = group->blocksRaycasts = shown;
    place(onBoard && preStart_);
}

void SpecialEventIcon::place(bool onBoard) {
    // Called every frame, so the anchors and scale are written only when the side changes.
    if (!rect_ || onBoard == onBoard_) return;
    onBoard_ = onBoard;
    if (onBoard)
        rect_->setAnchor(boardAnchor_);
    else
        rect_->setAnchors(mapAnchorMin_, mapAnchorMax_);
    node().setScale(onBoard ? boardScale_ : 1.f);
}

void SpecialEventIcon::onEnable() {
    listen<signals::SpecialEventSignal>([this](const std::string&) { RefreshIcons(); });
    listen<signals::GameStateReinitializedSignal>([this] { RefreshIcons(); });
    // The flag records which phase a tick belongs to; showTimer compares it with preStart_ to
    // notice the start.
    listen<signals::SpecialEventPreStartTimerTickSignal>([this](const db::orm::QarnTimer& t) { showTimer(t, true); });
    listen<signals::SpecialEventTimerTickSignal>([this](const db::orm::QarnTimer& t) { showTimer(t, false); });
    listen<signals::MetaActionStart>([this](mg::MetaActionType type, const std::any&) {
        auto* events = AppInfo::specialEventsSystem();
        if (type == mg::MetaActionType::SHOW_SE_FINISHED_SCREEN && events && events->IsCurrentSpecialEventFinished())
            Hide();
    });
    // Without a task-bar cell to fly into (the bar hidden or not built), a collect or hand-in
    // lets its reward screens show at once.
    listen<signals::RequestPlayerProfileChangeVisualisationSignal>(
        [this](const db::PlayerProfileDiff&, const signals::gamestate::VisualisationInfo& info) {
            // Profile changes that carry no event id have nothing to do with this icon and are
            // skipped.
            if (!info.seTextId.empty() && !SpecialEventCellView::receiving()) arrived(info);
        });
    listen<signals::RequestSEOrderCompleteVisualisationSignal>(
        [this](const std::vector<signals::gamestate::VisualisationInfo>& infos) {
            if (SpecialEventCellView::receiving()) return;
            signals::gamestate::VisualisationInfo info;
            // An empty list still needs an id for the popup, so the MagicLights one stands in.
            info.seTextId = infos.empty() ? std::string(SpecialEventsSystem::MAGIC_LIGHTS) : infos.front().seTextId;
            arrived(info);
        });
    // Draws the present state on enabling, without waiting for the first signal.
    RefreshIcons();
}

void SpecialEventIcon::RefreshIcons() {
    auto* events = AppInfo::specialEventsSystem();
    const auto rows = events ? events->GetCurrentSpecialEvents() : std::vector<db::orm::SpecialEvent>{};
    auto* gs = AppInfo::gameState();
    if (!db::GameState::isSyncReady() || rows.empty() || !gs) {
        hideAtOnce();
        return;
    }
    const auto& first = rows.front();
    // `events` needs no check here: without the system `rows` is empty and the function has
    // already returned.
    const bool preStart = events->IsSpecialEventPreStarted(first.textID) && !gs->IsFirstSpecialEvent();
    const bool running = events->IsSpecialEventStarted(first.textID) && !events->IsCurrentSpecialEventFinished();
    // A refresh that comes during a fade-out leaves it to finish, because hideAtOnce is skipped
    // while hide_ is active.
    if (!preStart && !running) {
        // An event finished at its last level fades out as its finished screen comes; one that
        // ended, or the first event's countdown, which the player never sees, goes at once.
        if (IsActive() && GetCurrentIconSeTextId() == first.textID && events->IsSpecialEventStarted(first.textID))
            Hide();
        else if (!hide_.active())
            hideAtOnce();
        return;
    }
    InitAndShowSpecialEventIcon(first, preStart);
}

void SpecialEventIcon::InitAndShowSpecialEventIcon(const db::orm::SpecialEvent& row, bool preStart) {
    auto* events = AppInfo::specialEventsSystem();
    if (!events) return;
    // Must be worked out before eventID_ is overwritten, as GetCurrentIconSeTextId returns that
    // field. An event passing from countdown to running keeps its id, so only its timer changes
    // and the entrance does not replay.
    const bool fresh = !IsActive() || GetCurrentIconSeTextId() != row.textID;
    eventID_ = row.textID;
    propID_ = row.propID;
    preStart_ = preStart;
    bool chosen = false;
    for (const auto& child : views_->children()) {
        // `chosen` limits the match to the first child with the prefix; later ones are switched
        // off even if their names fit.
        const bool mine = !chosen && child->name().starts_with(eventID_);
        child->setActive(mine);
        chosen |= mine;
    }
    const auto& kind = preStart_ ? events->preStartTimeConsumer() : events->eventTimeConsumer();
    const auto timers = events->GetSpecialEventTimers(propID_, kind.name());
    timer_->setText(timers.empty() ? std::string()
                                   : util::fmtTimeInSecondsWithHours(timers.front().getRemainingSecs()));
    if (fresh) {
        setInactive();  // another event's icon comes up afresh
        Show();
    }
}

void SpecialEventIcon::PlayShowAnimation() {
    // A hide left running would switch the content off when it completed, underneath the new
    // entrance.
    hide_.kill();
    show_.kill();
    content_->setActive(true);
    // An interrupted hide can leave the content shrunk, at as little as 0.9.
    content_->setScale(1.f);
    auto* group = group_.get();
    if (!group) return;
    group->alpha = 0;
    auto s = eng::tween::sequence();
    // The steps run one after the other: 0.3 s of fade, then 0.3 s of punch.
    s.append(eng::tween::fade(*group, 1.f, 0.3f)).append(eng::tween::punchScale(*content_, {0.1f, 0.1f}, 0.3f, 1, 1.f));
    show_ = s.link(*this);
}

void SpecialEventIcon::PlayHideAnimation() {
    if (!IsActive()) return;
    show_.kill();
    auto* group = group_.get();
    // With nothing to fade, the icon goes straight away.
    if (!group) {
        hideAtOnce();
        return;
    }
    auto s = eng::tween::sequence();
    s.append(eng::tween::scale(*content_, 0.9f, 0.3f)).append(eng::tween::fade(*group, 0.f, 0.3f));
    hide_ = s.link(*this).onComplete([this] {
        // Full size is restored once the icon is invisible, so the shrink does not carry over.
        content_->setScale(1.f);
        content_->setActive(false);
    });
}

void SpecialEventIcon::hideAtOnce() {
    // Both tweens stop first, so neither can write to the content after it has been reset.
    show_.kill();
    hide_.kill();
    setInactive();
    content_->setScale(1.f);
    content_->setActive(false);
    eventID_.clear();
    propID_ = 0;
}

void SpecialEventIcon::showTimer(const db::orm::QarnTimer& timer, bool preStart) {
    // Also drops ticks of an event whose icon has been removed, since hideAtOnce clears propID_.
    if (timer.propID != propID_) return;
    if (preStart != preStart_) RefreshIcons();  // the countdown gave way to the event, or back
    timer_->setText(util::fmtTimeInSecondsWithHours(timer.getRemainingSecs()));
}

void SpecialEventIcon::arrived(const signals::gamestate::VisualisationInfo& info) {
    signals::ShowSERewardPopupSignal::dispatch(info);
    RefreshIcons();
}

void SpecialEventIcon::OnSpecialEventIconClicked() {
    auto* events = AppInfo::specialEventsSystem();
    // No event is showing, so the tap does nothing, not even a sound.
    if (eventID_.empty() || !events) return;
    SoundSystem::PlaySound("common_Click_Sound");
    // The screen reads the cached row afresh: the icon's copy may be older.
    const auto row = events->GetSpecialEvent(eventID_);
    if (!row) return;
    // An event that is neither counting down nor started opens no screen; the tap only clicks.
    if (events->IsSpecialEventPreStarted(eventID_))
        events->ShowScreenNow("SpecialEventPreStartPopup", *row);
    else if (events->IsSpecialEventStarted(eventID_))
        events->ShowScreenNow("SpecialEventMainPopup", *row);
}

}  // namespace quorbel::qarn
