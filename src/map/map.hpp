#pragma once
// The story map's root component. On its first activation it builds the map and lets the meta
// layer mark its initialisation complete; it registers itself with the injection registry.

#include "engine/scene/component.hpp"

namespace quorbel::qarn::map {

class Map : public eng::Component {
public:
    bool built() const { return built_; }

protected:
    void onCreate() override;
    void onEnable() override;

private:
    void buildMap();
    bool built_ = false;
};

}  // namespace quorbel::qarn::map
