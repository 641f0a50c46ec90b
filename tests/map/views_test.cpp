// The show and hide protocol of map views runs each completion exactly once, whichever way the
// view goes (clip end, no clip, an unknown trigger, inactive, disabled mid-clip); walkers keep to
// their path.

#include <gtest/gtest.h>

#include <unistd.h>

#include <glm/geometric.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/ui/cutscene_helpers.hpp"
#include "engine/anim/anim_components.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/particle_system.hpp"
#include "engine/assets/assets.hpp"
#include "engine/render/group_alpha.hpp"
#include "engine/render/render_components.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/ui/image.hpp"
#include "map/base_map_element_view.hpp"
#include "map/chunks/animator_restore.hpp"
#include "map/cutscenes/cutscene_character_view.hpp"
#include "map/cutscenes/lights_cutscene_controller.hpp"
#include "map/register_map_components.hpp"
#include "map/walkers/walker.hpp"
#include "map/walkers/waypoint.hpp"
#include "meta/meta_signals.hpp"
#include "support/engine_fixture.hpp"

namespace {

namespace map = quorbel::qarn::map;

// Builds small scenes under root(), steps them with frames(n) where time matters, and compares
// what nodes, views and signals show afterwards. Completions are counted rather than flagged, so a
// missed call and a repeated one both fail. Tests that create nodes from templates register the
// component types and set the content roots first, because the JSON names its types as text. The
// roots are global, so a test sets the ones it relies on itself.
class ViewsTest : public test::EngineTest {};

TEST_F(ViewsTest, EveryShowAndHideCompletesExactlyOnce) {
    eng::assets().setContentRoot(std::string(QARN_SOURCE_ROOT) + "/content");
    // The flags combine into one run: inactiveParent acts before the call, disableMidway after it.
    // A framesUntilDone of 0 means that the completion must have run before Show or Hide returns.
    struct Case {
        const char* what;
        const char* trigger;
        bool animator, inactiveParent, disableMidway, hide;
        int framesUntilDone;  // 0: at once
    };
    const Case cases[] = {
        {"no clip", "", true, false, false, false, 0},
        {"no animator", "show", false, false, false, false, 0},
        {"an unknown trigger", "wobble", true, false, false, false, 0},
        {"the show clip", "show", true, false, false, false, 30},
        {"disabled during the show", "show", true, false, true, false, 1},
        {"hidden while culled", "hide", true, true, false, true, 0},
        {"the hide clip", "hide", true, false, false, true, 30},
        {"disabled during the hide", "hide", true, false, true, true, 1},
    };
    for (const auto& c : cases) {
        auto& parent = root().createChild("Chunk");
        auto& n = parent.createChild("Element");
        auto& view = n.addComponent<map::BaseMapElementView>();
        // Without this call the view has no animator, and even the known trigger "show" must
        // complete at once.
        if (c.animator) view.UseDefaultAnimator();
        // Kept alive after a hide, because the node is still read and its parent switched on and
        // off below.
        view.destroyAfterHide = false;
        // The element itself stays active; only its parent is off, as when a chunk is culled.
        if (c.inactiveParent) parent.setActive(false);
        int done = 0;
        if (c.hide)
            view.Hide(c.trigger, "", [&] { ++done; });
        else
            view.Show(c.trigger, "", [&] { ++done; });
        if (c.framesUntilDone == 0) {
            EXPECT_EQ(done, 1) << c.what;
        } else {
            EXPECT_EQ(done, 0) << c.what;
            if (c.disableMidway) parent.setActive(false);
            // The clip pops the element in from small, or shrinks it away.
            const int midway = c.disableMidway ? c.framesUntilDone : c.hide ? 12 : 3;
            frames(midway);
            if (!c.disableMidway) EXPECT_LT(n.scale().x, 0.9f) << c.what;
            frames(c.framesUntilDone - midway);
            EXPECT_EQ(done, 1) << c.what;
            // The show clip has to end at the node's own scale, not near it, or elements would
            // stay slightly resized.
            if (!c.hide) EXPECT_FLOAT_EQ(n.scale().x, 1.0f) << c.what << ": at its own size";
        }
        // Switching the parent on and off again and waiting 40 frames, longer than the 30 of a
        // clip, gives a leftover completion the chance to fire.
        parent.setActive(true);
        parent.setActive(false);
        frames(40);
        EXPECT_EQ(done, 1) << c.what << ": never a second time";
        // The callback refers to the local counter, so the view is destroyed and a frame run while
        // the counter still exists.
        parent.destroy();
        frames(1);
    }
}

TEST_F(ViewsTest, AWalkerTurnsBackAtThePathsEndAndStandsWithoutNeighbours) {
    auto& path = root().createChild("Path");
    auto& a = path.createChild("A").addComponent<map::Waypoint>();
    auto& bNode = path.createChild("B");
    bNode.setPosition({4, 0});
    auto& b = bNode.addComponent<map::Waypoint>();
    a.width = b.width = 0;
    // The two links make a path with open ends: A has no previous waypoint and B no next one, so B
    // is where the walker must turn.
    a.nextWaypoint = &b;
    b.prevWaypoint = &a;
    auto& walkerNode = path.createChild("Walker");
    auto& walker = walkerNode.addComponent<map::Walker>();
    walker.moveSpeed = 4;
    walker.setWaypoint(b);
    frames(90);
    // It reached the end of the path at B and turned back towards A.
    EXPECT_EQ(walker.direction(), 1);
    // The range holds wherever the walker is on its way back, so the test does not depend on the
    // exact frame of the turn.
    EXPECT_LE(walkerNode.position().x, 4.0f);
    EXPECT_GE(walkerNode.position().x, 0.0f);

    // A waypoint without neighbours: the walker goes there and then stands still on it.
    auto& loneNode = root().createChild("Lone");
    loneNode.setPosition({2, 0});
    auto& lone = loneNode.addComponent<map::Waypoint>();
    lone.width = 0;
    auto& stillNode = root().createChild("Still");
    auto& still = stillNode.addComponent<map::Walker>();
    still.moveSpeed = 4;
    still.setWaypoint(lone);
    // Checked before a frame runs: a new target must clear the arrived state until the walker gets
    // there.
    EXPECT_FALSE(still.ReachedDestination());
    frames(60);
    EXPECT_TRUE(still.ReachedDestination()) << "it got there";
    const glm::vec2 there = stillNode.position();
    // The tolerance lets the walker count as arrived slightly short of the point.
    EXPECT_NEAR(there.x, 2.0f, 0.11f);
    frames(60);
    EXPECT_TRUE(still.ReachedDestination());
    // Exact equality on purpose: once arrived, 60 more frames must not move it at all, not even by
    // a small drift.
    EXPECT_EQ(stillNode.position(), there) << "and stays";
}

TEST_F(ViewsTest, TheNightVeilDarkensAndClearsOnItsTimelineSignalsWithTheLampsGlowingThrough) {
    auto& cutscene = root().createChild("Cutscene");
    auto& lamps = cutscene.createChild("LampGlows");
    auto& glow = lamps.addComponent<eng::GroupAlpha>();
    // Switched off beforehand, so that finding the lamps active after "toNight" proves the signal
    // turned them on.
    lamps.setActive(false);
    auto& veil = cutscene.createChild("NightVeil");
    auto& overlay = veil.createChild("Overlay").addComponent<eng::Image>();
    // The controller is handed neither the overlay nor the lamps, so it has to reach them through
    // the node tree. The tree must therefore be built before the settings are loaded.
    auto& lights = veil.addComponent<map::LightsCutsceneController>();
    const nlohmann::json settings = {{"toNightDuration", 1.0}, {"toDayDuration", 0.5}};
    lights.load(eng::Props(settings, "test"));
    EXPECT_FLOAT_EQ(overlay.color.a, 0) << "the veil starts clear";

    lights.onAnimationEvent("toNight");
    EXPECT_TRUE(lamps.activeSelf());
    // Half of the one-second change, so the alpha must lie strictly between clear and full night.
    frames(30);
    EXPECT_GT(overlay.color.a, 0.1f);
    EXPECT_LT(overlay.color.a, lights.nighColorSetting.a) << "halfway into the night";
    lights.onAnimationEvent("toDay");  // the new change takes over from where the veil is
    frames(5);
    EXPECT_LT(overlay.color.a, lights.nighColorSetting.a);
    lights.onAnimationEvent("toNight");
    // 90 frames outlast the full second of the change, even though it starts from a partly dark
    // veil.
    frames(90);
    EXPECT_NEAR(overlay.color.a, lights.nighColorSetting.a, 1e-4f);
    EXPECT_NEAR(glow.alpha, 1.0f, 1e-3f) << "the lamps glow at full night";
    // An unknown signal must be ignored: the "toDay" right after it still clears the veil.
    lights.onAnimationEvent("somethingElse");
    lights.onAnimationEvent("toDay");
    frames(60);
    EXPECT_NEAR(overlay.color.a, 0.0f, 1e-4f);
    EXPECT_NEAR(glow.alpha, 0.0f, 1e-3f);
}

TEST_F(ViewsTest, ACutscenesIslanderSendsTheMapsOwnAwayWhileItActs) {
    namespace signals = quorbel::qarn::signals;
    // Declared before the connections, so it outlives the lambdas that write to it.
    std::vector<std::string> heard;
    auto hide =
        signals::HideCharacterOnMapSignal::connect([&](const std::string& id) { heard.push_back("hide " + id); });
    auto show =
        signals::ShowCharacterOnMapSignal::connect([&](const std::string& id) { heard.push_back("show " + id); });
    auto& step = root().createChild("TaviOnJetty");
    // The step is off while the component is added, so the id can be set before the view is first
    // enabled. Enabled earlier, it would announce itself without "tavi".
    step.setActive(false);
    auto& copy = step.addComponent<map::CutsceneCharacterView>();
    copy.characterTextId = "tavi";
    step.setActive(true);
    step.setActive(false);
    // Comparing the whole list checks the order as well as the count: one hide on activation, one
    // show on deactivation.
    EXPECT_EQ(heard, (std::vector<std::string>{"hide tavi", "show tavi"}));
}

}  // namespace

