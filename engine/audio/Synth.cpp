/*
 * Makes sounds as mono float buffers. Oscillators and FM give raw tones; envelopes, filters, room
 * and echo reshape a buffer in place; the instruments chain these into finished notes, and
 * Sequencer adds notes to one growing buffer at positions given in beats. Times become sample
 * counts through Samples, so buffers that are mixed must share one rate. Noise comes from a seeded
 * generator, so a repeated call gives the same samples.
 */
#include "engine/audio/Synth.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/Log.hpp"

namespace hearth::synth {
namespace {

constexpr double kTau = 2.0 * std::numbers::pi;

// Rounding down makes negative input wrap upwards: -0.25 gives 0.75.
double Frac(double x) {
    return x - std::floor(x);
}

// Corrects a naive step at phase t (0..1) advancing dt per sample.
double Blep(double t, double dt) {
    // The correction runs from -1 to 0 in the sample after the wrap and from 0 to 1 in the sample
    // before it. Added to an upward step from -1 to 1, it makes both sides meet at 0, which
    // softens the aliasing; a downward step subtracts it.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Goes through int instead of std::floor for speed, so x must fit in an int. A negative whole
// number gives 1.0 rather than 0: -2.0 becomes -2 + 3.
float FastFrac(float x) {
    return x - static_cast<float>(static_cast<int>(x) - (x < 0.0f ? 1 : 0));
}

// sin(2π·phase) from a table; accurate to about -130 dB and several times
// faster than std::sin, which matters for half a minute of music.
class SineTable {
public:
    static constexpr int kSize = 4096;
    SineTable() {
        // One entry more than kSize, so that the right neighbour of the last step exists.
        for (int i = 0; i <= kSize; ++i)
            table_[static_cast<size_t>(i)] = static_cast<float>(std::sin(kTau * i / kSize));
    }
    float operator()(float phase) const {
        const float x = FastFrac(phase) * kSize;
        // FastFrac can return 1.0, which would point past the last step. Held at kSize - 1, f
        // becomes 1 and the result is the final entry.
        const auto i = std::min(static_cast<size_t>(x), size_t{kSize - 1});
        const float f = x - static_cast<float>(i);
        return table_[i] + (table_[i + 1] - table_[i]) * f;
    }
    float operator()(double phase) const { return (*this)(static_cast<float>(Frac(phase))); }

private:
    std::array<float, kSize + 1> table_;
};
// Filled during static initialisation, so static initialisers in other files must not count on it.
// It has no destructor to run, so a worker still rendering at process exit can go on reading it.
const SineTable kSin;

// A state of 0 stays 0 for good, so callers must start from another value.
uint32_t XorShift(uint32_t& s) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
}

// The step for a one-pole filter of the form y += a * (x - y). For 1000 Hz at a rate of 44100 it
// is about 0.133. The clamp keeps the cutoff above zero and just under half the rate.
float Coefficient(float cutoffHz, int rate) {
    const float c = std::clamp(cutoffHz, 1.0f, rate * 0.49f);
    return 1.0f - std::exp(-static_cast<float>(kTau) * c / static_cast<float>(rate));
}

// Smooth 0..1 ramp with zero slope at both ends.
float Smooth(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

// Partials of a struck or plucked tone: ratio, level, decay time constant.
struct Partial {
    float ratio, level, tau;
};
// Adds up sines that each die away at their own speed. freq and every tau must be above zero.
Buffer Partials(float freq, float seconds, const std::vector<Partial>& parts, float attack, int rate) {
    Buffer out(Samples(seconds, rate), 0.0f);
    const size_t attackSamples = std::max<size_t>(1, Samples(attack, rate));
    float total = 0;
    for (const auto& p : parts) total += p.level;
    // Partials skipped for being too high still counted in total, so the others keep their level.
    for (const auto& p : parts) {
        if (freq * p.ratio > std::min(12000.0f, rate * 0.45f)) continue;  // higher only hisses
        // Each partial only as long as it is audible (-60 dB).
        const size_t n = std::min(out.size(), Samples(p.tau * 7.0f, rate));
        const float step = freq * p.ratio / static_cast<float>(rate);
        // Multiplying by this once per sample gives the exponential decay without an exp in the
        // loop. After 7 time constants about 0.0009 is left.
        const float keep = std::exp(-1.0f / (p.tau * static_cast<float>(rate)));
        float level = p.level / total;  // so the partials together never pass full scale
        float phase = 0;
        for (size_t i = 0; i < n; ++i) {
            const float rise =
                i < attackSamples ? Smooth(static_cast<float>(i) / static_cast<float>(attackSamples)) : 1.0f;
            out[i] += kSin(phase) * level * rise;
            phase += step;
            if (phase >= 1.0f) phase -= 1.0f;
            level *= keep;
        }
    }
    return out;
}

// The sound of a note ends at exactly zero whatever its envelope left.
void Finish(Buffer& b, int rate) {
    // Trimming comes first so the 10 ms fade falls on the new end; the other way round, the trim
    // could cut off the faded part.
    TrimTail(b, 1e-4f, rate);
    FadeEdges(b, 0.0f, 0.01f, rate);
}

}  // namespace

// Computed in double so that long times keep their exact sample. Negative times give 0, and 0.01 s
// at 44100 gives 441.
size_t Samples(float seconds, int rate) {
    return static_cast<size_t>(std::max(0.0, std::round(static_cast<double>(seconds) * rate)));
}

namespace {

// Runs one oscillator shape; the shape is a template argument so the
// per-sample loop has no branch on it.
template <class Shape>
void RunOsc(Buffer& out, const Osc& o, int rate, float seconds, Shape shape) {
    // Without a glide time the pitch moves over the whole sound; the floor avoids a division by
    // zero.
    const double glide = o.glide > 0 ? o.glide : std::max(seconds, 1e-6f);
    // The glide is even in octaves, not in hertz: from 130 to 48 Hz the halfway pitch is about 79
    // Hz, not 89.
    const double ratio = o.freqEnd > 0 && o.freq > 0 ? std::log2(o.freqEnd / o.freq) : 0.0;
    // A fixed pitch keeps the dt worked out below and skips the costly powers for every sample.
    const bool steady = ratio == 0 && o.vibratoCents <= 0;
    double phase = o.phase;
    // At most half a cycle per sample, so one subtraction is enough to wrap the phase and the two
    // ranges in Blep never overlap.
    double dt = std::min(static_cast<double>(o.freq) / rate, 0.5);
    for (size_t i = 0; i < out.size(); ++i) {
        if (!steady) {
            const double t = static_cast<double>(i) / rate;
            double f = o.freq;
            if (ratio != 0) f *= std::exp2(ratio * std::min(t / glide, 1.0));
            // 1200 cents make an octave, so a depth of 8 swings the pitch by about 0.46 percent
            // each way.
            if (o.vibratoCents > 0) f *= std::exp2(o.vibratoCents / 1200.0 * kSin(o.vibratoHz * t));
            dt = std::min(f / rate, 0.5);
        }
        out[i] = static_cast<float>(shape(phase, dt));
        phase += dt;
        if (phase >= 1.0) phase -= 1.0;
    }
}

}  // namespace

Buffer Tone(const Osc& o, float seconds, int rate) {
    Buffer out(Samples(seconds, rate));
    // Keeps the pulse from shrinking to nothing, where the wave would be a constant level.
    const double pw = std::clamp(static_cast<double>(o.pulseWidth), 0.05, 0.95);
    switch (o.wave) {
        case Wave::Sine:
            RunOsc(out, o, rate, seconds, [](double p, double) { return kSin(static_cast<float>(p)); });
            break;
        case Wave::Triangle:
            // The quarter-cycle shift makes it start at 0 and rise, reaching 1 at phase 0.25 and
            // -1 at 0.75. It has corners but no jumps, so Blep is not used.
            RunOsc(out, o, rate, seconds,
                   [](double p, double) { return 1.0 - 4.0 * std::fabs(Frac(p + 0.25) - 0.5); });
            break;
        case Wave::Square:
            // The wave rises at phase 0 and falls at pw. The second Blep sees the phase counted
            // from the fall, and is subtracted because that step goes down.
            RunOsc(out, o, rate, seconds, [pw](double p, double dt) {
                return (p < pw ? 1.0 : -1.0) + Blep(p, dt) - Blep(Frac(p + 1.0 - pw), dt);
            });
            break;
        case Wave::Saw:
            RunOsc(out, o, rate, seconds, [](double p, double dt) { return 2.0 * p - 1.0 - Blep(p, dt); });
            break;
        case Wave::Noise: {
            // XorShift would give a constant output from a zero state.
            uint32_t seed = o.seed ? o.seed : 1;
            for (float& x : out)
                x = static_cast<float>(static_cast<double>(XorShift(seed)) / 2147483648.0 - 1.0);
            break;
        }
    }
    return out;
}

// One sine shifts the phase of another. The depth shrinks with time constant indexTau, so a note
// starts bright and mellows; with indexTau at 0 or less the depth stays as it is.
Buffer Fm(float freq, float ratio, float index, float indexTau, float seconds, int rate) {
    const size_t n = Samples(seconds, rate);
    Buffer out(n);
    float carrier = 0, modulator = 0;
    // index is in radians but kSin takes cycles, so an index of 2.2 becomes a swing of about 0.35
    // cycles.
    float depth = index / static_cast<float>(kTau);
    const float keep = indexTau > 0 ? std::exp(-1.0f / (indexTau * static_cast<float>(rate))) : 1.0f;
    const float dc = freq / static_cast<float>(rate);
    const float dm = dc * ratio;
    for (size_t i = 0; i < n; ++i) {
        out[i] = kSin(carrier + depth * kSin(modulator));
        carrier += dc;
        if (carrier >= 1.0f) carrier -= 1.0f;
        // A high ratio can push the modulator more than one cycle per sample, which a single
        // subtraction would not wrap.
        modulator = FastFrac(modulator + dm);
        depth *= keep;
    }
    return out;
}

void ApplyAdsr(Buffer& buf, const Adsr& env, float gate, int rate) {
    const auto fr = static_cast<float>(rate);
    // At least one sample, as is the release, so neither division below is by zero.
    const size_t attackEnd = std::max<size_t>(1, Samples(std::max(env.attack, 1e-4f), rate));
    const size_t gateAt = Samples(std::max(gate, 0.0f), rate);
    const size_t releaseLen = std::max<size_t>(1, Samples(std::max(env.release, 1e-4f), rate));
    // The decay approaches the sustain level with a time constant of a third of its length.
    const float keep = std::exp(-3.0f / (std::max(env.decay, 1e-4f) * fr));
    float excess = 1.0f - env.sustain;
    // Holds the last level reached before the gate closes, so a note let go during its attack is
    // released from there without a jump. A gate of 0 leaves silence.
    float level = 0;
    for (size_t i = 0; i < buf.size(); ++i) {
        if (i < gateAt) {
            if (i < attackEnd) {
                level = Smooth(static_cast<float>(i) / static_cast<float>(attackEnd));
            } else {
                level = env.sustain + excess;
                excess *= keep;
            }
            buf[i] *= level;
            continue;
        }
        // Release from wherever the note was, to exactly zero.
        const float r =
            1.0f - std::min(static_cast<float>(i - gateAt) / static_cast<float>(releaseLen), 1.0f);
        // Squaring makes the release quick at first and gentle at the end: halfway through, a
        // quarter of the level is left.
        buf[i] *= level * r * r;
    }
}

void ApplyDecay(Buffer& buf, float attack, float tau, int rate) {
    const float a = std::max(attack, 1e-4f);
    const float keep = std::exp(-1.0f / (std::max(tau, 1e-4f) * static_cast<float>(rate)));
    float level = 1;
    for (size_t i = 0; i < buf.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        buf[i] *= level * (t < a ? Smooth(t / a) : 1.0f);
        level *= keep;
    }
}

void LowPass(Buffer& buf, float cutoffHz, int rate, bool loop) {
    const float a = Coefficient(cutoffHz, rate);
    float y = 0;
    // This first lap writes nothing. It only brings y to where the end of the loop leaves it, so
    // the seam has no jump in the filter.
    if (loop)
        for (float x : buf) y += a * (x - y);
    for (float& x : buf) x = y += a * (x - y);
}

void HighPass(Buffer& buf, float cutoffHz, int rate, bool loop) {
    const float a = Coefficient(cutoffHz, rate);
    float low = 0;
    if (loop)
        for (float x : buf) low += a * (x - low);
    // Follows the slow part of the signal and takes it away, which leaves what lies above the
    // cutoff.
    for (float& x : buf) {
        low += a * (x - low);
        x -= low;
    }
}

void LowPassSweep(Buffer& buf, float fromHz, float toHz, int rate) {
    constexpr size_t kChunk = 32;  // the cutoff moves slowly enough to update in steps
    // The cutoff moves evenly in octaves, so a sweep from 1200 to 300 Hz is at 600 Hz halfway. y
    // carries over from chunk to chunk, so a new cutoff does not break the signal.
    const double ratio = std::log2(std::max(toHz, 1.0f) / std::max(fromHz, 1.0f));
    const double n = static_cast<double>(std::max<size_t>(buf.size(), 1));
    float y = 0;
    float a = Coefficient(fromHz, rate);
    for (size_t i = 0; i < buf.size(); ++i) {
        if (i % kChunk == 0)
            a = Coefficient(static_cast<float>(fromHz * std::exp2(ratio * static_cast<double>(i) / n)), rate);
        y += a * (buf[i] - y);
        buf[i] = y;
    }
}

void BandPass(Buffer& buf, float lowHz, float highHz, int rate) {
    // A one-pole filter falls off by only 6 dB per octave; the second round doubles that on both
    // sides.
    for (int i = 0; i < 2; ++i) {
        HighPass(buf, lowHz, rate);
        LowPass(buf, highHz, rate);
    }
}

// Grows the target with silence when src reaches past its end. src must be another buffer, since
// growing would also change the size the loop runs to.
void Mix(Buffer& into, const Buffer& src, size_t offset, float gain) {
    if (into.size() < offset + src.size()) into.resize(offset + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) into[offset + i] += src[i] * gain;
}

void MixAt(Buffer& into, const Buffer& src, float seconds, float gain, int rate) {
    Mix(into, src, Samples(seconds, rate), gain);
}

void Gain(Buffer& buf, float gain) {
    for (float& x : buf) x *= gain;
}

void Multiply(Buffer& buf, const Buffer& by) {
    // Whatever lies beyond the end of by is silenced, and buf keeps its length.
    for (size_t i = 0; i < buf.size(); ++i) buf[i] *= i < by.size() ? by[i] : 0.0f;
}

namespace {

// Damped comb and all-pass network; delays tuned for 44.1 kHz and scaled.
class RoomModel {
public:
    RoomModel(const Room& room, int rate) {
        static constexpr std::array<int, 6> combs{1116, 1277, 1356, 1491, 1557, 1617};
        static constexpr std::array<int, 3> passes{556, 441, 341};
        // Keeps the echo times the same at other rates: at 48000 the first comb has 1215 samples
        // instead of 1117.
        const double scale = rate / 44100.0;
        for (int d : combs) combs_.push_back({Buffer(static_cast<size_t>(d * scale) + 1, 0.0f)});
        for (int d : passes) passes_.push_back({Buffer(static_cast<size_t>(d * scale) + 1, 0.0f)});
        // Between 0.7 and 0.98, so always below 1, and the room's sound dies away whatever size is
        // asked for.
        feedback_ = 0.7f + 0.28f * std::clamp(room.size, 0.0f, 1.0f);
        damping_ = 0.05f + 0.85f * std::clamp(room.damping, 0.0f, 1.0f);
    }
    float Process(float x) {
        float sum = 0;
        for (auto& c : combs_) {
            // The slot holds the sample written one full lap ago, so it must be read before it is
            // replaced.
            float& slot = c.line[c.at];
            // The tiny offset keeps decaying tails out of denormals, which are very slow.
            c.store = slot * (1.0f - damping_) + c.store * damping_ + 1e-20f;
            sum += slot;
            // The small input share balances the build-up in the loop: at the largest size a
            // steady input settles at 0.02 / (1 - 0.98), which is 1 times its level in each comb.
            slot = x * 0.02f + c.store * feedback_;
            if (++c.at == c.line.size()) c.at = 0;
        }
        // Each pass smears the combs' separate echoes into a denser wash.
        for (auto& p : passes_) {
            float& slot = p.line[p.at];
            const float out = slot - sum;
            slot = sum + slot * 0.5f;
            sum = out;
            if (++p.at == p.line.size()) p.at = 0;
        }
        return sum;
    }

private:
    // The length of line is the delay in samples. store is the combs' damping filter; the
    // all-passes do not use it.
    struct Line {
        Buffer line;
        size_t at = 0;
        float store = 0;
    };
    std::vector<Line> combs_, passes_;
    float feedback_, damping_;
};

}  // namespace

void Reverb(Buffer& buf, const Room& room, int rate) {
    // Silence is added first so the room has time to ring out. The dry sound stays at full level,
    // with the wet part added on top.
    buf.resize(buf.size() + Samples(room.tail, rate), 0.0f);
    RoomModel model(room, rate);
    for (float& x : buf) x += room.wet * model.Process(x);
}

void ReverbLoop(Buffer& buf, const Room& room, int rate) {
    RoomModel model(room, rate);
    // The loop's last seconds fill the room, as they would on the lap before.
    const size_t prime = std::min(buf.size(), Samples(8.0f, rate));
    // The output is dropped, as only the filled delay lines matter. The buffer keeps its length,
    // and a loop shorter than 8 s is run through once.
    for (size_t i = buf.size() - prime; i < buf.size(); ++i) model.Process(buf[i]);
    for (float& x : buf) x += room.wet * model.Process(x);
}

void Echo(Buffer& buf, float delaySeconds, float feedback, float mix, int rate) {
    const size_t delay = std::max<size_t>(1, Samples(delaySeconds, rate));
    const float fb = std::clamp(feedback, 0.0f, 0.9f);
    // Counts the repeats until they fall to a thousandth: feedback 0.5 needs 10. Feedback 0.9
    // would need 66, so the added length stops at 12 delays.
    const int repeats = fb > 0 ? static_cast<int>(std::ceil(std::log(0.001f) / std::log(fb))) : 1;
    buf.resize(buf.size() + delay * static_cast<size_t>(std::min(repeats, 12)), 0.0f);
    Buffer line(delay, 0.0f);
    float tone = 0;
    size_t at = 0;
    for (float& x : buf) {
        const float delayed = line[at];
        tone += 0.35f * (delayed - tone);  // each repeat a little darker
        // The filtered signal goes back into the line, so the darkening adds up with each repeat.
        // The slot is overwritten only after its old value was read above.
        line[at] = x + tone * fb;
        x += mix * tone;
        at = (at + 1) % delay;
    }
}

float Peak(const Buffer& buf) {
    float p = 0;
    for (float x : buf) p = std::max(p, std::fabs(x));
    return p;
}

float Rms(const Buffer& buf) {
    if (buf.empty()) return 0;
    double sum = 0;
    // Summed in double, since a float total over a long buffer would lose the small squares.
    for (float x : buf) sum += static_cast<double>(x) * x;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(buf.size())));
}

