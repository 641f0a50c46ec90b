#pragma once
// Sprites of the content by folder and text id, at once. A missing picture gives the placeholder
// "chipsSprites/_dummy" and a trace line naming what was missing. Results are content names for
// images and sprite renderers ("sprites/buildings/market_01").

#include <string>
#include <string_view>

namespace quorbel::qarn::app {

class SpriteManager {
public:
    static constexpr std::string_view chipsFolder = "chipsSprites";
    static constexpr std::string_view charactersFolder = "characterIcon";
    static constexpr std::string_view buildingsFolder = "buildings";
    static constexpr std::string_view decorationsFolder = "decorations";
    static constexpr std::string_view shopOffersFolder = "shop";
    static constexpr std::string_view placeholder = "chipsSprites/_dummy";

    /// "" only when the placeholder itself is missing.
    static std::string GetSprite(std::string_view folder, std::string_view textID);
    static std::string GetCharacterSprite(std::string_view textID) { return GetSprite(charactersFolder, textID); }
    static std::string GetBuildingSprite(std::string_view textID) { return GetSprite(buildingsFolder, textID); }
    static std::string GetDecorationSprite(std::string_view textID) { return GetSprite(decorationsFolder, textID); }
    static std::string getShopOfferSprite(std::string_view textID) { return GetSprite(shopOffersFolder, textID); }
    /// The board tile of a chip, lock or building text id.
    static std::string getTileSprite(std::string_view textID) { return GetSprite(chipsFolder, textID); }
};

}  // namespace quorbel::qarn::app
