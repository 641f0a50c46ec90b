/*
 * Builds a camera and three particle systems from properties, runs them for 15 frames, then checks
 * the particle counts and one pixel of a saved screenshot. The picture shows textured and plain
 * particles together, while the pixel check rests on a single still particle whose colour is
 * known.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/anim_components.hpp"
#include "engine/anim/particle_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_components.hpp"
#include "engine/scene/component_registry.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "render_fixture.hpp"

namespace {

using test::RenderTest;

TEST_F(RenderTest, AParticleBurstDrawsSpritesAndSquaresFadingOut) {
    // The components below are placed by type name, so their types have to be registered first.
    eng::registerRenderComponents();
    eng::registerAnimComponents();
    auto& scene = root().createChild("scene");
    place(root(), "camera", {0, 0}, "Camera", {{"size", 8}, {"clearColor", "#203040"}, {"draws", {"scene"}}});
    auto& gems = dynamic_cast<eng::ParticleSystem&>(place(scene, "gems", {0, 2}, "ParticleSystem",
                                                          {{"burst", 24},
                                                           {"lifetime", {0.8, 1.2}},
                                                           {"speed", {3, 6}},
                                                           {"size", {0.5, 1.0}},
                                                           {"spin", {-180, 180}},
                                                           {"gravity", {0, -6}},
                                                           {"sprite", "sprites/shapes/gem"},
                                                           {"alphaOverLifetime", {{0, 1}, {0.6, 1}, {1, 0}}},
                                                           {"shape", {{"type", "circle"}, {"radius", 0.3}}}}));
    // These start from the same point as "core" and, with sortingOrder 1, are drawn over it. Their
    // speed of at least 4 has to carry them clear of the centre before the pixel is read.
    auto& sparks =
        dynamic_cast<eng::ParticleSystem&>(place(scene, "sparks", {0, -3}, "ParticleSystem",
                                                 {{"burst", 40},
                                                  {"lifetime", 2},
                                                  {"speed", {4, 9}},
                                                  {"size", {0.15, 0.3}},
                                                  {"color", {"#FFE27A", "#FF8A3D"}},
                                                  {"colorOverLifetime", {{0, "#FFFFFF"}, {1, "#FF4040"}}},
                                                  {"sizeOverLifetime", {{0, 1}, {1, 0.2}}},
                                                  {"shape", {{"type", "point"}, {"direction", 90}, {"spread", 120}}},
                                                  {"sortingOrder", 1}}));
    // One particle with no speed and no fade, so its centre keeps the plain colour that is
    // compared below.
    place(scene, "core", {0, -3}, "ParticleSystem",
          {{"burst", 1}, {"lifetime", 10}, {"speed", 0}, {"size", 1.2}, {"color", "#40C0FF"}});
    // Has to stay shorter than the shortest gem lifetime, 0.8, as the counts expect both bursts to
    // be complete.
    frames(15);
    EXPECT_EQ(gems.particleCount(), 24);
    EXPECT_EQ(sparks.particleCount(), 40);
    const auto png = outDir() / "particle_burst.png";
    ASSERT_TRUE(eng::renderer().saveScreenshot(png));
    const eng::Camera& cam = *eng::Camera::all().front();
    const glm::vec2 s = cam.worldToScreen({0, -3});
    // Screen y counts up from the bottom and picture rows count down from the top, hence the flip.
    // At size 8 a unit is 60 pixels, so y = -3 is screen row 300 and picture row 659.
    const auto core = pixelAt(png, static_cast<int>(s.x), 960 - 1 - static_cast<int>(s.y));
    EXPECT_EQ(core, (std::array<int, 4>{0x40, 0xC0, 0xFF, 255}));
}

}  // namespace
