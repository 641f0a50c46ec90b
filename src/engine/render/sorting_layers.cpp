/*
 * Numbers layers by their distance from "Default" in a bottom-first list; set replaces that list,
 * and read resolves a property's string through id.
 */
#include "engine/render/sorting_layers.hpp"

#include <algorithm>

#include "engine/core/context.hpp"
#include "engine/scene/props.hpp"

namespace eng {

SortingLayers& sortingLayers() { return Context::current().service<SortingLayers>(); }

void SortingLayers::set(std::vector<std::string> bottomFirst) {
    // id subtracts the position of "Default", so the list must hold it; put in front, it makes the
    // others positive.
    if (std::find(bottomFirst.begin(), bottomFirst.end(), "Default") == bottomFirst.end())
        bottomFirst.insert(bottomFirst.begin(), "Default");
    names_ = std::move(bottomFirst);
}

std::optional<int> SortingLayers::id(std::string_view name) const {
    const auto it = std::find(names_.begin(), names_.end(), name);
    if (it == names_.end()) return std::nullopt;
    const auto base = std::find(names_.begin(), names_.end(), "Default");
    // With {"Back", "Default", "Board"}, "Back" gives 0 - 1 = -1 and "Board" 2 - 1 = 1.
    return static_cast<int>(it - names_.begin()) - static_cast<int>(base - names_.begin());
}

int SortingLayers::read(const Props& props, std::string_view key, int fallback) const {
    if (!props.has(key)) return fallback;
    const auto& v = props.json().at(key);
    if (!v.is_string()) return props.require<int>(key);
    if (auto layer = id(v.get<std::string>())) return *layer;
    props.fail(key, "names no known sorting layer");
}

}  // namespace eng
