// Renders small scenes through a real window (SDL's offscreen driver under
// ctest) and reads the pixels back from a screenshot.
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/Inspector.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Outlinable.hpp"
#include "engine/render/PathLine.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Skybox.hpp"
#include "engine/render/VirtualCamera.hpp"
#include "engine/render/Window.hpp"

using namespace hearth;

namespace {

struct Shot {
    int w = 0, h = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> px{nullptr, stbi_image_free};
    glm::vec3 At(int x, int y) const {
        const unsigned char* p = px.get() + (static_cast<size_t>(y) * w + x) * 3;
        return glm::vec3(p[0], p[1], p[2]) / 255.0f;
    }
    int Count(bool (*match)(glm::vec3)) const {
        int n = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) n += match(At(x, y)) ? 1 : 0;
        return n;
    }
};

class RenderTest : public testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        WindowOptions o;
        o.width = 320;
        o.height = 240;
        o.vsync = false;
        if (!Window::Open(o)) GTEST_SKIP() << "no GL window available here";
        scene = &SceneManager::CreateEmptyScene("Render");
        scene->CreateObject("Environment")->AddComponent<Skybox>();
        SceneObject* sun = scene->CreateObject("Sun");
        sun->transform()->SetLocalEulerAngles({45.0f, 90.0f, 0.0f});  // shining toward +x
        light = sun->AddComponent<Light>();
        floor = Add("Floor", Meshes::Share(Meshes::Plane({20, 20})), {0.9f, 0.9f, 0.9f, 1}, {0, 0, 0});
        box = Add("Box", Meshes::UnitBox(), {0.9f, 0.2f, 0.2f, 1}, {0, 0.5f, 0});
        camera = scene->CreateObject("View");
        camera->transform()->localPosition = {0, 3, -6};
        view = camera->AddComponent<VirtualCamera>();
        view->lookAt = box->transform();
    }
    void TearDown() override {
        Engine::Reset();
        Window::Close();
        Renderer::shadowsEnabled = true;
        std::filesystem::remove(path);
    }

    SceneObject* Add(const char* name, MeshRef mesh, glm::vec4 color, glm::vec3 at) {
        SceneObject* o = scene->CreateObject(name);
        o->transform()->localPosition = at;
        o->AddComponent<MeshRenderer>(std::move(mesh), Material(color));
        return o;
    }

    Shot Take() {
        Engine::RunFrames(2);
        Window::RequestScreenshot(path);
        Engine::RunFrames(1);
        Shot s;
        s.px.reset(stbi_load(path.c_str(), &s.w, &s.h, nullptr, 3));
        EXPECT_TRUE(s.px) << "no screenshot at " << path;
        return s;
    }

    // Window pixel of a world point as the live view sees it.
    glm::ivec2 Pixel(glm::vec3 world) const {
        CameraPose pose = view->pose();
        float aspect = static_cast<float>(Screen::width) / static_cast<float>(Screen::height);
        glm::vec4 clip = pose.Projection(aspect, 0.1f, 200.0f) * pose.View() * glm::vec4(world, 1.0f);
        glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return {static_cast<int>((ndc.x * 0.5f + 0.5f) * Screen::width),
                static_cast<int>((0.5f - ndc.y * 0.5f) * Screen::height)};
    }

    // One file per process: ctest runs these tests side by side.
    std::string path = (std::filesystem::temp_directory_path() /
                        ("hearth_render_test_" + std::to_string(::getpid()) + ".png"))
                           .string();
    Scene* scene = nullptr;
    Light* light = nullptr;
    SceneObject *floor = nullptr, *box = nullptr, *camera = nullptr;
    VirtualCamera* view = nullptr;
};

float Luma(glm::vec3 c) {
    return glm::dot(c, glm::vec3(0.3f, 0.59f, 0.11f));
}

TEST_F(RenderTest, DrawsLitMeshesWhereTheCameraLooks) {
    Shot s = Take();
    ASSERT_TRUE(s.px);
    glm::ivec2 c = Pixel({0, 0.5f, -0.5f});  // the box face toward the camera
    glm::vec3 face = s.At(c.x, c.y);
    EXPECT_GT(face.r, face.g + 0.25f) << "box face is " << face.r << "," << face.g << "," << face.b;
    glm::ivec2 f = Pixel({-2.5f, 0, -1.0f});
    glm::vec3 ground = s.At(f.x, f.y);
    EXPECT_GT(Luma(ground), 0.5f);
    EXPECT_NEAR(ground.r, ground.g, 0.12f);
}

