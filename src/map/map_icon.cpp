/*
 * Places a tappable map icon, announces it by signal while it is enabled, and turns taps inside
 * its rectangle into clicks. Badge updates here run through Refresh, which asks NeedShowBadge.
 */
#include "map/map_icon.hpp"

#include "engine/scene/node.hpp"
#include "map/map_signals.hpp"

namespace quorbel::qarn::map {

void MapIcon::InitPosition(glm::vec2 position) {
    SetPosition(position);
    Refresh();
}

void MapIcon::SetPosition(glm::vec2 position) { node().setWorldPosition(position); }

void MapIcon::Refresh() { ShowBadge(NeedShowBadge()); }

void MapIcon::ShowBadge(bool need) {
    if (auto* b = badgeView_.get()) b->setActive(need);
    if (auto* p = particleAvailable_.get()) p->setActive(need);
}

bool MapIcon::TryClick(glm::vec2 world) {
    // The edge test uses the rectangle as of this tap, so a moved icon needs no update here.
    if (!CalculateRect().contains(world)) return false;
    Click(false);
    return true;
}

void MapIcon::onEnable() {
    signals::RegisterMapIconSignal::dispatch(this);
    completed_ = signals::CompleteTaskSignal::connect([this](const db::propSO::Task*) { Refresh(); });
    // Catches up with tasks completed while the icon was disabled and not listening.
    Refresh();
}

void MapIcon::onDisable() {
    BaseMapElementView::onDisable();
    completed_.reset();
    signals::UnregisterMapIconSignal::dispatch(this);
}

}  // namespace quorbel::qarn::map
