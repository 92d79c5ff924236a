/*
 * Checks that whole files are written and read byte for byte in a temporary folder, and that a
 * failed write leaves the old content, no stray files, and a log line.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "TempDir.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Files.hpp"

using hearth::Files;
using hearth::Log;

TEST(Files, WriteReplacesWholeFilesAndReadReturnsTheirBytes) {
    TempDir dir;
    const std::string path = dir / "DeliveryData.json";
    EXPECT_FALSE(Files::Exists(path));
    EXPECT_FALSE(Files::ReadAllText(path).has_value());

    ASSERT_TRUE(Files::WriteAllText(path, "{\"allData\":[1,2,3]}"));
    EXPECT_TRUE(Files::Exists(path));
    ASSERT_TRUE(Files::WriteAllText(path, "{}"));
    EXPECT_EQ(Files::ReadAllText(path), "{}");

    // The length is given because the text contains a zero byte, which would otherwise end it
    // after one character.
    const std::string binary("a\0b\r\n\xff", 6);
    ASSERT_TRUE(Files::WriteAllText(path, binary));
    EXPECT_EQ(Files::ReadAllText(path), binary);

    // Written past Files, to put a UTF-8 byte order mark in front; reading must drop it.
    std::ofstream(path, std::ios::binary) << "\xEF\xBB\xBF{\"a\":1}";
    EXPECT_EQ(Files::ReadAllText(path), "{\"a\":1}");

    EXPECT_FALSE(Files::Exists(dir.path()));  // a folder is not a file
    // One entry in the folder means that none of the writes left a temporary behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(Files, AFailedReplaceLeavesTheOldFileAndNoTemporaryBehind) {
    TempDir dir;
    const std::string path = dir / "DeliveryData.json";
    ASSERT_TRUE(Files::WriteAllText(path, "old"));
    Log::ClearCapture();

    // EXDEV is the error a rename across file systems gives.
    Files::FailNextRenameForTesting(EXDEV);
    EXPECT_FALSE(Files::WriteAllText(path, "new content"));
    EXPECT_EQ(Files::ReadAllText(path), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    EXPECT_TRUE(Log::Contains("could not replace " + path));

    EXPECT_TRUE(Files::WriteAllText(path, "new content"));  // the fault was one-off
    EXPECT_EQ(Files::ReadAllText(path), "new content");
}

TEST(Files, WritingIntoAMissingFolderFailsWithALogLine) {
    TempDir dir;
    Log::ClearCapture();
    EXPECT_FALSE(Files::WriteAllText(dir / "no/such/folder/file.txt", "x"));
    EXPECT_TRUE(Log::Contains("could not create"));
}
