/*
 * Moves a node towards a target point and picks a new waypoint once it gets there. SetDestination
 * stores the target and clears `reached_`; onUpdate steps until it sets the flag again, and the
 * update after that calls chooseNext, which sets the next destination from `current_`.
 */
#include "map/walkers/walker.hpp"

#include <glm/geometric.hpp>

#include "engine/core/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "map/walkers/waypoint.hpp"

namespace quorbel::qarn::map {

void Walker::load(const eng::Props& props) {
    moveSpeed = props.get<float>("moveSpeed", moveSpeed);
    character = props.get<std::string>("character", "lulu");
    startName_ = props.get<std::string>("waypoint", "");
}

void Walker::onStart() {
    sprite_ = node().component<eng::SpriteRenderer>();
    if (auto* parent = node().parent())
        if (auto* n = parent->findTail(startName_)) current_ = n->component<Waypoint>();
    // A destination set before the start has cleared `reached_`, and that target is kept.
    if (auto* w = current_.get(); w && reached_) SetDestination(w->GetPosition());
}

void Walker::setWaypoint(Waypoint& waypoint) {
    current_ = &waypoint;
    SetDestination(waypoint.GetPosition());
}

// A target within 0.01 units sideways leaves the facing as it was.
void Walker::SetDestination(glm::vec2 position) {
    target_ = position;
    reached_ = false;
    // Walkers turn about the vertical axis: they face left or right.
    if (auto* s = sprite_.get(); s && std::abs(position.x - node().position().x) > 0.01f)
        s->flipX = position.x < node().position().x;
}

void Walker::onUpdate(float dt) {
    if (reached_) {
        chooseNext();
        return;
    }
    const glm::vec2 at = node().position();
    const glm::vec2 to = target_ - at;
    const float d = glm::length(to);
    const float step = moveSpeed * dt;
    // At speed 1.2 and dt 0.5 the step is 0.6: from 2 units away the walker moves 0.6, from 0.5 it
    // lands on the target. Landing also avoids dividing by a zero distance.
    const glm::vec2 now = d <= step ? target_ : at + to / d * step;
    node().setPosition(now);
    node().setDepth(-now.y);
    if (glm::distance(now, target_) < 0.1f) reached_ = true;
    auto* s = sprite_.get();
    if (s) stepClock_ += dt;
    if (s && stepClock_ >= 0.25f) {
        stepClock_ = 0;
        const bool first = s->spriteName().ends_with("walk1");
        s->setSprite("sprites/map/walkers/" + character + (first ? "_walk2" : "_walk1"));
    }
}

void Walker::chooseNext() {
    auto* w = current_.get();
    if (!w) return;
    Waypoint* next = nullptr;
    // A `branchRation` of 0.25 takes a branch about one time in four. The choice right after a
    // branch skips the draw and follows the path.
    if (!changedBranch_ && !w->branches.empty() && eng::random().range(0.0f, 1.0f) <= w->branchRation) {
        const auto& b = w->branches[eng::random().range(0, static_cast<int>(w->branches.size()) - 1)];
        next = b.get();
        // An empty branch handle does not count as a branch, and the path below is used.
        changedBranch_ = next != nullptr;
    }
    if (!next) {
        changedBranch_ = false;
        // On a path A, B, C, the walker at C finds no next, goes to B and sets direction 1; it
        // then follows prev to A, where it turns again.
        if (direction_ == 0) {
            next = w->nextWaypoint ? w->nextWaypoint.get() : w->prevWaypoint.get();
            if (!w->nextWaypoint) direction_ = 1;
        } else {
            next = w->prevWaypoint ? w->prevWaypoint.get() : w->nextWaypoint.get();
            if (!w->prevWaypoint) direction_ = 0;
        }
    }
    // A waypoint without neighbours: the walker stands still.
    if (!next) return;
    current_ = next;
    SetDestination(next->GetPosition());
}

}  // namespace quorbel::qarn::map
