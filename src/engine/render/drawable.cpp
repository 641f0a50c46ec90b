/*
 * Loads the sorting keys drawables share, passing the current values as fallbacks for the reads.
 */
#include "engine/render/drawable.hpp"

#include "engine/render/sorting_layers.hpp"
#include "engine/scene/props.hpp"

namespace eng {

void Drawable::loadSorting(const Props& props) {
    sortingLayer = sortingLayers().read(props, "sortingLayer", sortingLayer);
    sortingOrder = props.get("sortingOrder", sortingOrder);
}

}  // namespace eng
