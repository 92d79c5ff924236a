#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.hpp"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    hearth::Log::SetEcho(false);
    // The game's files (the delivery queue) go to a folder of this run, never
    // to the user's saves.
    std::string dataDir = (std::filesystem::temp_directory_path() / "hearth-test-XXXXXX").string();
    const bool haveDir = mkdtemp(dataDir.data()) != nullptr;
    if (haveDir) setenv("XDG_DATA_HOME", dataDir.c_str(), 1);
    const int result = RUN_ALL_TESTS();
    if (haveDir) {
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }
    return result;
}
