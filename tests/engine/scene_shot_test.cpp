/*
 * Builds a small scene from JSON properties, renders one frame to a PNG and compares chosen pixels
 * with expected colours. World points are mapped through the camera to image pixels, so the checks
 * follow the layout instead of fixed coordinates. The components must be registered and the
 * sorting layers set before anything is placed, because the properties refer to both by name.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/render/camera.hpp"
#include "engine/render/render_components.hpp"
#include "engine/render/sorting_layers.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/tilemap.hpp"
#include "engine/scene/component_registry.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "render_fixture.hpp"

namespace {

using test::RenderTest;

TEST_F(RenderTest, SmallSceneFromTemplatePropertiesDrawsAsAuthored) {
    eng::registerRenderComponents();
    // Order matters: Ground stands one place before Default, which fits the -1 expected of the
    // board below.
    eng::sortingLayers().set({"Ground", "Default", "Board", "Interface"});
    auto& scene = root().createChild("scene");
    place(root(), "camera", {0, 0}, "Camera", {{"size", 8.8889}, {"clearColor", "#CFEFF5"}, {"draws", {"scene"}}});

    auto& board = dynamic_cast<eng::Tilemap&>(place(scene, "board", {-2, -6}, "Tilemap", {{"sortingLayer", "Ground"}}));
    EXPECT_EQ(board.sortingLayer, -1);
    // One tile object is shared by all twelve cells of the 4 by 3 board.
    auto cell = std::make_shared<eng::Tile>();
    cell->sprite = "sprites/shapes/panel";
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 3; ++y) board.setTile({x, y}, cell);
    place(scene, "chip", board.cellToWorld({1, 1}), "SpriteRenderer",
          {{"sprite", "sprites/shapes/gem"}, {"size", {0.9, 0.9}}});
    place(scene, "sliced", {0, 3}, "SpriteRenderer",
          {{"sprite", "sprites/shapes/panel"}, {"size", {6, 2}}, {"border", {16, 16, 16, 16}}, {"pixelsPerUnit", 64}});
    place(scene, "leaf", {-2, 3}, "SpriteRenderer", {{"sprite", "sprites/shapes/leaf"}, {"flipX", true}});
    place(scene, "leaf-tinted", {2, 3}, "SpriteRenderer",
          {{"sprite", "sprites/shapes/leaf"}, {"color", "#FFC04080"}, {"sortingOrder", 2}});
    place(scene, "timer", {0, -1}, "RadialFill", {{"sprite", "sprites/shapes/gem"}, {"size", {3, 3}}, {"fill", 0.6}});
    // Unlike the bad values at the end, this sprite name must get through placing and drawing
    // without an exception.
    auto& missing = dynamic_cast<eng::SpriteRenderer&>(
        place(scene, "missing", {3, -1}, "SpriteRenderer", {{"sprite", "sprites/chipsSprites/absent_01"}}));
    missing.setSize({1, 1});

    frames(1);
    const auto png = outDir() / "small_scene.png";
    ASSERT_TRUE(eng::renderer().saveScreenshot(png));
    const eng::Camera& cam = *eng::Camera::all().front();
    auto at = [&](glm::vec2 world) {
        const glm::vec2 s = cam.worldToScreen(world);
        // Screen y counts up from the bottom while image rows count down from the top: in a
        // picture 960 high, y = 0 reads row 959.
        return pixelAt(png, static_cast<int>(s.x), 960 - 1 - static_cast<int>(s.y));
    };
    using Px = std::array<int, 4>;
    EXPECT_EQ(at({0, 3}), (Px{0xF6, 0xE7, 0xC8, 255}));                             // the sliced panel's face
    EXPECT_EQ(at(board.cellToWorld({3, 0})), (Px{0xF6, 0xE7, 0xC8, 255}));          // a board cell
    // Adding a scalar to a glm vector moves both axes, so this samples diagonally away from the
    // point checked above.
    EXPECT_EQ(at(board.cellToWorld({3, 0}) + 0.36f), (Px{0xF6, 0xE7, 0xC8, 255}));  // fills it to the corner
    EXPECT_EQ(at({5, 7}), (Px{0xCF, 0xEF, 0xF5, 255}));                             // the clear colour

    // A number out of range, a layer name not in the list and text where a number belongs: each
    // must throw while the component is being placed, before any frame draws it.
    EXPECT_THROW(place(scene, "bad", {0, 0}, "SpriteRenderer", {{"pixelsPerUnit", 0}}), eng::ContentError);
    EXPECT_THROW(place(scene, "bad", {0, 0}, "SpriteRenderer", {{"sortingLayer", "Nowhere"}}), eng::ContentError);
    EXPECT_THROW(place(scene, "bad", {0, 0}, "Camera", {{"size", "big"}}), eng::ContentError);
}

}  // namespace
