/*
 * Checks map characters on bare engine nodes: where a tap hits them, how the characters system
 * answers taps and the hide and show signals, and how a shadow follows its body. Characters are
 * built by hand and loaded from small JSON values instead of templates. The system is given the
 * root after the characters stand there, and taps and signals then go through it.
 */
#include <nlohmann/json.hpp>

#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "map/walkers/walker.hpp"
#include "meta/characters/character_shadow.hpp"
#include "meta/characters/character_view.hpp"
#include "meta/characters/characters_system.hpp"
#include "meta/meta_signals.hpp"
#include "support/engine_fixture.hpp"

namespace {

namespace mg = quorbel::qarn::mg;

class Characters : public test::EngineTest {
protected:
    mg::CharacterView& character(const std::string& id, glm::vec2 at, bool walks) {
        auto& n = root().createChild(id);
        n.setPosition(at);
        if (walks) n.addComponent<quorbel::qarn::map::Walker>();
        auto& view = n.addComponent<mg::CharacterView>();
        const nlohmann::json values = {{"characterTextId", id}};
        view.load(eng::Props(values, "test"));
        return view;
    }
};

TEST_F(Characters, TheTapAreaSurroundsTheBody) {
    auto& mira = character("mira", {0, 0}, false);
    frames(1);
    // The points are measured from half the height above the node's position. They put the area's
    // half width between 0.4 and 0.6 and its half height at about 0.7.
    const float mid = mira.Height() * 0.5f;
    struct Case {
        glm::vec2 at;
        bool hits;
    } cases[] = {{{0.4f, mid}, true}, {{0.6f, mid}, false}, {{0, mid + 0.69f}, true}, {{0, mid - 0.71f}, false}};
    for (const auto& c : cases) EXPECT_EQ(mira.TryClick(c.at), c.hits) << c.at.x << "," << c.at.y;
}

TEST_F(Characters, AGreetingStopsTheWalkerAndWalksOnThreeSecondsLater) {
    mg::CharactersSystem system;
    system.Init();
    auto& tavi = character("tavi", {0, 0}, true);
    auto& mira = character("mira", {3, 0}, false);
    auto& twin = character("mira", {6, 0}, false);
    frames(1);
    system.InitMap(root());
    // Both characters named mira are counted, so an id is not a unique key here.
    EXPECT_EQ(system.Characters().size(), 3u);
    auto* walker = tavi.node().component<quorbel::qarn::map::Walker>();
    EXPECT_EQ(tavi.state(), "walk");

    EXPECT_TRUE(system.OnTap({0, 0.6f}));
    EXPECT_EQ(tavi.state(), "hello");
    EXPECT_FALSE(walker->enabled());
    frames(60 * 2);
    EXPECT_EQ(tavi.state(), "hello");
    // At 60 frames a second this makes 185 frames since the tap, about 3.08 seconds and just past
    // the three of the greeting; the check before it stood at 2.
    frames(60 * 1 + 5);
    EXPECT_EQ(tavi.state(), "walk");
    EXPECT_TRUE(walker->enabled());

    EXPECT_FALSE(system.OnTap({10, 10}));
    // Two with one id: only the first is hidden and shown; an unknown id changes nothing.
    quorbel::qarn::signals::HideCharacterOnMapSignal::dispatch("mira");
    quorbel::qarn::signals::HideCharacterOnMapSignal::dispatch("nobody");
    EXPECT_FALSE(mira.node().activeSelf());
    EXPECT_TRUE(twin.node().activeSelf());
    // Showing has to find the node while it is inactive, and pick the same first match as hiding
    // did.
    quorbel::qarn::signals::ShowCharacterOnMapSignal::dispatch("mira");
    EXPECT_TRUE(mira.node().activeSelf());
}

TEST_F(Characters, TheShadowStaysUnderTheFeetAsWideAsTheBodyIsDrawnAndFlat) {
    auto& body = root().createChild("tavi");
    body.setPosition({2, 3});
    auto& picture = body.addComponent<eng::SpriteRenderer>();
    picture.setSprite("sprites/map/walkers/tavi_idle");
    picture.setSize({1.0f, 1.5f});
    auto& shadow = body.createChild("Shadow");
    auto& ellipse = shadow.addComponent<eng::SpriteRenderer>();
    ellipse.setSprite("sprites/map/walkers/shadow");
    ellipse.setSize({1, 1});
    const nlohmann::json values = {{"scaleFactor", {0.8, 0.3}}};
    shadow.addComponent<mg::CharacterShadow>().load(eng::Props(values, "test"));
    frames(1);
    const auto rest = shadow.component<eng::SpriteRenderer>()->bounds();
    ASSERT_TRUE(rest);
    EXPECT_NEAR(rest->size().x, 0.8f, 1e-4);
    EXPECT_NEAR(rest->size().y, 0.3f, 1e-4);
    EXPECT_NEAR(rest->center().y, 3 - 0.75f, 1e-4);
    // A squash: the body is drawn wider and lower; the shadow widens, keeps flat and stays put.
    body.setScale({1.25f, 0.8f});
    frames(1);
    const auto squashed = shadow.component<eng::SpriteRenderer>()->bounds();
    EXPECT_NEAR(squashed->size().x, 1.0f, 1e-4);
    // The flatness follows the body's width, not its height: 0.3 * 1.25 = 0.375. A child that
    // merely inherited the squash would come out at 0.3 * 0.8 = 0.24. The centre sits on the lower
    // edge of the drawn body, 3 - 0.6 = 2.4.
    EXPECT_NEAR(squashed->size().y, 0.375f, 1e-4);
    EXPECT_NEAR(squashed->center().y, 3 - 0.75f * 0.8f, 1e-4);
}

}  // namespace
