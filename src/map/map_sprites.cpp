#include "map/map_sprites.hpp"

#include "engine/assets/assets.hpp"

namespace quorbel::qarn::map {

std::string MapSprites::building(const std::string& textId) {
    std::string own = "sprites/buildings/" + textId;
    if (eng::assets().hasSprite(own)) return own;
    return decoration(textId);
}

std::string MapSprites::decoration(const std::string& name) { return "sprites/decorations/" + name; }

std::string MapSprites::layoutSprite(const std::string& spriteFilename) {
    if (spriteFilename.find('/') != std::string::npos) return "sprites/" + spriteFilename;
    return decoration(spriteFilename);
}

std::string MapSprites::chip(const std::string& textId) { return "sprites/chipsSprites/" + textId; }

}  // namespace quorbel::qarn::map
