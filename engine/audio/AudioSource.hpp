#pragma once
#include <vector>

#include "engine/core/Component.hpp"

namespace hearth {

class AudioClip;

// Plays clips on its object. Play restarts the source's clip from the
// beginning; PlayOneShot layers a clip over whatever already sounds. Every
// sound on the source stops when the object goes inactive or the source is
// disabled. Play of a clip that is still being made (AudioClip::Pending)
// starts it in the first Update after it is ready; until then the source
// counts as playing at time 0.
class AudioSource : public Behaviour<AudioSource> {
public:
    AudioSource() = default;
    // Copies the settings only; nothing plays on the copy.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    // Must outlive the source (clips are usually cached for the whole run).
    const AudioClip* clip = nullptr;
    bool loop = false;
    float volume = 1;
    bool isMusic = false;
    bool playOnAwake = false;

    void Play();
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1);
    void Stop();
    // Anything sounding on this source, one-shots included.
    bool isPlaying() const;
    // Seconds into the clip that Play started (0 when it is not playing).
    float time() const;
    int voiceCount() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool CanPlay(const char* what, const AudioClip& c) const;
    void StartMain();
    void Prune();
    void ApplySettings();

    int mainVoice_ = 0;
    bool waitingForClip_ = false;
    std::vector<std::pair<int, float>> oneShots_;  // voice, volume scale
    float appliedVolume_ = 1;
    bool appliedLoop_ = false;
};

}  // namespace hearth
