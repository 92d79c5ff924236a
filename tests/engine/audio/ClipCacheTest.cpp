/*
 * Checks that a rendered clip is kept as a file in a folder and read back instead of being
 * rendered again. Each test goes through LoadOrRender with a clip name, a recipe key and a render
 * function, and a counter in that function shows whether the cache was used. Damaged files, a
 * folder that cannot be made and unusable renders must all still yield a clip.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/audio/ClipCache.hpp"
#include "engine/core/Log.hpp"

using hearth::AudioClip;
using hearth::ClipCache;
namespace fs = std::filesystem;

namespace {

class ClipCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir = (fs::temp_directory_path() / ("clipcache-" + std::to_string(::getpid()))).string();
        fs::remove_all(dir);
        hearth::Log::ClearCapture();
    }
    void TearDown() override { fs::remove_all(dir); }

    AudioClip Get(std::string_view name, std::string_view key) {
        return ClipCache::LoadOrRender(dir, name, key, 44100, [&] {
            ++renders;
            std::vector<float> s(4410);
            // The 1e-6 offset is far below one 16-bit step (1/32768, about 3e-5), so even sample 0
            // is a value the file cannot hold exactly. That makes a difference between rendered
            // and stored samples visible.
            for (size_t i = 0; i < s.size(); ++i)
                s[i] = 0.5f * std::sin(0.01f * static_cast<float>(i)) + 1e-6f;
            return s;
        });
    }

    std::string dir;
    int renders = 0;
};

}  // namespace

TEST_F(ClipCacheTest, TheFirstCallRendersAndLaterOnesReadTheSameSamplesBack) {
    const AudioClip made = Get("tune", "k1");
    EXPECT_EQ(renders, 1);
    EXPECT_TRUE(fs::exists(ClipCache::PathFor(dir, "tune", "k1")));
    const AudioClip read = Get("tune", "k1");
    EXPECT_EQ(renders, 1) << "read from the file";
    EXPECT_EQ(read.name, "tune");
    EXPECT_EQ(read.sampleRate(), 44100);
    ASSERT_EQ(read.frames(), 4410u);
    EXPECT_EQ(read.ReadSamples(), made.ReadSamples()) << "the first run plays exactly what later runs read";
    // Sample 100 is 0.5 * sin(0.01 * 100), about 0.42, and storing it may move it by no more than
    // one 16-bit step.
    EXPECT_NEAR(made.ReadSamples()[100], 0.5f * std::sin(1.0f), 1.0f / 32768.0f);
    for (const AudioClip* clip : {&made, &read}) {
        EXPECT_TRUE(clip->streamed()) << "played from the file, not held in memory";
        EXPECT_TRUE(clip->samples().empty());
    }
}

TEST_F(ClipCacheTest, ANewRecipeKeyRendersAgainAndSweepsOnlyThatClipsStaleFile) {
    Get("tune", "old");
    // Shares the stale key but not the name, so a sweep that matched on the key alone would delete
    // it.
    Get("other", "old");
    Get("tune", "new");
    EXPECT_EQ(renders, 3);
    EXPECT_FALSE(fs::exists(ClipCache::PathFor(dir, "tune", "old")));
    EXPECT_TRUE(fs::exists(ClipCache::PathFor(dir, "tune", "new")));
    EXPECT_TRUE(fs::exists(ClipCache::PathFor(dir, "other", "old")));
}

TEST_F(ClipCacheTest, ADamagedFileIsMadeAgainAndReplaced) {
    const std::string path = ClipCache::PathFor(dir, "tune", "k1");
    const auto variants = {std::string("not a wav at all"), std::string()};
    for (const std::string& junk : variants) {
        SCOPED_TRACE(junk.size());
        fs::create_directories(dir);
        Get("tune", "k1");
        // Three bytes is one and a half 16-bit samples. The variant without junk text is tested in
        // this state; the other one overwrites the whole file.
        fs::resize_file(path, fs::file_size(path) - 3);  // cut short mid-sample
        if (!junk.empty()) std::ofstream(path, std::ios::trunc) << junk;
        // Taken after the Get above, because that call renders in the first round and only reads
        // the replacement file in the second.
        const int before = renders;
        const AudioClip again = Get("tune", "k1");
        EXPECT_EQ(renders, before + 1);
        EXPECT_EQ(again.frames(), 4410u);
        EXPECT_TRUE(hearth::Log::Contains("is unusable; making it again"));
        Get("tune", "k1");
        EXPECT_EQ(renders, before + 1) << "the replacement is read";
    }
}

TEST_F(ClipCacheTest, AFolderThatCannotBeMadeStillGivesTheSound) {
    fs::create_directories(fs::path(dir).parent_path());
    // A plain file now holds the folder's path, so the folder cannot be created and the clip has
    // nowhere to be stored.
    std::ofstream(dir) << "a file where the folder should be";
    const AudioClip clip = Get("tune", "k1");
    EXPECT_EQ(clip.frames(), 4410u);
    EXPECT_FALSE(clip.streamed()) << "held in memory instead";
    EXPECT_TRUE(hearth::Log::Contains("cannot keep 'tune' in the cache folder"));
    fs::remove(dir);
}

TEST_F(ClipCacheTest, ARenderGoneWrongIsSilencedAndNeverKept) {
    const AudioClip clip = ClipCache::LoadOrRender(dir, "tune", "k1", 44100, [] {
        return std::vector<float>{0.1f, std::nanf(""), 0.2f};
    });
    // One bad sample silences the whole clip, not just itself: all three come back as zero.
    // Nothing is written, so a bad render cannot be read back on a later run.
    EXPECT_EQ(clip.samples(), std::vector<float>(3, 0.0f));
    EXPECT_FALSE(fs::exists(ClipCache::PathFor(dir, "tune", "k1")));
    EXPECT_TRUE(hearth::Log::Contains("rendered to non-finite samples"));
}
