/*
 * Checks reading and writing of WAV data by AudioClip, mostly on files built in memory. WavBytes
 * holds the header fields and switches for deliberate faults, and Build turns them into the bytes
 * that FromWav receives. Good files are compared sample by sample with values from -1 to 1, while
 * bad ones must give no clip and log a reason naming the file. The last test goes through the
 * disk, with files in a temporary folder that it removes at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Log.hpp"

using hearth::AudioClip;
using hearth::Log;

namespace {

// A WAV file assembled field by field, so each test can break one thing.
struct WavBytes {
    // The WAV format tag: 1 is integer PCM and 3 is floating point.
    uint16_t tag = 1;
    uint16_t channels = 1;
    uint32_t rate = 44100;
    uint16_t bits = 16;
    // Added to the computed block size, so that the header can contradict its own channels and
    // bits.
    int blockAlignDelta = 0;
    std::vector<uint8_t> data;
    bool extensible = false;
    bool dataBeforeFormat = false;
    // Changes the size the data chunk declares, not the bytes it holds: 1000 on 8 bytes of data
    // declares 1008.
    int dataSizeDelta = 0;

    static void U16(std::vector<uint8_t>& v, uint16_t x) {
        // WAV numbers are little-endian: the cast keeps the low byte, which goes first, so 0xFFFE
        // is stored as FE FF.
        v.push_back(static_cast<uint8_t>(x));
        v.push_back(static_cast<uint8_t>(x >> 8));
    }
    static void U32(std::vector<uint8_t>& v, uint32_t x) {
        for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
    }
    static void Tag(std::vector<uint8_t>& v, const char* t) {
        // Exactly four characters are read and no terminator is written, so t needs at least four.
        for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(t[i]));
    }

    std::vector<uint8_t> Build() const {
        std::vector<uint8_t> fmt;
        // Bytes per frame over all channels: 2 for 16-bit mono, 4 for 16-bit stereo. The division
        // rounds down, so 12-bit mono gives 1, and zero channels give 0.
        const uint16_t align = static_cast<uint16_t>(channels * bits / 8 + blockAlignDelta);
        // An extensible header puts 0xFFFE here and moves the real tag into the sub-format below.
        U16(fmt, extensible ? 0xFFFE : tag);
        U16(fmt, channels);
        U32(fmt, rate);
        U32(fmt, rate * align);
        U16(fmt, align);
        U16(fmt, bits);
        if (extensible) {
            // Size of the extension that follows: 2 bytes of valid bits, 4 of channel mask and 16
            // of sub-format GUID.
            U16(fmt, 22);
            U16(fmt, bits);
            U32(fmt, 0);
            U16(fmt, tag);  // the sub-format GUID starts with the format tag
            // Fills the GUID up to 16 bytes; just its first two, the format tag, carry a value
            // here.
            for (int i = 0; i < 14; ++i) fmt.push_back(0);
        }
        std::vector<uint8_t> fmtChunk, dataChunk;
        Tag(fmtChunk, "fmt ");
        // A chunk's size leaves out its own 8 bytes of tag and size: 16 for the plain format, 40
        // for the extensible one.
        U32(fmtChunk, static_cast<uint32_t>(fmt.size()));
        fmtChunk.insert(fmtChunk.end(), fmt.begin(), fmt.end());
        Tag(dataChunk, "data");
        // The sum is done in signed int, so a negative delta can make the declared size smaller
        // too.
        U32(dataChunk, static_cast<uint32_t>(static_cast<int>(data.size()) + dataSizeDelta));
        dataChunk.insert(dataChunk.end(), data.begin(), data.end());
        std::vector<uint8_t> out;
        Tag(out, "RIFF");
        // Counts the WAVE tag and both chunks as they really are, so a false data size stays
        // confined to the data chunk.
        U32(out, static_cast<uint32_t>(4 + fmtChunk.size() + dataChunk.size()));
        Tag(out, "WAVE");
        const auto& first = dataBeforeFormat ? dataChunk : fmtChunk;
        const auto& second = dataBeforeFormat ? fmtChunk : dataChunk;
        out.insert(out.end(), first.begin(), first.end());
        out.insert(out.end(), second.begin(), second.end());
        return out;
    }
};

// Copies the values' bytes in the machine's own order, which is the order WAV needs on a
// little-endian machine. The int16 value 16384 becomes 00 40.
template <class T>
std::vector<uint8_t> Raw(std::initializer_list<T> values) {
    std::vector<uint8_t> out(values.size() * sizeof(T));
    std::memcpy(out.data(), values.begin(), out.size());
    return out;
}

}  // namespace

TEST(AudioClip, WavRoundTripKeepsRateLengthAndSamples) {
    std::vector<float> samples(4410);
    // A peak of 0.8 stays clear of full scale, so no sample is clipped on the way.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.8f * std::sin(0.05f * static_cast<float>(i));
    // 48000 differs from the 44100 used elsewhere, so the rate has to come out of the file.
    const AudioClip clip("tone", samples, 48000);
    const auto back = AudioClip::FromWav(clip.ToWav(), "tone");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->sampleRate(), 48000);
    EXPECT_EQ(back->frames(), samples.size());
    EXPECT_NEAR(back->length(), 4410.0f / 48000.0f, 1e-6f);
    // Every 97th sample is enough to catch a shift or a wrong scale. The tolerance is half a
    // 16-bit step, the most that rounding to the nearest step can lose.
    for (size_t i = 0; i < samples.size(); i += 97)
        EXPECT_NEAR(back->samples()[i], samples[i], 0.5f / 32768.0f);
}

TEST(AudioClip, DecodesEverySupportedSampleFormat) {
    struct Case {
        const char* what;
        uint16_t tag, channels, bits;
        std::vector<uint8_t> data;
        std::vector<float> expected;
        bool extensible = false;
    };
    // The mono integer rows encode -1, 0 and 0.5 in each width, dividing by half the range: 16384
    // / 32768 = 0.5. 8-bit samples are unsigned around 128, so 192 gives 64 / 128 = 0.5. Stereo
    // frames are averaged: 0.5 and -0.5 make 0, and four values make two frames.
    const std::vector<Case> cases{
        {"pcm8", 1, 1, 8, {0, 128, 192}, {-1.0f, 0.0f, 0.5f}},
        {"pcm16", 1, 1, 16, Raw<int16_t>({-32768, 0, 16384}), {-1.0f, 0.0f, 0.5f}},
        {"pcm24", 1, 1, 24, {0x00, 0x00, 0x80, 0, 0, 0, 0x00, 0x00, 0x40}, {-1.0f, 0.0f, 0.5f}},
        {"pcm32", 1, 1, 32, Raw<int32_t>({INT32_MIN, 0, 1 << 30}), {-1.0f, 0.0f, 0.5f}},
        {"float32", 3, 1, 32, Raw<float>({-1.0f, 0.0f, 0.5f}), {-1.0f, 0.0f, 0.5f}},
        {"float64", 3, 1, 64, Raw<double>({-1.0, 0.0, 0.5}), {-1.0f, 0.0f, 0.5f}},
        {"stereo mixes down", 1, 2, 16, Raw<int16_t>({16384, -16384, 16384, 16384}), {0.0f, 0.5f}},
        {"extensible float", 3, 1, 32, Raw<float>({0.25f, -0.25f}), {0.25f, -0.25f}, true},
        {"non-finite floats become silence", 3, 1, 32, Raw<float>({NAN, INFINITY, 0.5f}), {0.0f, 0.0f, 0.5f}},
    };
    for (const auto& c : cases) {
        // Fields not named here keep their defaults, such as the rate of 44100.
        WavBytes w{
            .tag = c.tag, .channels = c.channels, .bits = c.bits, .data = c.data, .extensible = c.extensible};
        const auto clip = AudioClip::FromWav(w.Build(), c.what);
        ASSERT_TRUE(clip) << c.what;
        // Stops the test on a wrong length, since the loop below indexes the clip by the expected
        // count.
        ASSERT_EQ(clip->frames(), c.expected.size()) << c.what;
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR(clip->samples()[i], c.expected[i], 1e-4f) << c.what;
    }
}

TEST(AudioClip, ChunkOrderDoesNotMatter) {
    // With the data first, the samples cannot be interpreted until the format chunk behind them
    // has been found.
    WavBytes w{.data = Raw<int16_t>({100, 200}), .dataBeforeFormat = true};
    EXPECT_TRUE(AudioClip::FromWav(w.Build(), "late format"));
}

TEST(AudioClip, CorruptFilesAreRefusedWithTheReasonLogged) {
    const auto good = [] { return WavBytes{.data = Raw<int16_t>({1, 2, 3, 4})}; };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    // Applies one change to a fresh good file, so each case has a single cause to be refused for.
    auto with = [&](auto change) {
        WavBytes w = good();
        change(w);
        return w.Build();
    };
    std::vector<uint8_t> noFormat = good().Build();
    // Offset 12 is just past RIFF, the size and WAVE, where the format chunk's tag stands. Its
    // size field stays intact, so the chunk reads as one of an unknown kind.
    std::memcpy(noFormat.data() + 12, "junk", 4);
    std::vector<uint8_t> truncated = good().Build();
    // The data chunk still declares 8 bytes, but 5 are left.
    truncated.resize(truncated.size() - 3);

    // The reason is part of the expectation, so the order of the checks matters: zero channels
    // also make the block size 0, yet the channel count has to be the one reported.
    const std::vector<Case> cases{
        {"empty", {}, "no RIFF/WAVE header"},
        {"text file",
         {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!'},
         "no RIFF/WAVE header"},
        {"no format chunk", noFormat, "no format chunk"},
        {"cut short", truncated, "data chunk runs past the end"},
        {"data size lies", with([](WavBytes& w) { w.dataSizeDelta = 1000; }), "data chunk runs past the end"},
        {"compressed", with([](WavBytes& w) { w.tag = 2; }), "unsupported sample format"},
        {"no channels", with([](WavBytes& w) { w.channels = 0; }), "unsupported channel count"},
        {"zero rate", with([](WavBytes& w) { w.rate = 0; }), "unsupported sample rate"},
        {"12-bit", with([](WavBytes& w) { w.bits = 12; }), "unsupported bits per sample"},
        {"bad block size", with([](WavBytes& w) { w.blockAlignDelta = 1; }), "inconsistent block size"},
        {"no samples", with([](WavBytes& w) { w.data.clear(); }), "no samples"},
    };
    for (const auto& c : cases) {
        // Clears the lines of earlier cases, so that a match or the failure message below belongs
        // to this one.
        Log::ClearCapture();
        EXPECT_FALSE(AudioClip::FromWav(c.bytes, c.what)) << c.what;
        EXPECT_TRUE(Log::Contains(std::string("'") + c.what + "' is not a usable WAV file: " + c.reason))
            << c.what << ": " << (Log::Lines().empty() ? "" : Log::Lines().back().text);
    }
}

TEST(AudioClip, LoadsFromDiskUnderItsFileStemAndLogsAMissingFile) {
    const auto dir = std::filesystem::temp_directory_path() / "hearth_audio_clip_test";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "door_bell.wav").string();
    // The clip is saved under another name on purpose: after loading, the name has to come from
    // the file, without folder or extension.
    ASSERT_TRUE(AudioClip("x", {0.1f, 0.2f, 0.3f}, 44100).SaveWav(path));
    const auto clip = AudioClip::LoadWav(path);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "door_bell");
    EXPECT_EQ(clip->frames(), 3u);

    Log::ClearCapture();
    EXPECT_FALSE(AudioClip::LoadWav((dir / "missing.wav").string()));
    EXPECT_TRUE(Log::Contains("cannot open"));
    std::filesystem::remove_all(dir);
}