TEST_F(RenderTest, StaticMeshesDrawInTheirColourAndLeaveWithTheirObject) {
    auto* r = box->GetComponent<MeshRenderer>();
    r->isStatic = true;
    glm::ivec2 c = Pixel({0, 0.5f, -0.5f});
    Shot merged = Take();
    ASSERT_TRUE(merged.px);
    glm::vec3 face = merged.At(c.x, c.y);
    EXPECT_GT(face.r, face.g + 0.25f);
    // The sun is shining toward +x, so the merged box still shades the floor there.
    glm::ivec2 shaded = Pixel({1.1f, 0, 0}), open = Pixel({-1.6f, 0, 0});
    EXPECT_LT(Luma(merged.At(shaded.x, shaded.y)), 0.85f * Luma(merged.At(open.x, open.y)));
    box->SetActive(false);
    glm::vec3 gone = Take().At(c.x, c.y);
    EXPECT_NEAR(gone.r, gone.g, 0.12f);  // floor grey where the box stood
}

TEST_F(RenderTest, TheSunCastsShadowsAwayFromItself) {
    // Sun at 45 degrees toward +x: the unit box shades the floor from x 0.5 to 1.5.
    glm::ivec2 shaded = Pixel({1.1f, 0, 0}), open = Pixel({-1.6f, 0, 0});
    Shot on = Take();
    ASSERT_TRUE(on.px);
    EXPECT_LT(Luma(on.At(shaded.x, shaded.y)), 0.85f * Luma(on.At(open.x, open.y)));
    Renderer::shadowsEnabled = false;
    Shot off = Take();
    EXPECT_NEAR(Luma(off.At(shaded.x, shaded.y)), Luma(off.At(open.x, open.y)), 0.05f);
}

// What has stood still keeps its shadow in a layer that is drawn once per
// light view; a caster that moves must take its shadow along at once, and
// leave no copy where it stood.
TEST_F(RenderTest, AShadowFollowsItsCasterWhenItMovesAfterStandingStill) {
    auto darker = [](const Shot& s, glm::ivec2 a, glm::ivec2 b) {
        return Luma(s.At(a.x, a.y)) < 0.85f * Luma(s.At(b.x, b.y));
    };
    Engine::RunFrames(40);  // long enough to settle
    Shot still = Take();
    ASSERT_TRUE(still.px);
    glm::ivec2 oldShade = Pixel({1.1f, 0, 0}), oldOpen = Pixel({-1.6f, 0, 0});
    EXPECT_TRUE(darker(still, oldShade, oldOpen));

    box->transform()->localPosition = {0, 0.5f, 3.0f};
    for (int wait : {0, 40}) {  // while it counts as moving, then settled again
        Engine::RunFrames(wait);
        Shot moved = Take();
        glm::ivec2 was = Pixel({1.1f, 0, 0}), open = Pixel({-1.6f, 0, 0});
        glm::ivec2 shade = Pixel({1.1f, 0, 3.0f}), beside = Pixel({-1.6f, 0, 3.0f});
        EXPECT_NEAR(Luma(moved.At(was.x, was.y)), Luma(moved.At(open.x, open.y)), 0.05f) << "after " << wait;
        EXPECT_TRUE(darker(moved, shade, beside)) << "after " << wait;
    }
}

// A caster that was moving and is gone leaves no shadow, even when nothing
// else moves afterwards to make the map be drawn again.
TEST_F(RenderTest, AMovingCastersShadowLeavesWithIt) {
    Engine::RunFrames(40);  // the floor settles; then only the box moves
    for (int frame = 0; frame < 6; ++frame) {
        box->transform()->localPosition.x = 0.01f * static_cast<float>(frame);
        Engine::RunFrames(1);
    }
    box->SetActive(false);
    Shot gone = Take();
    ASSERT_TRUE(gone.px);
    glm::ivec2 was = Pixel({1.1f, 0, 0}), open = Pixel({-1.6f, 0, 0});
    EXPECT_NEAR(Luma(gone.At(was.x, was.y)), Luma(gone.At(open.x, open.y)), 0.05f);
}

TEST_F(RenderTest, OutlineShowsOnlyWhileEnabled) {
    auto* outline = box->AddComponent<Outlinable>();
    outline->color = {1, 0, 1, 1};
    outline->pulse = false;
    auto magenta = [](glm::vec3 c) { return c.r > 0.85f && c.b > 0.85f && c.g < 0.2f; };
    Shot lit = Take();
    ASSERT_TRUE(lit.px);
    int ring = lit.Count(magenta);
    EXPECT_GT(ring, 100);
    // The ring surrounds the box but leaves its face alone.
    glm::ivec2 c = Pixel({0, 0.5f, -0.5f});
    EXPECT_FALSE(magenta(lit.At(c.x, c.y)));

    outline->SetEnabled(false);
    EXPECT_EQ(Take().Count(magenta), 0);
}

