/*
 * Drives the Mixer directly, with no engine or audio device, and checks volumes, resampling,
 * looping, fading, saturation and the voice limit. A test starts voices from shared sample
 * buffers, renders interleaved stereo and then looks at the samples or asks for a voice's state by
 * id. Update follows rendering before positions or finished voices are looked at, which the Render
 * helper takes care of.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/Mixer.hpp"

using hearth::Mixer;
using hearth::VoiceDesc;

namespace {

std::shared_ptr<const std::vector<float>> Sine(int frames, float amplitude = 0.25f, int rate = 48000) {
    auto v = std::make_shared<std::vector<float>>(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        (*v)[static_cast<size_t>(i)] = amplitude * std::sin(6.2831853f * 440.0f * i / rate);
    return v;
}

std::vector<float> Render(Mixer& m, int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2, 0.0f);
    m.Render(out.data(), frames);
    m.Update();
    return out;
}

// Measures the left channel only and gives 0 when fromFrame leaves nothing to average.
float Rms(const std::vector<float>& stereo, size_t fromFrame = 0) {
    double sum = 0;
    size_t n = 0;
    for (size_t i = fromFrame * 2; i < stereo.size(); i += 2, ++n) sum += stereo[i] * stereo[i];
    return n ? static_cast<float>(std::sqrt(sum / static_cast<double>(n))) : 0.0f;
}

}  // namespace

TEST(Mixer, VolumesScaleEachChannelOfTheMix) {
    struct Case {
        float master, music, effects;
        bool musicVoice;
        float expected;
    };
    // The expected share is the master times the volume of the voice's own channel: 0.5 * 0.5
    // gives 0.25 for the music voice in the sixth case. The last case shows that a master of 2 is
    // no louder than 1.
    const std::vector<Case> cases{
        {1, 1, 1, false, 1}, {0.5f, 1, 1, false, 0.5f}, {1, 1, 0.25f, false, 0.25f},
        {1, 0, 1, false, 1}, {1, 0.5f, 0, true, 0.5f},  {0.5f, 0.5f, 1, true, 0.25f},
        {0, 1, 1, true, 0},  {2, 1, 1, false, 1},
    };
    Mixer reference;
    reference.Start({Sine(48000), 48000, 1, true, false});
    const float full = Rms(Render(reference, 4096), 512);
    ASSERT_GT(full, 0.1f);
    for (const auto& c : cases) {
        // A new mixer for each case, since the looping voice of the last one would add to the sum.
        Mixer m;
        m.SetVolumes(c.master, c.music, c.effects);
        m.Start({Sine(48000), 48000, 1, true, c.musicVoice});
        // Skip the first block: a volume change ramps over it.
        EXPECT_NEAR(Rms(Render(m, 4096), 512) / full, c.expected, 0.01f)
            << c.master << " " << c.music << " " << c.effects << (c.musicVoice ? " music" : " effect");
    }
}

TEST(Mixer, ResamplesAClipToTheOutputRateAndThenFinishes) {
    Mixer m(48000);
    const int id = m.Start({Sine(4410, 0.25f, 44100), 44100, 1, false, false});
    Render(m, 4700);  // 4410 samples at 44.1 kHz last 4800 frames at 48 kHz
    EXPECT_TRUE(m.IsLive(id));
    EXPECT_NEAR(m.Position(id), 4700.0 / 48000.0, 1e-4);
    // 100 frames of the clip were left, so 200 more carry the voice past its end.
    Render(m, 200);
    EXPECT_FALSE(m.IsLive(id));
    EXPECT_EQ(m.liveCount(), 0);
}

TEST(Mixer, LoopingVoiceWrapsAndKeepsPlaying) {
    Mixer m;
    const int id = m.Start({Sine(480), 48000, 1, true, false});
    // 20 * 512 is 10240 frames, or about 21 laps of the 480-sample clip. The position counts
    // within a lap, so it stays below 480 / 48000 = 0.01 s.
    for (int i = 0; i < 20; ++i) Render(m, 512);
    EXPECT_TRUE(m.IsLive(id));
    EXPECT_LT(m.Position(id), 0.01);
    m.SetLoop(id, false);
    // Once looping is off the voice only plays out its current lap, at most 480 frames, so 1024
    // are enough to end it.
    Render(m, 1024);
    EXPECT_FALSE(m.IsLive(id));
}

TEST(Mixer, StopFadesOutInsteadOfCutting) {
    Mixer m;
    // A constant signal makes every change in the output the work of the fade. It also lets the
    // last right sample be compared with the first left one.
    auto dc = std::make_shared<std::vector<float>>(48000, 0.5f);
    const int id = m.Start({dc, 48000, 1, false, false});
    const auto before = Render(m, 256);
    m.Stop(id);
    EXPECT_FALSE(m.IsLive(id)) << "the game thread sees the stop at once";
    const auto after = Render(m, 1024);
    EXPECT_NEAR(after[0], before.back(), 0.01f);
    float largestStep = 0;
    // Steps of two compare neighbouring frames of the same channel.
    for (size_t i = 2; i < after.size(); i += 2)
        largestStep = std::max(largestStep, std::fabs(after[i] - after[i - 2]));
    EXPECT_LT(largestStep, 0.01f);
    EXPECT_EQ(after.back(), 0.0f);
}

TEST(Mixer, LoudPilesSaturateSoftlyBelowFullScale) {
    Mixer m;
    // Twelve voices at 0.5 add up to 6, far over full scale. The output must stay within 1 and yet
    // come close to it, so merely turning everything down would not pass.
    for (int i = 0; i < 12; ++i)
        m.Start({std::make_shared<std::vector<float>>(4800, 0.5f), 48000, 1, false, false});
    const auto out = Render(m, 2048);
    for (float x : out) ASSERT_LE(std::fabs(x), 1.0f);
    EXPECT_GT(out[1000], 0.95f);
}

TEST(Mixer, VoiceLimitStealsTheOldestEffectNotTheMusic) {
    Mixer m;
    const int music = m.Start({Sine(48000), 48000, 1, true, true});
    const int firstEffect = m.Start({Sine(48000), 48000, 1, false, false});
    // With the two voices above this makes kMaxVoices + 2 starts, so two must give way. The music
    // is the oldest voice of all, and the first effect goes in its place.
    for (int i = 0; i < Mixer::kMaxVoices; ++i) m.Start({Sine(48000), 48000, 1, false, false});
    EXPECT_EQ(m.liveCount(), Mixer::kMaxVoices);
    EXPECT_TRUE(m.IsLive(music));
    EXPECT_FALSE(m.IsLive(firstEffect));
}

TEST(Mixer, AdvancingWithoutOutputMovesVoicesLikeRendering) {
    Mixer rendered, advanced;
    const int a = rendered.Start({Sine(48000), 48000, 1, false, false});
    const int b = advanced.Start({Sine(48000), 48000, 1, false, false});
    Render(rendered, 12000);
    // A null output moves the voices without writing samples. 12000 frames at 48 kHz are 0.25 s,
    // the same position as in the mixer that really rendered.
    advanced.Render(nullptr, 12000);
    advanced.Update();
    EXPECT_DOUBLE_EQ(rendered.Position(a), advanced.Position(b));
    EXPECT_NEAR(advanced.Position(b), 0.25, 1e-9);
}

TEST(Mixer, AnEmptyClipStartsNoVoice) {
    Mixer m;
    // Id 0 means that no voice was started, both for a null sample pointer and for an empty
    // buffer.
    EXPECT_EQ(m.Start({}), 0);
    EXPECT_EQ(m.Start({std::make_shared<std::vector<float>>()}), 0);
    EXPECT_EQ(m.liveCount(), 0);
}
