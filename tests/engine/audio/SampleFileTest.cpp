/*
 * Checks sound that is read from a WAV file while it plays instead of being held in memory. Write
 * saves a tone through AudioClip::SaveWav, SampleFile::Open accepts or refuses it, and the opened
 * file is then read directly or handed to a Mixer voice. The tests ask for the same output as from
 * memory, for strict checks on opening, and for silence where a file loses its end after it was
 * opened.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/Mixer.hpp"
#include "engine/audio/SampleFile.hpp"

using hearth::AudioClip;
using hearth::Mixer;
using hearth::SampleFile;
namespace fs = std::filesystem;

namespace {

class SampleFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("samplefile-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // A tone written the way the clip cache writes it; returns its path.
    std::string Write(const std::string& name, size_t frames, int rate = 44100) {
        std::vector<float> s(frames);
        for (size_t i = 0; i < frames; ++i) s[i] = 0.4f * std::sin(0.037f * static_cast<float>(i));
        const std::string path = (dir / name).string();
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns a string.
        EXPECT_TRUE(AudioClip(name, s, rate).SaveWav(path));
        return path;
    }

    fs::path dir;
};

std::vector<float> Render(Mixer& m, int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2, 0.0f);
    // Renders in blocks of 1000 frames, the last one shorter if need be. Each frame takes two
    // floats, hence the offset of 2 * done.
    for (int done = 0; done < frames; done += 1000)
        m.Render(out.data() + 2 * done, std::min(1000, frames - done));
    return out;
}

}  // namespace

// Several windows long and not a multiple of one, resampled and looped, so
// every window edge and the loop's wrap are crossed.
TEST_F(SampleFileTest, AVoicePlayingFromTheFileSoundsExactlyLikeTheSamplesInMemory) {
    const auto file = SampleFile::Open(Write("tune.wav", 3 * Mixer::kStreamWindow + 777), 44100);
    ASSERT_TRUE(file);
    const AudioClip streamed = AudioClip::Streamed("tune", file);
    EXPECT_EQ(streamed.frames(), 3 * Mixer::kStreamWindow + 777);
    EXPECT_EQ(streamed.sampleRate(), 44100);
    // Taken back from the file, so both mixers start from the same 16-bit values. The original
    // floats would differ by rounding and the exact comparison below would fail.
    auto inMemory = std::make_shared<const std::vector<float>>(streamed.ReadSamples());
    Mixer fromFile(48000), fromMemory(48000);
    fromFile.Start({nullptr, 44100, 0.8f, true, true, file});
    fromMemory.Start({inMemory, 44100, 0.8f, true, true});
    // Each output frame uses 44100 / 48000 of a sample, so three times the length covers about
    // 2.76 laps.
    const int frames = 3 * static_cast<int>(inMemory->size());  // wraps twice
    EXPECT_EQ(Render(fromFile, frames), Render(fromMemory, frames));
}

TEST_F(SampleFileTest, OnlyTheCachesOwnFormAtTheExpectedRateOpens) {
    const std::string good = Write("good.wav", 100);
    EXPECT_TRUE(SampleFile::Open(good, 44100));
    EXPECT_FALSE(SampleFile::Open(good, 48000)) << "another rate";
    EXPECT_FALSE(SampleFile::Open((dir / "missing.wav").string(), 44100));
    EXPECT_TRUE(AudioClip::Streamed("missing", nullptr).empty()) << "no file gives an empty clip";
    EXPECT_FALSE(SampleFile::Open(dir.string(), 44100)) << "a folder";
    const std::string cut = Write("cut.wav", 100);
    // Two bytes are one whole sample, so the data still ends on a sample boundary and only the
    // length in the header gives the cut away.
    fs::resize_file(cut, fs::file_size(cut) - 2);
    EXPECT_FALSE(SampleFile::Open(cut, 44100)) << "shorter than its header says";
    // 200 bytes is longer than a 44-byte WAV header, so the refusal has to come from the content
    // and not from the size.
    std::ofstream(dir / "junk.wav") << std::string(200, 'x');
    EXPECT_FALSE(SampleFile::Open((dir / "junk.wav").string(), 44100));
}

TEST_F(SampleFileTest, AFileCutShortWhilePlayingReadsAsSilence) {
    const std::string path = Write("tune.wav", 1000);
    const auto file = SampleFile::Open(path, 44100);
    ASSERT_TRUE(file);
    std::vector<float> before(1000);
    ASSERT_EQ(file->Read(0, before), 1000u);
    // Keeps the 44-byte header and 600 samples of two bytes each. The open file still reports 1000
    // samples, and the 400 lost ones must read as zero.
    fs::resize_file(path, 44 + 2 * 600);
    // Filled with ones, so that the zeros checked below must have been written by Read.
    std::vector<float> after(1000, 1.0f);
    EXPECT_EQ(file->Read(0, after), 1000u);
    EXPECT_EQ(std::vector<float>(after.begin(), after.begin() + 600),
              std::vector<float>(before.begin(), before.begin() + 600));
    EXPECT_EQ(std::vector<float>(after.begin() + 600, after.end()), std::vector<float>(400, 0.0f));
    // 980 + 50 runs past the end at 1000, so only 20 samples are delivered; a read starting at
    // 1000 delivers none.
    std::vector<float> tail(50, 1.0f);
    EXPECT_EQ(file->Read(980, tail), 20u) << "up to the end of the sound";
    EXPECT_EQ(file->Read(1000, tail), 0u);
}
