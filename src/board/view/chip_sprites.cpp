#include "board/view/chip_sprites.hpp"

#include <filesystem>

#include "engine/assets/assets.hpp"

namespace quorbel::qarn {

std::string ChipSprites::tileSprite(const std::string& textID) {
    std::string name = "sprites/chipsSprites/" + textID;
    if (!textID.empty() && std::filesystem::exists(eng::assets().contentRoot() / (name + ".svg"))) return name;
    return "sprites/chipsSprites/_dummy";
}

}  // namespace quorbel::qarn