#include "engine/anim/anim_components.hpp"
#include "engine/anim/animator.hpp"
#include "engine/assets/assets.hpp"
#include "engine/render/render_components.hpp"
#include "engine/scene/template_library.hpp"
#include "map/chunks/animator_restore.hpp"
#include "map/register_map_components.hpp"

namespace {

TEST_F(ViewsTest, ASwitchedOffAnimationResumesItsStateInsteadOfStartingOver) {
    // Registration comes before instantiate, since the template refers to its components by type
    // name.
    eng::registerAnimComponents();
    eng::registerRenderComponents();
    quorbel::qarn::map::registerMapComponents();
    eng::assets().setContentRoot(std::string(QARN_SOURCE_ROOT) + "/content");
    eng::templates().setContentRoot(std::string(QARN_SOURCE_ROOT) + "/content");
    auto& stand = eng::templates().instantiate("map/elements/juicestand_01", root());
    auto* sparkle = stand.find("Sparkle");
    ASSERT_NE(sparkle, nullptr);
    auto* animator = sparkle->component<eng::Animator>();
    auto* restore = sparkle->component<quorbel::qarn::map::AnimatorRestore>();
    ASSERT_TRUE(animator && restore);
    // The short delay is set before the node goes off and on, so the restart below already runs
    // with it and the state is saved early in the 150 frames.
    restore->saveDelay = 0.1f;
    sparkle->setActive(false);
    sparkle->setActive(true);
    frames(150);
    // Makes sure the animation has left its rest state; otherwise the check after the pause would
    // not tell resuming from starting over.
    ASSERT_TRUE(animator->isInState("twinkle"));
    // Off for a while (a chunk out of view), then on again: still twinkling, not back at rest.
    stand.setActive(false);
    frames(30);
    stand.setActive(true);
    // No frame runs after the activation, so the state must be back as soon as the node is on.
    EXPECT_TRUE(animator->isInState("twinkle"));
    // A clip started anew would be at 0, so a time above 0.2 shows that the position in the clip
    // was kept and not just the state.
    EXPECT_GT(animator->normalizedTime(), 0.2f);
}

}  // namespace

