/*
 * Checks that the overlay shows a placeholder until it has half a second of real time to average,
 * and then the frame rate. Frames are run with known lengths, so the expected figures follow
 * directly.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiClick.hpp"
#include "game/overlay/FrameRateOverlay.hpp"

using namespace Hearthline;

class FrameRateOverlayTest : public ::testing::Test {
protected:
    void SetUp() override { hearth::Engine::Reset(); }
    void TearDown() override { hearth::Engine::Reset(); }
};

TEST_F(FrameRateOverlayTest, ShowsTheAverageOverHalfASecondOfRealTime) {
    auto& scene = hearth::SceneManager::CreateEmptyScene("overlay");
    FrameRateOverlay* overlay = FrameRateOverlay::Build(scene);
    ASSERT_NE(overlay->fpsText, nullptr);
    EXPECT_EQ(overlay->fpsText->text, "-- FPS");

    hearth::Engine::RunFrames(20);
    EXPECT_EQ(overlay->fpsText->text, "-- FPS") << "a third of a second is not a full sample";
    // Forty frames at 60 per second make about 0.67 seconds, past the first full sample.
    hearth::Engine::RunFrames(20);
    EXPECT_EQ(overlay->fpsText->text, "60 FPS");

    hearth::Time::timeScale = 0;
    // Runs 1.33 seconds, long enough for a sample made up entirely of the slower frames.
    hearth::Engine::RunFrames(40, 1.0 / 30.0);
    EXPECT_EQ(overlay->fpsText->text, "30 FPS") << "a paused game still counts real frames";
    EXPECT_NEAR(overlay->fps(), 30.0f, 0.5f);

    auto* shown = hearth::ui::FindWidget("FrameRateText");
    ASSERT_NE(shown, nullptr) << "it sits on a canvas of its own";
    EXPECT_EQ(shown->GetComponent<hearth::ui::Text>(), overlay->fpsText);
}
