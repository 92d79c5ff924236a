// Cost of the UI: drawing a screen of buttons with rich-text labels into an
// ImGui draw list, and finding what a press lands on, next to a scene full
// of objects that are not UI.
#include <benchmark/benchmark.h>
#include <imgui/imgui.h>

#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiDraw.hpp"

using namespace hearth;

namespace {

// A grid of buttons, each with a label, over 3000 plain objects.
void BuildScreen(int buttons) {
    Log::SetEcho(false);
    Screen::width = 1920;
    Screen::height = 1080;
    Scene& s = SceneManager::CreateEmptyScene("bench");
    auto* root = s.CreateObject("Canvas");
    root->AddComponent<ui::Canvas>();
    for (int i = 0; i < buttons; ++i) {
        auto* b = s.CreateObject("Btn" + std::to_string(i), root->transform());
        b->AddComponent<ui::RectTransform>()->Place(
            {0, 0}, {20.0f + (i % 20) * 94.0f, 20.0f + (i / 20) * 50.0f}, {90, 46}, {0, 0});
        b->AddComponent<ui::Image>()->sprite = ui::Sprite::RoundedRect(10);
        b->AddComponent<ui::Button>();
        auto* label = s.CreateObject("Label", b->transform());
        label->AddComponent<ui::RectTransform>()->Stretch();
        auto* text = label->AddComponent<ui::Text>();
        text->text = "Item <b>" + std::to_string(i) + "</b> <color=#00ff00ff>$12</color>";
        text->fontSize = 18;
    }
    for (int i = 0; i < 3000; ++i) s.CreateObject("Prop" + std::to_string(i));
}

void BM_UiDraw(benchmark::State& state) {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = {1920, 1080};
    io.DeltaTime = 1.0f / 60.0f;
    ui::LoadFonts();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    BuildScreen(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ImGui::NewFrame();
        ui::Draw(ImGui::GetBackgroundDrawList());
        benchmark::DoNotOptimize(ImGui::GetBackgroundDrawList()->VtxBuffer.Size);
        ImGui::EndFrame();
    }
    ImGui::DestroyContext();
    Engine::Reset();
}
BENCHMARK(BM_UiDraw)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

void BM_UiPress(benchmark::State& state) {
    BuildScreen(static_cast<int>(state.range(0)));
    float x = 0;
    for (auto _ : state) {
        x = x > 1900 ? 0 : x + 37;
        benchmark::DoNotOptimize(ui::PointerDown({x, 1080 - 40}));
        ui::PointerUp({x, 1080 - 40});
    }
    Engine::Reset();
}
BENCHMARK(BM_UiPress)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
