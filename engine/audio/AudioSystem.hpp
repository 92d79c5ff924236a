#pragma once
#include <string>
#include <vector>

namespace hearth {

class Mixer;

// One entry per sound started: what the silent device keeps so tests can see
// what played (the real device keeps it too).
struct PlayRecord {
    std::string clip;
    std::string source;  // name of the source's object
    int sourceId = 0;    // instance id of the AudioSource
    bool oneShot = false;
    bool restarted = false;  // Play cut the clip still sounding on that source
    bool music = false;
    double time = 0;      // scaled game clock
    double realTime = 0;  // unscaled clock
};

// The sound output. Start opens the SDL audio device, or falls back to the
// silent device (no sound card, SDL_AUDIODRIVER=dummy, headless) and never
// fails. The silent device advances voices from the engine clock instead of
// the sound card. Anything that plays before Start gets the silent device.
class AudioSystem {
public:
    // True when a real device opened. Starting again switches devices and
    // keeps what is sounding.
    static bool Start(bool tryDevice);
    static void Shutdown();
    static bool isRunning();
    static bool hasDevice();

    // Each 0..1; music and effects are the two channels a source picks with isMusic.
    static void SetVolumes(float master, float music, float effects);
    static float masterVolume();
    static float musicVolume();
    static float effectsVolume();

    // Newest last, bounded.
    static const std::vector<PlayRecord>& History();
    static void ClearHistory();
    static void Record(PlayRecord record);
    static int VoiceCount();

    // The running mixer; starts the silent device when nothing runs.
    static Mixer& GetMixer();
    // The running mixer, or nullptr (stopping needs no device).
    static Mixer* RunningMixer();
};

}  // namespace hearth
