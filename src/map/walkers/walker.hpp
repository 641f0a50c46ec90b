#pragma once
// A walker on the map: it strolls from waypoint to waypoint along its path, at the path's end
// turns back, and now and then takes a branch (never two in a row). It faces where it goes and
// steps between its two walking pictures; nearer walkers are drawn over farther ones.

#include <glm/vec2.hpp>

#include <string>

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "meta/characters/character_navigation.hpp"

namespace quorbel::qarn::map {

class Waypoint;

class Walker : public mg::CharacterNavigation {
public:
    float moveSpeed = 1.2f;  // world units a second
    std::string character;   // picture set under sprites/map/walkers/
    void load(const eng::Props& props) override;

    /// Starts the walk at a waypoint (instead of the one named in the template).
    void setWaypoint(Waypoint& waypoint);
    void SetDestination(glm::vec2 position);
    bool ReachedDestination() const { return reached_; }
    Waypoint* currentWaypoint() const { return current_.get(); }
    int direction() const { return direction_; }

protected:
    void onStart() override;
    void onUpdate(float dt) override;

private:
    void chooseNext();

    std::string startName_;
    eng::Handle<Waypoint> current_;
    eng::Handle<eng::SpriteRenderer> sprite_;
    glm::vec2 target_{0, 0};
    bool reached_ = true, changedBranch_ = false;
    int direction_ = 0;  // 0 along next, 1 along prev
    float stepClock_ = 0;
};

}  // namespace quorbel::qarn::map