TEST_F(RenderTest, PathLineFollowsItsPoints) {
    auto* line = scene->CreateObject("Path")->AddComponent<PathLine>();
    line->color = {0, 1, 0, 1};
    auto green = [](glm::vec3 c) { return c.g > 0.7f && c.r < 0.45f && c.b < 0.45f; };
    EXPECT_EQ(Take().Count(green), 0);  // no points, nothing drawn

    line->SetPoints({{-3, 0, -2}, {-1, 0, -2}, {-1, 0, -3.5f}});
    EXPECT_NEAR(line->length(), 3.5f, 1e-4f);
    Shot s = Take();
    ASSERT_TRUE(s.px);
    EXPECT_GT(s.Count(green), 50);
    // The ribbon is translucent: along its middle the floor shows through tinted green.
    glm::ivec2 mid = Pixel({-2, 0.05f, -2});
    glm::vec3 under = s.At(mid.x, mid.y);
    EXPECT_GT(under.g, under.r + 0.15f);
    EXPECT_GT(under.g, under.b + 0.15f);
    line->sceneObject()->SetActive(false);
    EXPECT_EQ(Take().Count(green), 0);
}

TEST_F(RenderTest, SkyTakesItsTintFromTheMaterial) {
    camera->transform()->localPosition = {0, 1, 0};
    view->lookAt = nullptr;
    camera->transform()->SetLocalEulerAngles({-60.0f, 0.0f, 0.0f});  // looking up, nothing but sky
    light->sceneObject()->SetActive(false);                          // no sun disc in the picture
    Shot plain = Take();
    ASSERT_TRUE(plain.px);
    glm::vec3 before = plain.At(160, 60);
    EXPECT_GT(before.b, 0.4f);
    RenderSettings::skybox()->SetColor("_Tint", {1, 0, 0, 1});
    glm::vec3 red = Take().At(160, 60);
    EXPECT_NEAR(red.r, before.r, 0.03f);
    EXPECT_LT(red.g + red.b, 0.02f);
}

TEST_F(RenderTest, MaterialsTakeTexturesAndEmission) {
    const uint8_t green[4] = {40, 220, 60, 255};
    unsigned tex = Textures::Create(1, 1, green);
    ASSERT_NE(tex, 0u);
    floor->GetComponent<MeshRenderer>()->material.texture = tex;
    auto& glow = box->GetComponent<MeshRenderer>()->material;
    glow.color = {0.2f, 0.2f, 0.2f, 1};
    glm::ivec2 face = Pixel({0, 0.5f, -0.5f}), ground = Pixel({-2.5f, 0, -1.0f});
    Shot dark = Take();
    ASSERT_TRUE(dark.px);
    glm::vec3 g = dark.At(ground.x, ground.y);
    EXPECT_GT(g.g, g.r + 0.3f);
    EXPECT_GT(g.g, g.b + 0.3f);
    glow.emissionColor = {1.0f, 0.8f, 0.3f};
    glow.emissionStrength = 1.0f;
    Shot lit = Take();
    EXPECT_GT(Luma(lit.At(face.x, face.y)), Luma(dark.At(face.x, face.y)) + 0.4f);
    Textures::Destroy(tex);
}

TEST(WindowTest, OpeningWithoutADisplayFailsWithALogLine) {
    const char* old = std::getenv("SDL_VIDEODRIVER");
    std::string saved = old ? old : "";
    setenv("SDL_VIDEODRIVER", "no-such-video-driver", 1);
    Log::ClearCapture();
    EXPECT_FALSE(Window::Open(WindowOptions{}));
    EXPECT_FALSE(Window::IsOpen());
    EXPECT_TRUE(Log::Contains("Window: no display available"));
    if (old)
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
}

}  // namespace

// A development window starts with the inspector closed, so it does not cover the HUD; F1 opens it.
TEST(WindowTest, DevelopmentWindowStartsWithTheInspectorClosed) {
    Engine::Reset();
    WindowOptions o;
    o.width = 320;
    o.height = 240;
    o.dev = true;
    Inspector::visible = true;
    if (!Window::Open(o)) GTEST_SKIP() << "no GL window available here";
    EXPECT_FALSE(Inspector::visible);
    Window::Close();
    Engine::Reset();
}
