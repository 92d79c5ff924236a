/*
 * Checks the synthesis functions by measuring the buffers they return: pitch by counting zero
 * crossings, loudness by RMS, and clicks by the largest jump between samples. It works upwards
 * from note names and oscillators through envelopes, filters and room effects to the sequencer and
 * the finished instruments. Filters and effects change a buffer in place, so tests that compare
 * before and after keep a copy.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/Synth.hpp"
#include "engine/core/Log.hpp"

using namespace hearth::synth;

namespace {

// Rising zero crossings per second in a stretch of a buffer: its pitch.
float PitchIn(const Buffer& b, float from, float to, int rate = kRate) {
    // Counts are whole, so a stretch of 0.1 s resolves 10 Hz and one of 0.4 s resolves 2.5 Hz. The
    // stretch must lie inside the buffer.
    int crossings = 0;
    const size_t a = Samples(from, rate), z = Samples(to, rate);
    for (size_t i = a + 1; i < z; ++i) crossings += b[i - 1] < 0 && b[i] >= 0;
    return static_cast<float>(crossings) / (to - from);
}

float Rms(const Buffer& b, size_t from, size_t to) {
    double s = 0;
    for (size_t i = from; i < to; ++i) s += static_cast<double>(b[i]) * b[i];
    return static_cast<float>(std::sqrt(s / static_cast<double>(to - from)));
}

// The biggest jump from one sample to the next, the loop's wrap included.
float LargestStep(const Buffer& b, bool wrap) {
    // The wrap compares the last sample with the first, the pair that meet when a loop repeats;
    // the buffer must not be empty then.
    float m = wrap ? std::fabs(b.front() - b.back()) : 0.0f;
    for (size_t i = 1; i < b.size(); ++i) m = std::max(m, std::fabs(b[i] - b[i - 1]));
    return m;
}

}  // namespace

TEST(Synth, NoteNamesGiveEqualTemperedFrequencies) {
    struct Case {
        const char* name;
        float hz;
    };
    // Letters work in either case, and the octave belongs to the written letter, so B#3 sounds as
    // C4. Rests and malformed names both give 0.
    const Case cases[] = {{"A4", 440.0f},   {"a4", 440.0f},   {"C4", 261.63f}, {"C#5", 554.37f},
                          {"Db5", 554.37f}, {"Bb3", 233.08f}, {"E2", 82.41f},  {"C-1", 8.18f},
                          {"B#3", 261.63f}, {"-", 0.0f},      {"r", 0.0f},     {"H4", 0.0f},
                          {"C", 0.0f},      {"C4x", 0.0f},    {"", 0.0f}};
    for (const auto& c : cases) EXPECT_NEAR(NoteFrequency(c.name), c.hz, 0.01f) << c.name;
}

TEST(Synth, ChordSymbolsStackTheirIntervalsOnTheRoot) {
    const auto am7 = ChordFrequencies("Am7", 3);
    ASSERT_EQ(am7.size(), 4u);
    const char* expected[] = {"A3", "C4", "E4", "G4"};
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(am7[i], NoteFrequency(expected[i]), 0.01f);
    // A major seventh lies 11 semitones above the root, which takes Bb3 to A4.
    EXPECT_NEAR(ChordFrequencies("Bbmaj7", 3)[3], NoteFrequency("A4"), 0.01f);
    EXPECT_EQ(ChordFrequencies("F#m7b5", 4).size(), 4u);
    hearth::Log::ClearCapture();
    EXPECT_TRUE(ChordFrequencies("Cwhatever", 4).empty());
    EXPECT_TRUE(hearth::Log::Contains("unknown chord 'Cwhatever'"));
}

TEST(Synth, OscillatorsSoundAtTheirPitchAndGlideToTheirTarget) {
    for (Wave w : {Wave::Sine, Wave::Triangle, Wave::Square, Wave::Saw}) {
        const Buffer b = Tone({.wave = w, .freq = 220.0f}, 1.0f);
        EXPECT_NEAR(PitchIn(b, 0.0f, 1.0f), 220.0f, 2.0f) << static_cast<int>(w);
        EXPECT_LE(Peak(b), 1.3f) << "band-limited edges overshoot only a little";
    }
    const Buffer glide = Tone({.freq = 200.0f, .freqEnd = 800.0f, .glide = 0.5f}, 1.0f);
    // The glide ends at 0.5 s, so the stretch from 0.6 s on holds the target pitch.
    EXPECT_NEAR(PitchIn(glide, 0.6f, 1.0f), 800.0f, 8.0f);
    // A straight-line glide would go from 200 to 320 Hz in the first 0.1 s and average 260, so the
    // limit asks for a slower start than that.
    EXPECT_LT(PitchIn(glide, 0.0f, 0.1f), 260.0f);
    const Buffer noise = Tone({.wave = Wave::Noise}, 0.5f);
    // Values spread evenly between -1 and 1 have an RMS of 1 / sqrt(3), about 0.577.
    EXPECT_NEAR(Rms(noise, 0, noise.size()), 0.577f, 0.02f);
}

TEST(Synth, AdsrRisesHoldsAndReleasesToExactSilence) {
    // With an input of constant 1 the buffer becomes the envelope itself. It peaks at 0.1 s, falls
    // to 0.5 by 0.3 s, holds until the release at 0.6 s and is silent from 0.8 s.
    Buffer b(Samples(1.0f), 1.0f);
    ApplyAdsr(b, {.attack = 0.1f, .decay = 0.2f, .sustain = 0.5f, .release = 0.2f}, 0.6f);
    EXPECT_NEAR(b[Samples(0.1f) + 1], 1.0f, 0.01f);
    EXPECT_NEAR(b[Samples(0.55f)], 0.5f, 0.03f);
    EXPECT_LT(b[Samples(0.7f)], 0.5f);
    EXPECT_EQ(b[Samples(0.8f) + 1], 0.0f);
    EXPECT_EQ(b.back(), 0.0f);
    EXPECT_LT(LargestStep(b, false), 0.001f) << "no step anywhere, so no click";
}

TEST(Synth, LowAndHighPassSplitTheSpectrum) {
    const Buffer low = Tone({.freq = 100.0f}, 0.5f), high = Tone({.freq = 8000.0f}, 0.5f);
    Buffer a = low, b = high;
    LowPass(a, 1000.0f);
    LowPass(b, 1000.0f);
    // A full sine has an RMS of 0.707, so 0.65 means almost untouched. The first 2000 samples are
    // left out while the filter settles.
    EXPECT_GT(Rms(a, 2000, a.size()), 0.65f);
    EXPECT_LT(Rms(b, 2000, b.size()), 0.1f);
    // The filters worked in place, so both inputs are taken afresh for the second half.
    a = low, b = high;
    HighPass(a, 1000.0f);
    HighPass(b, 1000.0f);
    EXPECT_LT(Rms(a, 2000, a.size()), 0.1f);
    EXPECT_GT(Rms(b, 2000, b.size()), 0.65f);
}

TEST(Synth, LoopProcessingKeepsTheSeamSmooth) {
    // A whole number of cycles, so the raw loop is seamless; processing must keep it so.
    const Buffer loop = Tone({.wave = Wave::Saw, .freq = 100.0f}, 1.0f);
    const float raw = LargestStep(loop, true);
    Buffer filtered = loop;
    LowPass(filtered, 500.0f, kRate, true);
    EXPECT_LE(LargestStep(filtered, true), raw);
    // A 30 Hz cutoff settles slowly, so a filter that does not allow for the loop leaves a clear
    // gap between the end and the start. The versions called with true must close it.
    Buffer unprimed = loop;
    LowPass(unprimed, 30.0f);
    HighPass(unprimed, 30.0f);
    Buffer primed = loop;
    LowPass(primed, 30.0f, kRate, true);
    HighPass(primed, 30.0f, kRate, true);
    EXPECT_LT(std::fabs(primed.front() - primed.back()), 0.05f);
    EXPECT_GT(std::fabs(unprimed.front() - unprimed.back()), std::fabs(primed.front() - primed.back()));

    // A loop's room sounds as the second lap of the loop played twice.
    Buffer dry = Tone({.wave = Wave::Noise}, 1.0f);
    LowPass(dry, 2000.0f);
    // The first lap begins in a silent room, while the second carries the ringing of the first.
    // That second lap is what a repeating loop has to sound like, so it is the reference for
    // ReverbLoop.
    Buffer twice = dry;
    twice.insert(twice.end(), dry.begin(), dry.end());
    const Room room{.size = 0.8f, .wet = 0.5f, .tail = 0.0f};
    Reverb(twice, room);
    Buffer looped = dry;
    ReverbLoop(looped, room);
    ASSERT_EQ(looped.size(), dry.size());
    for (size_t i = 0; i < looped.size(); i += 101) ASSERT_NEAR(looped[i], twice[dry.size() + i], 1e-5f) << i;
}

TEST(Synth, EffectsAppendTheirTailsAndFadesEndOnSilence) {
    Buffer b = Tone({.freq = 440.0f}, 0.2f);
    const size_t dry = b.size();
    Reverb(b, {.tail = 0.5f});
    EXPECT_EQ(b.size(), dry + Samples(0.5f));
    EXPECT_GT(Rms(b, dry, dry + Samples(0.1f)), 0.001f) << "the room rings on";
    Buffer e = Tone({.freq = 440.0f}, 0.1f);
    Echo(e, 0.1f, 0.5f, 0.5f);
    EXPECT_GT(e.size(), Samples(0.5f));
    // The dry tone ends at 0.1 s, so anything heard between 0.1 and 0.2 s comes from the echo.
    EXPECT_GT(Rms(e, Samples(0.1f), Samples(0.2f)), 0.05f) << "the first repeat";
    FadeEdges(e, 0.01f, 0.01f);
    EXPECT_EQ(e.front(), 0.0f);
    EXPECT_NEAR(e.back(), 0.0f, 1e-6f);
    Normalize(e, 0.5f);
    EXPECT_FLOAT_EQ(Peak(e), 0.5f);
}

TEST(Synth, SequencerPlacesStepsHoldsTiesAndWrapsTails) {
    // A click instrument: one sample marks where a note starts, the length marks how long it is held.
    const Instrument mark = [](float, float seconds, float, int rate) {
        Buffer b(Samples(seconds, rate), 0.1f);
        b[0] = 1.0f;
        return b;
    };
    Sequencer seq(120.0f);  // half a second per beat
    // One step per beat: C4 at 0 s, held on through 0.5 s, a rest at 1 s, E4 at 1.5 s and G4 at 2
    // s. G4 falls on the end of the four beats, and the render without looping still contains it.
    seq.Line(mark, 0, 1, "C4 ~ - E4 | G4");
    const Buffer b = seq.Render(4, false);
    EXPECT_EQ(b[0], 1.0f);
    EXPECT_FLOAT_EQ(b[Samples(0.9f)], 0.1f) << "the tie holds C4 through the second beat";
    EXPECT_EQ(b[Samples(1.2f)], 0.0f) << "the rest";
    EXPECT_EQ(b[Samples(1.5f)], 1.0f);
    EXPECT_EQ(b[Samples(2.0f)], 1.0f) << "the bar line is not a step";

    Sequencer loop(120.0f);
    // Starts at 1.75 s and lasts 0.5 s, so it ends at 2.25 s in a loop of 2 s. The last 0.25 s is
    // folded onto the start: heard at 0.1 s, gone by 0.3 s.
    loop.Note(mark, 3.5f, 1.0f, "A4");  // rings half a beat past a 4-beat loop
    const Buffer wrapped = loop.Render(4, true);
    EXPECT_EQ(wrapped.size(), Samples(2.0f));
    EXPECT_FLOAT_EQ(wrapped[Samples(0.1f)], 0.1f);
    EXPECT_EQ(wrapped[Samples(0.3f)], 0.0f);

    Sequencer swung(120.0f);
    // Swing is given in beats: the note at beat 0.5 moves by 0.1 * 0.5 s, from 0.25 s to 0.3 s.
    swung.SetSwing(0.1f);
    swung.Note(mark, 0.5f, 0.1f, "A4");
    swung.Note(mark, 1.0f, 0.1f, "A4");
    const Buffer s = swung.Render(2, false);
    EXPECT_EQ(s[Samples(0.3f)], 1.0f) << "the off-beat is late";
    EXPECT_EQ(s[Samples(0.5f)], 1.0f) << "the beat is not";
}

TEST(Synth, InstrumentsRingOutToSilence) {
    const Instrument notes[] = {ElectricPiano, Marimba, Bell, PluckBass, SoftPad, Flute};
    for (const auto& inst : notes) {
        const Buffer b = inst(NoteFrequency("A3"), 0.5f, 0.8f, kRate);
        // An instrument returns more than the 0.5 s it was held, as the ring-out is part of the
        // buffer. Near-zero ends let notes be placed without a click.
        ASSERT_GT(b.size(), Samples(0.5f));
        EXPECT_GT(Peak(b), 0.05f);
        EXPECT_LT(Peak(b), 1.0f);
        EXPECT_NEAR(b.back(), 0.0f, 1e-4f);
        EXPECT_LT(std::fabs(b.front()), 0.01f);
    }
    for (const Buffer& hit : {Kick(1), HiHat(1, false), HiHat(1, true), Shaker(1), Rim(1), Brush(1)}) {
        EXPECT_GT(Peak(hit), 0.3f);
        EXPECT_NEAR(hit.back(), 0.0f, 1e-4f);
    }
}
