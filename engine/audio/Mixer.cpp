/*
 * Carries voices from the game thread to the audio side and back. Start, Stop and the setters
 * change live_ at once and queue a Command; Render applies the queue, mixes or advances the voices
 * block by block, then publishes positions and finished voices, which Update folds back into
 * live_. Volumes skip the queue and travel as atomics. When a lock is taken, commands or reports
 * stay where they are until a later Render call.
 */
#include "engine/audio/Mixer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/SampleFile.hpp"

namespace hearth {
namespace {

constexpr int kBlock = 256;
constexpr double kFadeSeconds = 0.006;  // a stop or restart fades this fast, so it never clicks

// A NaN would pass straight through std::clamp, so anything not finite becomes full volume
// instead.
float Clamp01(float x) {
    return std::isfinite(x) ? std::clamp(x, 0.0f, 1.0f) : 1.0f;
}

// Transparent below the knee, then bends smoothly towards full scale so a
// pile of loud voices saturates gently instead of clipping.
float SoftClip(float x) {
    constexpr float knee = 0.9f;
    const float ax = std::fabs(x);
    if (ax <= knee) return x;
    // The tanh has slope 1 at the knee, so the two pieces join without a corner. An input of 1.0
    // gives 0.9 + 0.1 * tanh(1), about 0.976, and the result never goes beyond 1.
    const float y = knee + (1.0f - knee) * std::tanh((ax - knee) / (1.0f - knee));
    return std::copysign(y, x);
}

}  // namespace

Mixer::Mixer(int outputRate) : outputRate_(outputRate) {
    // Room for more than kMaxVoices, since a stolen voice leaves live_ at once but stays in
    // voices_ until its fade ends.
    voices_.reserve(kMaxVoices * 2);
    inbox_.reserve(64);
    work_.reserve(64);
    for (Report* r : {&shared_, &outbox_}) {
        r->finished.reserve(256);
        r->released.reserve(256);
        r->positions.reserve(kMaxVoices * 2);
    }
}

int Mixer::Start(VoiceDesc desc) {
    const bool fromFile = !desc.samples && desc.file;
    // Samples in memory win when a file is given too. The 0 for an empty source cannot be mistaken
    // for a voice, as ids start at 1.
    if (fromFile ? desc.file->frames() == 0 : !desc.samples || desc.samples->empty()) return 0;
    if (live_.size() >= static_cast<size_t>(kMaxVoices)) StealOldestEffect();
    const int id = nextId_++;
    // Entered before the command is pushed, so the voice counts as live straight away and a Stop
    // right after Start is queued behind it.
    live_[id] = LiveVoice{0, desc.music};
    desc.gain = std::max(0.0f, desc.gain);
    Command start{Op::Start, id, 0, std::move(desc)};
    if (fromFile) start.window.resize(std::min(kStreamWindow, start.desc.file->frames()));
    Push(std::move(start));
    return id;
}

// Ids grow with each start, so the smallest is the oldest. Music is taken only when no effect is
// live. live_ must not be empty here.
void Mixer::StealOldestEffect() {
    int victim = 0;
    for (auto& [id, v] : live_)
        if (!v.music && (victim == 0 || id < victim)) victim = id;
    if (victim == 0)
        for (auto& [id, v] : live_)
            if (victim == 0 || id < victim) victim = id;
    Stop(victim);
}

void Mixer::Stop(int voice) {
    // The slot is free immediately, though the voice is still heard while it fades. An unknown or
    // already stopped id queues nothing.
    if (live_.erase(voice)) Push({Op::Stop, voice, 0, {}});
}

void Mixer::StopAll() {
    live_.clear();
    Push({Op::StopAll, 0, 0, {}});
}

void Mixer::SetGain(int voice, float gain) {
    if (IsLive(voice)) Push({Op::Gain, voice, std::max(0.0f, gain), {}});
}

void Mixer::SetLoop(int voice, bool loop) {
    if (IsLive(voice)) Push({Op::Loop, voice, loop ? 1.0f : 0.0f, {}});
}

void Mixer::SetVolumes(float master, float music, float effects) {
    master_ = Clamp01(master);
    music_ = Clamp01(music);
    effects_ = Clamp01(effects);
}

double Mixer::Position(int voice) const {
    auto it = live_.find(voice);
    return it == live_.end() ? 0.0 : it->second.position;
}

void Mixer::Push(Command c) {
    std::lock_guard lock(queueMutex_);
    inbox_.push_back(std::move(c));
}

void Mixer::Update() {
    std::vector<int> finished;
    std::vector<std::pair<int, double>> positions;
    std::vector<Voice> released;
    {
        std::lock_guard lock(reportMutex_);
        finished = shared_.finished;
        positions = shared_.positions;
        released.assign(std::make_move_iterator(shared_.released.begin()),
                        std::make_move_iterator(shared_.released.end()));
        shared_.finished.clear();
        shared_.released.clear();
    }
    // Removed before the positions are taken in. Ids that Stop or StopAll already erased are just
    // not found.
    for (int id : finished) live_.erase(id);
    for (auto& [id, pos] : positions)
        if (auto it = live_.find(id); it != live_.end()) it->second.position = pos;
    // `released` drops the last references to finished clips here, on the game thread.
}

void Mixer::ApplyCommands() {
    {
        std::unique_lock lock(queueMutex_, std::try_to_lock);
        if (!lock.owns_lock()) return;  // the game thread is mid-push; take them next block
        // work_ was left empty by the last call, so the game thread gets an empty vector with its
        // capacity kept, and the commands are applied outside the lock.
        inbox_.swap(work_);
    }
    for (auto& c : work_) Apply(c);
    work_.clear();
}

void Mixer::Apply(Command& c) {
    if (c.op == Op::Start) {
        Voice v{c.voice, std::move(c.desc.samples)};
        if (v.samples) {
            v.length = v.samples->size();
        } else {
            v.file = std::move(c.desc.file);
            v.window = std::move(c.window);
            v.length = v.file->frames();
        }
        v.rate = c.desc.sampleRate;
        v.gain = v.targetGain = c.desc.gain;
        v.loop = c.desc.loop;
        v.music = c.desc.music;
        voices_.push_back(std::move(v));
        return;
    }
    const int fadeFrames = std::max(1, static_cast<int>(outputRate_ * kFadeSeconds));
    for (auto& v : voices_) {
        if (c.op == Op::StopAll) {
            // A fade already running is left alone; setting it again would jump the level back up.
            // At 48000 Hz the fade is 288 frames.
            if (v.fadeLeft < 0) v.fadeLeft = fadeFrames;
            continue;
        }
        if (v.id != c.voice) continue;
        if (c.op == Op::Stop && v.fadeLeft < 0) v.fadeLeft = fadeFrames;
        if (c.op == Op::Gain) v.targetGain = c.value;
        if (c.op == Op::Loop) v.loop = c.value != 0;
    }
}

bool Mixer::MixVoice(Voice& v, float* bus, int frames) {
    if (v.samples) {
        const float* d = v.samples->data();
        return MixVoice(v, bus, frames, [d](size_t i) { return d[i]; });
    }
    return MixVoice(v, bus, frames, [&v](size_t i) { return StreamedSample(v, i); });
}

float Mixer::StreamedSample(Voice& v, size_t i) {
    // windowLength starts at 0, so the first sample asked for always causes a read.
    if (i - v.windowStart >= v.windowLength) {  // an i before the window wraps round to a huge offset
        // One back, for the interpolation's left neighbour of the next frame.
        v.windowStart = i > 0 ? i - 1 : 0;
        v.windowLength = v.file->Read(v.windowStart, v.window);
        if (i - v.windowStart >= v.windowLength) return 0.0f;
    }
    return v.window[i - v.windowStart];
}

// Each output frame blends two neighbouring source samples: position 10.25 gives sample 10 plus a
// quarter of the way to sample 11. After the last sample the neighbour is sample 0 for a loop and
// silence otherwise. The gain moves in a straight line over the block to targetGain.
template <class SampleAt>
bool Mixer::MixVoice(Voice& v, float* bus, int frames, SampleAt at) {
    const size_t len = v.length;
    const double step = v.rate / outputRate_;
    const int fadeFrames = std::max(1, static_cast<int>(outputRate_ * kFadeSeconds));
    float g = v.gain;
    const float gStep = (v.targetGain - v.gain) / static_cast<float>(frames);
    v.gain = v.targetGain;
    for (int f = 0; f < frames; ++f) {
        float fade = 1;
        if (v.fadeLeft >= 0) {
            if (v.fadeLeft == 0) return false;
            // With 288 fade frames the factors run from 288/288 down to 1/288, and the frame after
            // that ends the voice.
            fade = static_cast<float>(v.fadeLeft--) / static_cast<float>(fadeFrames);
        }
        const auto i = static_cast<size_t>(v.position);
        const auto frac = static_cast<float>(v.position - static_cast<double>(i));
        const float a = at(i);
        const float b = i + 1 < len ? at(i + 1) : (v.loop ? at(0) : 0.0f);
        bus[f] += (a + (b - a) * frac) * g * fade;
        g += gStep;
        v.position += step;
        if (v.position >= static_cast<double>(len)) {
            if (!v.loop) return false;
            // A remainder rather than one subtraction, because a step can be longer than a very
            // short loop.
            v.position = std::fmod(v.position, static_cast<double>(len));
        }
    }
    // A fade that used its last frame exactly at the block's end is reported now, not one block
    // later.
    return v.fadeLeft != 0;
}

// Keeps time like MixVoice but reads no samples, so voices also end, fade and loop with no output.
bool Mixer::AdvanceVoice(Voice& v, int frames) {
    v.gain = v.targetGain;
    if (v.fadeLeft >= 0) {
        v.fadeLeft = std::max(0, v.fadeLeft - frames);
        if (v.fadeLeft == 0) return false;
    }
    const auto len = static_cast<double>(v.length);
    v.position += v.rate / outputRate_ * frames;
    if (v.position < len) return true;
    if (!v.loop) return false;
    v.position = std::fmod(v.position, len);
    return true;
}

void Mixer::Render(float* out, int frames) {
    ApplyCommands();
    // Read once per call, so every block aims at the same level. The ramp takes the first block,
    // and later blocks hold the target.
    const float targetMusic = master_.load() * music_.load();
    const float targetEffects = master_.load() * effects_.load();
    if (voices_.empty()) {
        appliedMusic_ = targetMusic;
        appliedEffects_ = targetEffects;
    }
    for (int done = 0; done < frames;) {
        const int n = std::min(kBlock, frames - done);
        // Headless there is nothing to mix into: the voices only advance.
        float musicBus[kBlock];
        float effectsBus[kBlock];
        if (out) {
            std::fill_n(musicBus, n, 0.0f);
            std::fill_n(effectsBus, n, 0.0f);
        }
        for (size_t i = 0; i < voices_.size();) {
            Voice& v = voices_[i];
            const bool alive = out ? MixVoice(v, v.music ? musicBus : effectsBus, n) : AdvanceVoice(v, n);
            if (alive) {
                // Only a surviving voice moves the index on; after an erase the next voice has
                // slid into place i.
                ++i;
                continue;
            }
            outbox_.finished.push_back(v.id);
            outbox_.released.push_back(std::move(v));
            voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(i));
        }
        if (out) {
            const float mStep = (targetMusic - appliedMusic_) / static_cast<float>(n);
            const float eStep = (targetEffects - appliedEffects_) / static_cast<float>(n);
            float* o = out + 2 * done;
            for (int f = 0; f < n; ++f) {
                // Counting from f + 1 brings the last frame of the block onto the target, where
                // the next block starts.
                const float m = appliedMusic_ + mStep * static_cast<float>(f + 1);
                const float e = appliedEffects_ + eStep * static_cast<float>(f + 1);
                o[2 * f] = o[2 * f + 1] = SoftClip(musicBus[f] * m + effectsBus[f] * e);
            }
        }
        appliedMusic_ = targetMusic;
        appliedEffects_ = targetEffects;
        done += n;
    }
    Publish();
}

// Positions are rebuilt on every call, while finished and released pile up until the lock is free,
// so no ending is lost. Fading voices report no position.
void Mixer::Publish() {
    outbox_.positions.clear();
    for (auto& v : voices_)
        if (v.fadeLeft < 0) outbox_.positions.emplace_back(v.id, v.position / v.rate);
    std::unique_lock lock(reportMutex_, std::try_to_lock);
    if (!lock.owns_lock()) return;
    shared_.finished.insert(shared_.finished.end(), outbox_.finished.begin(), outbox_.finished.end());
    for (auto& s : outbox_.released) shared_.released.push_back(std::move(s));
    // The old positions that come back here are cleared by the next call.
    shared_.positions.swap(outbox_.positions);
    outbox_.finished.clear();
    outbox_.released.clear();
}

}  // namespace hearth
