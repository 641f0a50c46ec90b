#include "events/special_event_popup.hpp"

#include "board/rules/merge_signals.hpp"
#include "core/app_info.hpp"
#include "core/game_mode_selector.hpp"
#include "core/hud/reward_widget.hpp"
#include "core/signals/app_signals.hpp"
#include "core/sound_system.hpp"
#include "core/util/util.hpp"
#include "engine/anim/sequence.hpp"
#include "engine/anim/timeline_player.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/locale/localisation.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "events/special_event_signals.hpp"
#include "events/special_event_views.hpp"
#include "events/special_events_system.hpp"
#include "meta/meta_signals.hpp"
#include "meta/task_bar/task_bar_scroll_controller.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"

namespace quorbel::qarn {

namespace {

std::string text(const std::string& key) { return eng::localisation().find(key).value_or(key); }

constexpr float kRewardsFlightStartDelay = 0.25f;
constexpr float kDelayBetweenRewardsFly = 0.25f;
constexpr float kRewardFlightSeconds = 0.7f;

void setSnapshot(const std::string& name) {
    if (auto* sound = AppInfo::soundSystem()) sound->SetAudioMixerSnapshot(name, 0.5f);
}

}  // namespace

void SpecialEventPopup::load(const eng::Props& props) {
    PopupClosing::load(props);
    title_ = &eng::bindChild<eng::Label>(node(), "Title");
    info_ = &eng::bindChild<eng::Label>(node(), "Info");
    timer_ = &eng::bindChild<eng::Label>(node(), "Timer");
    level_label_ = &eng::bindChild<eng::Label>(node(), "Level");
    views_ = node().find("Container/Views");
    if (!views_) throw eng::ContentError(fmt::format("{}: no child 'Container/Views'", node().name()));
    startEffectsDelay_ = props.get("startEffectsDelay", startEffectsDelay_);
    close_ = &eng::bindChild<eng::Button>(node(), "Close");
    closeLabel_ = &eng::bindChild<eng::Label>(node(), "Close/Label");
    if (auto* corner = node().find("Container/Dismiss")) {
        dismiss_ = &eng::bindChild<eng::Button>(*corner->parent(), "Dismiss");
        dismiss_->onClick.add([this] { dismiss(); });
    }
}

void SpecialEventPopup::onCreate() {
    PopupClosing::onCreate();
    // The screen's one button is its close: the popup base calls OnClickClose for it.
    _closeButton = close_;
}

void SpecialEventPopup::Init(db::orm::SpecialEvent row, std::optional<std::int32_t> level, mg::MetaActionLease action) {
    row_ = std::move(row);
    level_ = level;
    paysRewards_ = level.has_value();
    action_ = std::move(action);
    nextShown_ = false;
    // Its button waits for the show animation, so a tap cannot close what is still coming in.
    close_->interactable = false;
    std::erase_if(shown_, [](const eng::Handle<SpecialEventPopup>& h) { return !h; });
    shown_.emplace_back(this);
    redraw();
    playSounds();
}

bool SpecialEventPopup::rewardMode() const {
    return screen_ == Screen::Main && level_ && row_.textID == SpecialEventsSystem::STARFALL_NIGHT;
}

void SpecialEventPopup::playSounds() {
    // The event's own screens play over a quieter game; the game's mix returns when they go.
    const char* jingle = nullptr;
    if (screen_ == Screen::Start)
        jingle = "SE_BeachChillOutStart_Jingle";
    else if (screen_ == Screen::Finished || rewardMode())
        jingle = "SE_BeachChillOutFinish_Jingle";
    else if (level_)
        jingle = "common_LevelUp_Jingle";
    if (!jingle) return;
    setSnapshot("chapterScreen");
    snapshotTaken_ = true;
    SoundSystem::PlaySound(jingle);
}

void SpecialEventPopup::onEnable() {
    // The popup base takes the floating text hints away and wires the close button.
    PopupClosing::onEnable();
    listen<signals::SpecialEventPreStartTimerTickSignal>([this](const db::orm::QarnTimer& t) {
        if (screen_ == Screen::PreStart) showTimer(t);
    });
    listen<signals::SpecialEventTimerTickSignal>([this](const db::orm::QarnTimer& t) {
        if (screen_ != Screen::PreStart && (screen_ != Screen::Finished || finishedTimer_)) showTimer(t);
    });
    // The main screen goes when its event's period ends: the finished screen follows.
    listen<signals::SpecialEventTimerCompleteSignal>([this](const db::orm::QarnTimer& t) {
        if (screen_ != Screen::Main || level_ || t.propID != row_.propID) return;
        PlayHideAnimation();
    });
}

// Disabled is gone for the queue too: a screen hidden by another or destroyed ends its action.
void SpecialEventPopup::onDisable() {
    PopupClosing::onDisable();
    action_.finish();
    // Taken away mid-flight, its routine has stopped: the flight lands so nothing stays half-flown.
    landRewardFlight();
    // Taken away before its close (another screen, the scene): the finished screen still follows.
    if (queuesFinished_ && db::GameState::isSyncReady()) handOverToFinished();
    if (std::exchange(snapshotTaken_, false) && eng::popups().waitingInQueue() == 0) setSnapshot("general");
    if (!db::GameState::isSyncReady()) return;
    // A level's chips are counted in the pocket once its screen goes, also when the star screen
    // has moved on to the next constellation meanwhile.
    if (std::exchange(paysRewards_, false)) signals::PocketWasChangedSignal::dispatch();
    // The task-bar cell held its bar full for the level just paid: it moves on now.
    if (screen_ == Screen::Main) {
        signals::RefreshSECellWidgetSignal::dispatch(row_.textID);
        // The level may have taken chips an order needed: the board marks its chips again.
        signals::CheckTaskSignal::dispatch();
    }
}

void SpecialEventPopup::showTimer(const db::orm::QarnTimer& timer) {
    if (timer.propID != row_.propID || !timer_) return;
    if (screen_ == Screen::Finished) {
        timer_->setText(util::fmtTimeInSecondsWithHours(timer.getRemainingSecs()));
        return;
    }
    const auto key = screen_ == Screen::PreStart ? "se_starts_in" : "se_ends_in";
    timer_->setText(fmt::format("{} {}", text(key), util::fmtTimeInSecondsWithHours(timer.getRemainingSecs())));
}

void SpecialEventPopup::redraw() {
    // The first view named after the event shows; every other kind's view hides.
    bool chosen = false;
    view_ = nullptr;
    for (const auto& child : views_->children()) {
        const bool mine = !chosen && !row_.textID.empty() && child->name().starts_with(row_.textID);
        child->setActive(mine);
        if (mine) view_ = child.get();
        chosen |= mine;
    }
    auto* events = AppInfo::specialEventsSystem();
    const auto* def = events ? events->definition(row_.textID) : nullptr;
    const auto levels = def ? static_cast<std::int32_t>(def->eventDictionary.size()) - 1 : 0;
    const bool lastReached = events && events->IsSELastLevelReached(row_);
    switch (screen_) {
        case Screen::PreStart:
            title_->setText(text("se_prestart_title"));
            break;
        case Screen::Finished:
            title_->setText(text("se_finished_title"));
            break;
        default:
            title_->setText(text("se_" + row_.textID + "_title"));
            break;
    }
    if (screen_ == Screen::Finished)
        info_->setText(text(lastReached ? "se_finished_done" : "se_finished_not_done"));
    else
        info_->setText(text("se_" + row_.textID + "_info"));
    // Finished and StarFallNight reward rows are read before their new level was stored.
    const auto reached = (screen_ == Screen::Finished && lastReached) || rewardMode() ? row_.level + 1 : row_.level;
    const auto shown = std::clamp(rewardMode() ? reached : level_.value_or(reached), 0, std::max(levels, 0));
    level_label_->setText(level_ ? fmt::format("{}: {} {}/{}", text("se_reward"), text("se_level"), shown, levels)
                                 : fmt::format("{} {}/{}", text("se_level"), shown, levels));
    timer_->setText("");
    if (auto* corner = dismiss_.get())
        corner->node().setActive((screen_ == Screen::Main || screen_ == Screen::Start) && !level_);
    closeLabel_->setText(text(screen_ == Screen::Finished || rewardMode() ? "se_tap_to_continue"
                              : level_                                    ? "se_collect"
                                                                          : "se_play"));
    // The finished screen's clock: the time the period still runs after its last level, else zero
    // (StarFallNight and MagicLights; BeachChillOut's finished screen has none).
    finishedTimer_ = false;
    if (screen_ == Screen::Finished && row_.textID != SpecialEventsSystem::BEACH_CHILL_OUT) {
        timer_->setText(util::fmtTimeInSecondsWithHours(0));
        finishedTimer_ = lastReached;
    }
    if (events && (screen_ != Screen::Finished || finishedTimer_)) {
        const auto& kind = screen_ == Screen::PreStart ? events->preStartTimeConsumer() : events->eventTimeConsumer();
        const auto timers = events->GetSpecialEventTimers(row_.propID, kind.name());
        if (!timers.empty()) showTimer(timers.front());
    }
    fillView();
}

void SpecialEventPopup::fillView() {
    if (auto* view = view_ ? view_->component<SpecialEventView>() : nullptr) view->Init(row_, *this);
}

eng::Task<> SpecialEventPopup::rewardEffects() {
    co_await eng::delay(startEffectsDelay_);
    auto* director = view_ ? view_->component<eng::TimelinePlayer>() : nullptr;
    if (!director) {
        startRewardFlight();
        co_return;
    }
    effectsMarkers_ = director->listenMarkers([this](const std::string& name) {
        if (name == "RewardFlightRoutine") startRewardFlight();
    });
    director->play();
}

void SpecialEventPopup::startRewardFlight() {
    if (flying_ || !level_ || rewardMode() || !view_) return;
    startRoutine(RewardFlightRoutine());
}

eng::Task<> SpecialEventPopup::RewardFlightRoutine() {
    flying_ = true;
    auto* target = ui::RewardWidget::GetTargetTransform();
    if (auto* rewards = target && view_ ? view_->find("Rewards") : nullptr) {
        co_await eng::delay(kRewardsFlightStartDelay);
        for (const auto& slot : rewards->children()) {
            auto* image = slot->component<eng::Image>();
            if (!slot->activeInHierarchy() || !image || !target) continue;
            // A copy of the picture flies; the picture itself stays empty behind it.
            auto& copy = eng::templates().instantiate("events/se_flight", node());
            copy.setWorldPosition(slot->worldPosition());
            if (auto* picture = copy.component<eng::Image>()) picture->setSprite(image->spriteName());
            image->setAlpha(0.f);
            eng::tween::moveWorld(copy, target->worldPosition(), kRewardFlightSeconds).setEase(eng::Ease::InQuad);
            auto grow = eng::tween::sequence();
            grow.append(eng::tween::scale(copy, 1.3f, kRewardFlightSeconds / 3))
                .append(eng::tween::scale(copy, 0.5f, 2 * kRewardFlightSeconds / 3));
            flights_.emplace_back(&copy);
            co_await eng::delay(kDelayBetweenRewardsFly);
        }
        co_await eng::delay(kRewardFlightSeconds);
    }
    endRewardFlight();
}

void SpecialEventPopup::landRewardFlight() {
    // The level's chips were credited before this screen came; only the pictures land here.
    if (!std::exchange(flying_, false)) return;
    if (!flights_.empty()) SoundSystem::PlaySound("common_AddingLvXp_Sound");
    for (auto& f : std::exchange(flights_, {}))
        if (auto* n = f.get()) n->destroy();
    if (auto* director = view_ ? view_->component<eng::TimelinePlayer>() : nullptr) director->stop();
    effectsMarkers_ = {};
    level_.reset();  // the chips are paid and counted in: a later close is a plain one
}

void SpecialEventPopup::endRewardFlight() {
    landRewardFlight();
    close_->interactable = false;  // the screen is on its way out
    paysRewards_ = false;
    signals::PocketWasChangedSignal::dispatch();
    if (queuesFinished_) {
        handOverToFinished();
        return;
    }
    ClosePopup();
}

void SpecialEventPopup::ClosePopup() {
    close_->interactable = false;
    PlayHideAnimation();
    action_.finish();
    // Reward screens of several levels wait in the popup queue behind this one.
    eng::popups().showNextQueued();
}

void SpecialEventPopup::SetNextLevelValues() {
    auto* events = AppInfo::specialEventsSystem();
    const auto fresh = events ? events->GetSpecialEvent(row_.textID) : std::nullopt;
    auto* view = view_.get();
    const auto* def = events ? events->definition(row_.textID) : nullptr;
    if (!fresh || !view || !def || events->IsSELastLevelReached(*fresh)) {
        // At the last level the finished screen comes over this one and takes it away.
        if (queuesFinished_) {
            handOverToFinished();
            return;
        }
        nextShown_ = true;
        OnClickClose();
        return;
    }
    nextShown_ = true;
    row_ = *fresh;
    level_.reset();
    if (auto* stars = view->component<StarFallNightMainView>()) stars->SetNextLevelValues(row_);
    const auto levelsCount = static_cast<std::int32_t>(def->eventDictionary.size()) - 1;
    level_label_->setText(fmt::format("{} {}/{}", text("se_level"), row_.level, levelsCount));
    closeLabel_->setText(text("se_play"));
}

void SpecialEventPopup::OnShowAnimationFinished() {
    PopupClosing::OnShowAnimationFinished();
    close_->interactable = true;
    if (level_ && !rewardMode() && view_) startRoutine(rewardEffects());
    if (screen_ == Screen::Main && !level_) hideShown(Screen::Start, false);
    if (screen_ == Screen::Finished) hideShown(Screen::Main, true);
}

void SpecialEventPopup::hideShown(Screen screen, bool rewardScreens) {
    const auto all = shown_;
    for (const auto& h : all) {
        auto* other = h.get();
        if (!other || other->screen_ != screen || (other->level_.has_value() && !rewardScreens)) continue;
        if (auto* popup = other->popUp(); popup && popup->visible()) other->PlayHideAnimation();
    }
}

eng::Task<> SpecialEventPopup::leaveStartScreen() {
    co_await eng::nextFrame();
    co_await eng::nextFrame();
    const bool covered = std::any_of(shown_.begin(), shown_.end(), [](const eng::Handle<SpecialEventPopup>& h) {
        auto* p = h.get();
        auto* popup = p ? p->node().component<eng::Popup>() : nullptr;
        return p && p->screen_ == Screen::Main && !p->level_ && popup && popup->visible();
    });
    if (covered) co_return;
    PlayHideAnimation();
}

void SpecialEventPopup::OnHideAnimationFinished() { action_.finish(); }

void SpecialEventPopup::handOverToFinished() {
    queuesFinished_ = false;
    close_->interactable = false;
    // It stays until the finished screen takes it away; the queue moves on from that screen.
    UnsubscribeOnHideComplete();
    if (auto* events = AppInfo::specialEventsSystem()) events->QueueFinishedScreen(row_);
}

void SpecialEventPopup::dismiss() {
    if (flying_ || !close_->interactable || level_) return;
    SoundSystem::PlaySound("common_Click_Sound");
    ClosePopup();
}

void SpecialEventPopup::OnClickClose() {
    if (!close_->interactable) return;
    if (flying_) {
        // A tap during the flight cuts it short: the pictures land at once and the screen goes.
        stopRoutines();
        endRewardFlight();
        return;
    }
    if (screen_ == Screen::Start) {
        // Its action ends and the main screen comes up over it: its own hide later starts nothing.
        UnsubscribeOnHideComplete();
        close_->interactable = false;
        action_.finish();
        startRoutine(leaveStartScreen());
        return;
    }
    if (rewardMode() && !nextShown_) {
        SetNextLevelValues();
        return;
    }
    if (level_ && !rewardMode() && view_) {
        startRewardFlight();
        return;
    }
    // Play takes the player from the map to the board, where the bar opens on the event's cell.
    if (screen_ == Screen::Main && !level_ && !nextShown_ && db::GameState::isSyncReady()) {
        if (GameModeSelector::IsShowMeta()) mg::TaskBarScrollController::shouldJumpToSeWidget = true;
        signals::SwitchToMergeSignal::dispatch();
    }
    PopupClosing::OnClickClose();
    action_.finish();
    // Reward screens of several levels wait in the popup queue behind this one.
    eng::popups().showNextQueued();
}

}  // namespace quorbel::qarn
