/*
 * Builds a content name and returns it only if the assets have it, trying the wanted picture
 * before the placeholder.
 */
#include "core/assets/sprite_manager.hpp"

#include <fmt/format.h>

#include "core/util/util.hpp"
#include "engine/assets/assets.hpp"

namespace quorbel::qarn::app {

std::string SpriteManager::GetSprite(std::string_view folder, std::string_view textID) {
    auto wanted = fmt::format("sprites/{}/{}", folder, textID);
    if (eng::assets().hasSprite(wanted)) return wanted;
    util::DebugLog(fmt::format("Not find resource sprite = {}/{}", folder, textID));
    // The placeholder already carries its folder, so this gives "sprites/chipsSprites/_dummy"
    // whichever folder was asked for.
    const auto fallback = fmt::format("sprites/{}", placeholder);
    return eng::assets().hasSprite(fallback) ? fallback : std::string();
}

}  // namespace quorbel::qarn::app
