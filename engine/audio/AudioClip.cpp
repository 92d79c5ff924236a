/*
 * Holds mono sound data behind a storage block shared by copies, and converts it to and from WAV.
 * Loading runs from LoadWav through FromWav, which walks the chunks, checks the format and mixes
 * the frames down to one channel; ToWav writes the samples back as 16-bit PCM. A clip's data is
 * either a sample vector or an open file, and readers reach it through Loaded, which gives nothing
 * until the ready flag is set. A pending clip begins with that flag clear: Request starts the
 * work, and Fill stores the result before setting the flag.
 */
#include "engine/audio/AudioClip.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/audio/SampleFile.hpp"
#include "engine/core/Log.hpp"

namespace hearth {
namespace {

constexpr int kMinRate = 8000;
constexpr int kMaxRate = 192000;
// 512 << 20 is 536,870,912 bytes. LoadWav checks it before allocating; FromWav takes a span of
// whatever size it is given.
constexpr size_t kMaxFileBytes = size_t{512} << 20;
constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
// Each byte is widened before its shift, because a top byte of 0x80 or more would otherwise be
// moved into the sign bit of an int.
uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

struct WavFormat {
    uint16_t tag = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    int blockAlign = 0;
};

// One sample, scaled to [-1, 1].
float DecodeSample(const uint8_t* p, const WavFormat& f) {
    if (f.tag == kFormatFloat) {
        if (f.bits == 32) {
            // Copied rather than cast, since a sample in the file buffer need not be aligned for a
            // float. NaN and infinity become 0 so that one bad sample cannot spoil the sum over
            // its frame's channels.
            float v;
            std::memcpy(&v, p, 4);
            return std::isfinite(v) ? v : 0.0f;
        }
        double v;
        std::memcpy(&v, p, 8);
        return std::isfinite(v) ? static_cast<float>(v) : 0.0f;
    }
    switch (f.bits) {
        case 8:
            // 8-bit WAV samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255
            // gives about 0.992.
            return (static_cast<int>(p[0]) - 128) / 128.0f;
        case 16:
            return static_cast<int16_t>(U16(p)) / 32768.0f;
        case 24: {
            const uint32_t raw = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                                 (static_cast<uint32_t>(p[2]) << 16);
            // Moves the 24-bit sign into bit 31 and shifts back to extend it: bytes FF FF FF give
            // raw 0x00FFFFFF, then 0xFFFFFF00, then -1.
            const int32_t v = static_cast<int32_t>(raw << 8) >> 8;
            return static_cast<float>(v) / 8388608.0f;
        }
        default:
            return static_cast<float>(static_cast<int32_t>(U32(p)) / 2147483648.0);
    }
}

// DecodeFrames relies on these checks: at least one channel and a nonzero block size keep its
// divisions valid, and the exact block size keeps each channel read inside its frame. For 16-bit
// stereo that size must be 2 * 16 / 8 = 4.
const char* CheckFormat(const WavFormat& f) {
    if (f.tag != kFormatPcm && f.tag != kFormatFloat) return "unsupported sample format (only PCM and float)";
    if (f.channels < 1 || f.channels > 8) return "unsupported channel count";
    if (f.rate < kMinRate || f.rate > kMaxRate) return "unsupported sample rate";
    bool bitsOk = f.tag == kFormatFloat ? (f.bits == 32 || f.bits == 64)
                                        : (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    if (!bitsOk) return "unsupported bits per sample";
    if (f.blockAlign != f.channels * f.bits / 8) return "inconsistent block size";
    return nullptr;
}

// Reads the "fmt " chunk; returns an error text or nullptr.
const char* ParseFormat(const uint8_t* p, uint32_t size, WavFormat& f) {
    if (size < 16) return "format chunk too short";
    f.tag = U16(p);
    f.channels = U16(p + 2);
    // A rate too big for int turns negative here and is then refused by the minimum in
    // CheckFormat.
    f.rate = static_cast<int>(U32(p + 4));
    f.blockAlign = U16(p + 12);
    f.bits = U16(p + 14);
    if (f.tag == kFormatExtensible) {
        if (size < 40) return "extensible format chunk too short";
        f.tag = U16(p + 24);  // first two bytes of the sub-format GUID
    }
    return CheckFormat(f);
}

std::vector<float> DecodeFrames(const uint8_t* data, size_t bytes, const WavFormat& f) {
    const size_t frames = bytes / static_cast<size_t>(f.blockAlign);
    const int step = f.bits / 8;
    std::vector<float> out(frames);
    for (size_t i = 0; i < frames; ++i) {
        const uint8_t* frame = data + i * static_cast<size_t>(f.blockAlign);
        float sum = 0;
        for (int c = 0; c < f.channels; ++c) sum += DecodeSample(frame + c * step, f);
        out[i] = sum / static_cast<float>(f.channels);
    }
    return out;
}

// Little-endian writer into a buffer sized up front.
struct ByteWriter {
    // Moves forward with every write and has no end check, so the caller must size the buffer for
    // all it writes.
    uint8_t* at;
    void U16(uint16_t x) {
        *at++ = static_cast<uint8_t>(x & 0xFF);
        *at++ = static_cast<uint8_t>(x >> 8);
    }
    void U32(uint32_t x) {
        for (int i = 0; i < 4; ++i) *at++ = static_cast<uint8_t>((x >> (8 * i)) & 0xFF);
    }
    void Tag(const char* tag) {
        std::memcpy(at, tag, 4);
        at += 4;
    }
};

}  // namespace

AudioClip::AudioClip(std::string clipName, std::vector<float> samples, int sampleRate)
    : name(std::move(clipName)), storage_(std::make_shared<Storage>()), sampleRate_(sampleRate) {
    storage_->samples = std::make_shared<const std::vector<float>>(std::move(samples));
    // Set after the samples are in place, since Loaded hands out the storage as soon as it sees
    // this flag.
    storage_->ready.store(true, std::memory_order_release);
    // The rate is never left outside the limits, so length can divide by it without a zero check.
    if (sampleRate_ < kMinRate || sampleRate_ > kMaxRate) {
        Log::Warning("Audio: clip '{}' has sample rate {}; using 44100", name, sampleRate_);
        sampleRate_ = 44100;
    }
}

// The constructor has already marked its storage ready, so a fresh block with the flag still clear
// replaces it. `make` is stored before any copy of the clip can exist.
AudioClip AudioClip::Pending(std::string clipName, int sampleRate, std::function<void()> make) {
    AudioClip clip(std::move(clipName), {}, sampleRate);
    clip.storage_ = std::make_shared<Storage>();
    clip.storage_->make = std::move(make);
    return clip;
}

AudioClip AudioClip::Streamed(std::string clipName, std::shared_ptr<const SampleFile> file) {
    AudioClip clip(std::move(clipName), {}, file ? file->sampleRate() : 44100);
    if (!file) return clip;  // an empty clip, like one with no samples
    // Dropping the empty vector makes sharedSamples null, which leaves the file as the only source
    // of data. Changing storage already marked ready works here because no other copy has it yet.
    clip.storage_->samples.reset();
    clip.storage_->file = std::move(file);
    return clip;
}

void AudioClip::Request() const {
    if (!storage_ || !storage_->make) return;
    // Copies share the once flag, so `make` runs once for all of them, even when several threads
    // ask together. If it throws, the flag stays unset and the next Request tries again.
    std::call_once(storage_->requested, [this] { storage_->make(); });
}

const AudioClip::Storage* AudioClip::Loaded() const {
    // The acquire pairs with the release store in Fill: a thread that sees true also sees the
    // samples or file written before it.
    return storage_ && storage_->ready.load(std::memory_order_acquire) ? storage_.get() : nullptr;
}

bool AudioClip::ready() const {
    // A default-built clip has no storage and nothing to wait for, so it counts as ready, though
    // empty.
    return !storage_ || Loaded();
}

void AudioClip::Fill(std::vector<float> samples) const {
    if (!storage_ || storage_->ready.load(std::memory_order_acquire)) return;
    storage_->samples = std::make_shared<const std::vector<float>>(std::move(samples));
    storage_->ready.store(true, std::memory_order_release);
}

void AudioClip::Fill(const AudioClip& from) const {
    auto samples = from.sharedSamples();
    auto file = from.sharedFile();
    // A source clip that is itself not ready yields two null pointers, and this clip then stays
    // pending. The rate is not taken over, so both clips should share one.
    if ((!samples && !file) || !storage_ || storage_->ready.load(std::memory_order_acquire)) return;
    storage_->samples = std::move(samples);
    storage_->file = std::move(file);
    storage_->ready.store(true, std::memory_order_release);
}

size_t AudioClip::frames() const {
    const Storage* s = Loaded();
    if (!s) return 0;
    // Ready storage holds a file or a sample vector, so with no file the vector can be
    // dereferenced. Any new way of filling storage must keep this.
    return s->file ? s->file->frames() : s->samples->size();
}

float AudioClip::length() const {
    return static_cast<float>(frames()) / static_cast<float>(sampleRate_);
}

const std::vector<float>& AudioClip::samples() const {
    // Static, so the returned reference stays valid when there is nothing to show.
    static const std::vector<float> none;
    const Storage* s = Loaded();
    return s && s->samples ? *s->samples : none;
}

std::shared_ptr<const std::vector<float>> AudioClip::sharedSamples() const {
    const Storage* s = Loaded();
    return s ? s->samples : nullptr;
}

std::shared_ptr<const SampleFile> AudioClip::sharedFile() const {
    const Storage* s = Loaded();
    return s ? s->file : nullptr;
}

std::vector<float> AudioClip::ReadSamples() const {
    auto file = sharedFile();
    if (!file) return samples();
    std::vector<float> all(file->frames());
    file->Read(0, all);
    return all;
}

std::optional<AudioClip> AudioClip::FromWav(std::span<const uint8_t> bytes, std::string clipName) {
    auto refuse = [&](const char* why) -> std::optional<AudioClip> {
        Log::Error("Audio: '{}' is not a usable WAV file: {}", clipName, why);
        return std::nullopt;
    };
    const uint8_t* p = bytes.data();
    const size_t n = bytes.size();
    if (n < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0)
        return refuse("no RIFF/WAVE header");

    WavFormat format;
    bool haveFormat = false;
    const uint8_t* data = nullptr;
    size_t dataBytes = 0;
    for (size_t at = 12; at + 8 <= n;) {
        const uint8_t* chunk = p + at;
        const uint32_t size = U32(chunk + 4);
        // Cannot wrap below zero, because the loop condition guarantees the 8 header bytes.
        const size_t room = n - at - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size > room) return refuse("format chunk runs past the end of the file");
            if (const char* why = ParseFormat(chunk + 8, size, format)) return refuse(why);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (size > room) return refuse("data chunk runs past the end of the file");
            // Only noted here and decoded after the loop, so the format chunk may come before or
            // after the data.
            data = chunk + 8;
            dataBytes = size;
        }
        if (size > room) break;  // a trailing chunk we do not read anyway
        // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    if (!haveFormat) return refuse("no format chunk");
    if (!data) return refuse("no data chunk");
    if (dataBytes < static_cast<size_t>(format.blockAlign)) return refuse("no samples");
    return AudioClip(std::move(clipName), DecodeFrames(data, dataBytes, format), format.rate);
}

std::optional<AudioClip> AudioClip::LoadWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        Log::Error("Audio: cannot open '{}'", path);
        return std::nullopt;
    }
    // The stream was opened at its end, so the position is the file size. A failed tellg gives -1,
    // which becomes a huge value and is refused by the limit below.
    const auto size = static_cast<size_t>(in.tellg());
    if (size > kMaxFileBytes) {
        Log::Error("Audio: '{}' is too large to load ({} bytes)", path, size);
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(size);
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    if (!in) {
        Log::Error("Audio: cannot read '{}'", path);
        return std::nullopt;
    }
    // "sfx/door.v2.wav" becomes "door.v2". With no slash, npos + 1 wraps to 0 and the whole path
    // is kept; with no dot, nothing is cut.
    std::string stem = path.substr(path.find_last_of('/') + 1);
    stem = stem.substr(0, stem.rfind('.'));
    return FromWav(bytes, stem);
}

