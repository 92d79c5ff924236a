/*
 * Runs scripts against a live engine, one frame of 1/60 s at a time, and checks what they do to
 * input, buttons, the log and the runner's own state. The fixture builds an empty scene with a
 * probe that records input during Update, and Play loads a script, starts it and steps frames
 * until it finishes. As the step is fixed, durations turn into exact frame counts. Tests that
 * change the scene halfway through a script load and start it themselves and step the engine by
 * hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/automation/ScriptRunner.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

using namespace hearth;
using namespace hearth::automation;

namespace {

// Notes, in Update, the frames in which keys went down and what the stick reads.
struct InputProbe : Behaviour<InputProbe> {
    std::vector<uint64_t> spaceDown;
    std::vector<uint64_t> wHeld;
    std::vector<glm::vec2> axis;
    void Update() override {
        if (Input::GetKeyDown(KeyCode::Space)) spaceDown.push_back(Time::frameCount);
        if (Input::GetKey(KeyCode::W)) wHeld.push_back(Time::frameCount);
        // Sampled in each Update, so the size of this list is the number of frames the probe has
        // seen and its last entry is the newest reading.
        axis.push_back(Input::virtualAxis);
    }
};

class Runner : public ::testing::Test {
protected:
    // Some tests call this again in mid-test to start over. The reset comes first because the
    // scene and probe made after it belong to the engine's new state; pointers from an earlier
    // round must not be used afterwards. Clearing the log keeps old messages from satisfying
    // Log::Contains.
    void SetUp() override {
        Engine::Reset();
        Log::ClearCapture();
        scene = &SceneManager::CreateEmptyScene("Test");
        probe = scene->CreateObject("Probe")->AddComponent<InputProbe>();
    }
    // Stopping releases keys and the stick that a script still holds, so it is done before the
    // engine is reset.
    void TearDown() override {
        runner.Stop();
        Engine::Reset();
    }

    // Loads and starts the script, then runs frames until it ends (or the cap).
    int Play(const std::string& source, int maxFrames = 2000) {
        std::string error;
        // A failed load is recorded but does not leave Play. The same runner can be loaded again
        // after an earlier script has ended or failed, which several tests rely on.
        EXPECT_TRUE(runner.LoadText(source, "t.txt", error)) << error;
        runner.Start();
        int frames = 0;
        // The cap keeps a script that does not end from hanging the test: 2000 frames are about 33
        // s of engine time. A return value equal to the cap can mean that the script was still
        // running.
        while (!runner.finished() && frames < maxFrames) {
            Engine::Frame(1.0 / 60.0);
            ++frames;
        }
        return frames;
    }

    Scene* scene = nullptr;
    InputProbe* probe = nullptr;
    ScriptRunner runner;
};

}  // namespace

TEST_F(Runner, WaitsCountGameTimeRealTimeAndFrames) {
    // A wait begins in one frame and is over once its time has passed, and the next line starts in
    // that same frame. Two waits of 1 s therefore take 60 + 60 + 1 = 121 frames, not 122. At half
    // speed 0.5 s of game time needs 60 frames, plus one. Zero waits finish at once, so two of
    // them share a single frame.
    struct Case {
        std::string script;
        float timeScale;
        int frames;
    } cases[] = {
        {"wait 0.1", 1, 7},  // six frames of waiting, ended in the frame after it began
        {"wait 1\nwait 1", 1, 121}, {"wait 0.5", 0.5f, 61},
        {"wait-real 0.5", 0, 31},  // a frozen game clock does not hold real waits
        {"frames 3", 1, 4},         {"frames 0\nwait 0", 1, 1},
    };
    for (const auto& c : cases) {
        SetUp();
        // Set after SetUp, so that the engine reset inside it comes first.
        Time::timeScale = c.timeScale;
        EXPECT_EQ(Play(c.script), c.frames) << c.script;
        EXPECT_FALSE(runner.failed()) << runner.error();
        TearDown();
    }
}

TEST_F(Runner, KeyTapIsSeenByThatFramesUpdateOncePerLine) {
    // The wait begins in frame 1 and ends in frame 3, where the first tap runs. A key line uses up
    // its frame, so the second tap falls in frame 4 and is seen as a separate press.
    Play("frames 2\nkey Space\nkey Space\nframes 5");
    // The first frame's Update sees the tap of the frame in which its line ran.
    EXPECT_EQ(probe->spaceDown, (std::vector<uint64_t>{3, 4}));
}

TEST_F(Runner, HoldAndJoystickLetGoWhenTheirTimeIsUp) {
    // At 60 frames a second the hold covers 30 frames and the joystick 15. The two frames at the
    // end let the probe sample the stick after its release.
    Play("hold W 0.5\njoystick 0.5 -1 0.25\nframes 2");
    EXPECT_EQ(probe->wHeld.size(), 30u);
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    int deflected = 0;
    for (auto a : probe->axis)
        if (a == glm::vec2(0.5f, -1)) ++deflected;
    EXPECT_EQ(deflected, 15);
    EXPECT_EQ(probe->axis.back(), glm::vec2(0));
}

TEST_F(Runner, StoppingMidHoldReleasesTheKeyAndStick) {
    std::string error;
    ASSERT_TRUE(runner.LoadText("hold W 5", "t.txt", error));
    runner.Start();
    Engine::RunFrames(3);
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    runner.Stop();
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
}

TEST_F(Runner, WaitForSeesObjectsActivatedLaterAndTimesOut) {
    auto* panel = scene->CreateObject("Panel");
    panel->SetActive(false);
    std::string error;
    // Thirty frames are 0.5 s, well inside the 2 s allowed for Panel. Once it is active, the 40
    // further frames are enough for the second line to use up its own 0.5 s and fail.
    ASSERT_TRUE(runner.LoadText("wait-for Panel 2\nwait-for Missing 0.5\n", "t.txt", error));
    runner.Start();
    Engine::RunFrames(30);
    EXPECT_FALSE(runner.finished());
    panel->SetActive(true);
    Engine::RunFrames(40);
    ASSERT_TRUE(runner.failed());
    EXPECT_EQ(runner.error(),
              "t.txt:2: wait-for Missing 0.5: Missing is not active after 0.5 s of game time");
    EXPECT_TRUE(Log::Contains(runner.error()));
}

TEST_F(Runner, WaitGoneEndsWhenTheObjectHidesAndTimesOutWhileItStays) {
    auto* panel = scene->CreateObject("Panel");
    scene->CreateObject("Banner");
    std::string error;
    ASSERT_TRUE(
        runner.LoadText("wait-gone Panel 2\nwait-gone Missing\nwait-gone Banner 0.5\n", "t.txt", error));
    runner.Start();
    Engine::RunFrames(30);
    EXPECT_FALSE(runner.finished());
    panel->SetActive(false);
    Engine::RunFrames(40);
    ASSERT_TRUE(runner.failed());
    EXPECT_EQ(runner.error(),
              "t.txt:3: wait-gone Banner 0.5: Banner is still active after 0.5 s of game time");
}

TEST_F(Runner, WaitForTextMatchesShownTextWithoutMarkup) {
    auto* label = scene->CreateObject("Money");
    auto* text = label->AddComponent<ui::Text>();
    text->text = "<color=#ffcc00ff><b>12</b></color> $";
    EXPECT_LT(Play("wait-for-text Money \"12 $\" 1"), 3);
    EXPECT_FALSE(runner.failed()) << runner.error();

    // Starts over with a new scene in which the only Money shows the wrong amount. The label and
    // text pointers above belong to the old scene.
    SetUp();
    scene->CreateObject("Money")->AddComponent<ui::Text>()->text = "11 $";
    Play("wait-for-text Money \"12 $\" 1");
    EXPECT_EQ(
        runner.error(),
        "t.txt:1: wait-for-text Money \"12 $\" 1: Money shows \"11 $\", not \"12 $\", after 1 s of game "
        "time");
}

// Paused (time scale 0) the game clock stands still: the waits end on their real-time ceiling instead,
// and say so; with the clock running, a wait without TIMEOUT gives up after 10 s of game time.
TEST_F(Runner, WaitsUnderAStoppedClockFailOnTheirRealTimeCeiling) {
    const std::string ceiling = "after 11 s of real time (the game clock moved 0.0 s of its 1 s)";
    struct Case {
        const char* line;
        float timeScale;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"wait-for Missing 1", 0, "wait-for Missing 1: Missing is not active " + ceiling},
        {"wait-for-text Missing x 1", 0,
         "wait-for-text Missing x 1: no active text named Missing " + ceiling},
        {"wait-for-text Missing x", 1,
         "wait-for-text Missing x: no active text named Missing after 10 s of game time"},
    };
    for (const auto& c : cases) {
        SetUp();
        Time::timeScale = c.timeScale;
        // The cap is a minute of frames, far above the 11 s ceiling of 660 frames, so a wait that
        // ignored its ceiling would show up as a run that did not fail. The bound of 720 frames
        // below leaves one second to spare.
        int frames = Play(c.line, 60 * 60);
        ASSERT_TRUE(runner.failed()) << c.line;
        EXPECT_LT(frames, 60 * 12) << c.line;
        EXPECT_EQ(runner.error(), "t.txt:1: " + c.error);
    }
}

TEST_F(Runner, TapPressesNamedButtonsAndNamesTheLineWhenItCannot) {
    auto* canvas = scene->CreateObject("Canvas");
    canvas->AddComponent<ui::Canvas>();
    auto* go = scene->CreateObject("PcBtn", canvas->transform());
    go->AddComponent<ui::RectTransform>();
    auto* button = go->AddComponent<ui::Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // Each line is a press of its own: two taps of the same button give two clicks.
    Play("tap PcBtn\ntap PcBtn");
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(runner.failed()) << runner.error();

    button->interactable = false;
    Play("tap PcBtn");
    ASSERT_TRUE(runner.failed());
    // Only the file, line and command are compared, which leaves the wording of the reason free to
    // change.
    EXPECT_TRUE(runner.error().starts_with("t.txt:1: tap PcBtn: ")) << runner.error();
    EXPECT_EQ(clicks, 2);
}

TEST_F(Runner, QuitEndsTheRunAndSkipsTheRest) {
    // The quit request is a flag that the test reads afterwards. The runner counts as finished
    // without having failed, and the key line after it does not reach the probe.
    Play("quit\nkey Space");
    EXPECT_TRUE(Application::quitRequested);
    EXPECT_FALSE(runner.failed());
    EXPECT_TRUE(probe->spaceDown.empty());
}

TEST_F(Runner, ScreenshotWithoutAWindowIsSkippedWithAWarning) {
    Play("screenshot shot.png");
    EXPECT_FALSE(runner.failed());
    EXPECT_TRUE(Log::Contains("screenshot shot.png skipped"));

    std::vector<std::string> saved;
    // With a hook set, its return value decides the line: the first call returns true and its why
    // text is ignored, the second returns false and why becomes the reason in the error.
    runner.screenshot = [&](const std::string& path, std::string& why) {
        saved.push_back(path);
        why = "disk full";
        return saved.size() < 2;
    };
    Play("screenshot a.png\nscreenshot b.png");
    EXPECT_EQ(saved, (std::vector<std::string>{"a.png", "b.png"}));
    EXPECT_EQ(runner.error(), "t.txt:2: screenshot b.png: disk full");
}

TEST_F(Runner, GameCommandsRunAcrossFramesAndReportTheirFailure) {
    int polls = 0;
    std::vector<std::string> seen;
    ASSERT_TRUE(RegisterCommand(
        "walk-to",
        [&](const CommandArgs& args, std::string& why) -> CommandStep {
            seen = args;
            if (args[0] == "Nowhere") {
                why = "no object named Nowhere";
                return {};
            }
            return [&] { return ++polls < 5 ? StepResult::Running() : StepResult::Done(); };
        },
        1, 1));
    // A name can be registered once, and built-in names such as tap are taken from the start.
    EXPECT_FALSE(RegisterCommand("walk-to", [](const CommandArgs&, std::string&) { return CommandStep{}; }));
    EXPECT_FALSE(RegisterCommand("tap", [](const CommandArgs&, std::string&) { return CommandStep{}; }));

    std::string error;
    // The limits of 1 and 1 given at registration are applied at load time, before the handler is
    // called.
    EXPECT_FALSE(runner.LoadText("walk-to", "t.txt", error));
    EXPECT_EQ(error, "t.txt:1: walk-to: expects 1 argument");

    Play("walk-to Counter");
    EXPECT_EQ(polls, 5);
    EXPECT_EQ(seen, (std::vector<std::string>{"Counter"}));
    Play("walk-to Nowhere");
    EXPECT_EQ(runner.error(), "t.txt:1: walk-to Nowhere: no object named Nowhere");
    // The command table is not part of the runner, and the handler refers to local variables of
    // this test, so the command has to be removed before they go out of scope.
    UnregisterCommand("walk-to");
    EXPECT_FALSE(runner.LoadText("walk-to Counter", "t.txt", error));
}

TEST_F(Runner, CurrentLineNamesTheRunningStep) {
    std::string error;
    ASSERT_TRUE(runner.LoadText("# start\nwait 5\n", "t.txt", error));
    runner.Start();
    Engine::RunFrames(2);
    EXPECT_EQ(runner.currentLine(), "t.txt:2: wait 5");
}
