#include <gtest/gtest.h>

#include "engine/core/log.hpp"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    eng::setConsoleLevel(eng::LogLevel::Warning);
    return RUN_ALL_TESTS();
}
