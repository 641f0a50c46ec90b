#pragma once
// A grouping object of a map source scene: everything below it belongs to the map of a new game
// (START) or appears later with its task (NOT_START). The group itself is no element, and it is
// skipped when the exporter names an element's parent.

#include "engine/scene/component.hpp"

namespace quorbel::qarn::devtools {

class MapSourceElement : public eng::Component {
public:
    enum class TypeConfig { START = 0, NOT_START = 1 };

    TypeConfig type = TypeConfig::START;

    /// "typeConfig": "START" or "NOT_START".
    void load(const eng::Props& props) override;
};

}  // namespace quorbel::qarn::devtools
