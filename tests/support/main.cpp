#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/log.hpp"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // No window, no sound device: tests run anywhere (an explicit setting still wins).
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    eng::setConsoleLevel(eng::LogLevel::Warning);
    return RUN_ALL_TESTS();
}