std::vector<uint8_t> AudioClip::ToWav() const {
    const std::vector<float> s = ReadSamples();
    const auto dataBytes = static_cast<uint32_t>(s.size() * 2);
    std::vector<uint8_t> v(44 + size_t{dataBytes});
    ByteWriter w{v.data()};
    w.Tag("RIFF");
    // The RIFF size leaves out its own 8-byte header, hence 44 - 8 = 36. For 100 samples,
    // dataBytes is 200, this field 236 and the whole file 244 bytes.
    w.U32(36 + dataBytes);
    w.Tag("WAVE");
    w.Tag("fmt ");
    w.U32(16);
    w.U16(kFormatPcm);
    w.U16(1);
    w.U32(static_cast<uint32_t>(sampleRate_));
    w.U32(static_cast<uint32_t>(sampleRate_ * 2));
    w.U16(2);
    w.U16(16);
    w.Tag("data");
    w.U32(dataBytes);
    for (float x : s) {
        // The same scale the reader divides by, so a round trip is exact to the last bit.
        const long q = std::clamp(std::lround(x * 32768.0f), -32768L, 32767L);
        w.U16(static_cast<uint16_t>(static_cast<int16_t>(q)));
    }
    return v;
}

bool AudioClip::SaveWav(const std::string& path) const {
    const auto bytes = ToWav();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        Log::Error("Audio: cannot write '{}'", path);
        return false;
    }
    return true;
}

}  // namespace hearth
