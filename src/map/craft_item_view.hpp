#pragma once
// One chip a working building may give, shown by its board picture.

#include <string>

#include "engine/scene/component.hpp"

namespace quorbel::qarn::map {

class CraftItemView : public eng::Component {
public:
    void Init(const std::string& chipTextId);
};

}  // namespace quorbel::qarn::map
