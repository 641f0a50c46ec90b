#include "board/view/chip_sprites.hpp"

#include "core/assets/sprite_manager.hpp"

namespace quorbel::qarn {

std::string ChipSprites::tileSprite(const std::string& textID) {
    // The board draws a chip, a lock or a generator by the same picture every other view shows
    // for it; an empty cell's text id names none and takes the placeholder without a trace line.
    if (textID.empty()) return "sprites/" + std::string(app::SpriteManager::placeholder);
    return app::SpriteManager::getTileSprite(textID);
}

}  // namespace quorbel::qarn
