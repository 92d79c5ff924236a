/*
 * Plays clips through AudioSource components on the silent device and checks the voices,
 * positions, history and log lines that result. A ready clip shows in the voice count as soon as
 * it is played, and running simulated frames then moves it along. The audio system, its history,
 * the log capture and the scenes are shared by the whole process, so set-up clears them and
 * teardown resets the engine before shutting audio down. The tests outside the fixture cover
 * starting and stopping the audio system itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/Mixer.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"

using namespace hearth;

namespace {

// 0.0627 radians per sample at 44100 Hz is 0.0627 * 44100 / 6.2832, about 440 Hz. The length is
// cut to whole samples, so 0.2 s gives 8820.
AudioClip Tone(const char* name, float seconds, float amplitude = 0.3f) {
    std::vector<float> s(static_cast<size_t>(seconds * 44100));
    for (size_t i = 0; i < s.size(); ++i) s[i] = amplitude * std::sin(0.0627f * static_cast<float>(i));
    return AudioClip(name, std::move(s), 44100);
}

// Renders straight from the mixer, which also moves the sounding voices forward. Even indexes are
// the left channel of the interleaved stereo. The first 512 frames are skipped to let a volume
// ramp pass, so 4096 frames leave 3584 samples, and frames must be above 512.
float RenderRms(int frames = 4096) {
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    AudioSystem::GetMixer().Render(out.data(), frames);
    double sum = 0;
    for (size_t i = 1024; i < out.size(); i += 2) sum += out[i] * out[i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>((out.size() - 1024) / 2)));
}

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioSystem::Start(false);
        AudioSystem::SetVolumes(1, 1, 1);
        AudioSystem::ClearHistory();
        Log::ClearCapture();
        scene = &SceneManager::CreateEmptyScene("Audio");
        obj = scene->CreateObject("Speaker");
        source = obj->AddComponent<AudioSource>();
        source->clip = &click;
    }
    // Runs before the fixture's clips are destroyed, so the engine is reset while the sources'
    // clip pointers still hold.
    void TearDown() override {
        Engine::Reset();
        AudioSystem::Shutdown();
    }

    // The timing checks rest on these lengths: click ends first, scan lasts 0.1 s longer, and
    // music outlasts both.
    AudioClip click = Tone("click", 0.2f);
    AudioClip scan = Tone("scan", 0.3f);
    AudioClip music = Tone("music", 1.0f);
    Scene* scene = nullptr;
    SceneObject* obj = nullptr;
    AudioSource* source = nullptr;
};

}  // namespace

TEST_F(AudioSourceTest, PlayTwiceRestartsOnOneVoice) {
    source->Play();
    Engine::RunSeconds(0.1);
    EXPECT_NEAR(source->time(), 0.1f, 0.02f);
    // Only half of the 0.2 s clip has played, so this Play meets a voice that is still sounding
    // and must replace it.
    source->Play();
    EXPECT_EQ(source->voiceCount(), 1);
    EXPECT_EQ(AudioSystem::VoiceCount(), 1);
    Engine::RunFrames(1);
    EXPECT_LT(source->time(), 0.03f) << "restarted from the beginning";

    const auto& h = AudioSystem::History();
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[0].clip, "click");
    EXPECT_EQ(h[0].source, "Speaker");
    EXPECT_EQ(h[0].sourceId, source->GetInstanceID());
    EXPECT_FALSE(h[0].restarted);
    EXPECT_TRUE(h[1].restarted);
    EXPECT_FALSE(h[1].oneShot);
    EXPECT_NEAR(h[1].time, 0.1, 0.02);
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndThePlayingClip) {
    source->Play();
    source->PlayOneShot(scan);
    source->PlayOneShot(scan, 0.5f);
    EXPECT_EQ(source->voiceCount(), 3);
    source->Play();  // restarting the clip leaves the one-shots sounding
    EXPECT_EQ(source->voiceCount(), 3);

    const auto& h = AudioSystem::History();
    ASSERT_EQ(h.size(), 4u);
    EXPECT_TRUE(h[1].oneShot);
    EXPECT_EQ(h[1].clip, "scan");
    EXPECT_TRUE(h[2].oneShot);

    // At 0.25 s the 0.2 s click is over and the 0.3 s scans are not. At 0.35 s they are over too.
    Engine::RunSeconds(0.25);
    EXPECT_EQ(source->voiceCount(), 2) << "the restarted clip ended; the longer one-shots still sound";
    Engine::RunSeconds(0.1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopKeepsPlayingUntilStopped) {
    source->loop = true;
    source->Play();
    Engine::RunSeconds(1.05);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.05f, 0.02f) << "five laps of 0.2 s, then a little";
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(AudioSystem::VoiceCount(), 0);
}

TEST_F(AudioSourceTest, ANonLoopingClipEndsOnItsOwn) {
    source->Play();
    Engine::RunSeconds(0.15);
    EXPECT_TRUE(source->isPlaying());
    Engine::RunSeconds(0.1);
    EXPECT_FALSE(source->isPlaying());
}

// The looping clip would not end by itself, so a count of zero has to come from the source going
// away. The count covers the whole system, so a voice left behind by one case would also upset the
// next one's expectation of exactly two.
TEST_F(AudioSourceTest, EverySoundStopsWhenTheSourceGoesAway) {
    struct Case {
        const char* what;
        void (*end)(SceneObject*, AudioSource*);
    };
    const Case cases[] = {
        {"object inactive", [](SceneObject* o, AudioSource*) { o->SetActive(false); }},
        {"parent inactive",
         [](SceneObject* o, AudioSource*) { o->transform()->parent()->sceneObject()->SetActive(false); }},
        {"source disabled", [](SceneObject*, AudioSource* s) { s->SetEnabled(false); }},
        {"object destroyed",
         [](SceneObject* o, AudioSource*) {
             // The other cases take effect within the call; a destroyed object is checked one
             // frame later.
             Destroy(o);
             Engine::RunFrames(1);
         }},
    };
    for (const auto& c : cases) {
        auto* parent = scene->CreateObject(std::string("Parent ") + c.what);
        auto* o = scene->CreateObject(c.what, parent->transform());
        auto* s = o->AddComponent<AudioSource>();
        s->clip = &music;
        s->loop = true;
        s->Play();
        s->PlayOneShot(scan);
        ASSERT_EQ(AudioSystem::VoiceCount(), 2) << c.what;
        c.end(o, s);
        EXPECT_EQ(AudioSystem::VoiceCount(), 0) << c.what;
    }
}

// A refused call logs one line and leaves no history entry. Turning the object back on does not
// make up for the refused calls either, as the history is still empty at the end.
TEST_F(AudioSourceTest, AnInactiveSourceRefusesToPlayAndSaysSo) {
    obj->SetActive(false);
    source->Play();
    source->PlayOneShot(scan);
    EXPECT_TRUE(AudioSystem::History().empty());
    EXPECT_EQ(Log::Count("while the source is inactive"), 2);
    obj->SetActive(true);
    source->clip = nullptr;
    source->Play();
    EXPECT_TRUE(Log::Contains("Play without a clip"));
    EXPECT_TRUE(AudioSystem::History().empty());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheObjectTurnsOn) {
    auto* o = scene->CreateObject("Jukebox");
    // Switched off before the component is added, so the clip and flags are in place when the
    // source first turns on.
    o->SetActive(false);
    auto* s = o->AddComponent<AudioSource>();
    s->clip = &music;
    s->playOnAwake = true;
    s->isMusic = true;
    EXPECT_FALSE(s->isPlaying());
    o->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    ASSERT_EQ(AudioSystem::History().size(), 1u);
    EXPECT_TRUE(AudioSystem::History()[0].music);
}

TEST_F(AudioSourceTest, VolumeAndChannelReachWhatIsAlreadySounding) {
    source->clip = &music;
    source->loop = true;
    source->Play();
    const float full = RenderRms();
    // A source's own volume gets a frame to reach its voice, while the system volumes act on the
    // next render. Those are master, music and effects, so 0.5 * 0.5 gives 0.25, and restoring
    // effects while muting music goes back to 0.5.
    source->volume = 0.5f;
    Engine::RunFrames(1);
    EXPECT_NEAR(RenderRms() / full, 0.5f, 0.02f);
    AudioSystem::SetVolumes(1, 1, 0.5f);
    EXPECT_NEAR(RenderRms() / full, 0.25f, 0.02f);
    AudioSystem::SetVolumes(1, 0, 1);
    EXPECT_NEAR(RenderRms() / full, 0.5f, 0.02f) << "an effects source ignores the music volume";
}

TEST_F(AudioSourceTest, ACloneCopiesTheSettingsButPlaysNothing) {
    source->loop = true;
    source->volume = 0.3f;
    source->Play();
    auto* copy = Instantiate(obj)->GetComponent<AudioSource>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->clip, &click);
    EXPECT_TRUE(copy->loop);
    EXPECT_FLOAT_EQ(copy->volume, 0.3f);
    EXPECT_FALSE(copy->isPlaying());
    EXPECT_TRUE(source->isPlaying());
}

// The clip is destroyed at the inner closing brace, before anything is rendered, so the voice has
// to keep the samples alive without the AudioClip.
TEST_F(AudioSourceTest, VoicesOutliveTheClipThatStartedThem) {
    {
        AudioClip temporary = Tone("temporary", 0.5f);
        source->PlayOneShot(temporary);
    }
    EXPECT_GT(RenderRms(), 0.05f);
    EXPECT_TRUE(source->isPlaying());
}

TEST(AudioSystem, FallsBackToTheSilentDeviceWithALogLine) {
    Log::ClearCapture();
    // ctest sets the dummy driver; a developer's shell may not.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The result tells whether a real device opened, not whether the system runs: it is false here
    // while isRunning is true.
    EXPECT_FALSE(AudioSystem::Start(true));
    EXPECT_TRUE(AudioSystem::isRunning());
    EXPECT_FALSE(AudioSystem::hasDevice());
    EXPECT_TRUE(Log::Contains("Audio: using the silent device"));

    Log::ClearCapture();
    EXPECT_FALSE(AudioSystem::Start(false));
    EXPECT_TRUE(Log::Contains("using the silent device (no sound output requested)"));
    AudioSystem::Shutdown();
    EXPECT_FALSE(AudioSystem::isRunning());
}

TEST(AudioSystem, StartingAgainKeepsWhatIsSounding) {
    AudioSystem::ClearHistory();
    // No fixture here, as its set-up would call Start before the first Play.
    Scene& scene = SceneManager::CreateEmptyScene("Audio");
    auto* s = scene.CreateObject("Radio")->AddComponent<AudioSource>();
    const AudioClip clip("hum", std::vector<float>(44100, 0.2f), 44100);
    s->clip = &clip;
    s->Play();  // before anyone started the system: the silent device takes it
    Engine::RunSeconds(0.25);
    AudioSystem::Start(false);
    EXPECT_TRUE(s->isPlaying());
    Engine::RunSeconds(0.25);
    // 0.25 s on each side of the Start make 0.5 s within the 1 s clip. A voice begun afresh would
    // stand at 0.25.
    EXPECT_NEAR(s->time(), 0.5f, 0.03f);
    EXPECT_EQ(AudioSystem::History().size(), 1u);
    Engine::Reset();
    AudioSystem::Shutdown();
}

TEST(AudioSystem, ShutdownSilencesEverythingAndPlayingAgainRestartsTheSilentDevice) {
    Scene& scene = SceneManager::CreateEmptyScene("Audio");
    auto* s = scene.CreateObject("Radio")->AddComponent<AudioSource>();
    const AudioClip clip("hum", std::vector<float>(44100, 0.2f), 44100);
    s->clip = &clip;
    s->loop = true;
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    // The voice loops, so only the shutdown can have ended it. The source survives, and its next
    // Play brings the system up without a call to Start.
    AudioSystem::Shutdown();
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_TRUE(AudioSystem::isRunning());
    EXPECT_TRUE(s->isPlaying());
    Engine::Reset();
    AudioSystem::Shutdown();
}

TEST_F(AudioSourceTest, APendingClipIsAskedForOnceAndStartsWhenReady) {
    int requests = 0;
    // The callback counts through a reference, so requests must outlive the clip; being declared
    // first, it does.
    const AudioClip later = AudioClip::Pending("later", 44100, [&] { ++requests; });
    EXPECT_FALSE(later.ready());
    source->clip = &later;
    source->loop = true;
    // Both calls are recorded but only the first asks for the samples. Until they arrive the
    // source waits without a voice, which is why isPlaying and VoiceCount disagree.
    source->Play();
    source->Play();
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(source->isPlaying()) << "waiting counts as playing";
    EXPECT_EQ(AudioSystem::VoiceCount(), 0);
    ASSERT_EQ(AudioSystem::History().size(), 2u) << "recorded when asked, not when it starts";
    Engine::RunFrames(2);
    EXPECT_EQ(AudioSystem::VoiceCount(), 0);

    // Fill supplies the samples and the waiting source starts its voice on the next frame. The
    // second Fill, ten samples long, is ignored, so the length stays 0.5 s.
    later.Fill(Tone("made", 0.5f));
    Engine::RunFrames(1);
    EXPECT_EQ(source->voiceCount(), 1);
    EXPECT_LT(source->time(), 0.05f) << "from the beginning";
    later.Fill(std::vector<float>(10, 0.0f));
    EXPECT_NEAR(later.length(), 0.5f, 1e-3f) << "filled once";
}

TEST_F(AudioSourceTest, StoppingWhileAClipIsPendingMeansItNeverStarts) {
    const AudioClip later = AudioClip::Pending("later");
    source->clip = &later;
    source->Play();
    // There is no voice to stop yet, so Stop has to cancel the wait itself, or the Fill below
    // would start a sound already called off.
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    later.Fill(Tone("made", 0.5f));
    Engine::RunFrames(2);
    EXPECT_EQ(AudioSystem::VoiceCount(), 0);
}
