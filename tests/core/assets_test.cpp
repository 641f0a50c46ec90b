// Sprites by folder with the placeholder, and assets by key through the catalogue.

#include <gtest/gtest.h>

#include <optional>

#include "core/assets/resources_manager.hpp"
#include "core/assets/sprite_manager.hpp"
#include "core/launch/game.hpp"
#include "engine/assets/assets.hpp"
#include "engine/core/log.hpp"
#include "engine/popup/popup.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/template_library.hpp"
#include "support/engine_fixture.hpp"

namespace {

using quorbel::qarn::app::ResourcesManager;
using quorbel::qarn::app::SpriteManager;

class AssetsTest : public test::EngineTest {
protected:
    AssetsTest() {
        eng::useHeadlessRenderer({540, 960});
        quorbel::qarn::app::Game::registerComponents();
        const std::string content = std::string(QARN_SOURCE_ROOT) + "/content";
        eng::assets().setContentRoot(content);
        eng::templates().setContentRoot(content);
    }
    template <class T>
    T await(eng::Task<T> task) {
        std::optional<T> out;
        auto taker = take(std::move(task), &out);
        for (int i = 0; i < 60 && !out; ++i) frames(1);
        EXPECT_TRUE(out);
        return out.value_or(T{});
    }
    template <class T>
    static eng::Task<> take(eng::Task<T> t, std::optional<T>* out) {
        out->emplace(co_await std::move(t));
    }
};

TEST_F(AssetsTest, AMissingSpriteIsThePlaceholderAndSaysSo) {
    std::vector<std::string> lines;
    eng::LogSink sink([&](eng::LogLevel, std::string_view t) { lines.emplace_back(t); });
    EXPECT_EQ(SpriteManager::GetBuildingSprite("market_01"), "sprites/buildings/market_01");
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(SpriteManager::GetBuildingSprite("nowhere_01"), "sprites/chipsSprites/_dummy");
    EXPECT_EQ(lines,
              std::vector<std::string>{"<color=yellow>TRACE</color>: Not find resource sprite = buildings/nowhere_01"});
}

TEST_F(AssetsTest, TheCatalogueFindsSpritesAndTemplatesByKeyAndNothingForAnUnknownOne) {
    EXPECT_EQ(await(ResourcesManager::GetSpriteAsync("market_01")),
              std::optional<std::string>("sprites/buildings/market_01"));
    EXPECT_EQ(await(ResourcesManager::GetSpriteAsync("no_such_key")), std::nullopt);
    EXPECT_EQ(await(ResourcesManager::GetTemplateAsync<eng::Popup>("TermsOfServicePopup")),
              std::optional<std::string>("popups/TermsOfServicePopup"));
    EXPECT_EQ(await(ResourcesManager::GetTemplateAsync<eng::Popup>("map_root")), std::nullopt)
        << "the template loads, but has no popup";
}

}  // namespace