void Normalize(Buffer& buf, float peak) {
    const float p = Peak(buf);
    // A silent buffer is left alone instead of being divided by almost nothing.
    if (p > 1e-9f) Gain(buf, peak / p);
}

void FadeEdges(Buffer& buf, float fadeIn, float fadeOut, int rate) {
    const size_t in = std::min(buf.size(), Samples(fadeIn, rate));
    const size_t out = std::min(buf.size(), Samples(fadeOut, rate));
    // The outermost samples become exactly 0. A fade of no length skips its loop, so there is no
    // division by zero, and in a short buffer the two fades may overlap and multiply.
    for (size_t i = 0; i < in; ++i) buf[i] *= Smooth(static_cast<float>(i) / static_cast<float>(in));
    for (size_t i = 0; i < out; ++i)
        buf[buf.size() - 1 - i] *= Smooth(static_cast<float>(i) / static_cast<float>(out));
}

void TrimTail(Buffer& buf, float threshold, int rate) {
    size_t end = buf.size();
    while (end > 0 && std::fabs(buf[end - 1]) < threshold) --end;
    // Leaves 5 ms after the last sample that reaches the threshold. A buffer that is quiet
    // throughout shrinks to 5 ms at most.
    const size_t keep = std::min(buf.size(), end + Samples(0.005f, rate));
    buf.resize(keep);
}

