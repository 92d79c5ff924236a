#include "engine/audio/AudioSystem.hpp"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/Mixer.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

namespace hearth {
namespace {

constexpr int kSilentRate = 48000;
constexpr size_t kHistoryLimit = 2000;

void Callback(void* user, Uint8* stream, int len) {
    auto* mixer = static_cast<Mixer*>(user);
    mixer->Render(reinterpret_cast<float*>(stream), len / static_cast<int>(2 * sizeof(float)));
}

bool g_stateAlive = false;

struct State {
    Mixer mixer{kSilentRate};
    bool running = false;
    SDL_AudioDeviceID device = 0;
    int hook = 0;
    double pendingFrames = 0;  // silent device: fraction of a frame carried over
    std::vector<PlayRecord> history;

    ~State() {
        CloseDevice();
        g_stateAlive = false;
    }

    void CloseDevice() {
        if (!device) return;
        SDL_CloseAudioDevice(device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        device = 0;
    }

    // Per frame, after the game's work: the silent device advances voices by
    // the real time that passed; either device reports what finished.
    void Tick() {
        if (!device) {
            // A minute at most per frame: after a long stall every sound has ended anyway.
            const double rate = mixer.outputRate();
            pendingFrames = std::min(pendingFrames + Time::unscaledDeltaTime * rate, 60.0 * rate);
            const auto frames = static_cast<int>(std::floor(pendingFrames));
            pendingFrames -= frames;
            if (frames > 0) mixer.Render(nullptr, frames);
        }
        mixer.Update();
    }
};

State& S() {
    static State state;
    g_stateAlive = true;
    return state;
}

extern "C" void QuietAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card ALSA prints its own error lines for every step that
// fails; the one line we log says it all. SDL loads the same library later;
// the handle stays open for the process so the handler stays in place.
void SilenceAlsaErrors() {
    static bool done = false;
    if (done) return;
    done = true;
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(QuietAlsaError);
}

// Returns an empty text on success, else why the device could not be used.
std::string OpenDevice(State& s) {
    SilenceAlsaErrors();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver && std::strcmp(driver, "dummy") == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return "the dummy audio driver is selected";
    }
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = Callback;
    want.userdata = &s.mixer;
    SDL_AudioSpec have{};
    s.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!s.device) {
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return why.empty() ? "no audio device" : why;
    }
    s.mixer.SetOutputRate(have.freq);
    SDL_PauseAudioDevice(s.device, 0);
    Log::Info("Audio: {} device open, {} Hz stereo", driver ? driver : "SDL", have.freq);
    return {};
}

}  // namespace

bool AudioSystem::Start(bool tryDevice) {
    State& s = S();
    // What already sounds carries over to the new device.
    s.CloseDevice();
    if (s.hook) Engine::RemoveHook(s.hook);
    s.mixer.SetOutputRate(kSilentRate);
    s.pendingFrames = 0;
    std::string why = tryDevice ? OpenDevice(s) : "no sound output requested";
    if (!why.empty()) Log::Info("Audio: using the silent device ({})", why);
    s.hook = Engine::AddHook(Engine::Phase::FrameEnd, [] { S().Tick(); });
    s.running = true;
    return s.device != 0;
}

void AudioSystem::Shutdown() {
    if (!g_stateAlive) return;
    State& s = S();
    if (!s.running) return;
    s.CloseDevice();
    Engine::RemoveHook(s.hook);
    s.hook = 0;
    s.mixer.StopAll();
    s.mixer.Render(nullptr, 1 << 14);  // nothing renders now: let the stops take effect
    s.mixer.Update();
    s.running = false;
}

bool AudioSystem::isRunning() {
    return g_stateAlive && S().running;
}
bool AudioSystem::hasDevice() {
    return g_stateAlive && S().device != 0;
}

void AudioSystem::SetVolumes(float master, float music, float effects) {
    S().mixer.SetVolumes(master, music, effects);
}
float AudioSystem::masterVolume() {
    return S().mixer.masterVolume();
}
float AudioSystem::musicVolume() {
    return S().mixer.musicVolume();
}
float AudioSystem::effectsVolume() {
    return S().mixer.effectsVolume();
}

const std::vector<PlayRecord>& AudioSystem::History() {
    return S().history;
}
void AudioSystem::ClearHistory() {
    S().history.clear();
}

void AudioSystem::Record(PlayRecord record) {
    auto& h = S().history;
    if (h.size() >= kHistoryLimit)
        h.erase(h.begin(), h.begin() + static_cast<std::ptrdiff_t>(kHistoryLimit / 4));
    h.push_back(std::move(record));
}

int AudioSystem::VoiceCount() {
    return g_stateAlive ? S().mixer.liveCount() : 0;
}

Mixer& AudioSystem::GetMixer() {
    if (!S().running) Start(false);
    return S().mixer;
}

Mixer* AudioSystem::RunningMixer() {
    if (!g_stateAlive) return nullptr;
    State& s = S();
    return s.running ? &s.mixer : nullptr;
}

}  // namespace hearth
