/*
 * Drives mixer voices for one scene object: a main voice for the source's clip and a list of
 * one-shots layered over it. Play starts the main voice at once or, when the clip is not ready,
 * leaves a flag that Update checks each time. Update then drops voices that have ended and passes
 * changed settings to the mixer. Voices are held as plain ids, with 0 for none, so each use asks
 * the mixer whether they still live.
 */
#include "engine/audio/AudioSource.hpp"

#include <algorithm>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/Mixer.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

namespace hearth {

// Voice ids are left out on purpose: a copy holding them would stop the original's sounds in its
// own destructor.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour<AudioSource>(other),
      clip(other.clip),
      loop(other.loop),
      volume(other.volume),
      isMusic(other.isMusic),
      playOnAwake(other.playOnAwake) {}

AudioSource::~AudioSource() {
    Stop();
}

bool AudioSource::CanPlay(const char* what, const AudioClip& c) const {
    if (!sceneObject() || !sceneObject()->activeInHierarchy() || !enabled()) {
        Log::Warning("AudioSource '{}': cannot {} '{}' while the source is inactive", name(), what, c.name);
        return false;
    }
    return true;
}

void AudioSource::Play() {
    if (!clip) {
        Log::Warning("AudioSource '{}': Play without a clip", name());
        return;
    }
    if (!CanPlay("play", *clip)) return;
    Mixer& mixer = AudioSystem::GetMixer();
    // Read before the stop below, which would hide that something was playing. A Play still
    // waiting for its clip counts as cut off too.
    const bool restarted = mixer.IsLive(mainVoice_) || waitingForClip_;
    mixer.Stop(mainVoice_);
    mainVoice_ = 0;
    // Asked for before ready is tested, so a clip whose `make` fills it at once starts without
    // waiting for Update.
    clip->Request();
    waitingForClip_ = !clip->ready();
    if (!waitingForClip_) StartMain();
    AudioSystem::Record(
        {clip->name, name(), GetInstanceID(), false, restarted, isMusic, Time::time, Time::unscaledTime});
}

// Needs a clip that is set and ready. Sample and file pointers are both passed, as a streamed clip
// has only the file and one in memory only the samples.
void AudioSource::StartMain() {
    waitingForClip_ = false;
    mainVoice_ = AudioSystem::GetMixer().Start(
        {clip->sharedSamples(), clip->sampleRate(), volume, loop, isMusic, clip->sharedFile()});
    appliedVolume_ = volume;
    appliedLoop_ = loop;
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    if (!CanPlay("play one-shot", oneShot)) return;
    // Clears ended voices here as well, so many one-shots between two Updates do not pile up in
    // the list.
    Prune();
    Mixer& mixer = AudioSystem::GetMixer();
    const int voice = mixer.Start({oneShot.sharedSamples(), oneShot.sampleRate(), volume * volumeScale, false,
                                   isMusic, oneShot.sharedFile()});
    // The scale is kept so a later volume change can be worked out afresh: volume 0.5 with scale
    // 0.4 gives 0.2.
    if (voice) oneShots_.emplace_back(voice, volumeScale);
    AudioSystem::Record(
        {oneShot.name, name(), GetInstanceID(), true, false, isMusic, Time::time, Time::unscaledTime});
}

void AudioSource::Stop() {
    // Null once the audio state is gone, so a source destroyed late only clears its own fields.
    if (Mixer* mixer = AudioSystem::RunningMixer()) {
        mixer->Stop(mainVoice_);
        for (auto& [voice, scale] : oneShots_) mixer->Stop(voice);
    }
    mainVoice_ = 0;
    waitingForClip_ = false;
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    return waitingForClip_ || voiceCount() > 0;
}

int AudioSource::voiceCount() const {
    const Mixer* mixer = AudioSystem::RunningMixer();
    if (!mixer) return 0;
    int n = mixer->IsLive(mainVoice_) ? 1 : 0;
    for (auto& [voice, scale] : oneShots_) n += mixer->IsLive(voice) ? 1 : 0;
    return n;
}

float AudioSource::time() const {
    const Mixer* mixer = AudioSystem::RunningMixer();
    return mixer ? static_cast<float>(mixer->Position(mainVoice_)) : 0.0f;
}

void AudioSource::OnEnable() {
    // Runs on every enable, not just the first, so a source switched off and on again starts its
    // clip from the beginning.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Update() {
    // The clip is tested again because it may have been set to null during the wait.
    if (waitingForClip_ && clip && clip->ready()) StartMain();
    Prune();
    ApplySettings();
}

void AudioSource::Prune() {
    const Mixer* mixer = AudioSystem::RunningMixer();
    if (!mixer) {
        mainVoice_ = 0;
        oneShots_.clear();
        return;
    }
    if (mainVoice_ && !mixer->IsLive(mainVoice_)) mainVoice_ = 0;
    if (!oneShots_.empty())
        std::erase_if(oneShots_, [mixer](const auto& v) { return !mixer->IsLive(v.first); });
}

// Volume and loop changes reach what is already sounding, as a player expects
// from a music slider.
void AudioSource::ApplySettings() {
    if (volume == appliedVolume_ && loop == appliedLoop_) return;
    if (Mixer* mixer = AudioSystem::RunningMixer()) {
        if (volume != appliedVolume_) {
            mixer->SetGain(mainVoice_, volume);
            for (auto& [voice, scale] : oneShots_) mixer->SetGain(voice, volume * scale);
        }
        // Only the main voice follows `loop`; one-shots are started with looping off and stay so.
        if (loop != appliedLoop_) mixer->SetLoop(mainVoice_, loop);
    }
    appliedVolume_ = volume;
    appliedLoop_ = loop;
}

}  // namespace hearth
