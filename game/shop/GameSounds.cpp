/*
 * Synthesises the shop's sound effects and its two looping music tracks from oscillators, noise
 * and note strings, and holds the finished clips in one process-wide cache. Get turns an Id into
 * an index shared by the name table, the clip slots and the once-flags. An effect is built inside
 * the call that first asks for it, while a music track is handed out pending and filled later by a
 * worker. Both paths go through hearth::ClipCache, which is given Build as the way to render.
 * Preload, WaitUntilMade and ExportAll all work through Get, so they share its once-flags with
 * ordinary playback.
 */
#include "game/shop/GameSounds.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <future>
#include <mutex>
#include <optional>

#include "MusicRecipe.hpp"
#include "engine/audio/ClipCache.hpp"
#include "engine/audio/Synth.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/AppPaths.hpp"

namespace Hearthline {
namespace {

using namespace hearth::synth;

// The order must match GameSounds::Id, because the enum value is the index. A surplus name does
// not compile, but a forgotten one only leaves an empty string in the last slot. The names also go
// to the clip cache and become the exported file names.
constexpr std::array<std::string_view, static_cast<size_t>(GameSounds::Id::Count)> kNames{
    "button_click", "key_click",    "check_point", "purchase",  "task_update",
    "warning",      "product_scan", "turn_alert",  "card",      "win",
    "lose",         "door_swing",   "wheel_tick",  "day_music", "night_music"};

// Every effect ends on silence and sits at a similar loudness.
Buffer Finished(Buffer b, float peak) {
    HighPass(b, 30.0f);
    // The high-pass changes the peak, so the level is set after it. The trim below then works
    // against a known peak: for 0.6 it cuts the tail under 0.0012.
    Normalize(b, peak);
    TrimTail(b, peak * 0.002f);  // -54 dB: past that a tail is only felt, not heard
    // The fade-out is 30 ms or a quarter of the clip, whichever is shorter, so a click keeps its
    // body: 0.04 s of sound gets 10 ms, and anything from 0.12 s up gets the full 30 ms.
    FadeEdges(b, 0.0005f, std::min(0.03f, 0.25f * static_cast<float>(b.size()) / kRate));
    return b;
}

// Three layers start together: a tone falling from 1500 to 650 Hz, a lower tone for body, and a
// very short burst of band-passed noise for the attack.
Buffer ButtonClick() {
    Buffer b = Tone({.freq = 1500.0f, .freqEnd = 650.0f, .glide = 0.025f}, 0.08f);
    ApplyDecay(b, 0.0008f, 0.012f);
    Buffer body = Tone({.freq = 420.0f, .freqEnd = 290.0f, .glide = 0.03f}, 0.08f);
    ApplyDecay(body, 0.001f, 0.016f);
    Mix(b, body, 0, 0.55f);
    Buffer tick = Tone({.wave = Wave::Noise, .seed = 3}, 0.02f);
    BandPass(tick, 2500.0f, 7000.0f);
    ApplyDecay(tick, 0.0003f, 0.0025f);
    Mix(b, tick, 0, 0.3f);
    return Finished(b, 0.6f);
}

// Noise leads here, and the two tones only colour it. It is shorter than ButtonClick and finished
// at a lower peak, 0.5 against 0.6.
Buffer KeyClick() {
    Buffer b = Tone({.wave = Wave::Noise, .seed = 5}, 0.045f);
    BandPass(b, 1800.0f, 7000.0f);
    LowPass(b, 9000.0f);
    ApplyDecay(b, 0.0003f, 0.004f);
    Buffer tone = Tone({.wave = Wave::Triangle, .freq = 2300.0f, .freqEnd = 1900.0f}, 0.045f);
    ApplyDecay(tone, 0.0004f, 0.006f);
    Mix(b, tone, 0, 0.35f);
    Buffer thock = Tone({.freq = 260.0f, .freqEnd = 180.0f}, 0.045f);
    ApplyDecay(thock, 0.0008f, 0.01f);
    Mix(b, thock, 0, 0.6f);
    return Finished(b, 0.5f);
}

// A rising three-note bell arpeggio with a soft octave on top.
Buffer CheckPoint() {
    Buffer b;
    const char* notes[] = {"G5", "B5", "D6", "G6"};
    // The notes start 85 ms apart, the last at 0.255 s, and each rings on under the next. The top
    // note is mixed softer so that it does not stick out.
    for (int i = 0; i < 4; ++i)
        MixAt(b, Bell(NoteFrequency(notes[i]), 0.18f, 0.55f), 0.085f * i, i == 3 ? 0.6f : 0.8f);
    LowPass(b, 7000.0f);
    Reverb(b, {.size = 0.6f, .damping = 0.5f, .wet = 0.3f, .tail = 0.8f});
    TrimTail(b, 2e-4f);
    return Finished(b, 0.7f);
}

// The drawer's mechanical "ka", then the bright "ching" and a few coins.
Buffer Purchase() {
    Buffer b;
    Buffer ka = Tone({.wave = Wave::Noise, .seed = 9}, 0.08f);
    BandPass(ka, 500.0f, 3000.0f);
    LowPass(ka, 5000.0f);
    ApplyDecay(ka, 0.001f, 0.02f);
    Buffer thunk = Tone({.freq = 170.0f, .freqEnd = 90.0f, .glide = 0.05f}, 0.12f);
    ApplyDecay(thunk, 0.001f, 0.035f);
    Mix(ka, thunk, 0, 0.8f);
    Mix(b, ka, 0, 0.8f);
    // The same burst again, 55 ms later and at about half the level, gives the drawer its second,
    // weaker knock.
    MixAt(b, ka, 0.055f, 0.45f);
    Buffer ching = Bell(NoteFrequency("E7"), 0.2f, 0.8f);
    Mix(ching, Bell(NoteFrequency("B6"), 0.2f, 0.7f), 0, 0.7f);
    LowPass(ching, 9000.0f);
    MixAt(b, ching, 0.1f, 0.55f);
    // Times and pitches pair up by index. The uneven gaps and the up-and-down pitches keep the
    // coins from sounding like a tune, and all of them land after the ching has begun at 0.1 s.
    const float coinTimes[] = {0.16f, 0.21f, 0.25f, 0.33f, 0.38f};
    const float coinPitch[] = {4200.0f, 5100.0f, 3700.0f, 4700.0f, 3900.0f};
    for (int i = 0; i < 5; ++i) {
        Buffer coin = Tone({.freq = coinPitch[i]}, 0.08f);
        ApplyDecay(coin, 0.0005f, 0.015f);
        MixAt(b, coin, coinTimes[i], 0.12f);
    }
    Reverb(b, {.size = 0.45f, .damping = 0.55f, .wet = 0.18f, .tail = 0.5f});
    TrimTail(b, 2e-4f);
    return Finished(b, 0.75f);
}

// A soft "ding-ding" going up a fourth.
Buffer TaskUpdate() {
    Buffer b;
    MixAt(b, Marimba(NoteFrequency("E5"), 0.2f, 0.55f), 0.0f, 0.8f);
    MixAt(b, Marimba(NoteFrequency("A5"), 0.3f, 0.6f), 0.12f, 0.9f);
    // A faint bell an octave above the second note, struck at the same moment, brightens it
    // without being heard as a third note.
    MixAt(b, Bell(NoteFrequency("A6"), 0.2f, 0.3f), 0.12f, 0.12f);
    Reverb(b, {.size = 0.55f, .damping = 0.5f, .wet = 0.22f, .tail = 0.6f});
    TrimTail(b, 2e-4f);
    return Finished(b, 0.6f);
}

// Two low, round buzzes, the second a semitone lower: "uh-uh".
Buffer Warning() {
    Buffer b;
    const float pitches[] = {165.0f, 155.0f};
    for (int i = 0; i < 2; ++i) {
        Buffer buzz = Tone({.wave = Wave::Square, .freq = pitches[i]}, 0.2f);
        // A second square 0.6 % sharp, 165 against about 166 Hz, thickens the buzz. The phase
        // offset keeps the two from starting in step.
        Mix(buzz, Tone({.wave = Wave::Square, .freq = pitches[i] * 1.006f, .phase = 0.3f}, 0.2f), 0, 0.7f);
        Mix(buzz, Tone({.freq = pitches[i] * 0.5f}, 0.2f), 0, 0.5f);
        // Two low-passes in a row cut the square's upper harmonics more steeply than one would,
        // which makes the buzz round.
        LowPass(buzz, 1100.0f);
        LowPass(buzz, 1800.0f);
        // Held for 0.13 s with a 0.04 s release, a buzz is over after 0.17 s. The next starts at
        // 0.2 s, so a short gap separates the two.
        ApplyAdsr(buzz, {0.008f, 0.06f, 0.8f, 0.04f}, 0.13f);
        MixAt(b, buzz, 0.2f * i, 1.0f);
    }
    Reverb(b, {.size = 0.3f, .damping = 0.7f, .wet = 0.08f, .tail = 0.25f});
    TrimTail(b, 2e-4f);
    return Finished(b, 0.7f);
}

// The checkout scanner's short beep: a rounded square near 2 kHz.
Buffer ProductScan() {
    Buffer b = Tone({.freq = 2093.0f}, 0.12f);
    Buffer edge = Tone({.wave = Wave::Square, .freq = 2093.0f}, 0.12f);
    LowPass(edge, 3500.0f);
    Mix(b, edge, 0, 0.25f);
    ApplyAdsr(b, {0.003f, 0.05f, 0.85f, 0.02f}, 0.085f);
    return Finished(b, 0.32f);  // a steady 2 kHz tone sounds loud at any level
}

// A marimba note, then a bell a fifth higher 0.14 s later. A quiet triangle swell an octave below
// the bell rises slowly under both and ties them together.
Buffer TurnAlert() {
    Buffer b;
    MixAt(b, Marimba(NoteFrequency("C5"), 0.15f, 0.6f), 0.0f, 0.7f);
    MixAt(b, Bell(NoteFrequency("G5"), 0.2f, 0.6f), 0.14f, 0.8f);
    Buffer swell = Tone(
        {.wave = Wave::Triangle, .freq = NoteFrequency("G4"), .vibratoHz = 5.5f, .vibratoCents = 6.0f}, 0.5f);
    LowPass(swell, 1500.0f);
    ApplyAdsr(swell, {0.12f, 0.2f, 0.6f, 0.2f}, 0.3f);
    MixAt(b, swell, 0.1f, 0.25f);
    Reverb(b, {.size = 0.55f, .damping = 0.5f, .wet = 0.22f, .tail = 0.6f});
    TrimTail(b, 2e-4f);
    return Finished(b, 0.65f);
}

// A card slid through the reader, then a light tap.
Buffer Card() {
    Buffer swipe = Tone({.wave = Wave::Noise, .seed = 13}, 0.22f);
    BandPass(swipe, 700.0f, 4000.0f);
    LowPassSweep(swipe, 1200.0f, 4500.0f);
    ApplyAdsr(swipe, {0.05f, 0.08f, 0.6f, 0.06f}, 0.15f);
    Buffer tap = Tone({.wave = Wave::Noise, .seed = 17}, 0.05f);
    BandPass(tap, 1500.0f, 6000.0f);
    ApplyDecay(tap, 0.0003f, 0.004f);
    Buffer knock = Tone({.freq = 700.0f, .freqEnd = 500.0f}, 0.05f);
    ApplyDecay(knock, 0.0005f, 0.008f);
    Mix(tap, knock, 0, 0.5f);
    Buffer b = swipe;
    // The swipe is 0.22 s long, so the tap starts just after it. A gain above 1 is fine here,
    // since Finished normalises the whole mix afterwards.
    MixAt(b, tap, 0.23f, 1.4f);
    return Finished(b, 0.55f);
}

// Four marimba notes climb a C major chord 0.1 s apart, then the full chord lands at 0.42 s with
// three bells rising over it, 80 ms apart.
Buffer Win() {
    Buffer b;
    const char* run[] = {"C5", "E5", "G5", "C6"};
    for (int i = 0; i < 4; ++i) MixAt(b, Marimba(NoteFrequency(run[i]), 0.2f, 0.7f), 0.1f * i, 0.8f);
    Buffer chord;
    for (float f : ChordFrequencies("Cmaj7", 4)) Mix(chord, ElectricPiano(f, 0.9f, 0.6f), 0, 0.35f);
    MixAt(b, chord, 0.42f, 1.0f);
    MixAt(b, Bell(NoteFrequency("E6"), 0.5f, 0.5f), 0.42f, 0.35f);
    MixAt(b, Bell(NoteFrequency("G6"), 0.5f, 0.5f), 0.5f, 0.3f);
    MixAt(b, Bell(NoteFrequency("C7"), 0.6f, 0.5f), 0.58f, 0.25f);
    Reverb(b, {.size = 0.65f, .damping = 0.45f, .wet = 0.28f, .tail = 1.0f});
    TrimTail(b, 2e-4f);
    return Finished(b, 0.75f);
}

// A gentle, sympathetic "wah-wah-wah-waah" going down.
Buffer Lose() {
    Buffer b;
    const char* notes[] = {"G4", "F#4", "F4", "E4"};
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3;
        const float f = NoteFrequency(notes[i]);
        // Only the last note bends and wavers: it sags to 94 % of its pitch, about a semitone, so
        // E4 goes from roughly 330 to 310 Hz.
        Osc o{.wave = Wave::Triangle,
              .freq = f,
              .freqEnd = last ? f * 0.94f : 0.0f,
              .glide = 0.0f,
              .vibratoHz = last ? 5.0f : 0.0f,
              .vibratoCents = last ? 18.0f : 0.0f};
        const float held = last ? 0.75f : 0.22f;
        // The tone outlasts the held time by 0.2 s, which leaves room for the 0.15 s release. A
        // short note therefore sounds for 0.37 s while the next enters after 0.28 s, and the
        // overlap slurs them.
        Buffer n = Tone(o, held + 0.2f);
        Mix(n, Tone({.freq = f}, held + 0.2f), 0, 0.6f);
        LowPass(n, 1600.0f);
        ApplyAdsr(n, {0.03f, 0.15f, 0.8f, 0.15f}, held);
        MixAt(b, n, 0.28f * i, 0.8f);
    }
    Reverb(b, {.size = 0.5f, .damping = 0.6f, .wet = 0.2f, .tail = 0.6f});
    TrimTail(b, 2e-4f);
    return Finished(b, 0.5f);
}

// The automatic door: a soft air whoosh over a faint motor hum, a rubber bump at the end.
Buffer DoorSwing() {
    constexpr float len = 0.9f;
    Buffer air = Tone({.wave = Wave::Noise, .seed = 19}, len);
    // The noise is cut in two so that the filter can open over the first half and close over the
    // second. Both sweeps meet at 1600 Hz, so the brightness does not jump at the join.
    const size_t half = air.size() / 2;
    Buffer rise(air.begin(), air.begin() + static_cast<std::ptrdiff_t>(half));
    Buffer fall(air.begin() + static_cast<std::ptrdiff_t>(half), air.end());
    LowPassSweep(rise, 300.0f, 1600.0f);
    LowPassSweep(fall, 1600.0f, 300.0f);
    air = rise;
    // Since air now holds just the first half, mixing at offset half appends the second and
    // restores the full length.
    Mix(air, fall, half);
    HighPass(air, 120.0f);
    LowPass(air, 2500.0f);
    LowPass(air, 3500.0f);  // air, not hiss
    // Held time plus release comes to 0.85 s here and for the hum below, so both die away inside
    // the 0.9 s buffers instead of being cut off.
    ApplyAdsr(air, {0.3f, 0.3f, 0.5f, 0.3f}, 0.55f);
    Buffer hum = Tone({.freq = 98.0f}, len);
    Mix(hum, Tone({.freq = 196.0f}, len), 0, 0.4f);
    ApplyAdsr(hum, {0.1f, 0.2f, 0.8f, 0.25f}, 0.6f);
    Buffer bump = Tone({.freq = 120.0f, .freqEnd = 70.0f}, 0.15f);
    ApplyDecay(bump, 0.003f, 0.04f);
    Buffer b = air;
    Mix(b, hum, 0, 0.12f);
    MixAt(b, bump, 0.72f, 0.35f);
    return Finished(b, 0.55f);
}

// Noise gives the snap and a 3100 Hz triangle the pitch. There is no reverb, so the tick stays dry
// and short.
Buffer WheelTick() {
    Buffer b = Tone({.wave = Wave::Noise, .seed = 29}, 0.04f);
    BandPass(b, 2500.0f, 8000.0f);
    ApplyDecay(b, 0.0002f, 0.003f);
    Buffer tone = Tone({.wave = Wave::Triangle, .freq = 3100.0f}, 0.04f);
    ApplyDecay(tone, 0.0003f, 0.004f);
    Mix(b, tone, 0, 0.4f);
    return Finished(b, 0.45f);
}

// ---- Music

float Root(std::string_view chord, int octave) {
    // The root is one letter plus an optional accidental: "Bbmaj7" gives "Bb" and "Dm7" gives "D".
    // With octave 2 these become "Bb2" and "D2".
    const size_t n = chord.size() > 1 && (chord[1] == '#' || chord[1] == 'b') ? 2 : 1;
    return NoteFrequency(std::string(chord.substr(0, n)) + std::to_string(octave));
}

// Voiced around middle C so the chords stay warm, not muddy or shrill.
int VoicingOctave(std::string_view chord) {
    // Roots C, D and E go to octave 4 and F, G, A and B to octave 3, so they lie between F3 and
    // E4. Accidentals are ignored, and the chord name must not be empty.
    return chord[0] >= 'F' || chord[0] == 'A' || chord[0] == 'B' ? 3 : 4;
}

// Unlike Finished, this neither trims nor fades: a loop has to keep its exact length in beats, and
// a fade would be heard as a dip at each repeat.
Buffer MasterLoop(Buffer b) {
    HighPass(b, 35.0f, kRate, true);
    Normalize(b, 0.7f);
    return b;
}

// Bright and warm: electric-piano comping, a walking bass, marimba tune,
// shaker and rim; F major, lazily swung.
Buffer DayMusic() {
    constexpr float bpm = 108.0f;
    // Sixteen bars of four beats, one chord to a bar, about 35.6 s at 108 bpm. The chord table,
    // the note strings and this number have to change together.
    constexpr float beats = 64.0f;
    static constexpr std::array<std::string_view, 16> chords{"Fmaj7",  "Dm7", "Gm7", "C7",  "Fmaj7", "Am7",
                                                             "Bbmaj7", "C7",  "Dm7", "Gm7", "C7",    "Fmaj7",
                                                             "Bbmaj7", "Am7", "Gm7", "C7"};
    Sequencer keys(bpm), bass(bpm), drums(bpm), lead(bpm);
    // All four parts need the same swing, or their off-beats would drift apart.
    for (Sequencer* s : {&keys, &bass, &drums, &lead}) s->SetSwing(0.09f);

    for (size_t bar = 0; bar < chords.size(); ++bar) {
        const float b0 = 4.0f * static_cast<float>(bar);
        const int oct = VoicingOctave(chords[bar]);
        // Two stabs a bar: one on the first beat, and one at 2.5 that ends at 3.7, just short of
        // the next chord.
        keys.Chord(ElectricPiano, b0, 1.5f, chords[bar], oct, 0.6f, 0.012f);
        keys.Chord(ElectricPiano, b0 + 2.5f, 1.2f, chords[bar], oct, 0.5f, 0.012f);
    }
    // One token per beat, four to a bar. The last note of a bar often sits a semitone from the
    // next root, as Ab2 before G2 or B2 before C3, and the final E2 leads back to the opening F2.
    bass.Line(PluckBass, 0, 1,
              "F2 A2 C3 A2 | D2 F2 A2 Ab2 | G2 Bb2 D3 B2 | C3 Bb2 G2 E2 | "
              "F2 C3 A2 G#2 | A2 C3 E3 B2 | Bb2 D3 F3 C#3 | C3 E3 G2 C#3 | "
              "D3 A2 F2 F#2 | G2 Bb2 D3 Db3 | C3 G2 Bb2 E2 | F2 A2 C3 A2 | "
              "Bb2 D3 F3 Bb2 | A2 C3 E3 Ab2 | G2 Bb2 D3 B2 | C3 E3 G2 E2",
              0.7f);

    // Each drum sound is rendered once and reused for all its hits.
    const Buffer kick = Kick(1.0f), rim = Rim(1.0f), shaker = Shaker(1.0f), openHat = HiHat(1.0f, true);
    for (int bar = 0; bar < 16; ++bar) {
        const float b0 = 4.0f * static_cast<float>(bar);
        drums.Hit(kick, b0, 0.7f);
        drums.Hit(kick, b0 + 2.0f, 0.5f);
        if (bar % 2 == 1) drums.Hit(kick, b0 + 3.5f, 0.3f);
        drums.Hit(rim, b0 + 1.0f, 0.32f);
        drums.Hit(rim, b0 + 3.0f, 0.32f);
        // Eight shaker strokes a bar, with the off-beats louder (0.55 against 0.3), which gives
        // the groove its lift.
        for (int step = 0; step < 8; ++step)
            drums.Hit(shaker, b0 + 0.5f * static_cast<float>(step), step % 2 ? 0.55f : 0.3f);
        // Bars 8 and 16 only: the open hat marks the end of each half.
        if (bar % 8 == 7) drums.Hit(openHat, b0 + 3.5f, 0.22f);
    }

    // Half a beat per token, so eight tokens make a bar. These eight bars fill beats 0 to 32, and
    // the answer below takes over from there.
    lead.Line(Marimba, 0, 0.5f,
              "A4 ~ C5 ~ E5 ~ D5 C5 | D5 ~ ~ ~ - - A4 C5 | D5 ~ F5 ~ E5 D5 C5 ~ | C5 ~ Bb4 ~ G4 ~ - - | "
              "A4 ~ C5 ~ F5 ~ E5 ~ | E5 ~ ~ ~ D5 C5 A4 ~ | D5 ~ ~ C5 D5 ~ F5 ~ | E5 ~ ~ ~ ~ ~ - -",
              0.75f);
    // A glockenspiel an octave up, quietly, for sparkle.
    lead.Line(Bell, 0, 0.5f,
              "A5 ~ C6 ~ E6 ~ D6 C6 | D6 ~ ~ ~ - - A5 C6 | D6 ~ F6 ~ E6 D6 C6 ~ | C6 ~ Bb5 ~ G5 ~ - - | "
              "A5 ~ C6 ~ F6 ~ E6 ~ | E6 ~ ~ ~ D6 C6 A5 ~ | D6 ~ ~ C6 D6 ~ F6 ~ | E6 ~ ~ ~ ~ ~ - -",
              0.2f);
    const char* answer =
        "F5 ~ ~ ~ E5 ~ D5 ~ | D5 ~ ~ ~ Bb4 ~ ~ ~ | C5 ~ D5 ~ E5 ~ G5 ~ | F5 ~ ~ ~ ~ ~ - - | "
        "D5 ~ ~ ~ F5 ~ D5 ~ | C5 ~ ~ ~ E5 ~ C5 ~ | Bb4 ~ D5 ~ F5 ~ E5 ~ | D5 ~ C5 ~ Bb4 ~ G4 ~";
    // In the second half marimba and bell play the same notes at the same pitch, where the first
    // half had the bell an octave higher.
    lead.Line(Marimba, 32, 0.5f, answer, 0.7f);
    lead.Line(Bell, 32, 0.5f, answer, 0.3f);

    Buffer k = keys.Render(beats, true);
    LowPass(k, 6000.0f, kRate, true);
    Buffer ba = bass.Render(beats, true);
    LowPass(ba, 1200.0f, kRate, true);
    Buffer d = drums.Render(beats, true);
    Buffer l = lead.Render(beats, true);

    // The dry mix and the reverb feed are built side by side. Each feed gain is the part's dry
    // level times its share, so the keys send 0.55 * 0.3 = 0.165. The bass is not sent, which
    // keeps the low end clear.
    Buffer mix(k.size(), 0.0f), send(k.size(), 0.0f);
    Mix(mix, k, 0, 0.55f);
    Mix(mix, ba, 0, 0.8f);
    Mix(mix, d, 0, 0.5f);
    Mix(mix, l, 0, 0.6f);
    Mix(send, k, 0, 0.55f * 0.3f);
    Mix(send, d, 0, 0.5f * 0.12f);
    Mix(send, l, 0, 0.6f * 0.4f);
    // Fully wet, because the dry parts are already in the mix and would otherwise be added twice.
    ReverbLoop(send, {.size = 0.65f, .damping = 0.5f, .wet = 1.0f});
    Mix(mix, send, 0, 0.8f);
    return MasterLoop(std::move(mix));
}

// Calm evening: a soft pad, slow electric-piano arpeggios, round bass notes,
// a music-box tune and a whisper of shaker; C major at 80 bpm.
Buffer NightMusic() {
    constexpr float bpm = 80.0f;
    // Twelve bars of four beats, which is 36 s at 80 bpm. As in DayMusic, the chord table and the
    // tune must fill exactly this length.
    constexpr float beats = 48.0f;
    static constexpr std::array<std::string_view, 12> chords{
        "Fmaj7", "Em7", "Dm7", "Cmaj7", "Bbmaj7", "Am7", "Dm9", "Gsus4", "Fmaj7", "Em7", "Dm7", "G7"};
    Sequencer pad(bpm), arp(bpm), bass(bpm), drums(bpm), tune(bpm);
    // Chord-note indices for the eight half-beat steps of a bar: up to the top, back down, and up
    // again.
    static constexpr std::array<size_t, 8> order{0, 1, 2, 3, 2, 1, 2, 3};
    const Buffer shaker = Shaker(1.0f), brush = Brush(1.0f), kick = Kick(1.0f);
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        const float b0 = 4.0f * static_cast<float>(bar);
        pad.Chord(SoftPad, b0, 4.0f, chords[bar], 3, 0.5f);
        const auto notes = ChordFrequencies(chords[bar], 4);
        for (size_t step = 0; step < order.size(); ++step) {
            const float vel = step % 2 ? 0.28f : 0.38f;
            // The modulo keeps a chord with fewer than four notes in range: with three, index 3
            // wraps to the first note.
            arp.Note(ElectricPiano, b0 + 0.5f * static_cast<float>(step), 0.8f,
                     notes[order[step] % notes.size()], vel);
        }
        const float root = Root(chords[bar], 2);
        bass.Note(PluckBass, b0, 2.0f, root, 0.5f);
        // Seven semitones up is the fifth, so each bar rocks from root to fifth in the bass.
        bass.Note(PluckBass, b0 + 2.5f, 1.2f, Transpose(root, 7.0f), 0.35f);
        drums.Hit(kick, b0, 0.3f);
        drums.Hit(brush, b0 + 1.0f, 0.3f);
        drums.Hit(brush, b0 + 3.0f, 0.3f);
        for (float off : {0.5f, 1.5f, 2.5f, 3.5f}) drums.Hit(shaker, b0 + off, 0.3f);
    }
    // One token per beat here, so four tokens make a bar and the twelve bars cover all 48 beats.
    tune.Line(Bell, 0, 1.0f,
              "E5 ~ ~ C5 | D5 ~ B4 ~ | C5 ~ ~ A4 | G4 ~ ~ ~ | F5 ~ D5 ~ | E5 ~ C5 ~ | "
              "E5 ~ F5 ~ | D5 ~ ~ ~ | A4 C5 E5 ~ | G5 ~ ~ E5 | F5 ~ E5 D5 | B4 ~ D5 ~",
              0.45f);

