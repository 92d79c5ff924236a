#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"

using namespace hearth;

// SDL's disk driver is a real device with its own callback thread that writes
// what it is fed to a file, so the threaded path can be checked without a sound card.
TEST(AudioDevice, TheCallbackThreadMixesWhatTheGameThreadPlays) {
    // One file a process: test runs of several checkouts may share the temp folder.
    const auto file = std::filesystem::temp_directory_path() /
                      ("hearth_audio_device_test." + std::to_string(getpid()) + ".raw");
    std::filesystem::remove(file);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    const bool opened = AudioSystem::Start(true);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!opened) GTEST_SKIP() << "SDL has no disk audio driver here";
    EXPECT_TRUE(AudioSystem::hasDevice());

    Scene& scene = SceneManager::CreateEmptyScene("Device");
    auto* source = scene.CreateObject("Radio")->AddComponent<AudioSource>();
    std::vector<float> tone(44100);
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.5f * std::sin(0.0627f * static_cast<float>(i));
    const AudioClip clip("tone", tone, 44100);
    source->clip = &clip;
    source->loop = true;
    source->Play();
    for (int i = 0; i < 20 && source->time() < 0.1f; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        Engine::Frame(0.02);
    }
    EXPECT_GT(source->time(), 0.05f) << "the device reports how far it played";
    EXPECT_TRUE(source->isPlaying());
    Engine::Reset();
    AudioSystem::Shutdown();

    std::ifstream in(file, std::ios::binary);
    std::vector<float> written;
    float x;
    while (in.read(reinterpret_cast<char*>(&x), sizeof x)) written.push_back(x);
    double sum = 0;
    for (float v : written) sum += static_cast<double>(v) * v;
    ASSERT_FALSE(written.empty());
    EXPECT_GT(std::sqrt(sum / static_cast<double>(written.size())), 0.05);
    std::filesystem::remove(file);
}