#include "engine/render/sprite_renderer.hpp"
#include "game/game.hpp"
#include "map/decorations/decoration_view.hpp"
#include "map/decorations/sprites_group.hpp"

namespace {

TEST_F(ViewsTest, ADecorationPlaysTheEffectOfItsTriggerBesideItAndLetsItClear) {
    quorbel::qarn::app::Game::registerComponents();
    eng::assets().setContentRoot(std::string(QARN_SOURCE_ROOT) + "/content");
    eng::templates().setContentRoot(std::string(QARN_SOURCE_ROOT) + "/content");
    auto& elements = root().createChild("Elements");
    auto& n = elements.createChild("well_01");
    n.setPosition({2, 3});
    auto& view = n.addComponent<map::DecorationView>();
    view.UseDefaultAnimator();
    // Each entry pairs a list of triggers with one template, so "show" and "appear" share an
    // effect.
    view.effects = {{{"show", "appear"}, "map/effects/decoration_show"}, {{"hide"}, "map/effects/decoration_hide"}};
    // Copied because the view is destroyed by its hide, while a second view needs the same entries
    // at the end.
    const auto effects = view.effects;
    // The handle turns false once the node is gone, which a plain reference could not tell.
    const eng::Handle<eng::Node> well(n);
    map::MapElementConfig config;
    config.TextId = "well_01";
    config.SpriteFilename = "well_01";
    view.Init(config, nullptr);

    int shown = 0;
    view.Show("show", "", [&] { ++shown; });
    auto* effect = view.currentEffect();
    ASSERT_TRUE(effect);
    // Beside the view, so the view's own pop does not shrink it.
    EXPECT_EQ(effect->parent(), &elements);
    EXPECT_EQ(effect->worldPosition(), n.worldPosition());
    frames(30);
    EXPECT_EQ(shown, 1);
    // Let go at the clip's end, the sparkle finishes and its object goes by itself.
    EXPECT_FALSE(view.currentEffect());
    // The decoration and its effect: the view has let go of the effect, but its node is still
    // finishing.
    EXPECT_EQ(elements.children().size(), 2u);
    EXPECT_TRUE(effect->component<quorbel::qarn::ui::AutoDestroyObject>());
    frames(60);
    EXPECT_EQ(elements.children().size(), 1u);

    // The hide puff outlives the view that dies with its hide.
    view.Hide("hide", "", [] {});
    ASSERT_TRUE(view.currentEffect());
    frames(20);
    EXPECT_FALSE(well);
    frames(1);
    ASSERT_EQ(elements.children().size(), 1u);
    EXPECT_EQ(elements.children().front()->name(), "DecorationHideEffect");
    // The map hidden meanwhile (the board shown) still leaves nothing behind.
    elements.setActive(false);
    // The frames run with the parent inactive, so the effect's removal must not depend on it being
    // active in the tree.
    frames(60);
    EXPECT_TRUE(elements.children().empty());
    elements.setActive(true);

    // A trigger no entry names plays nothing.
    auto& other = elements.createChild("bench_01").addComponent<map::DecorationView>();
    other.effects = effects;
    other.Show("", "", [] {});
    EXPECT_FALSE(other.currentEffect());
}

TEST_F(ViewsTest, ADecorationsParticleBurstComesOutWhereTheDecorationStands) {
    // A burst that starts as its effect comes alive, in world space, under a parent that is
    // turned and moved away from the origin: the particles must leave from the decoration.
    quorbel::qarn::app::Game::registerComponents();
    // The process id keeps test runs at the same time from sharing a folder.
    const auto content = std::filesystem::temp_directory_path() / ("qarn-map-views-" + std::to_string(::getpid()));
    std::filesystem::create_directories(content / "templates/map/effects");
    // Speed 0 and a lifetime of 5 keep the particles where they are born, so their positions show
    // the point of emission. The stream is a temporary and closes with the statement, before the
    // template is read.
    std::ofstream(content / "templates/map/effects/burst.json") << R"({"name": "Burst", "components": [
        {"type": "ParticleSystem", "burst": 20, "lifetime": 5, "speed": 0, "size": 0.4, "space": "world",
         "shape": {"type": "circle", "radius": 0.3}, "playOnEnable": true}]})";
    eng::templates().setContentRoot(content);
    auto& elements = root().createChild("Elements");
    // With the parent moved and turned, the local position (2, 3) and the world position differ. A
    // burst that mixed them up, or started before its node was placed, would land elsewhere.
    elements.setPosition({-3, 7});
    elements.setRotation(30);
    auto& n = elements.createChild("well_01");
    n.setPosition({2, 3});
    auto& view = n.addComponent<map::DecorationView>();
    eng::assets().setContentRoot(std::string(QARN_SOURCE_ROOT) + "/content");
    view.UseDefaultAnimator();
    view.effects = {{{"show"}, "map/effects/burst"}};
    view.Show("show", "", [] {});
    ASSERT_TRUE(view.currentEffect());
    const auto* burst = view.currentEffect()->component<eng::ParticleSystem>();
    ASSERT_TRUE(burst);
    // No frame has run since Show, so all 20 particles must come out while the effect is being
    // enabled.
    ASSERT_EQ(burst->particleCount(), 20);
    // The circle's radius of 0.3 plus 0.01 for rounding.
    for (const auto& p : burst->particles()) EXPECT_LE(glm::distance(p.position, n.worldPosition()), 0.31f);
    std::filesystem::remove_all(content);
}