    Buffer p = pad.Render(beats, true);
    Buffer a = arp.Render(beats, true);
    LowPass(a, 5000.0f, kRate, true);
    Buffer ba = bass.Render(beats, true);
    LowPass(ba, 900.0f, kRate, true);
    Buffer d = drums.Render(beats, true);
    Buffer t = tune.Render(beats, true);
    LowPass(t, 6000.0f, kRate, true);

    // Same scheme as in DayMusic, with larger shares and a larger reverb for a more distant sound.
    // The bass again stays dry.
    Buffer mix(p.size(), 0.0f), send(p.size(), 0.0f);
    Mix(mix, p, 0, 0.45f);
    Mix(mix, a, 0, 0.5f);
    Mix(mix, ba, 0, 0.7f);
    Mix(mix, d, 0, 0.4f);
    Mix(mix, t, 0, 0.65f);
    Mix(send, p, 0, 0.45f * 0.4f);
    Mix(send, a, 0, 0.5f * 0.4f);
    Mix(send, d, 0, 0.4f * 0.2f);
    Mix(send, t, 0, 0.65f * 0.5f);
    ReverbLoop(send, {.size = 0.85f, .damping = 0.45f, .wet = 1.0f});
    Mix(mix, send, 0, 0.9f);
    return MasterLoop(std::move(mix));
}