// Reads a letter, any sharps or flats and an octave, and returns 0 for anything else, such as a
// missing octave. Bb3 gives 11 - 1 = 10 semitones above C, note number 12 * 4 + 10 = 58, and about
// 233 Hz.
float NoteFrequency(std::string_view name) {
    static constexpr std::array<int, 7> steps{9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.empty()) return 0;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return 0;
    int semitone = steps[static_cast<size_t>(letter - 'A')];
    size_t i = 1;
    for (; i < name.size() && (name[i] == '#' || name[i] == 'b'); ++i) semitone += name[i] == '#' ? 1 : -1;
    if (i >= name.size()) return 0;
    int octave = 0;
    bool negative = false;
    if (name[i] == '-') {
        negative = true;
        ++i;
    }
    if (i >= name.size()) return 0;
    for (; i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return 0;
        octave = octave * 10 + (name[i] - '0');
    }
    if (negative) octave = -octave;
    const int midi = 12 * (octave + 1) + semitone;
    return 440.0f * std::exp2(static_cast<float>(midi - 69) / 12.0f);
}

float Transpose(float freq, float semitones) {
    return freq * std::exp2(semitones / 12.0f);
}

// Splits the symbol into root and quality: Bbm7 is Bb and m7. Am7 in octave 3 gives about 220,
// 262, 330 and 392 Hz. An unknown root or quality is logged and gives an empty list.
std::vector<float> ChordFrequencies(std::string_view symbol, int octave) {
    size_t rootEnd = 1;
    while (rootEnd < symbol.size() && (symbol[rootEnd] == '#' || symbol[rootEnd] == 'b')) ++rootEnd;
    const float root = NoteFrequency(std::string(symbol.substr(0, std::min(rootEnd, symbol.size()))) +
                                     std::to_string(octave));
    const std::string_view quality = symbol.substr(std::min(rootEnd, symbol.size()));
    // Constant data only: music may still be rendering on a worker while the
    // process exits, after destructible statics are gone.
    struct Kind {
        std::string_view name;
        std::array<int, 5> steps;
        // Needed because unused places in steps are filled with 0, which would otherwise sound as
        // extra roots.
        size_t count;
    };
    static constexpr std::array<Kind, 17> kinds{{
        {"", {0, 4, 7}, 3},
        {"m", {0, 3, 7}, 3},
        {"7", {0, 4, 7, 10}, 4},
        {"maj7", {0, 4, 7, 11}, 4},
        {"m7", {0, 3, 7, 10}, 4},
        {"6", {0, 4, 7, 9}, 4},
        {"m6", {0, 3, 7, 9}, 4},
        {"9", {0, 4, 7, 10, 14}, 5},
        {"maj9", {0, 4, 7, 11, 14}, 5},
        {"m9", {0, 3, 7, 10, 14}, 5},
        {"sus2", {0, 2, 7}, 3},
        {"sus4", {0, 5, 7}, 3},
        {"add9", {0, 4, 7, 14}, 4},
        {"dim", {0, 3, 6}, 3},
        {"m7b5", {0, 3, 6, 10}, 4},
        {"aug", {0, 4, 8}, 3},
        {"6/9", {0, 4, 7, 9, 14}, 5},
    }};
    for (const auto& k : kinds) {
        if (k.name != quality || root <= 0) continue;
        std::vector<float> out;
        for (size_t i = 0; i < k.count; ++i) out.push_back(Transpose(root, static_cast<float>(k.steps[i])));
        return out;
    }
    Log::Warning("Synth: unknown chord '{}'", symbol);
    return {};
}

