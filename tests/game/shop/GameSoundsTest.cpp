/*
 * Every generated clip is read back as samples and measured for level, offset, length and clean
 * ends, with looping music held to other limits than one-shot effects. A second test checks that
 * looking a clip up by id or by name gives the same object.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.hpp"
#include "game/shop/GameSounds.hpp"

using Hearthline::GameSounds;
using Id = GameSounds::Id;

namespace {

bool IsMusic(Id id) {
    return id == Id::DayMusic || id == Id::NightMusic;
}

// Median size of the jump between neighbouring samples; s needs at least two. For {0, 0.1, 0.3,
// 0.2} the steps are 0.1, 0.2 and 0.1, and the middle one in order is 0.1.
float MedianStep(const std::vector<float>& s) {
    std::vector<float> steps(s.size() - 1);
    for (size_t i = 1; i < s.size(); ++i) steps[i - 1] = std::fabs(s[i] - s[i - 1]);
    std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() / 2),
                     steps.end());
    return steps[steps.size() / 2];
}

}  // namespace

TEST(GameSounds, EverySoundIsCleanAudibleAndClickFree) {
    GameSounds::WaitUntilMade();
    for (int i = 0; i < static_cast<int>(Id::Count); ++i) {
        const auto id = static_cast<Id>(i);
        const auto& clip = GameSounds::Get(id);
        const std::vector<float> s = clip.ReadSamples();
        SCOPED_TRACE(clip.name);
        EXPECT_EQ(clip.name, GameSounds::Name(id));
        ASSERT_FALSE(s.empty());
        EXPECT_EQ(clip.sampleRate(), 44100);
        EXPECT_TRUE(clip.streamed()) << "played from the cache folder, not held in memory";

        float peak = 0;
        // A double, because a 40 s clip at 44100 Hz adds up about 1.7 million values and a float
        // would lose the small ones.
        double sum = 0;
        for (float x : s) {
            // std::max passes over a NaN, since comparing with it is false, so the peak alone
            // would not reveal one.
            ASSERT_TRUE(std::isfinite(x));
            peak = std::max(peak, std::fabs(x));
            sum += x;
        }
        EXPECT_GT(peak, 0.25f);
        EXPECT_LE(peak, 0.8f) << "headroom for sounds that overlap";
        EXPECT_LT(std::fabs(sum / static_cast<double>(s.size())), 0.002) << "no DC offset";

        if (IsMusic(id)) {
            EXPECT_GE(clip.length(), 20.0f);
            EXPECT_LE(clip.length(), 40.0f);
            // The jump from the last sample back to the first may be at most three times a typical
            // step.
            EXPECT_LE(std::fabs(s.back() - s.front()), 3.0f * MedianStep(s)) << "the loop's wrap is seamless";
        } else {
            EXPECT_LE(clip.length(), 4.0f);
            EXPECT_LT(std::fabs(s.front()), 0.01f) << "starts without a click";
            EXPECT_LT(std::fabs(s.back()), 0.001f) << "ends on silence";
        }
    }
}

TEST(GameSounds, NamesFindTheCachedClipAndAnUnknownNameIsLogged) {
    const auto& click = GameSounds::Get(Id::ButtonClick);
    EXPECT_EQ(&GameSounds::Get("button_click"), &click);
    EXPECT_EQ(&GameSounds::Get(Id::ButtonClick), &click) << "built once";
    EXPECT_EQ(GameSounds::Get("night_music").name, "night_music");
    hearth::Log::ClearCapture();
    // An unknown name yields an empty clip and a log line, not a failure.
    EXPECT_TRUE(GameSounds::Get("kazoo").empty());
    EXPECT_TRUE(hearth::Log::Contains("GameSounds: no sound named 'kazoo'"));
}