// Maps an Id to its generator. Count, or a value outside the enum, gives an empty buffer. A new
// sound needs a case here and a name in kNames, and a track also needs an entry in IsMusic.
Buffer Build(GameSounds::Id id) {
    using Id = GameSounds::Id;
    switch (id) {
        case Id::ButtonClick:
            return ButtonClick();
        case Id::KeyClick:
            return KeyClick();
        case Id::CheckPoint:
            return CheckPoint();
        case Id::Purchase:
            return Purchase();
        case Id::TaskUpdate:
            return TaskUpdate();
        case Id::Warning:
            return Warning();
        case Id::ProductScan:
            return ProductScan();
        case Id::TurnAlert:
            return TurnAlert();
        case Id::Card:
            return Card();
        case Id::Win:
            return Win();
        case Id::Lose:
            return Lose();
        case Id::DoorSwing:
            return DoorSwing();
        case Id::WheelTick:
            return WheelTick();
        case Id::DayMusic:
            return DayMusic();
        case Id::NightMusic:
            return NightMusic();
        case Id::Count:
            break;
    }
    return {};
}

// Decides how Get delivers a clip. A track left out here would be synthesised on the calling
// thread like an effect, and stall it.
bool IsMusic(size_t i) {
    return i == static_cast<size_t>(GameSounds::Id::DayMusic) ||
           i == static_cast<size_t>(GameSounds::Id::NightMusic);
}

