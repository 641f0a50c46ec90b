#pragma once
// A fresh engine context per test, on the manual clock, with helpers to run frames.

#include <gtest/gtest.h>

#include "engine/core/context.hpp"
#include "engine/scene/world.hpp"

namespace test {

class EngineTest : public testing::Test {
protected:
    EngineTest() { ctx.clock.useManual(eng::Clock::WallTime{std::chrono::hours(24 * 365 * 56)}); }

    /// Runs `n` frames of 1/60 s.
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) ctx.world->frame(1.0 / 60.0);
    }
    eng::Node& root() { return ctx.world->root(); }

    eng::Context ctx;
};

}  // namespace test
