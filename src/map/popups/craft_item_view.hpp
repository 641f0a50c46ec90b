#pragma once
// One chip a working building may give: a resource or an energy box shown as the shop pack that
// sells it, at the picture's own size, any other chip by its board picture.

#include <string>

#include "engine/scene/component.hpp"

namespace quorbel::qarn::map {

class CraftItemView : public eng::Component {
public:
    void Init(const std::string& chipTextId);
};

}  // namespace quorbel::qarn::map