// The arrays share the Id index. A clip slot is empty until the once-flag of the same index has
// run, so it may only be read after that call_once.
struct Cache {
    std::array<std::optional<hearth::AudioClip>, kNames.size()> clips;
    std::array<std::once_flag, kNames.size()> built;
    std::once_flag preloadStarted;
    // Last, so exit waits for the workers before the clips go.
    std::future<void> preload;
    // A future from std::async waits for its task when it is destroyed, which is what makes the
    // member order matter.
    std::array<std::future<void>, kNames.size()> music;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// A track takes about half a second to synthesise and some 60 MB while it is
// made, so it is made once and played from the cache folder after that;
// and only when something first plays it.
void MakeMusic(Cache& c, size_t i) {
    const std::string dir = hearth::AppPaths::cacheDir() + "/music";
    // The slot must already hold the pending clip. Get stores it before any request can reach this
    // point, and Fill completes that same object, so references handed out earlier stay good.
    c.clips[i]->Fill(hearth::ClipCache::LoadOrRender(dir, kNames[i], kMusicRecipe, kRate,
                                                     [i] { return Build(static_cast<GameSounds::Id>(i)); }));
}

// Effects are cached the same way: played from their files, the dozen of
// them cost no memory, and a later run reads them instead of making them.
hearth::AudioClip MakeEffect(size_t i) {
    const std::string dir = hearth::AppPaths::cacheDir() + "/sounds";
    return hearth::ClipCache::LoadOrRender(dir, kNames[i], kMusicRecipe, kRate,
                                           [i] { return Build(static_cast<GameSounds::Id>(i)); });
}

}  // namespace

