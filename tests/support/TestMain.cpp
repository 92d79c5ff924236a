#include <gtest/gtest.h>

#include "engine/core/Log.hpp"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    hearth::Log::SetEcho(false);
    return RUN_ALL_TESTS();
}