// ---- Instruments

Buffer ElectricPiano(float freq, float seconds, float velocity, int rate) {
    // The extra half second leaves room for the 0.35 s release after the gate.
    const float len = seconds + 0.5f;
    // Velocity raises the FM depth here and the cutoff and gain below, so a harder note is
    // brighter as well as louder.
    Buffer body = Fm(freq, 1.0f, 0.6f + 1.6f * velocity, 0.35f, len, rate);
    Buffer tine = Fm(freq * 4.0f, 1.0f, 0.8f, 0.05f, std::min(len, 0.4f), rate);
    ApplyDecay(tine, 0.001f, 0.06f, rate);
    Mix(body, tine, 0, 0.3f * velocity);
    ApplyAdsr(body, {0.003f, 1.6f, 0.3f, 0.35f}, seconds, rate);
    LowPass(body, 2500.0f + 3500.0f * velocity, rate);
    Gain(body, 0.3f + 0.5f * velocity);
    Finish(body, rate);
    return body;
}

Buffer Marimba(float freq, float seconds, float velocity, int rate) {
    // Low notes ring longer: 0.45 s at 440 Hz, about 0.68 s at 110 Hz.
    const float ring = 0.45f * std::pow(440.0f / freq, 0.3f);
    Buffer b = Partials(freq, std::max(seconds, ring * 5.0f),
                        {{1.0f, 1.0f, ring}, {3.93f, 0.45f * velocity, ring * 0.22f}, {9.2f, 0.08f, 0.015f}},
                        0.0015f, rate);
    Gain(b, 0.4f + 0.5f * velocity);
    Finish(b, rate);
    return b;
}