const hearth::AudioClip& GameSounds::Get(Id id) {
    const auto i = static_cast<size_t>(id);
    // Count and any other value out of range, even a negative one once cast, share a single empty
    // clip. It is static, so the returned reference stays valid.
    if (i >= kNames.size()) {
        static const hearth::AudioClip none;
        return none;
    }
    Cache& c = TheCache();
    if (IsMusic(i)) {
        // Handed out at once and made on a worker when first played, so no frame waits for it.
        std::call_once(c.built[i], [&] {
            // Nothing is synthesised here; work starts when the clip runs this callback. It
            // outlives the call, so the index is captured by value, while c refers to the static
            // cache.
            c.clips[i] = hearth::AudioClip::Pending(std::string(kNames[i]), kRate, [&c, i] {
                c.music[i] = std::async(std::launch::async, [&c, i] { MakeMusic(c, i); });
            });
        });
        return *c.clips[i];
    }
    // One flag per clip: a second caller for the same effect waits until it is built, and callers
    // for other effects are not held up. If the build throws, the flag stays unset and the next
    // Get tries again.
    std::call_once(c.built[i], [&] { c.clips[i].emplace(MakeEffect(i)); });
    return *c.clips[i];
}

void GameSounds::Preload() {
    Cache& c = TheCache();
    std::call_once(c.preloadStarted, [&] {
        c.preload = std::async(std::launch::async, [] {
            // One worker goes through the effects in Id order. A Get from another thread for an
            // effect not yet reached builds it there, and the worker then finds it done.
            for (size_t i = 0; i < kNames.size(); ++i)
                if (!IsMusic(i)) Get(static_cast<Id>(i));
        });
    });
}

