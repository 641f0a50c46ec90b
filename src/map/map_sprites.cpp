/*
 * Builds sprite paths from building ids and layout names. Only building() asks the asset store
 * whether a picture exists; the other helpers compose the path or take the name from the map's
 * config.
 */
#include "map/map_sprites.hpp"

#include "core/inject_service.hpp"
#include "engine/assets/assets.hpp"
#include "map/map.hpp"
#include "map/map_config.hpp"

namespace quorbel::qarn::map {

std::string MapSprites::building(const std::string& textId) {
    std::string own = "sprites/buildings/" + textId;
    if (eng::assets().hasSprite(own)) return own;
    // The fallback path is returned without a check of its own.
    return decoration(textId);
}

std::string MapSprites::buildingPicture(const std::string& textId) {
    // With no map, no config entry or an empty sprite name, control falls through to building().
    if (auto* map = app::InjectService::Get<Map>())
        if (const auto* element = map->MapConfig().find(textId); element && !element->SpriteFilename.empty())
            return layoutSprite(element->SpriteFilename);
    return building(textId);
}

std::string MapSprites::decoration(const std::string& name) { return "sprites/decorations/" + name; }

std::string MapSprites::layoutSprite(const std::string& spriteFilename) {
    // "trees/oak" becomes "sprites/trees/oak", while a bare "oak" becomes
    // "sprites/decorations/oak".
    if (spriteFilename.find('/') != std::string::npos) return "sprites/" + spriteFilename;
    return decoration(spriteFilename);
}

std::string MapSprites::chip(const std::string& textId) { return "sprites/chipsSprites/" + textId; }

}  // namespace quorbel::qarn::map
