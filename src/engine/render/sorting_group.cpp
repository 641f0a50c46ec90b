/*
 * Loads a group's sorting layer and order, passing the current values as fallbacks.
 */
#include "engine/render/sorting_group.hpp"

#include "engine/scene/props.hpp"

namespace eng {

void SortingGroup::load(const Props& props) {
    sortingLayer = props.get("sortingLayer", sortingLayer);
    sortingOrder = props.get("sortingOrder", sortingOrder);
}

}  // namespace eng