Buffer Bell(float freq, float seconds, float velocity, int rate) {
    // The length only sets how long the bell rings, with no release: 1 s gives a time constant of
    // 0.85 s. Higher partials have shorter ones, so the tone gets purer as it fades.
    const float ring = 0.25f + seconds * 0.6f;
    Buffer b = Partials(freq, ring * 6.0f,
                        {{1.0f, 1.0f, ring},
                         {2.0f, 0.35f, ring * 0.55f},
                         {2.76f, 0.25f * velocity, ring * 0.3f},
                         {5.40f, 0.12f * velocity, ring * 0.12f},
                         {8.93f, 0.05f * velocity, ring * 0.06f}},
                        0.001f, rate);
    Gain(b, 0.35f + 0.45f * velocity);
    Finish(b, rate);
    return b;
}

Buffer PluckBass(float freq, float seconds, float velocity, int rate) {
    const float len = seconds + 0.12f;
    Buffer b = Tone({.wave = Wave::Triangle, .freq = freq}, len, rate);
    Mix(b, Tone({.freq = freq}, len, rate), 0, 0.6f);
    Buffer edge = Tone({.wave = Wave::Saw, .freq = freq}, len, rate);
    // The edge closes from as much as 1900 Hz down to 250 Hz, so the bite of the pluck is
    // strongest at the start.
    LowPassSweep(edge, 300.0f + 1600.0f * velocity, 250.0f, rate);
    Mix(b, edge, 0, 0.35f);
    ApplyAdsr(b, {0.006f, 0.35f, 0.55f, 0.1f}, seconds, rate);
    LowPass(b, 1400.0f, rate);
    Gain(b, 0.35f + 0.45f * velocity);
    Finish(b, rate);
    return b;
}

