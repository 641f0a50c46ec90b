/*
 * Both lookups wait for the catalogue, then walk the key's locations in order and return the first
 * usable one of their kind.
 */
#include "core/assets/resources_manager.hpp"

#include "core/assets/asset_catalogue.hpp"
#include "engine/assets/assets.hpp"

namespace quorbel::qarn::app {

eng::Task<std::optional<std::string>> ResourcesManager::GetSpriteAsync(std::string textID) {
    const auto found = co_await AssetCatalogue::instance().locate(std::move(textID));
    for (const auto& at : found)
        if (at.kind == AssetCatalogue::Kind::Sprite) {
            // A sprite that does not load is passed over, so a later location under the same key
            // can still answer.
            auto sprite = co_await eng::assets().loadSprite(at.name);
            if (sprite) co_return at.name;
        }
    co_return std::nullopt;
}

eng::Task<std::optional<std::string>> ResourcesManager::LoadTemplateAsync(std::string textID) {
    const auto found = co_await AssetCatalogue::instance().locate(std::move(textID));
    for (const auto& at : found)
        if (at.kind == AssetCatalogue::Kind::Template) {
            (void)eng::templates().resolved(at.name);
            // The first template ends the search, whatever resolved() gave.
            co_return at.name;
        }
    co_return std::nullopt;
}

}  // namespace quorbel::qarn::app