TEST_F(ViewsTest, AnimatedGroupAlphaReachesEverySpriteOfTheGroup) {
    eng::registerAnimComponents();
    eng::registerRenderComponents();
    map::registerMapComponents();
    eng::assets().setContentRoot(std::string(QARN_SOURCE_ROOT) + "/content");
    eng::templates().setContentRoot(std::string(QARN_SOURCE_ROOT) + "/content");
    auto& stand = eng::templates().instantiate("map/elements/juicestand_01", root());
    auto* group = stand.find("Sparkle")->component<map::SpritesGroup>();
    ASSERT_TRUE(group);
    std::vector<eng::SpriteRenderer*> sprites;
    stand.componentsInChildren(sprites, true);
    ASSERT_EQ(sprites.size(), 3u);
    bool sawFaded = false, sawBright = false;
    // Runs 400 frames in pairs, long enough to see the twinkle both faded and bright.
    for (int i = 0; i < 200; ++i) {
        frames(1);
        frames(1);  // the group passes a change on in its next update
        // Sprites may trail the group by one update, so the tolerance covers the change of alpha
        // within a frame.
        for (auto* s : sprites) EXPECT_NEAR(s->color.a, group->alpha(), 0.12f);
        sawFaded |= group->alpha() < 0.2f;
        sawBright |= group->alpha() > 0.8f;
    }
    // A constant alpha would pass the comparison above without any animation; seeing values below
    // 0.2 and above 0.8 rules that out.
    EXPECT_TRUE(sawFaded && sawBright) << "the twinkle drives the group's alpha";
}

}  // namespace

