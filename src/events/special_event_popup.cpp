#include "events/special_event_popup.hpp"

#include "core/app_info.hpp"
#include "engine/locale/localisation.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "events/special_event_signals.hpp"
#include "events/special_events_system.hpp"

namespace quorbel::qarn {

namespace {

std::string text(const std::string& key) { return eng::localisation().find(key).value_or(key); }

/// "2d 03:04:05", or "03:04:05" under a day; an overdue timer shows zero.
std::string countdown(std::int32_t seconds) {
    if (seconds < 0) seconds = 0;
    const auto days = seconds / 86400;
    const auto rest = seconds % 86400;
    const auto clock = fmt::format("{:02}:{:02}:{:02}", rest / 3600, rest / 60 % 60, rest % 60);
    return days > 0 ? fmt::format("{}d {}", days, clock) : clock;
}

}  // namespace

void SpecialEventPopup::load(const eng::Props& props) {
    const auto screen = props.require<std::string>("screen");
    if (screen == "prestart")
        screen_ = Screen::PreStart;
    else if (screen == "start")
        screen_ = Screen::Start;
    else if (screen == "finished")
        screen_ = Screen::Finished;
    else
        screen_ = Screen::Main;
    title_ = &eng::bindChild<eng::Label>(node(), "Title");
    info_ = &eng::bindChild<eng::Label>(node(), "Info");
    timer_ = &eng::bindChild<eng::Label>(node(), "Timer");
    level_label_ = &eng::bindChild<eng::Label>(node(), "Level");
    views_ = node().find("Container/Views");
    if (!views_) throw eng::ContentError(fmt::format("{}: no child 'Container/Views'", node().name()));
    close_ = &eng::bindChild<eng::Button>(node(), "Close");
    closeLabel_ = &eng::bindChild<eng::Label>(node(), "Close/Label");
    close_->onClick.add([this] { close(); });
}

void SpecialEventPopup::Init(db::orm::SpecialEvent row, std::optional<std::int32_t> level, mg::MetaActionLease action) {
    row_ = std::move(row);
    level_ = level;
    action_ = std::move(action);
    if (auto* popup = node().component<eng::Popup>()) popup->hideCompleted.add([this] { action_.finish(); });
    redraw();
}

void SpecialEventPopup::onEnable() {
    listen<signals::SpecialEventPreStartTimerTickSignal>([this](const db::orm::QarnTimer& t) {
        if (screen_ == Screen::PreStart) showTimer(t);
    });
    listen<signals::SpecialEventTimerTickSignal>([this](const db::orm::QarnTimer& t) {
        if (screen_ != Screen::PreStart) showTimer(t);
    });
}

// Disabled is gone for the queue too: a screen hidden by another or destroyed ends its action.
void SpecialEventPopup::onDisable() { action_.finish(); }

void SpecialEventPopup::showTimer(const db::orm::QarnTimer& timer) {
    if (timer.propID != row_.propID || !timer_) return;
    const auto key = screen_ == Screen::PreStart ? "se_starts_in" : "se_ends_in";
    timer_->setText(fmt::format("{} {}", text(key), countdown(timer.getRemainingSecs())));
}

void SpecialEventPopup::redraw() {
    // The first view named after the event shows; every other kind's view hides.
    bool chosen = false;
    for (const auto& child : views_->children()) {
        const bool mine = !chosen && !row_.textID.empty() && child->name().starts_with(row_.textID);
        child->setActive(mine);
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
    const auto shown = std::clamp(level_.value_or(row_.level), 0, std::max(levels, 0));
    level_label_->setText(level_ ? fmt::format("{} {}/{}  {}", text("se_level"), shown, levels, text("se_reward"))
                                 : fmt::format("{} {}/{}", text("se_level"), shown, levels));
    timer_->setText("");
    closeLabel_->setText(text(screen_ == Screen::Finished ? "se_tap_to_continue" : level_ ? "se_collect" : "se_play"));
    if (events && screen_ != Screen::Finished) {
        const auto& kind = screen_ == Screen::PreStart ? events->preStartTimeConsumer() : events->eventTimeConsumer();
        const auto timers = events->GetSpecialEventTimers(row_.propID, kind.name());
        if (!timers.empty()) showTimer(timers.front());
    }
}

void SpecialEventPopup::close() {
    if (auto* popup = node().component<eng::Popup>()) eng::popups().hide(*popup, false);
    action_.finish();
    // Reward screens of several levels wait in the popup queue behind this one.
    eng::popups().showNextQueued();
}

}  // namespace quorbel::qarn
