#include "events/special_event_icon.hpp"

#include "core/app_info.hpp"
#include "core/visualisation_signals.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "events/special_event_cell_view.hpp"
#include "events/special_event_signals.hpp"
#include "events/special_events_system.hpp"
#include "meta/meta_signals.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"

namespace quorbel::qarn {

namespace {

std::string shortCountdown(std::int32_t seconds) {
    if (seconds < 0) seconds = 0;
    if (seconds >= 86400) return fmt::format("{}d {}h", seconds / 86400, seconds % 86400 / 3600);
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

eng::Node& requireChild(eng::Node& from, std::string_view path) {
    auto* n = from.find(path);
    if (!n) throw eng::ContentError(fmt::format("{}: no child '{}'", from.name(), path));
    return *n;
}

}  // namespace

void SpecialEventIcon::load(const eng::Props&) {
    content_ = &requireChild(node(), "Content");
    views_ = &requireChild(node(), "Content/Views");
    timer_ = &eng::bindChild<eng::Label>(node(), "Content/Timer");
    button_ = &eng::bindChild<eng::Button>(node(), "Content");
    button_->onClick.add([this] { tapped(); });
}

void SpecialEventIcon::onEnable() {
    listen<signals::SpecialEventSignal>([this](const std::string&) { refresh(); });
    listen<signals::GameStateReinitializedSignal>([this] { refresh(); });
    listen<signals::SpecialEventPreStartTimerTickSignal>([this](const db::orm::QarnTimer& t) { showTimer(t, true); });
    listen<signals::SpecialEventTimerTickSignal>([this](const db::orm::QarnTimer& t) { showTimer(t, false); });
    // Without a task-bar cell to fly into (the bar hidden or not built), a collect or hand-in
    // lets its reward screens show at once.
    listen<signals::RequestPlayerProfileChangeVisualisationSignal>(
        [this](const db::PlayerProfileDiff&, const signals::gamestate::VisualisationInfo& info) {
            if (!info.seTextId.empty() && !SpecialEventCellView::receiving()) arrived(info);
        });
    listen<signals::RequestSEOrderCompleteVisualisationSignal>(
        [this](const std::vector<signals::gamestate::VisualisationInfo>& infos) {
            if (SpecialEventCellView::receiving()) return;
            signals::gamestate::VisualisationInfo info;
            info.seTextId = infos.empty() ? std::string(SpecialEventsSystem::MAGIC_LIGHTS) : infos.front().seTextId;
            arrived(info);
        });
    refresh();
}

void SpecialEventIcon::refresh() {
    auto* events = AppInfo::specialEventsSystem();
    const auto rows = events ? events->GetCurrentSpecialEvents() : std::vector<db::orm::SpecialEvent>{};
    const bool shown = db::GameState::isSyncReady() && !rows.empty() && !events->IsCurrentSpecialEventFinished();
    content_->setActive(shown);
    if (!shown) {
        eventID_.clear();
        propID_ = 0;
        return;
    }
    eventID_ = rows.front().textID;
    propID_ = rows.front().propID;
    bool chosen = false;
    for (const auto& child : views_->children()) {
        const bool mine = !chosen && child->name().starts_with(eventID_);
        child->setActive(mine);
        chosen |= mine;
    }
    preStart_ = events->IsSpecialEventPreStarted(eventID_);
    const auto& kind = preStart_ ? events->preStartTimeConsumer() : events->eventTimeConsumer();
    const auto timers = events->GetSpecialEventTimers(propID_, kind.name());
    timer_->setText(timers.empty() ? std::string() : shortCountdown(timers.front().getRemainingSecs()));
}

void SpecialEventIcon::showTimer(const db::orm::QarnTimer& timer, bool preStart) {
    if (timer.propID != propID_) return;
    if (preStart != preStart_) refresh();  // the countdown gave way to the event, or back
    timer_->setText(shortCountdown(timer.getRemainingSecs()));
}

void SpecialEventIcon::arrived(const signals::gamestate::VisualisationInfo& info) {
    signals::ShowSERewardPopupSignal::dispatch(info);
    refresh();
}

void SpecialEventIcon::tapped() {
    if (eventID_.empty()) return;
    signals::MetaActionToQueue::dispatch(
        preStart_ ? mg::MetaActionType::SHOW_SE_PRESTART_SCREEN : mg::MetaActionType::SHOW_SE_MAIN_SCREEN, std::any{});
}

}  // namespace quorbel::qarn
