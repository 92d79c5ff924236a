#pragma once
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.hpp"

namespace Hearthline {

// The game's sounds, synthesised on first use (or ahead of time by Preload)
// and kept for the whole run, so sources may hold pointers to them. Each is
// made once into the cache folder (hearth::ClipCache) and played from its
// file after that, so none of them sits in memory.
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

    // Waits if a preload is building that very effect right now. A music
    // track comes back at once, pending (not ready): the first Play of it
    // has a worker read it from the cache folder or make it, and the source
    // starts when it is ready.
    static const hearth::AudioClip& Get(Id id);
    // By clip name ("button_click", "day_music", …); an unknown name is logged
    // and gives an empty clip.
    static const hearth::AudioClip& Get(std::string_view name);
    static std::string_view Name(Id id);
    // Builds every effect on a worker thread, so the first Get of one does
    // not stall a frame. Safe to call twice.
    static void Preload();
    // Makes the music too, and waits until every clip is ready (tests, export).
    static void WaitUntilMade();
    // Writes every clip as <dir>/<name>.wav, for listening to them.
    static bool ExportAll(const std::string& dir);
};

}  // namespace Hearthline
