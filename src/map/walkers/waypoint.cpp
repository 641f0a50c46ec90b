/*
 * Links a path point to its neighbours in two steps, reading names in load and looking up siblings
 * in onCreate, and picks random spots across the path.
 */
#include "map/walkers/waypoint.hpp"

#include <cmath>

#include "engine/core/random.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"

namespace quorbel::qarn::map {

void Waypoint::load(const eng::Props& props) {
    width = props.get<float>("width", width);
    branchRation = props.get<float>("branchRation", branchRation);
    next_ = props.get<std::string>("next", "");
    prev_ = props.get<std::string>("prev", "");
    branchNames_ = props.get<std::vector<std::string>>("branches", {});
}

void Waypoint::onCreate() {
    // Neighbours are siblings named in the template.
    auto* parent = node().parent();
    if (!parent) return;
    auto find = [parent](const std::string& name) -> Waypoint* {
        auto* n = name.empty() ? nullptr : parent->find(name);
        return n ? n->component<Waypoint>() : nullptr;
    };
    // A handle that is already set is kept. An empty name, an unknown sibling or one without a
    // Waypoint gives null.
    if (!nextWaypoint) nextWaypoint = find(next_);
    if (!prevWaypoint) prevWaypoint = find(prev_);
    for (const auto& b : branchNames_)
        if (auto* w = find(b)) branches.emplace_back(w);
}

glm::vec2 Waypoint::GetPosition() const {
    const float r = node().rotation() * 3.14159265f / 180.0f;
    const glm::vec2 right{std::cos(r), std::sin(r)};
    const float t = eng::random().range(0.0f, 1.0f);
    const glm::vec2 at = node().worldPosition();
    // The offset runs from the right edge to the left: at rotation 0 and width 0.6, t = 0 adds 0.3
    // to x and t = 1 takes 0.3 away.
    return at + right * (width * 0.5f) + (-right * width) * t;
}

}  // namespace quorbel::qarn::map
