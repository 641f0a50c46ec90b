/*
 * Turns the current event's row into a text and a bar, and a tap into its main screen. Enabling
 * the widget subscribes it to SpecialEventSignal and refreshes it once; a refresh asks the events
 * system for the current rows and either hides the content or hands the first row to Init. Init
 * picks the view for that event and passes the row on, and the view works out its numbers from the
 * row and the event's level table.
 */
#include "events/special_event_progress_widget.hpp"

#include <algorithm>
#include <cmath>

#include "core/app_info.hpp"
#include "core/sound_system.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/slider.hpp"
#include "events/special_events_system.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"

namespace quorbel::qarn {

void SpecialEventProgressWidget::load(const eng::Props&) {
    button_ = &eng::bindChild<eng::Button>(node(), "Content");
    // The button's node is what refresh hides, not the widget's own, so the widget itself stays
    // active and a later signal can show the content again.
    content_ = &button_->node();
    views_ = node().find("Content/Views");
    if (!views_) throw eng::ContentError(fmt::format("{}: no child 'Content/Views'", node().name()));
    button_->onClick.add([this] { showMain(); });
}

void SpecialEventProgressWidget::onEnable() {
    listen<signals::SpecialEventSignal>([this](const std::string&) { refresh(); });
    refresh();
}

void SpecialEventProgressWidget::refresh() {
    auto* events = AppInfo::specialEventsSystem();
    // Without an events system the list is empty, which ends the test below before `events` is
    // used.
    const auto rows = events ? events->GetCurrentSpecialEvents() : std::vector<db::orm::SpecialEvent>{};
    const bool shown = db::GameState::isSyncReady() && !rows.empty() &&
                       events->IsSpecialEventStarted(rows.front().textID) && !events->IsCurrentSpecialEventFinished();
    content_->setActive(shown);
    if (shown) Init(rows.front());
}

void SpecialEventProgressWidget::Init(const db::orm::SpecialEvent& row) {
    row_ = row;
    auto* events = AppInfo::specialEventsSystem();
    if (!events || !events->definition(row_.textID)) return;
    eng::Node* view = nullptr;
    for (const auto& child : views_->children()) {
        // The first match wins; later matches are switched off too, and with no match every view
        // is hidden.
        const bool mine = !view && child->name().starts_with(row_.textID);
        child->setActive(mine);
        if (mine) view = child.get();
    }
    if (auto* progress = view ? view->component<SpecialEventProgressView>() : nullptr) progress->Init(row_);
}

void SpecialEventProgressWidget::showMain() {
    SoundSystem::PlaySound("common_Click_Sound");
    auto* events = AppInfo::specialEventsSystem();
    if (!events) return;
    // The row is fetched again because row_ is a copy from the last refresh; without a current row
    // nothing opens.
    if (const auto row = events->GetSpecialEvent(row_.textID)) events->ShowScreenNow("SpecialEventMainPopup", *row);
}

void SpecialEventProgressView::load(const eng::Props&) {
    expProgress = &eng::bindChild<eng::Slider>(node(), "Progress");
    expValueLabel = &eng::bindChild<eng::Label>(node(), "Progress/Label");
}

void SpecialEventProgressView::Init(const db::orm::SpecialEvent& row) {
    _specialEventORM = row;
    auto* events = AppInfo::specialEventsSystem();
    if (!events || !events->definition(row.textID)) return;
    double cur = 0, next = 0;
    bool hasNext = false;
    for (const auto& l : events->levels(row.textID)) {
        if (l.key == row.level) cur = l.expSE;
        if (l.key == row.level + 1) {
            next = l.expSE;
            hasNext = true;
        }
    }
    // Past the last level there is no threshold to count towards, so the label and bar keep what
    // they had.
    if (!hasNext) return;
    // With thresholds 100 and 250 and an experience of 160, StarFallNight shows 160/250, the other
    // kinds 60/150 with the bar at 0.4.
    const double from = row.textID == STARFALL_NIGHT ? 0 : cur;
    const double done = row.experience - from, of = next - from;
    expValueLabel->setText(
        fmt::format("{}/{}", static_cast<long>(std::lround(done)), static_cast<long>(std::lround(of))));
    expProgress->setShownFraction(of > 0 ? static_cast<float>(std::clamp(done / of, 0.0, 1.0)) : 0.f);
}

}  // namespace quorbel::qarn
