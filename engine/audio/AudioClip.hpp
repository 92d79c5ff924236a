#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace hearth {

// A mono sound at its own sample rate (usually 44.1 or 48 kHz). The samples
// are shared, so copies are cheap and a playing voice keeps them alive even
// when the clip that started it is gone.
class AudioClip {
public:
    AudioClip() = default;
    AudioClip(std::string name, std::vector<float> samples, int sampleRate = 44100);

    std::string name;

    int sampleRate() const { return sampleRate_; }
    size_t frames() const { return samples_ ? samples_->size() : 0; }
    bool empty() const { return frames() == 0; }
    // Seconds.
    float length() const;
    const std::vector<float>& samples() const;
    const std::shared_ptr<const std::vector<float>>& sharedSamples() const { return samples_; }

    // PCM (8, 16, 24, 32 bit) or float (32, 64 bit) WAV with any channel
    // count, mixed down to mono. A bad file is logged and refused.
    static std::optional<AudioClip> LoadWav(const std::string& path);
    static std::optional<AudioClip> FromWav(std::span<const uint8_t> bytes, std::string name);
    // 16-bit PCM mono.
    std::vector<uint8_t> ToWav() const;
    bool SaveWav(const std::string& path) const;

private:
    std::shared_ptr<const std::vector<float>> samples_;
    int sampleRate_ = 44100;
};

}  // namespace hearth
