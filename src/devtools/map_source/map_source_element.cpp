/*
 * Reads the group's start kind from the scene: a missing "typeConfig" means START, and an unknown
 * word goes to props.fail() instead of falling back to START.
 */
#include "devtools/map_source/map_source_element.hpp"

#include "engine/scene/props.hpp"

namespace quorbel::qarn::devtools {

void MapSourceElement::load(const eng::Props& props) {
    const auto name = props.get<std::string>("typeConfig", "START");
    if (name == "START")
        type = TypeConfig::START;
    else if (name == "NOT_START")
        type = TypeConfig::NOT_START;
    else
        props.fail("typeConfig", "wants START or NOT_START");
}

}  // namespace quorbel::qarn::devtools
