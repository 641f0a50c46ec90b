#pragma once
// Where the map finds its pictures: buildings in the buildings folder, falling back to the
// decorations folder under the same name; decorations; chips for icons and cards.

#include <string>

namespace quorbel::qarn::map {

class MapSprites {
public:
    static std::string building(const std::string& textId);
    static std::string decoration(const std::string& name);
    static std::string chip(const std::string& textId);
};

}  // namespace quorbel::qarn::map
