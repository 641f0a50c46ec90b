#pragma once
// Sorting layers by name, so templates can say "sortingLayer": "Board". The content lists
// them once, bottom first; "Default" is layer 0 and the others count from it (those listed
// before it are negative). Without a list only "Default" is known.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Props;

class SortingLayers {
public:
    void set(std::vector<std::string> bottomFirst);
    std::optional<int> id(std::string_view name) const;

    /// Reads `key` as a layer number or name; ContentError naming the key when unknown.
    int read(const Props& props, std::string_view key, int fallback) const;

private:
    std::vector<std::string> names_{"Default"};
};

SortingLayers& sortingLayers();  // the current context's

}  // namespace eng
