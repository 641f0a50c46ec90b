// Sprites by folder with the placeholder, and assets by key through the catalogue.

#include <gtest/gtest.h>

#include <optional>

#include "core/assets/resources_manager.hpp"
#include "core/assets/sprite_manager.hpp"
#include "core/ui/cutscene_helpers.hpp"
#include "engine/assets/assets.hpp"
#include "engine/core/log.hpp"
#include "engine/popup/popup.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/ui/canvas_group.hpp"
#include "game/game.hpp"
#include "meta/meta_signals.hpp"
#include "support/engine_fixture.hpp"

namespace {

using quorbel::qarn::app::ResourcesManager;
using quorbel::qarn::app::SpriteManager;

// Each test starts with a headless 540 by 960 renderer, the game's component types registered, and
// the project's real content folder as the root for both assets and templates.
class AssetsTest : public test::EngineTest {
protected:
    AssetsTest() {
        eng::useHeadlessRenderer({540, 960});
        // The component types are registered before a test builds a template, because the cutscene
        // test looks for the game's own FadeInOut on a built node.
        quorbel::qarn::app::Game::registerComponents();
        const std::string content = std::string(QARN_SOURCE_ROOT) + "/content";
        eng::assets().setContentRoot(content);
        eng::templates().setContentRoot(content);
    }
    // Turns a coroutine's result into a plain value by stepping at most 60 frames, so a task that
    // never ends fails the test instead of hanging it. On such a failure the caller gets T{},
    // which for an optional equals nullopt; the EXPECT_TRUE is what tells "not finished" from "not
    // found".
    template <class T>
    T await(eng::Task<T> task) {
        std::optional<T> out;
        // The coroutine writes through the pointer to out, so out is declared first and outlives
        // taker, and taker is kept in a variable until the waiting is over.
        auto taker = take(std::move(task), &out);
        for (int i = 0; i < 60 && !out; ++i) frames(1);
        EXPECT_TRUE(out);
        return out.value_or(T{});
    }
    // Static and by value on purpose: the awaited task is moved into this coroutine's own frame
    // and stays alive there until it finishes.
    template <class T>
    static eng::Task<> take(eng::Task<T> t, std::optional<T>* out) {
        out->emplace(co_await std::move(t));
    }
};

TEST_F(AssetsTest, AMissingSpriteIsThePlaceholderAndSaysSo) {
    std::vector<std::string> lines;
    eng::LogSink sink([&](eng::LogLevel, std::string_view t) { lines.emplace_back(t); });
    EXPECT_EQ(SpriteManager::GetBuildingSprite("market_01"), "sprites/buildings/market_01");
    // A sprite that is found logs nothing, so the one line compared below must come from the
    // missing sprite.
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(SpriteManager::GetBuildingSprite("nowhere_01"), "sprites/chipsSprites/_dummy");
    EXPECT_EQ(lines,
              std::vector<std::string>{"<color=yellow>TRACE</color>: Not find resource sprite = buildings/nowhere_01"});
}

TEST_F(AssetsTest, TheCatalogueFindsSpritesAndTemplatesByKeyAndNothingForAnUnknownOne) {
    EXPECT_EQ(await(ResourcesManager::GetSpriteAsync("market_01")),
              std::optional<std::string>("sprites/buildings/market_01"));
    EXPECT_EQ(await(ResourcesManager::GetSpriteAsync("no_such_key")), std::nullopt);
    // A name two folders share is found by its path under sprites/; the bare name is the first.
    EXPECT_EQ(await(ResourcesManager::GetSpriteAsync("decorations/gardenbed_01")),
              std::optional<std::string>("sprites/decorations/gardenbed_01"));
    EXPECT_EQ(await(ResourcesManager::GetSpriteAsync("gardenbed_01")),
              std::optional<std::string>("sprites/chipsSprites/gardenbed_01"));
    EXPECT_EQ(await(ResourcesManager::GetTemplateAsync<eng::Popup>("TermsOfServicePopup")),
              std::optional<std::string>("popups/TermsOfServicePopup"));
    EXPECT_EQ(await(ResourcesManager::GetTemplateAsync<eng::Popup>("map_root")), std::nullopt)
        << "the template loads, but has no popup";
}

}  // namespace

// A cutscene figure fades in when it comes up and out when its dialogue ends, and the jetty's
// cutscene has its islander do so.
TEST_F(AssetsTest, ACutsceneFigureFadesInAndOutWithItsDialogue) {
    auto built = eng::templates().build("cutscenes/cutscene_dialog_jetty");
    auto* tavi = built->find("dialog_jetty_Tavi");
    ASSERT_NE(tavi, nullptr);
    EXPECT_NE(tavi->component<quorbel::qarn::ui::FadeInOut>(), nullptr);

    auto& figure = root().createChild("Crowd_dialog_jetty");
    // The figure is off while its components are added, so switching it on is the moment it comes
    // up, with sprite and group in place. Its alpha is 0 at once, before a frame has run.
    figure.setActive(false);
    auto& sprite = figure.addComponent<eng::SpriteRenderer>();
    auto& group = figure.addComponent<eng::CanvasGroup>();
    figure.addComponent<quorbel::qarn::ui::FadeInOut>();
    figure.setActive(true);
    EXPECT_EQ(sprite.color.a, 0.f);
    // Fifteen frames land inside the fade and 45 are past its end; the wide bounds leave room for
    // the exact frame length.
    frames(15);
    EXPECT_GT(sprite.color.a, 0.3f);
    EXPECT_LT(sprite.color.a, 0.7f);
    frames(30);
    EXPECT_EQ(sprite.color.a, 1.f);

    // The figure answers to the dialogue named at the end of its node name, so "dialog_other" must
    // leave Crowd_dialog_jetty alone. The 40 frames would be enough to show a fade that had
    // wrongly begun.
    quorbel::qarn::signals::TryRemoveCutsceneSignal::dispatch("dialog_other");
    frames(40);
    EXPECT_EQ(sprite.color.a, 1.f) << "another dialogue's end leaves it";
    quorbel::qarn::signals::TryRemoveCutsceneSignal::dispatch("dialog_jetty");
    frames(15);
    EXPECT_GT(group.alpha, 0.3f);
    EXPECT_LT(group.alpha, 0.7f);
    frames(30);
    EXPECT_EQ(group.alpha, 0.f);
    // Once faded out, the node is also switched off, not just left transparent.
    EXPECT_FALSE(figure.activeSelf());
}
