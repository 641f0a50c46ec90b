#include <gtest/gtest.h>

#include <vector>

#include "board/rules/generator_refill.hpp"
#include "board/rules/spiral_order.hpp"

namespace {

using quorbel::qarn::mergeSystem::Refill;
using quorbel::qarn::mergeSystem::RefillNumbers;
using quorbel::qarn::mergeSystem::SpiralOrder;

TEST(SpiralOrder, RanksMatchTheFiveByFiveTable) {
    // Rows from row offset +2 down to -2, columns from -2 to +2.
    const int table[5][5] = {
        {25, 10, 11, 12, 13}, {24, 9, 2, 3, 14}, {23, 8, 1, 4, 15}, {22, 7, 6, 5, 16}, {21, 20, 19, 18, 17}};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) EXPECT_EQ(SpiralOrder::rank(c - 2, 2 - r), table[r][c]) << c << "," << r;
}

TEST(SpiralOrder, RanksAreDistinctOnEveryRingAndReachWideBoards) {
    std::vector<int> seen(17 * 17 + 1, 0);
    for (int dc = -8; dc <= 8; ++dc)
        for (int dr = -8; dr <= 8; ++dr) {
            const int r = SpiralOrder::rank(dc, dr);
            ASSERT_GE(r, 1);
            ASSERT_LE(r, 17 * 17);
            EXPECT_EQ(seen[r]++, 0) << "rank " << r << " twice";
        }
}

struct Cell {
    int colNumber, rowNumber;
};

TEST(SpiralOrder, UpBeatsRightAndASingleCellIsTakenWhateverItsDistance) {
    const std::vector<Cell> cells{{4, 2}, {3, 3}};
    auto best = SpiralOrder::nearest(3, 2, cells);
    ASSERT_TRUE(best);
    EXPECT_EQ(best->colNumber, 3);
    EXPECT_EQ(best->rowNumber, 3);
    auto far = SpiralOrder::nearest(0, 0, std::vector<Cell>{{6, 8}});
    ASSERT_TRUE(far);
    EXPECT_EQ(far->colNumber, 6);
    EXPECT_FALSE(SpiralOrder::nearest(0, 0, std::vector<Cell>{}));
}

struct RebootCase {
    int scale, capacity, remaining;
    int wantCapacity;
    std::optional<int> wantStep;
};

TEST(GeneratorRefill, RebootArithmetic) {
    const RefillNumbers g{4, 10, 600, 2};
    const RebootCase cases[] = {
        {1, 0, -1300, 8, 100},   // two overdue steps, 100 s remainder
        {1, 0, -1, 4, 1},        // remainder used as the duration
        {1, 0, 0, 4, 600},       // on time: a whole step
        {2, 0, 0, 8, 600},       // scaled bounds 8..20
        {2, 15, -6000, 20, {}},  // scaled maximum; 20 is not below 10: no step
        {1, 0, 250, 4, -250},    // sped up with 250 s left: negative next step
        {1, 0, 1250, 4, -50},    // negative bonus cannot go below the minimum
    };
    for (const auto& c : cases) {
        const Refill r = quorbel::qarn::mergeSystem::refillAfterReboot(g, c.scale, c.capacity, c.remaining);
        EXPECT_EQ(r.capacity, c.wantCapacity) << c.remaining;
        EXPECT_EQ(r.nextStepSecs, c.wantStep) << c.remaining;
    }
    const RefillNumbers noMax{4, 0, 600, 2};
    EXPECT_EQ(quorbel::qarn::mergeSystem::refillAfterReboot(noMax, 1, 7, -5000).capacity, 4);
}

TEST(GeneratorRefill, AccumulationArithmetic) {
    const RefillNumbers g{4, 10, 600, 2};
    struct Case {
        int capacity, remaining, wantCapacity;
        std::optional<int> wantStep;
    } const cases[] = {
        {6, 0, 8, 600},      // one step
        {6, -1250, 10, {}},  // 6 + 2*3 lowered to the maximum
        {6, -1, 8, 2},       // short remainders last at least 2 s
        {16, 0, 10, {}},     // a scaled capacity above the maximum comes down
        {0, 250, 2, 2},      // completed early: the next step is raised to 2 s
        {0, -250, 2, 250},   // the negative timer of a speed-up: its overdue seconds next
    };
    for (const auto& c : cases) {
        const Refill r = quorbel::qarn::mergeSystem::refillAfterAccumulation(g, c.capacity, c.remaining);
        EXPECT_EQ(r.capacity, c.wantCapacity) << c.capacity << "/" << c.remaining;
        EXPECT_EQ(r.nextStepSecs, c.wantStep) << c.capacity << "/" << c.remaining;
    }
}

}  // namespace
