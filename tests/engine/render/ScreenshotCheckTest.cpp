// Checks a screenshot of the sandbox scene taken by the windowed smoke run
// (tests/cmake/render_smoke.cmake passes its path in HEARTH_SANDBOX_PNG).
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>

namespace {

struct Rgb8 {
    int r, g, b;
};

class Picture {
public:
    explicit Picture(const char* path) : pixels_(stbi_load(path, &w_, &h_, nullptr, 3), stbi_image_free) {}
    bool loaded() const { return pixels_ != nullptr; }
    int width() const { return w_; }
    int height() const { return h_; }
    // Takes fractions of the picture from its top left corner, where 1 lands on the last pixel: at
    // 1280 x 720, (0.5, 0.95) reads pixel (639, 683). The picture must have loaded, and the step
    // of 3 bytes matches the channel count requested in the constructor.
    Rgb8 At(float fx, float fy) const {
        int x = static_cast<int>(fx * static_cast<float>(w_ - 1)),
            y = static_cast<int>(fy * static_cast<float>(h_ - 1));
        const unsigned char* p = pixels_.get() + (static_cast<size_t>(y) * w_ + x) * 3;
        return {p[0], p[1], p[2]};
    }

private:
    // Must stay above pixels_: members initialise in declaration order, so these zeros are in
    // place before stbi_load writes the real size. Declared below it, they would wipe that size
    // again.
    int w_ = 0, h_ = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels_;
};

TEST(SandboxScreenshot, ShowsTheLitRoomAndItsInterface) {
    const char* path = std::getenv("HEARTH_SANDBOX_PNG");
    if (!path) GTEST_SKIP() << "runs after the windowed smoke run, which sets HEARTH_SANDBOX_PNG";
    Picture pic(path);
    // Ends the test on a failed load, since At would otherwise read through a null pointer.
    ASSERT_TRUE(pic.loaded()) << "cannot read " << path;
    EXPECT_EQ(pic.width(), 1280);
    EXPECT_EQ(pic.height(), 720);

    // Not blank: a lit 3D scene has many shades.
    std::set<int> shades;
    for (float y = 0.02f; y < 1.0f; y += 0.02f)
        for (float x = 0.02f; x < 1.0f; x += 0.02f) {
            Rgb8 c = pic.At(x, y);
            // Drops the low three bits of each channel so that nearly equal colours count as one
            // shade: 200 to 207 all become 25.
            shades.insert((c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3));
        }
    EXPECT_GT(shades.size(), 150u);

    struct Probe {
        const char* what;
        float x, y;
        bool (*looks)(Rgb8);
    };
    const Probe probes[] = {
        {"warm floor tiles in front of the player", 0.5f, 0.95f,
         [](Rgb8 c) { return c.r > 170 && c.r >= c.g && c.g > c.b; }},
        {"cream title panel", 0.03f, 0.16f, [](Rgb8 c) { return c.r > 225 && c.g > 215 && c.b > 200; }},
        {"blue overview button", 0.86f, 0.08f, [](Rgb8 c) { return c.b > c.r + 60 && c.b > 150; }},
        {"mint back wall between two windows", 0.58f, 0.07f,
         [](Rgb8 c) { return c.g > c.r && c.g > c.b && c.g > 90; }},
        {"red counter", 0.62f, 0.27f, [](Rgb8 c) { return c.r > c.g + 60 && c.r > 150; }},
        {"yellow slider fill", 0.76f, 0.92f, [](Rgb8 c) { return c.r > 200 && c.g > 160 && c.b < 120; }},
    };
    // Expectations rather than assertions, so one run reports each probe that misses, with the
    // colour it found.
    for (const Probe& p : probes) {
        Rgb8 c = pic.At(p.x, p.y);
        EXPECT_TRUE(p.looks(c)) << p.what << " at (" << p.x << ", " << p.y << ") is rgb(" << c.r << ", "
                                << c.g << ", " << c.b << ")";
    }
}

}  // namespace
