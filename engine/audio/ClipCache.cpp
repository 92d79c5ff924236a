#include "engine/audio/ClipCache.hpp"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/SampleFile.hpp"
#include "engine/core/Log.hpp"

namespace hearth {
namespace {

namespace fs = std::filesystem;

// The clip played from its cached file, when there is a usable one.
std::optional<AudioClip> Load(const std::string& path, std::string_view name, int sampleRate) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    auto file = SampleFile::Open(path, sampleRate);
    if (!file) {
        Log::Warning("Audio: the cached sound {} is unusable; making it again", path);
        return std::nullopt;
    }
    return AudioClip::Streamed(std::string(name), std::move(file));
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

// Writes the file (a temporary renamed into place, so a crash never leaves
// half a file) and gives it back open. It is opened before the rename, so
// another run sweeping it as stale cannot take it away in between.
std::shared_ptr<const SampleFile> Write(const std::string& path, const std::vector<uint8_t>& bytes,
                                        int sampleRate) {
    const std::string temp = path + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            std::error_code ec;
            fs::remove(temp, ec);
            return nullptr;
        }
    }
    auto file = SampleFile::Open(temp, sampleRate);
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        fs::remove(temp, ec);
        return nullptr;
    }
    return file;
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
    auto file = ec ? nullptr : Write(path, made.ToWav(), sampleRate);
    if (!file) {
        Log::Warning("Audio: cannot keep '{}' in the cache folder {}; it will be made again next time", name,
                     dir);
        return made;
    }
    RemoveStale(dir, name, path);
    // Played from the file from now on, like every later run: the samples leave memory.
    return AudioClip::Streamed(std::string(name), std::move(file));
}

}  // namespace hearth
