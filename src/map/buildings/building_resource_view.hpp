#pragma once
// A chip a building hands out, shown over the map before it flies into the board: it rises from
// where it came out, pops up, and after a second (or at once when tapped) is carried by a flight
// to the bottom panel's play button, going away with it. It flies once; switched off before it
// flies, it finishes its pop-up and goes away. `landed` runs when the flight reaches the button.

#include <glm/vec2.hpp>

#include <functional>
#include <string>

#include "engine/anim/tween.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/pointer_listener.hpp"

namespace quorbel::qarn::map {

class BuildingResourceView : public eng::Component, public eng::PointerListener {
public:
    static constexpr const char* TEMPLATE = "map/building_resource_view";
    float riseSeconds = 0.3f, showSeconds = 0.3f, flyDelay = 1.0f, flyDuration = 0.6f;
    bool isClickable = false;

    /// A view over the interface at the map's world point `at`; nullptr without the flying layer.
    static BuildingResourceView* Spawn(const std::string& propTextId, glm::vec2 at, glm::vec2 offset,
                                       std::function<void()> landed);

    void load(const eng::Props& props) override;
    /// The chip's picture; the view rises by `offset` (interface pixels) and then pops up.
    void Init(const std::string& propTextId, glm::vec2 offset);
    bool onPointerDown(const eng::PointerData& data) override;
    bool flown() const { return flown_; }

protected:
    void onDisable() override;

private:
    void EndShow();
    void Fly();

    eng::Handle<eng::Image> _iconImage;
    eng::Tween rise_, show_, delay_;
    std::string propTextId_;
    std::function<void()> landed_;
    bool showing_ = false, flown_ = false;
};

}  // namespace quorbel::qarn::map
