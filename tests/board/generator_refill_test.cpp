#include <gtest/gtest.h>

#include <vector>

#include "board/rules/generator_refill.hpp"

namespace {

using quorbel::qarn::mergeSystem::Refill;
using quorbel::qarn::mergeSystem::RefillNumbers;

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
    // Without an accumulation step there is nothing to accumulate: no timer that would end at
    // every tick.
    const RefillNumbers noStep{4, 10, 0, 2};
    for (const int remaining : {0, -30, 30}) {
        const Refill r = quorbel::qarn::mergeSystem::refillAfterReboot(noStep, 1, 0, remaining);
        EXPECT_EQ(r.capacity, 4) << remaining;
        EXPECT_EQ(r.nextStepSecs, std::nullopt) << remaining;
        EXPECT_EQ(quorbel::qarn::mergeSystem::refillAfterAccumulation(noStep, 4, remaining).nextStepSecs, std::nullopt)
            << remaining;
    }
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
