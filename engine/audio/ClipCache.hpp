#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.hpp"

namespace hearth {

// Sounds that are slow to make (a minute of synthesised music) are made once
// and kept as 16-bit WAV files in a cache folder, one per clip, named by the
// clip and a key of its recipe: a changed recipe gives a new key, so the
// sound is made again and the stale file is removed. The clips handed out
// are streamed from those files (AudioClip::Streamed), so they take next to
// no memory while they play.
class ClipCache {
public:
    using Render = std::function<std::vector<float>()>;

    // The clip in <dir>/<name>-<key>.wav, or else the one render makes, after
    // writing it there (a temporary file renamed into place, so a crash never
    // leaves half a file). Either way the samples are what the file holds, so
    // a cached run sounds exactly like the first. A folder or file that
    // cannot be used is logged and the clip is rendered anyway (and then held
    // in memory).
    static AudioClip LoadOrRender(const std::string& dir, std::string_view name, std::string_view key,
                                  int sampleRate, const Render& render);
    // The file LoadOrRender reads and writes.
    static std::string PathFor(const std::string& dir, std::string_view name, std::string_view key);
};

}  // namespace hearth
