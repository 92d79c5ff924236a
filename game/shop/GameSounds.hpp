#pragma once
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.hpp"

namespace Hearthline {

// The game's sounds, synthesised on first use (or ahead of time by Preload)
// and kept for the whole run, so sources may hold pointers to them.
class GameSounds {
public:
    enum class Id {
        ButtonClick,
        KeyClick,
        CheckPoint,
        Purchase,
        TaskUpdate,
        Warning,
        ProductScan,
        TurnAlert,
        Card,
        Win,
        Lose,
        DoorSwing,
        WheelTick,
        DayMusic,
        NightMusic,
        Count
    };

    // Waits if a preload is building that very clip right now.
    static const hearth::AudioClip& Get(Id id);
    // By clip name ("button_click", "day_music", …); an unknown name is logged
    // and gives an empty clip.
    static const hearth::AudioClip& Get(std::string_view name);
    static std::string_view Name(Id id);
    // Builds every clip on a worker thread (the music takes about a second),
    // so the first Get of a track does not stall a frame. Safe to call twice.
    static void Preload();
    // Writes every clip as <dir>/<name>.wav, for listening to them.
    static bool ExportAll(const std::string& dir);
};

}  // namespace Hearthline
