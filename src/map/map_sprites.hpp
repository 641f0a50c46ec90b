#pragma once
// Where the map finds its pictures: buildings in the buildings folder, falling back to the
// decorations folder under the same name; decorations; chips for icons and cards.

#include <string>

namespace quorbel::qarn::map {

class MapSprites {
public:
    static std::string building(const std::string& textId);
    /// A building level as the map draws it: the layout's own sprite for the element when it names
    /// one, else the building sprite. For popups that show a level.
    static std::string buildingPicture(const std::string& textId);
    static std::string decoration(const std::string& name);
    static std::string chip(const std::string& textId);
    /// A layout's sprite name: "folder/name" under sprites/, a bare name among the decorations.
    static std::string layoutSprite(const std::string& spriteFilename);
};

}  // namespace quorbel::qarn::map