#include "engine/ui/label.hpp"
#include "map/card_game/building_timer_visualiser.hpp"
#include "state/records/timers.hpp"

namespace {

TEST_F(ViewsTest, ACardTablesTimerPopsInWithItsTimeAndOutBeforeWhatComesNext) {
    eng::assets().setContentRoot(std::string(QARN_SOURCE_ROOT) + "/content");
    struct Case {
        const char* what;
        bool shown, disableMidway;
        int framesUntilDone;  // 0: at once
    };
    const Case cases[] = {
        {"the hide clip", true, false, 20},
        {"never shown, so not on screen", false, false, 0},
        {"switched off on its way out", true, true, 1},
    };
    for (const auto& c : cases) {
        auto& icons = root().createChild("Icons");
        auto& n = icons.createChild("TimerIcon");
        // The icon starts inactive, so show() has to activate it, and the case that is never shown
        // calls Hide on a node that is off.
        n.setActive(false);
        auto& timer = n.addComponent<map::BuildingTimerVisualiser>();
        timer.Build();
        if (c.shown) {
            timer.show();
            EXPECT_TRUE(n.activeSelf()) << c.what;
            EXPECT_LT(n.scale().x, 0.5f) << c.what << ": it pops in from small";
            quorbel::qarn::db::orm::QarnTimer stored;
            stored.durationSecs = 100;
            // Started now, so nothing has elapsed: 100 seconds read as 01:40 and the fill is 0.
            // Draw is called once, so the 30 frames of the pop do not change the text.
            stored.startedAt = eng::clock().now();
            timer.Draw(stored);
            frames(30);
            EXPECT_FLOAT_EQ(n.scale().x, 1.0f) << c.what;
            EXPECT_EQ(timer.timerText()->text(), "01:40") << c.what;
            EXPECT_FLOAT_EQ(timer.fill(), 0.0f) << c.what;
        }
        int done = 0;
        timer.Hide([&] { ++done; });
        if (c.framesUntilDone == 0) {
            EXPECT_EQ(done, 1) << c.what;
        } else {
            EXPECT_EQ(done, 0) << c.what;
            // The parent goes off while the hide clip plays, and the completion must follow within
            // one frame instead of waiting for the 20 of the clip.
            if (c.disableMidway) icons.setActive(false);
            frames(c.framesUntilDone);
            EXPECT_EQ(done, 1) << c.what;
        }
        // However the hide ended, the icon itself must be off, or it would reappear when its
        // parent is switched on below.
        EXPECT_FALSE(n.activeSelf()) << c.what;
        EXPECT_FALSE(timer.visible()) << c.what;
        // Turning the parent on and running 30 frames would let an interrupted clip finish and
        // report again.
        icons.setActive(true);
        frames(30);
        EXPECT_EQ(done, 1) << c.what << ": never a second time";
        icons.destroy();
        frames(1);
    }
}

}  // namespace
