// Audio costs: one device callback's mix (budget: 512 frames at 48 kHz is
// 10.7 ms), with the voices' samples in memory or streamed from a file, the
// silent device's advance, and building the game's sound set.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/Mixer.hpp"
#include "engine/audio/SampleFile.hpp"
#include "game/shop/GameSounds.hpp"

namespace {

std::shared_ptr<const std::vector<float>> Clip(float seconds) {
    auto v = std::make_shared<std::vector<float>>(static_cast<size_t>(seconds * 44100));
    for (size_t i = 0; i < v->size(); ++i) (*v)[i] = 0.1f * std::sin(0.05f * static_cast<float>(i));
    return v;
}

void StartVoices(hearth::Mixer& m, int voices) {
    const auto clip = Clip(2.0f);
    for (int i = 0; i < voices; ++i) m.Start({clip, 44100, 0.5f, true, i == 0});
}

void BM_MixCallback(benchmark::State& state) {
    hearth::Mixer m(48000);
    StartVoices(m, static_cast<int>(state.range(0)));
    std::vector<float> out(512 * 2);
    for (auto _ : state) {
        m.Render(out.data(), 512);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 512);
}
BENCHMARK(BM_MixCallback)->Arg(1)->Arg(16)->Arg(hearth::Mixer::kMaxVoices);

// The same mix with every voice reading its own window of one cached file.
void BM_MixCallbackStreamed(benchmark::State& state) {
    const auto path =
        std::filesystem::temp_directory_path() / ("audio_bench-" + std::to_string(::getpid()) + ".wav");
    hearth::AudioClip("clip", *Clip(2.0f), 44100).SaveWav(path.string());
    {
        const auto file = hearth::SampleFile::Open(path.string(), 44100);
        hearth::Mixer m(48000);
        for (int i = 0; i < state.range(0); ++i) m.Start({nullptr, 44100, 0.5f, true, i == 0, file});
        std::vector<float> out(512 * 2);
        for (auto _ : state) {
            m.Render(out.data(), 512);
            benchmark::DoNotOptimize(out.data());
        }
        state.SetItemsProcessed(state.iterations() * 512);
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_MixCallbackStreamed)->Arg(1)->Arg(16)->Arg(hearth::Mixer::kMaxVoices);

void BM_SilentAdvance(benchmark::State& state) {
    hearth::Mixer m(48000);
    StartVoices(m, 16);
    for (auto _ : state) {
        m.Render(nullptr, 800);  // one frame at 60 fps
        m.Update();
    }
}
BENCHMARK(BM_SilentAdvance);

void BM_BuildSoundSet(benchmark::State& state) {
    for (auto _ : state)
        for (int i = 0; i < static_cast<int>(Hearthline::GameSounds::Id::Count); ++i)
            benchmark::DoNotOptimize(
                &Hearthline::GameSounds::Get(static_cast<Hearthline::GameSounds::Id>(i)));
}
// Clips are cached, so only the first pass builds anything.
BENCHMARK(BM_BuildSoundSet)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
