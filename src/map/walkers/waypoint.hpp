#pragma once
// One point of a walkers' path: its neighbours along the path, the branches that leave it and
// how likely a walker takes one, and the path's width, across which walkers spread.

#include <glm/vec2.hpp>

#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::map {

class Waypoint : public eng::Component {
public:
    float width = 0.6f;
    float branchRation = 0.3f;
    eng::Handle<Waypoint> nextWaypoint, prevWaypoint;
    std::vector<eng::Handle<Waypoint>> branches;

    void load(const eng::Props& props) override;
    /// A random point on the segment across the path at this waypoint.
    glm::vec2 GetPosition() const;

protected:
    void onCreate() override;

private:
    std::string next_, prev_;
    std::vector<std::string> branchNames_;
};

}  // namespace quorbel::qarn::map
