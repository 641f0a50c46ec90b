#pragma once
// One level in a building's list of levels: the level shown as a building reward.

#include <string>

#include "engine/core/handle.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::map {

class BuildingRewardWidget;

class HierarchyItemView : public eng::Component {
public:
    void Init(const std::string& buildingTextId);
    /// Frames the level that stands on the map now.
    void SetCurrent(bool current);
    const std::string& textId() const { return textId_; }

private:
    std::string textId_;
};

}  // namespace quorbel::qarn::map