Buffer SoftPad(float freq, float seconds, float velocity, int rate) {
    const float len = seconds + 1.2f;
    Buffer b(Samples(len, rate), 0.0f);
    // Two saws slightly apart in pitch beat slowly against each other, about 3 times a second at
    // 440 Hz. Their different phases keep them from starting in step.
    const float cents[] = {-6.0f, 6.0f};
    for (size_t i = 0; i < 2; ++i) {
        Osc o{.wave = Wave::Saw,
              .freq = freq * std::exp2(cents[i] / 1200.0f),
              .phase = 0.37f * static_cast<float>(i)};
        Mix(b, Tone(o, len, rate), 0, 0.33f);
    }
    Mix(b, Tone({.freq = freq * 0.5f}, len, rate), 0, 0.25f);
    LowPass(b, 900.0f + 600.0f * velocity, rate);
    LowPass(b, 2200.0f, rate);
    ApplyAdsr(b, {0.6f, 0.8f, 0.8f, 1.1f}, seconds, rate);
    Gain(b, 0.3f + 0.4f * velocity);
    Finish(b, rate);
    return b;
}

Buffer Flute(float freq, float seconds, float velocity, int rate) {
    const float len = seconds + 0.2f;
    Buffer b = Tone({.freq = freq, .vibratoHz = 5.0f, .vibratoCents = 8.0f}, len, rate);
    Mix(b, Tone({.freq = freq * 2.0f}, len, rate), 0, 0.12f);
    Buffer breath = Tone({.wave = Wave::Noise}, len, rate);
    // The band follows the note, so the breath noise sits around its pitch.
    BandPass(breath, freq * 0.8f, freq * 3.0f, rate);
    Mix(b, breath, 0, 0.25f);
    ApplyAdsr(b, {0.05f, 0.2f, 0.85f, 0.18f}, seconds, rate);
    Gain(b, 0.3f + 0.4f * velocity);
    Finish(b, rate);
    return b;
}

