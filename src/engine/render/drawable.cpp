#include "engine/render/drawable.hpp"

#include "engine/scene/props.hpp"

namespace eng {

void Drawable::loadSorting(const Props& props) {
    sortingLayer = props.get("sortingLayer", sortingLayer);
    sortingOrder = props.get("sortingOrder", sortingOrder);
}

}  // namespace eng
