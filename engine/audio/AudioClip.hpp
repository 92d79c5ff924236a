#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace hearth {

class SampleFile;

// A mono sound at its own sample rate (usually 44.1 or 48 kHz). The samples
// are shared, so copies are cheap and a playing voice keeps them alive even
// when the clip that started it is gone. A streamed clip (long music) keeps
// its samples in a file and its voices read them from there as they play.
class AudioClip {
public:
    AudioClip() = default;
    AudioClip(std::string name, std::vector<float> samples, int sampleRate = 44100);
    // A clip whose samples are still being made (long music, built on a
    // worker): empty and not ready until Fill, which any thread may call once.
    // `make`, when given, is run by the first Request (a source's Play), so a
    // track nobody plays is never made; it should start the work and return.
    static AudioClip Pending(std::string name, int sampleRate = 44100, std::function<void()> make = {});
    // A clip played straight from `file`; the clip takes the file's rate.
    static AudioClip Streamed(std::string name, std::shared_ptr<const SampleFile> file);
    // Runs a pending clip's `make` the first time; otherwise does nothing.
    void Request() const;

    std::string name;

    int sampleRate() const { return sampleRate_; }
    // False only while a pending clip waits for its samples.
    bool ready() const;
    // Gives a pending clip its samples; copies of the clip see them too.
    // Later calls, and calls on a clip that was never pending, are ignored.
    void Fill(std::vector<float> samples) const;
    // The same with another clip's samples (or file), shared, not copied.
    void Fill(const AudioClip& from) const;
    size_t frames() const;
    bool empty() const { return frames() == 0; }
    // Seconds.
    float length() const;
    // The samples held in memory: none for a streamed clip (see ReadSamples).
    const std::vector<float>& samples() const;
    // Null while not ready, and for a streamed clip.
    std::shared_ptr<const std::vector<float>> sharedSamples() const;
    // Null unless the clip is streamed and ready.
    std::shared_ptr<const SampleFile> sharedFile() const;
    bool streamed() const { return sharedFile() != nullptr; }
    // A copy of every sample, read from the file for a streamed clip (for
    // export and checks, not for playing).
    std::vector<float> ReadSamples() const;

    // PCM (8, 16, 24, 32 bit) or float (32, 64 bit) WAV with any channel
    // count, mixed down to mono. A bad file is logged and refused.
    static std::optional<AudioClip> LoadWav(const std::string& path);
    static std::optional<AudioClip> FromWav(std::span<const uint8_t> bytes, std::string name);
    // 16-bit PCM mono.
    std::vector<uint8_t> ToWav() const;
    bool SaveWav(const std::string& path) const;

private:
    // Shared by copies, so a pending clip's samples reach every copy. The
    // samples (or the file) are set once, before `ready` is published.
    struct Storage {
        std::shared_ptr<const std::vector<float>> samples;
        std::shared_ptr<const SampleFile> file;
        std::atomic<bool> ready{false};
        std::function<void()> make;
        std::once_flag requested;
    };
    const Storage* Loaded() const;

    std::shared_ptr<Storage> storage_;
    int sampleRate_ = 44100;
};

}  // namespace hearth