void GameSounds::WaitUntilMade() {
    Preload();
    Cache& c = TheCache();
    for (size_t i = 0; i < kNames.size(); ++i)
        if (IsMusic(i)) Get(static_cast<Id>(i)).Request();
    // The future is sure to be set: Preload returns only after its call_once has stored it.
    c.preload.wait();
    // A slot whose worker was never started holds no future, and waiting on that is undefined,
    // hence the check.
    for (auto& f : c.music)
        if (f.valid()) f.wait();
}

// The match is exact and case-sensitive. It ends in the Id version, so a music name also returns a
// clip that may still be pending.
const hearth::AudioClip& GameSounds::Get(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return Get(static_cast<Id>(i));
    hearth::Log::Warning("GameSounds: no sound named '{}'", name);
    static const hearth::AudioClip none;
    return none;
}

// Builds nothing. An Id out of range, Count included, gives an empty view.
std::string_view GameSounds::Name(Id id) {
    const auto i = static_cast<size_t>(id);
    return i < kNames.size() ? kNames[i] : std::string_view{};
}

bool GameSounds::ExportAll(const std::string& dir) {
    WaitUntilMade();
    std::error_code ec;
    // With an error_code this reports instead of throwing. The result of the export comes from the
    // saves alone.
    std::filesystem::create_directories(dir, ec);
    bool ok = true;
    for (size_t i = 0; i < kNames.size(); ++i) {
        const auto& clip = Get(static_cast<Id>(i));
        // SaveWav stands left of the && so that it still runs for the remaining clips after one
        // has failed.
        ok = clip.SaveWav(dir + "/" + clip.name + ".wav") && ok;
    }
    return ok;
}

}  // namespace Hearthline
