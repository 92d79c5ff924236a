#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace hearth {

class SampleFile;

// What a voice plays: samples in memory, or else a file read as it plays.
struct VoiceDesc {
    std::shared_ptr<const std::vector<float>> samples;
    int sampleRate = 44100;
    float gain = 1;
    bool loop = false;
    bool music = false;
    std::shared_ptr<const SampleFile> file{};
};

// Mixes mono voices into interleaved stereo float at the output rate.
// The game thread starts, stops and adjusts voices and reads what still
// sounds; Render runs on the audio callback (or on the game thread for the
// silent device). The two sides meet only in a short-locked command queue and
// a short-locked report, and Render never waits for either lock.
class Mixer {
public:
    static constexpr int kMaxVoices = 48;
    // Samples a voice playing from a file holds at once (about 0.2 s).
    static constexpr size_t kStreamWindow = 8192;

    explicit Mixer(int outputRate = 48000);
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Game thread. Start returns the voice id, or 0 for an empty clip.
    int Start(VoiceDesc desc);
    void Stop(int voice);
    void StopAll();
    void SetGain(int voice, float gain);
    void SetLoop(int voice, bool loop);
    void SetVolumes(float master, float music, float effects);
    float masterVolume() const { return master_.load(); }
    float musicVolume() const { return music_.load(); }
    float effectsVolume() const { return effects_.load(); }
    // Takes in what the audio side reported: finished voices and positions.
    void Update();
    bool IsLive(int voice) const { return live_.contains(voice); }
    // Seconds into the voice's clip as last reported.
    double Position(int voice) const;
    int liveCount() const { return static_cast<int>(live_.size()); }
    int outputRate() const { return outputRate_; }
    // Only while nothing renders (between devices).
    void SetOutputRate(int rate) { outputRate_ = rate; }

    // Audio side: fills frames of interleaved stereo; out may be null to
    // advance the voices without producing sound.
    void Render(float* out, int frames);

private:
    enum class Op { Start, Stop, StopAll, Gain, Loop };
    struct Command {
        Op op;
        int voice = 0;
        float value = 0;
        VoiceDesc desc;
        std::vector<float> window{};  // made on the game thread, so the audio side never allocates
    };
    struct Voice {
        int id;
        std::shared_ptr<const std::vector<float>> samples;
        // Playing from a file: the piece of it read last, from windowStart on.
        std::shared_ptr<const SampleFile> file{};
        std::vector<float> window{};
        size_t windowStart = 0, windowLength = 0;
        size_t length = 0;    // in source samples
        double position = 0;  // in source samples
        double rate = 44100;
        float gain = 1;
        float targetGain = 1;
        bool loop = false;
        bool music = false;
        int fadeLeft = -1;  // frames of fade-out left once stopped
    };
    struct Report {
        std::vector<int> finished;
        std::vector<std::pair<int, double>> positions;
        std::vector<Voice> released;  // finished, freed on the game thread
    };
    struct LiveVoice {
        double position = 0;
        bool music = false;
    };

    void Push(Command c);
    void ApplyCommands();
    void Apply(Command& c);
    // Mixes one block into the two buses; returns false once the voice is done.
    bool MixVoice(Voice& v, float* bus, int frames);
    template <class SampleAt>
    bool MixVoice(Voice& v, float* bus, int frames, SampleAt at);
    // Sample i of a voice playing from a file (i < length).
    static float StreamedSample(Voice& v, size_t i);
    bool AdvanceVoice(Voice& v, int frames);
    void Publish();
    void StealOldestEffect();

    int outputRate_;
    int nextId_ = 1;
    std::unordered_map<int, LiveVoice> live_;  // game thread's view

    std::mutex queueMutex_;
    std::vector<Command> inbox_;  // filled by the game thread
    std::vector<Command> work_;   // drained by the audio side

    std::mutex reportMutex_;
    Report shared_;  // handed to the game thread
    Report outbox_;  // audio side, waiting for the lock

    std::vector<Voice> voices_;  // audio side
    std::atomic<float> master_{1}, music_{1}, effects_{1};
    float appliedMusic_ = 1, appliedEffects_ = 1;  // audio side, ramped towards the targets
};

}  // namespace hearth
