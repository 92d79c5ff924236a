#pragma once
// Building blocks for making pleasant game sounds in code: oscillators,
// envelopes, soft filters, mixing, a little room, note names and chords, a
// few instrument recipes and a beat-based sequencer. Everything works on mono
// float buffers.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace hearth::synth {

using Buffer = std::vector<float>;
inline constexpr int kRate = 44100;

size_t Samples(float seconds, int rate = kRate);

// ---- Oscillators

enum class Wave { Sine, Triangle, Square, Saw, Noise };

struct Osc {
    Wave wave = Wave::Sine;
    float freq = 440;   // Hz at the start
    float freqEnd = 0;  // > 0: glides there, evenly in pitch
    float glide = 0;    // seconds the glide takes; 0 = the whole tone
    float vibratoHz = 0;
    float vibratoCents = 0;
    float pulseWidth = 0.5f;     // square only
    float phase = 0;             // start phase, 0..1
    uint32_t seed = 0x9E3779B9;  // noise only
};
// Square and saw are band-limited (PolyBLEP), so they stay soft at any pitch.
Buffer Tone(const Osc& osc, float seconds, int rate = kRate);
// A sine carrier phase-modulated by a sine at ratio × freq; the modulation
// index decays with time constant indexTau. Bell and electric-piano colour.
Buffer Fm(float freq, float ratio, float index, float indexTau, float seconds, int rate = kRate);

// ---- Envelopes

struct Adsr {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.7f;
    float release = 0.1f;
};
// Attack, decay to the sustain level, hold until gate seconds, then release to
// exactly zero; anything after the release is silenced.
void ApplyAdsr(Buffer& buf, const Adsr& env, float gate, int rate = kRate);
// A smooth attack, then an exponential decay with time constant tau.
void ApplyDecay(Buffer& buf, float attack, float tau, int rate = kRate);

// ---- Filters: one-pole, 6 dB per octave, gentle and never ringing. With
// loop set, the filter first runs a lap so the end flows into the start.

void LowPass(Buffer& buf, float cutoffHz, int rate = kRate, bool loop = false);
void HighPass(Buffer& buf, float cutoffHz, int rate = kRate, bool loop = false);
// Cutoff glides from fromHz to toHz across the buffer.
void LowPassSweep(Buffer& buf, float fromHz, float toHz, int rate = kRate);
// Two passes of each, so the band is a little steeper.
void BandPass(Buffer& buf, float lowHz, float highHz, int rate = kRate);

// ---- Mixing

// Adds src × gain into `into` from sample `offset`, growing it as needed.
void Mix(Buffer& into, const Buffer& src, size_t offset = 0, float gain = 1);
void MixAt(Buffer& into, const Buffer& src, float seconds, float gain = 1, int rate = kRate);
void Gain(Buffer& buf, float gain);
// Multiplies sample by sample (ring, tremolo, amplitude shapes).
void Multiply(Buffer& buf, const Buffer& by);

// ---- Space

struct Room {
    float size = 0.5f;     // 0..1, longer decay when larger
    float damping = 0.5f;  // 0..1, darker tail when higher
    float wet = 0.2f;
    float tail = 1.0f;  // seconds appended by Reverb
};
// A gentle room (damped parallel combs into all-passes); appends the tail.
void Reverb(Buffer& buf, const Room& room, int rate = kRate);
// The same for a loop: the tail folds into the beginning, so the loop stays
// seamless and keeps its length (tails up to about 8 s).
void ReverbLoop(Buffer& buf, const Room& room, int rate = kRate);
// Soft feedback echo, darker at each repeat; appends the tail.
void Echo(Buffer& buf, float delaySeconds, float feedback, float mix, int rate = kRate);

// ---- Finishing

float Peak(const Buffer& buf);
float Rms(const Buffer& buf);
void Normalize(Buffer& buf, float peak = 0.9f);
// Raised-cosine fades at both ends so a sound never starts or stops on a click.
void FadeEdges(Buffer& buf, float fadeIn, float fadeOut, int rate = kRate);
// Drops the silent end (below threshold), keeping a short fade.
void TrimTail(Buffer& buf, float threshold = 1e-4f, int rate = kRate);

// ---- Notes

// "A4" is 440 Hz; "C#5", "Eb3", "c4". 0 for rests ("-", "r") and unknown names.
float NoteFrequency(std::string_view name);
float Transpose(float freq, float semitones);
// A chord symbol on a root octave: "C", "Am", "F#m7", "Bbmaj7", "G7", "Dm9",
// "Csus4", "Cadd9", "Bdim", "Bm7b5", "C6" → frequencies, root first.
std::vector<float> ChordFrequencies(std::string_view symbol, int octave);

// ---- Instruments: the sound of one note from its frequency, the seconds it
// is held and its velocity (0..1). Each lets its tail ring past `seconds`.

using Instrument = std::function<Buffer(float freq, float seconds, float velocity, int rate)>;
Buffer ElectricPiano(float freq, float seconds, float velocity, int rate = kRate);
Buffer Marimba(float freq, float seconds, float velocity, int rate = kRate);
Buffer Bell(float freq, float seconds, float velocity, int rate = kRate);
Buffer PluckBass(float freq, float seconds, float velocity, int rate = kRate);
Buffer SoftPad(float freq, float seconds, float velocity, int rate = kRate);
Buffer Flute(float freq, float seconds, float velocity, int rate = kRate);

// Percussion, soft and short.
Buffer Kick(float velocity, int rate = kRate);
Buffer HiHat(float velocity, bool open, int rate = kRate);
Buffer Shaker(float velocity, int rate = kRate);
Buffer Rim(float velocity, int rate = kRate);
Buffer Brush(float velocity, int rate = kRate);

// ---- Sequencer

// Places notes and hits on a beat grid at a tempo and renders them.
class Sequencer {
public:
    explicit Sequencer(float bpm, int rate = kRate);

    float secondsPerBeat() const { return 60.0f / bpm_; }
    int rate() const { return rate_; }
    size_t BeatSample(float beat) const;

    void Note(const Instrument& inst, float beat, float beats, float freq, float velocity = 0.8f);
    void Note(const Instrument& inst, float beat, float beats, std::string_view name, float velocity = 0.8f);
    // Each note after the first starts `strum` beats later.
    void Chord(const Instrument& inst, float beat, float beats, const std::vector<float>& freqs,
               float velocity = 0.7f, float strum = 0);
    void Chord(const Instrument& inst, float beat, float beats, std::string_view symbol, int octave,
               float velocity = 0.7f, float strum = 0);
    // Space-separated steps: a note name, "-" for a rest, "~" to hold the
    // previous note one more step; "|" is ignored (bar lines for the reader).
    void Line(const Instrument& inst, float beat, float stepBeats, std::string_view pattern,
              float velocity = 0.8f);
    void Hit(const Buffer& sound, float beat, float gain = 1);
    // Delays every off-beat eighth (x.5 beats) by this many beats: a lazy shuffle.
    void SetSwing(float beats) { swing_ = beats; }

    // lengthBeats long; with wrap, whatever rings past the end folds back to
    // the start, so the result loops seamlessly. Without wrap the tail is kept.
    Buffer Render(float lengthBeats, bool wrap) const;

private:
    float Swung(float beat) const;

    float bpm_;
    int rate_;
    float swing_ = 0;
    Buffer out_;
};

}  // namespace hearth::synth
