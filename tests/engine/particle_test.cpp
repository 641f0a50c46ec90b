/*
 * Drives particle systems built from JSON presets through fixed frames of a sixtieth of a second
 * and checks counts, callbacks and lifetimes against times worked out from the preset. The fixture
 * adds a system to a node, parses the preset and applies it. Presets that turn playOnEnable off
 * wait for play(), while the others start by themselves. The last test goes through the animation
 * library instead, loading systems from template properties that name a shared preset.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/animation_library.hpp"
#include "engine/anim/force_field.hpp"
#include "engine/anim/particle_system.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "support/engine_fixture.hpp"

namespace {

using nlohmann::json;

class ParticleTest : public test::EngineTest {
protected:
    eng::ParticleSystem& system(const char* preset, eng::Node& at) {
        auto& ps = at.addComponent<eng::ParticleSystem>();
        ps.setPreset(eng::ParticlePreset::parse(json::parse(preset), "test preset"));
        return ps;
    }
    eng::Node& fx = root().createChild("fx");
};

TEST_F(ParticleTest, BurstCountsAndTheStoppedCallbackComesOnceAfterTheLastParticle) {
    auto& ps = system(R"({"playOnEnable": false, "duration": 0.5, "bursts": [{"time": 0, "count": 30},
                          {"time": 0.25, "count": 5}], "lifetime": [0.4, 0.6], "speed": [50, 100],
                          "maxParticles": 32})",
                      fx);
    int stopped = 0;
    auto c = ps.listenStopped([&] { ++stopped; });
    ps.play();
    // No frame has run yet, so the burst at time 0 must come out inside play() itself.
    EXPECT_EQ(ps.particleCount(), 30);
    frames(18);  // 0.3 s: the second burst is capped by the maximum
    // The shortest life is 0.4 s, so at 0.3 s the first 30 are still there and only two of the
    // next five fit under 32.
    EXPECT_EQ(ps.particleCount(), 32);
    EXPECT_TRUE(ps.emitting());
    // This brings the time to 1.3 s. The last particle can be born at 0.25 s and live 0.6 s, so it
    // is gone by about 0.85 s.
    frames(60);
    EXPECT_FALSE(ps.alive());
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_EQ(stopped, 1);
    frames(10);
    EXPECT_EQ(stopped, 1);

    ps.play();
    // Stopping with true calls the listener before stop() returns, as no frame runs before the
    // count is read.
    ps.stop(true);
    EXPECT_EQ(stopped, 2);
}

TEST_F(ParticleTest, RateGravityAndSelfRemoval) {
    // The stop action destroys the node that carries the system, so this test uses a node of its
    // own.
    auto& holder = root().createChild("holder");
    auto& ps = system(R"({"duration": 1, "rate": 60, "lifetime": 0.2, "gravity": [0, -100],
                          "stopAction": "destroy"})",
                      holder);
    frames(30);
    EXPECT_NEAR(ps.particleCount(), 12, 1);  // 0.2 s of life at 60 a second
    // The preset gives no speed, and the strict comparison needs even the newest particle to have
    // felt gravity already.
    for (auto& p : ps.particles()) EXPECT_LT(p.velocity.y, 0);
    // The handle can be asked whether the node still exists. The references holder and ps must not
    // be used once it is gone.
    eng::Handle<eng::Node> h(holder);
    // At 1.5 s emission has ended at 1 s and the last particle has died by about 1.2 s, which
    // triggers the destroy action.
    frames(60);
    EXPECT_FALSE(h);
}

TEST_F(ParticleTest, AForceFieldDrawsParticlesIntoATriggerZone) {
    auto& target = root().createChild("counter");
    target.setPosition({300, 0});
    auto& field = target.addComponent<eng::ForceField>();
    field.strength = 3000;
    auto& ps = system(R"({"playOnEnable": false, "burst": 10, "lifetime": 5, "speed": 0, "drag": 2,
                          "shape": {"type": "circle", "radius": 20}})",
                      fx);
    ps.addForceField(field);
    int arrived = 0, calls = 0;
    // The callback receives how many particles arrived, which may be spread over several calls, so
    // the counts are summed.
    ps.setTriggerZone(target, 15, [&](int n) { arrived += n; });
    ps.play();
    // These 4 s are shorter than the 5 s lifetime, so an empty system means the zone took the
    // particles, not old age.
    frames(240);
    EXPECT_EQ(arrived, 10);
    EXPECT_EQ(ps.particleCount(), 0);

    // A box under a turned target, as an indicator's collider; the burst hangs until the pull starts.
    target.setRotation(45);
    ps.setTriggerBox(target, {20, 20}, [&](int n) {
        arrived += n;
        ++calls;
    });
    // With the old field still in place the burst would be drawn off at once and could not be seen
    // hanging for a second.
    ps.clearForceFields();
    ps.play();
    frames(60);
    EXPECT_EQ(ps.particleCount(), 10);
    ps.addForceField(field);
    frames(240);
    // The sum carries on from the first burst's 10, so 20 means each particle of the second was
    // counted once.
    EXPECT_EQ(arrived, 20);
    EXPECT_GE(calls, 1);
}

TEST_F(ParticleTest, LocalSpaceFollowsTheNodeAndBadPresetsNameTheKey) {
    auto& ps = system(R"({"playOnEnable": false, "burst": 1, "lifetime": 5, "space": "local"})", fx);
    ps.play();
    fx.setPosition({100, 0});
    frames(1);
    EXPECT_EQ(ps.particles()[0].position, glm::vec2(0, 0));
    try {
        // The second argument names the source and becomes the start of the error text, followed
        // by the path to the faulty key.
        eng::ParticlePreset::parse(json::parse(R"({"shape": {"type": "star"}})"), "animations/particles/x.json");
        FAIL();
    } catch (const eng::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("animations/particles/x.json.shape: key 'type' must be one of"),
                  std::string::npos);
    }
}

TEST_F(ParticleTest, SystemsLoadedFromTemplatePropertiesPlayThePresetAsDefinedWhenTheyLoad) {
    auto& library = eng::animations();
    library.defineParticlePreset("glint", json::parse(R"({"rate": 4, "playOnEnable": false})"));
    const json plain = {{"preset", "glint"}}, faster = {{"preset", "glint"}, {"rate", 7}};
    const json star = {{"shape", {{"type", "star"}}}};
    // Each call loads a new system, so the rate it returns shows how the preset is resolved at
    // that moment.
    const auto rateOf = [&](const json& props) {
        auto& ps = fx.createChild("system").addComponent<eng::ParticleSystem>();
        ps.load(eng::Props(props, "templates/fx.json: fx#ParticleSystem"));
        return ps.preset().rate;
    };
    EXPECT_EQ(rateOf(plain), 4);
    EXPECT_EQ(rateOf(faster), 7);
    // The rate of 7 belonged to one system's properties and must not have leaked into the shared
    // preset.
    EXPECT_EQ(rateOf(plain), 4);
    library.defineParticlePreset("glint", json::parse(R"({"rate": 9, "playOnEnable": false})"));
    EXPECT_EQ(rateOf(plain), 9);
    EXPECT_EQ(rateOf(faster), 7);
    // Properties in error are named each time they are met.
    for (int i = 0; i < 2; ++i) EXPECT_THROW(rateOf(star), eng::ContentError);
}

}  // namespace
