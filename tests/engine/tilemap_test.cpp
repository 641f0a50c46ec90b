#include <gtest/gtest.h>

#include <vector>

#include "engine/render/tilemap.hpp"
#include "engine/scene/node.hpp"
#include "render_fixture.hpp"

namespace {

using test::RenderTest;

/// Gives each cell it is set on an object of its own, as lock tiles do.
class OwningTile : public eng::Tile {
public:
    int startUps = 0;
    void startUp(eng::Tilemap& map, glm::ivec2 cell) override {
        ++startUps;
        map.createObject(cell, "lock");
    }
};

TEST_F(RenderTest, TilemapCellsFloorWorldPointsWithYUp) {
    auto& layer = root().createChild("layer");
    layer.setPosition({-2, 3});
    auto& map = layer.addComponent<eng::Tilemap>();
    struct Case {
        glm::vec2 world;
        glm::ivec2 cell;
    };
    const std::vector<Case> cases{
        {{-2, 3}, {0, 0}},      {{-1.01f, 3.99f}, {0, 0}}, {{-1, 4}, {1, 1}},
        {{-2.01f, 3}, {-1, 0}}, {{-2, 2.99f}, {0, -1}},    {{3.5f, 10.5f}, {5, 7}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(map.worldToCell(c.world), c.cell) << c.world.x << "," << c.world.y;
        EXPECT_EQ(map.worldToCell(map.cellToWorld(c.cell)), c.cell);
    }
    EXPECT_EQ(map.cellToWorld({0, 0}), glm::vec2(-1.5f, 3.5f));
    EXPECT_EQ(map.cellToWorld({0, 1}).y, 4.5f);  // row 1 is above row 0
}

TEST_F(RenderTest, ClearingATileDestroysOnlyTheObjectsItOwns) {
    auto& map = root().createChild("board").addComponent<eng::Tilemap>();
    auto locks = std::make_shared<OwningTile>();
    auto chip = std::make_shared<eng::Tile>();
    auto& pool = root().createChild("pool");
    eng::Node& presenter = pool.createChild("presenter");

    map.setTile({1, 1}, locks);
    map.setTile({2, 0}, chip);
    map.attachObject({2, 0}, presenter);
    EXPECT_EQ(locks->startUps, 1);
    eng::Handle<eng::Node> lock = map.object({1, 1});
    ASSERT_TRUE(lock);
    EXPECT_EQ(lock->parent(), &map.node());
    EXPECT_EQ(presenter.worldPosition(), map.cellToWorld({2, 0}));
    EXPECT_EQ(presenter.parent(), &pool);  // placed, not taken

    map.clearTile({2, 0});
    map.clearTile({1, 1});
    frames(1);
    EXPECT_FALSE(lock);                   // the lock's object went with its tile
    EXPECT_FALSE(presenter.destroyed());  // the pooled presenter lives on
    EXPECT_EQ(map.object({2, 0}), nullptr);
    EXPECT_FALSE(map.hasTile({1, 1}));

    // Setting a tile again starts it up again; replacing it releases the old object first.
    map.setTile({1, 1}, locks);
    eng::Handle<eng::Node> second = map.object({1, 1});
    map.setTile({1, 1}, locks);
    frames(1);
    EXPECT_EQ(locks->startUps, 3);
    EXPECT_FALSE(second);
    EXPECT_TRUE(map.object({1, 1}));
}

}  // namespace