Buffer Kick(float velocity, int rate) {
    Buffer b = Tone({.freq = 130.0f, .freqEnd = 48.0f, .glide = 0.09f}, 0.45f, rate);
    ApplyDecay(b, 0.002f, 0.13f, rate);
    Buffer click = Tone({.wave = Wave::Noise, .seed = 7}, 0.02f, rate);
    BandPass(click, 1500.0f, 5000.0f, rate);
    ApplyDecay(click, 0.0005f, 0.004f, rate);
    Mix(b, click, 0, 0.3f);
    // Set after the click is mixed in, so the peak of the whole hit depends on velocity alone.
    Normalize(b, 0.8f * velocity);
    Finish(b, rate);
    return b;
}

Buffer HiHat(float velocity, bool open, int rate) {
    Buffer b = Tone({.wave = Wave::Noise, .seed = 11}, open ? 0.5f : 0.12f, rate);
    HighPass(b, 6500.0f, rate);
    HighPass(b, 6500.0f, rate);
    LowPass(b, 12000.0f, rate);
    // An open hat rings five times as long as a closed one.
    ApplyDecay(b, 0.001f, open ? 0.11f : 0.022f, rate);
    Normalize(b, 0.45f * velocity);
    Finish(b, rate);
    return b;
}

Buffer Shaker(float velocity, int rate) {
    Buffer b = Tone({.wave = Wave::Noise, .seed = 23}, 0.16f, rate);
    BandPass(b, 4500.0f, 9000.0f, rate);
    // The 14 ms rise, far slower than the other drums have, makes a swish instead of a hit.
    ApplyDecay(b, 0.014f, 0.03f, rate);
    Normalize(b, 0.55f * velocity);
    Finish(b, rate);
    return b;
}

Buffer Rim(float velocity, int rate) {
    Buffer b = Tone({.wave = Wave::Noise, .seed = 31}, 0.12f, rate);
    BandPass(b, 1200.0f, 4500.0f, rate);
    ApplyDecay(b, 0.0005f, 0.018f, rate);
    Buffer knock = Tone({.wave = Wave::Triangle, .freq = 820.0f, .freqEnd = 640.0f}, 0.12f, rate);
    ApplyDecay(knock, 0.0005f, 0.014f, rate);
    Mix(b, knock, 0, 0.5f);
    Normalize(b, 0.6f * velocity);
    Finish(b, rate);
    return b;
}

