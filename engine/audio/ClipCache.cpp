#include "engine/audio/ClipCache.hpp"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Log.hpp"

namespace hearth {
namespace {

namespace fs = std::filesystem;

uint32_t U32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// The cache holds only what ToWav writes: a 44-byte header, then 16-bit mono
// samples to the end of the file. Read in blocks, so loading a minute of
// music needs no second copy of it in memory.
std::optional<std::vector<float>> ReadOwnWav(const std::string& path, int sampleRate) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const auto size = static_cast<size_t>(in.tellg());
    unsigned char h[44];
    in.seekg(0);
    if (size < sizeof h || !in.read(reinterpret_cast<char*>(h), sizeof h)) return std::nullopt;
    const bool canonical = std::memcmp(h, "RIFF", 4) == 0 && std::memcmp(h + 8, "WAVEfmt ", 8) == 0 &&
                           U32(h + 16) == 16 && U32(h + 20) == 0x00010001u &&  // PCM, mono
                           U32(h + 24) == static_cast<uint32_t>(sampleRate) && U32(h + 32) == 0x00100002u &&
                           std::memcmp(h + 36, "data", 4) == 0 && U32(h + 40) == size - sizeof h &&
                           size > sizeof h && (size - sizeof h) % 2 == 0;
    if (!canonical) return std::nullopt;
    std::vector<float> samples((size - sizeof h) / 2);
    std::vector<unsigned char> block(size_t{1} << 16);
    for (size_t at = 0; at < samples.size();) {
        const size_t n = std::min(block.size() / 2, samples.size() - at);
        if (!in.read(reinterpret_cast<char*>(block.data()), static_cast<std::streamsize>(2 * n)))
            return std::nullopt;
        for (size_t i = 0; i < n; ++i) {
            const auto raw = static_cast<uint16_t>(block[2 * i] | (block[2 * i + 1] << 8));
            samples[at + i] = static_cast<float>(static_cast<int16_t>(raw)) / 32768.0f;
        }
        at += n;
    }
    return samples;
}

std::optional<AudioClip> Load(const std::string& path, std::string_view name, int sampleRate) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::optional<std::vector<float>> samples = ReadOwnWav(path, sampleRate);
    if (!samples) {
        Log::Warning("Audio: the cached sound {} is unusable; making it again", path);
        return std::nullopt;
    }
    return AudioClip(std::string(name), std::move(*samples), sampleRate);
}

// To the 16-bit steps the file stores, exactly as reading it back gives them.
void Quantise(std::vector<float>& samples) {
    for (float& x : samples) {
        const long q = std::clamp(std::lround(x * 32768.0f), -32768L, 32767L);
        x = static_cast<float>(static_cast<int16_t>(q)) / 32768.0f;
    }
}

// Other keys of the same clip are stale recipes.
void RemoveStale(const std::string& dir, std::string_view name, const std::string& keep) {
    std::error_code ec;
    const std::string prefix = std::string(name) + "-";
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        if (file.starts_with(prefix) && file.ends_with(".wav") && it->path().string() != keep)
            fs::remove(it->path(), ec);
    }
}

bool Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::string temp = path + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            std::error_code ec;
            fs::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) fs::remove(temp, ec);
    return !ec;
}

}  // namespace

std::string ClipCache::PathFor(const std::string& dir, std::string_view name, std::string_view key) {
    return (fs::path(dir) / (std::string(name) + "-" + std::string(key) + ".wav")).string();
}

AudioClip ClipCache::LoadOrRender(const std::string& dir, std::string_view name, std::string_view key,
                                  int sampleRate, const Render& render) {
    const std::string path = PathFor(dir, name, key);
    if (auto cached = Load(path, name, sampleRate)) return std::move(*cached);
    std::vector<float> samples = render();
    if (!std::all_of(samples.begin(), samples.end(), [](float x) { return std::isfinite(x); })) {
        Log::Error("Audio: '{}' rendered to non-finite samples; it is silenced and not kept", name);
        return AudioClip(std::string(name), std::vector<float>(samples.size(), 0.0f), sampleRate);
    }
    Quantise(samples);
    AudioClip made(std::string(name), std::move(samples), sampleRate);
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !Write(path, made.ToWav()))
        Log::Warning("Audio: cannot keep '{}' in the cache folder {}; it will be made again next time", name,
                     dir);
    else
        RemoveStale(dir, name, path);
    return made;
}

}  // namespace hearth
