/*
 * Runs frames one after another and turns the way the run ended into an exit code. Each pass looks
 * for a reason to stop, may ask for a screenshot, and only then runs a frame, so a stop takes
 * effect between frames. The step comes from a small clock that is either constant or measured, as
 * the options decide.
 */
#include "app/GameLoop.hpp"

#include <chrono>

#include "engine/automation/ScriptRunner.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Window.hpp"

namespace app {
namespace {

using hearth::Application;
using hearth::Log;

class FrameClock {
public:
    explicit FrameClock(double fixedStepHz) : step_(fixedStepHz > 0 ? 1.0 / fixedStepHz : 0) {}

    // With a fixed step the clock is never read, so 60 Hz gives 1/60 s however long a frame really
    // took. Otherwise the first call measures from construction and later ones from the call
    // before.
    double Next() {
        if (step_ > 0) return step_;
        auto now = std::chrono::steady_clock::now();
        double dt = std::chrono::duration<double>(now - last_).count();
        last_ = now;
        return dt;
    }

private:
    double step_;
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

double FixedStepHz(const Options& o) {
    if (o.fixedStepHz > 0) return o.fixedStepHz;
    return o.headless ? 60.0 : 0.0;
}

}  // namespace

int RunGameLoop(const Options& o, hearth::automation::ScriptRunner* script,
                const volatile std::sig_atomic_t& stopSignal) {
    FrameClock clock(FixedStepHz(o));
    const bool wantShot = !o.screenshot.empty() && hearth::Window::IsOpen();
    if (!o.screenshot.empty() && !wantShot)
        Log::Warning("--screenshot {} ignored: there is no window", o.screenshot);
    bool shotRequested = false;
    auto requestShot = [&] {
        hearth::Window::RequestScreenshot(o.screenshot);
        shotRequested = true;
    };

    int64_t frame = 0;
    for (;;) {
        if (stopSignal) Application::Quit();
        bool limit = o.frames && frame >= *o.frames;
        bool ending = limit || Application::quitRequested || (script && script->finished());
        // The picture is of the last frame: an end not foreseen gets one more.
        if (ending && (!wantShot || shotRequested)) break;
        // The request must precede the frame it captures: with --frames 10 it goes out when frame
        // is 9, just before the tenth and last call.
        if (wantShot && !shotRequested && (ending || (o.frames && frame + 1 == *o.frames))) requestShot();
        hearth::Engine::Frame(clock.Next());
        ++frame;
    }

    if (!script) return kExitOk;
    if (script->failed()) return kExitScript;
    if (!script->finished()) {
        Log::Error("{}: still running when the run {} after {} frames", script->currentLine(),
                   stopSignal ? "was stopped by a signal" : "ended", frame);
        return kExitScript;
    }
    return kExitOk;
}

}  // namespace app