Buffer Brush(float velocity, int rate) {
    Buffer b = Tone({.wave = Wave::Noise, .seed = 41}, 0.35f, rate);
    BandPass(b, 900.0f, 6000.0f, rate);
    ApplyDecay(b, 0.004f, 0.07f, rate);
    Normalize(b, 0.5f * velocity);
    Finish(b, rate);
    return b;
}

// ---- Sequencer

Sequencer::Sequencer(float bpm, int rate) : bpm_(bpm > 0 ? bpm : 120.0f), rate_(rate) {}

float Sequencer::Swung(float beat) const {
    const float within = beat - std::floor(beat);
    return std::fabs(within - 0.5f) < 1e-3f ? beat + swing_ : beat;
}

size_t Sequencer::BeatSample(float beat) const {
    return Samples(std::max(0.0f, beat) * secondsPerBeat(), rate_);
}

void Sequencer::Note(const Instrument& inst, float beat, float beats, float freq, float velocity) {
    // An unreadable note name arrives as 0 and leaves a gap instead of a sound.
    if (freq <= 0 || !inst) return;
    Mix(out_, inst(freq, beats * secondsPerBeat(), velocity, rate_), BeatSample(Swung(beat)));
}

void Sequencer::Note(const Instrument& inst, float beat, float beats, std::string_view name, float velocity) {
    Note(inst, beat, beats, NoteFrequency(name), velocity);
}

void Sequencer::Chord(const Instrument& inst, float beat, float beats, const std::vector<float>& freqs,
                      float velocity, float strum) {
    // Keeps large chords from growing too loud: four notes play at half level each.
    const float level = 1.0f / std::sqrt(static_cast<float>(std::max<size_t>(freqs.size(), 1)));
    for (size_t i = 0; i < freqs.size(); ++i) {
        const float offset = strum * static_cast<float>(i);
        // Each strummed note starts later and is shortened by the same amount, so all are let go
        // together.
        Buffer b = inst(freqs[i], (beats - offset) * secondsPerBeat(), velocity, rate_);
        Mix(out_, b, BeatSample(Swung(beat) + offset), level);
    }
}

void Sequencer::Chord(const Instrument& inst, float beat, float beats, std::string_view symbol, int octave,
                      float velocity, float strum) {
    Chord(inst, beat, beats, ChordFrequencies(symbol, octave), velocity, strum);
}

// Steps are split at spaces, and bar marks take no time. With steps of half a beat, "C4 ~ - E4 |
// G4" plays C4 at 0 for one beat, rests, then plays E4 at 1.5 and G4 at 2.
void Sequencer::Line(const Instrument& inst, float beat, float stepBeats, std::string_view pattern,
                     float velocity) {
    std::vector<std::string_view> steps;
    for (size_t at = 0; at < pattern.size();) {
        // With no space left, find gives npos and the end of the pattern is used. Doubled spaces
        // make an empty piece, which is skipped.
        const size_t end = std::min(pattern.find(' ', at), pattern.size());
        if (end > at && pattern.substr(at, end - at) != "|") steps.push_back(pattern.substr(at, end - at));
        at = end + 1;
    }
    for (size_t i = 0; i < steps.size(); ++i) {
        // A "~" that gets here follows a rest or opens the pattern, so it has no note to hold and
        // stays silent.
        if (steps[i] == "~" || steps[i] == "-") continue;
        size_t held = 1;
        while (i + held < steps.size() && steps[i + held] == "~") ++held;
        Note(inst, beat + stepBeats * static_cast<float>(i), stepBeats * static_cast<float>(held), steps[i],
             velocity);
    }
}

void Sequencer::Hit(const Buffer& sound, float beat, float gain) {
    Mix(out_, sound, BeatSample(Swung(beat)), gain);
}

Buffer Sequencer::Render(float lengthBeats, bool wrap) const {
    const size_t total = BeatSample(lengthBeats);
    if (!wrap) {
        Buffer out = out_;
        // Pads up to the asked length but never cuts, so notes ringing past the end are kept.
        out.resize(std::max(total, out.size()), 0.0f);
        return out;
    }
    Buffer out(total, 0.0f);
    if (total == 0) return out;
    // Tails past the end are added to the start, as if the lap before were still ringing: in a
    // loop of 1000 samples, sample 1200 lands on 200.
    for (size_t i = 0; i < out_.size(); ++i) out[i % total] += out_[i];
    return out;
}

}  // namespace hearth::synth
