/*
 * Checks automation scripts when they load, then plays them line by line from an engine hook in
 * the Input phase. Each command, built in or registered, yields a step function that is polled
 * once a frame until it reports done or failed. Tick drives this, keeping its position, the
 * current step and the held keys in the shared State. A runner must be loaded before it is
 * started, and loading stops any run in progress. Stopping or failing releases the input that
 * commands left pressed.
 */
#include "engine/automation/ScriptRunner.hpp"

#include <fmt/format.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/automation/Dump.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/DateTime.hpp"
#include "engine/ui/RichText.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiClick.hpp"

namespace hearth::automation {

// Everything about one run. Some steps capture a reference to it, so it lives on the heap at a
// fixed address for as long as its runner.
struct ScriptRunner::State {
    ScriptRunner* owner = nullptr;
    Script script;
    size_t index = 0;
    CommandStep step;
    // Copied from the current command by StartLine and read by Tick once the step is done.
    bool acts = false;
    bool finished = false;
    bool failed = false;
    std::string error;
    // Zero means no hook is installed.
    int hook = 0;
    // Keys pressed by hold and not yet released, kept so that an interrupted run can let go of
    // them.
    std::vector<KeyCode> held;
};

namespace {

constexpr double kDefaultTimeout = 10.0;
// Absorbs rounding in clock sums: 0.1 added ten times gives slightly less than 1, which would
// otherwise cost a one-second wait an extra frame.
constexpr double kEpsilon = 1e-9;
constexpr double kRealGrace = 10.0;  // real seconds a wait may outlast its game-time timeout

struct Registered {
    CommandHandler handler;
    int minArgs;
    int maxArgs;
    CommandCheck check;
};

// A function-local static is built on first use, so commands can be registered during static
// initialisation. The transparent comparator allows lookups without building a std::string.
std::map<std::string, Registered, std::less<>>& Registry() {
    static std::map<std::string, Registered, std::less<>> registry;
    return registry;
}

using State = ScriptRunner::State;

// A built-in command. `check` looks at the argument forms when the script
// loads (empty when fine); `start` begins the command when its line is reached.
struct Builtin {
    const char* name;
    int minArgs;
    int maxArgs;
    bool acts;  // acts on the game: the next line waits for the next frame
    std::string (*check)(const CommandArgs&);
    CommandStep (*start)(State&, const CommandArgs&);
};

std::string CheckSeconds(std::string_view word) {
    double v = 0;
    if (!ParseNumber(word, v) || v < 0) return fmt::format("'{}' is not a number of seconds", word);
    return {};
}

std::string CheckKey(std::string_view word) {
    if (Input::ParseKey(word) == KeyCode::None) return fmt::format("unknown key '{}'", word);
    return {};
}

std::string CheckPadButton(std::string_view word) {
    // PadButton::Count doubles as the result for an unrecognised name.
    if (Input::ParsePadButton(word) == PadButton::Count) return fmt::format("unknown pad button '{}'", word);
    return {};
}

std::string CheckAxis(std::string_view word) {
    double v = 0;
    if (!ParseNumber(word, v) || v < -1 || v > 1)
        return fmt::format("'{}' is not an axis value from -1 to 1", word);
    return {};
}

// Meant for words that a check has already accepted; a word that does not parse yields 0.
double Number(const std::string& word) {
    double v = 0;
    ParseNumber(word, v);
    return v;
}

std::string NoCheck(const CommandArgs&) {
    return {};
}

// A step that is over once `seconds` have passed on the given clock.
CommandStep WaitOn(const double& clock, double seconds) {
    // The start time is taken when the line begins, while the clock is captured by reference so
    // that each poll reads its current value. The clock must therefore outlive the step.
    double start = clock;
    return [&clock, start, seconds] {
        return clock - start + kEpsilon >= seconds ? StepResult::Done() : StepResult::Running();
    };
}

template <class F>
void ForEachActiveNamed(std::string_view name, F&& f) {
    // Covers the persistent scene and the active one, and calls f for each match because names
    // need not be unique.
    auto visit = [&](const Scene& scene) {
        for (auto& o : scene.objects())
            if (!o->isDestroyed() && o->activeInHierarchy() && o->name == name) f(*o);
    };
    visit(SceneManager::PersistentScene());
    if (Scene* active = SceneManager::GetActiveScene()) visit(*active);
}

bool AnyActiveNamed(std::string_view name) {
    bool found = false;
    ForEachActiveNamed(name, [&](SceneObject&) { found = true; });
    return found;
}

// How long a wait may last: TIMEOUT seconds of game time, and a real-time
// ceiling so a stopped game clock (pause, time scale 0) cannot make it last
// for ever. The ceiling leaves room for frames the clock caps.
struct WaitLimit {
    double timeout;
    double gameStart = Time::time;
    double realStart = Time::unscaledTime;

    // With the default timeout of 10 s, the real-time ceiling is 20 s.
    double RealCeiling() const { return timeout + kRealGrace; }
    // Empty while time is left, else which clock ran out.
    std::string RunOut() const {
        // Game time is tested first, so it is the reason given when both clocks have run out. A
        // timeout of 0 runs out on the first poll, which is why callers test their condition
        // before calling this.
        if (Time::time - gameStart + kEpsilon >= timeout)
            return fmt::format("after {} s of game time", timeout);
        if (Time::unscaledTime - realStart + kEpsilon >= RealCeiling())
            return fmt::format("after {} s of real time (the game clock moved {:.1f} s of its {} s)",
                               RealCeiling(), Time::time - gameStart, timeout);
        return {};
    }
};

// Succeeds when any active object of that name has a text containing the wanted string, either in
// the raw text or in what VisibleText returns. The timeout message tells a missing text from a
// wrong one; with several candidates it quotes the last one visited.
CommandStep StartWaitForText(const CommandArgs& a) {
    std::string name = a[0], wanted = a[1];
    WaitLimit limit{a.size() > 2 ? Number(a[2]) : kDefaultTimeout};
    return [name, wanted, limit]() -> StepResult {
        bool seen = false;
        std::string shown;
        bool match = false;
        ForEachActiveNamed(name, [&](SceneObject& o) {
            auto* text = o.GetComponentInChildren<ui::Text>();
            if (!text) return;
            seen = true;
            shown = text->text;
            if (text->text.find(wanted) != std::string::npos ||
                ui::VisibleText(text->text).find(wanted) != std::string::npos)
                match = true;
        });
        if (match) return StepResult::Done();
        std::string runOut = limit.RunOut();
        if (runOut.empty()) return StepResult::Running();
        if (!seen) return StepResult::Fail(fmt::format("no active text named {} {}", name, runOut));
        return StepResult::Fail(fmt::format("{} shows \"{}\", not \"{}\", {}", name, shown, wanted, runOut));
    };
}

// Presses the key at once and polls a wait on the unscaled clock, so a game time scale does not
// change how long it is held. The key is also listed in held, because the release below runs only
// if the wait completes.
CommandStep StartHold(State& s, const CommandArgs& a) {
    KeyCode key = Input::ParseKey(a[0]);
    Input::SetKey(key, true);
    s.held.push_back(key);
    auto wait = WaitOn(Time::unscaledTime, Number(a[1]));
    return [&s, key, wait]() {
        StepResult r = wait();
        if (r.state == StepResult::State::Done) {
            Input::SetKey(key, false);
            // Removed so that ReleaseInput does not release this key a second time.
            std::erase(s.held, key);
        }
        return r;
    };
}

CommandStep StartJoystick(const CommandArgs& a) {
    // The axis is set once and stays deflected until the wait ends. If the run is interrupted
    // first, ReleaseInput centres it.
    Input::virtualAxis = {static_cast<float>(Number(a[0])), static_cast<float>(Number(a[1]))};
    auto wait = WaitOn(Time::unscaledTime, Number(a[2]));
    return [wait]() {
        StepResult r = wait();
        if (r.state == StepResult::State::Done) Input::virtualAxis = {0, 0};
        return r;
    };
}

// The pad's stick goes through Input::SetPadStick, as the window's
// controller events do, so the dead zone applies.
CommandStep StartPadStick(const CommandArgs& a) {
    Input::SetPadStick({static_cast<float>(Number(a[0])), static_cast<float>(Number(a[1]))});
    auto wait = WaitOn(Time::unscaledTime, Number(a[2]));
    return [wait]() {
        StepResult r = wait();
        if (r.state == StepResult::State::Done) Input::SetPadStick({0, 0});
        return r;
    };
}

CommandStep StartScreenshot(State& s, const CommandArgs& a) {
    std::string path = a[0];
    return [&s, path]() {
        // Looked up when the step runs, so the callback may be set after the script is loaded.
        // Without one the command counts as done, which lets the same script run with no window.
        if (!s.owner->screenshot) {
            Log::Warning("screenshot {} skipped: there is no window", path);
            return StepResult::Done();
        }
        std::string why;
        return s.owner->screenshot(path, why) ? StepResult::Done() : StepResult::Fail(why);
    };
}

// At most about a century, so the clock stays inside the calendar.
constexpr double kMaxClockHours = 24.0 * 366 * 100;

// The upper bound is 24 × 366 × 100 = 878400 hours, and 0 is accepted.
std::string CheckHours(const CommandArgs& a) {
    double v = 0;
    if (!ParseNumber(a[0], v) || v < 0 || v > kMaxClockHours)
        return fmt::format("'{}' is not a number of hours from 0 to {}", a[0], kMaxClockHours);
    return {};
}

CommandStep StartClockAdvance(State&, const CommandArgs& a) {
    double hours = Number(a[0]);
    return [hours] {
        // Done inside the step, which finishes on its first poll, so the clock moves exactly once
        // for each line.
        DateTime::AdvanceClock(TimeSpan::FromHours(hours));
        Log::Info("clock-advance: the wall clock moved forward {} h, now {}", hours,
                  DateTime::Now().Format("yyyy/MM/dd HH:mm:ss"));
        return StepResult::Done();
    };
}

// Columns are name, fewest and most arguments, acts, check and start. CheckLine verifies the
// argument count before calling check, so required arguments can be indexed directly and optional
// ones need a size test. A start function has no way to report an error, so commands that can fail
// do their work in the returned step.
const Builtin kBuiltins[] = {
    {"wait", 1, 1, false, [](const CommandArgs& a) { return CheckSeconds(a[0]); },
     [](State&, const CommandArgs& a) { return WaitOn(Time::time, Number(a[0])); }},
    {"wait-real", 1, 1, false, [](const CommandArgs& a) { return CheckSeconds(a[0]); },
     [](State&, const CommandArgs& a) { return WaitOn(Time::unscaledTime, Number(a[0])); }},
    {"frames", 1, 1, false,
     [](const CommandArgs& a) {
         long long n = 0;
         return ParseCount(a[0], n) ? std::string{} : fmt::format("'{}' is not a frame count", a[0]);
     },
     [](State&, const CommandArgs& a) -> CommandStep {
         long long n = 0;
         ParseCount(a[0], n);
         uint64_t start = Time::frameCount;
         // With a start at frame 100 and n = 3, this is done at frame 103. A count of 0 is done on
         // the first poll, within the same frame.
         return [start, n] {
             return Time::frameCount - start >= static_cast<uint64_t>(n) ? StepResult::Done()
                                                                         : StepResult::Running();
         };
     }},
    {"tap", 1, 1, true, NoCheck,
     [](State&, const CommandArgs& a) -> CommandStep {
         std::string name = a[0];
         // The click happens in the step, so its reason for failing reaches the script error.
         return [name] {
             std::string why;
             return ui::Click(name, &why) ? StepResult::Done() : StepResult::Fail(why);
         };
     }},
    {"key", 1, 1, true, [](const CommandArgs& a) { return CheckKey(a[0]); },
     [](State&, const CommandArgs& a) -> CommandStep {
         // The tap is issued at start; the step has nothing left to wait for.
         Input::Tap(Input::ParseKey(a[0]));
         return [] { return StepResult::Done(); };
     }},
    {"hold", 2, 2, true,
     [](const CommandArgs& a) {
         std::string why = CheckKey(a[0]);
         // The key is reported first, and the duration is checked only when the key is fine.
         return why.empty() ? CheckSeconds(a[1]) : why;
     },
     StartHold},
    {"slider", 2, 2, true,
     [](const CommandArgs& a) {
         double v = 0;
         return ParseNumber(a[1], v) ? std::string{} : fmt::format("'{}' is not a number", a[1]);
     },
     [](State&, const CommandArgs& a) -> CommandStep {
         std::string name = a[0];
         float value = static_cast<float>(Number(a[1]));
         return [name, value] {
             std::string why;
             return ui::SetSlider(name, value, &why) ? StepResult::Done() : StepResult::Fail(why);
         };
     }},
    {"pad", 1, 1, true, [](const CommandArgs& a) { return CheckPadButton(a[0]); },
     [](State&, const CommandArgs& a) -> CommandStep {
         Input::TapPad(Input::ParsePadButton(a[0]));
         return [] { return StepResult::Done(); };
     }},
    {"pad-stick", 3, 3, true,
     [](const CommandArgs& a) {
         // Checks the two axis values in order, x then y, and reports the first bad one.
         for (int i = 0; i < 2; ++i)
             if (auto why = CheckAxis(a[i]); !why.empty()) return why;
         return CheckSeconds(a[2]);
     },
     [](State&, const CommandArgs& a) { return StartPadStick(a); }},
    {"joystick", 3, 3, true,
     [](const CommandArgs& a) {
         for (int i = 0; i < 2; ++i)
             if (auto why = CheckAxis(a[i]); !why.empty()) return why;
         return CheckSeconds(a[2]);
     },
     [](State&, const CommandArgs& a) { return StartJoystick(a); }},
    {"wait-for", 1, 2, false,
     [](const CommandArgs& a) { return a.size() > 1 ? CheckSeconds(a[1]) : std::string{}; },
     [](State&, const CommandArgs& a) -> CommandStep {
         std::string name = a[0];
         // The timeout is optional and falls back to kDefaultTimeout. The limit is built here, so
         // its clocks start when the line is reached and not when the script loads.
         WaitLimit limit{a.size() > 1 ? Number(a[1]) : kDefaultTimeout};
         return [name, limit] {
             if (AnyActiveNamed(name)) return StepResult::Done();
             std::string runOut = limit.RunOut();
             if (runOut.empty()) return StepResult::Running();
             return StepResult::Fail(fmt::format("{} is not active {}", name, runOut));
         };
     }},
    {"wait-gone", 1, 2, false,
     [](const CommandArgs& a) { return a.size() > 1 ? CheckSeconds(a[1]) : std::string{}; },
     [](State&, const CommandArgs& a) -> CommandStep {
         std::string name = a[0];
         WaitLimit limit{a.size() > 1 ? Number(a[1]) : kDefaultTimeout};
         return [name, limit] {
             // A name that was never active passes at once, so a script that expects something to
             // appear and then vanish needs a wait-for first.
             if (!AnyActiveNamed(name)) return StepResult::Done();
             std::string runOut = limit.RunOut();
             if (runOut.empty()) return StepResult::Running();
             return StepResult::Fail(fmt::format("{} is still active {}", name, runOut));
         };
     }},
    {"wait-for-text", 2, 3, false,
     [](const CommandArgs& a) { return a.size() > 2 ? CheckSeconds(a[2]) : std::string{}; },
     [](State&, const CommandArgs& a) { return StartWaitForText(a); }},
    {"screenshot", 1, 1, false, NoCheck, StartScreenshot},
    {"clock-advance", 1, 1, true, CheckHours, StartClockAdvance},
    {"dump", 1, 1, false, NoCheck,
     [](State&, const CommandArgs& a) -> CommandStep {
         std::string path = a[0];
         return [path] {
             std::string why;
             // Since dump does not act on the game, the next line may run in the same frame.
             return WriteDump(path, why) ? StepResult::Done() : StepResult::Fail(why);
         };
     }},
    {"quit", 0, 0, false, NoCheck,
     [](State& s, const CommandArgs&) -> CommandStep {
         return [&s] {
             Application::Quit();
             // Ends the loop in Tick, so lines after quit are not run.
             s.finished = true;
             return StepResult::Done();
         };
     }},
    // For crash tests: the process dies as if killed, with nothing saved on the way out.
    {"crash", 0, 0, false, NoCheck,
     [](State&, const CommandArgs&) -> CommandStep {
         return []() -> StepResult {
             std::raise(SIGKILL);
             return StepResult::Done();
         };
     }},
};

// Returns null for a name outside the table, which callers take as the cue to try the registry.
const Builtin* FindBuiltin(std::string_view name) {
    for (const auto& b : kBuiltins)
        if (name == b.name) return &b;
    return nullptr;
}

// Empty when the count fits. A negative maxArgs means no upper limit. For example, no arguments
// given to a command that takes 1 to 2 yields "expects 1 to 2 arguments".
std::string ArityProblem(size_t given, int minArgs, int maxArgs) {
    if (static_cast<int>(given) >= minArgs && (maxArgs < 0 || static_cast<int>(given) <= maxArgs)) return {};
    auto plural = [](int n) { return n == 1 ? "argument" : "arguments"; };
    if (maxArgs < 0) return fmt::format("expects at least {} {}", minArgs, plural(minArgs));
    if (minArgs == maxArgs) return fmt::format("expects {} {}", minArgs, plural(minArgs));
    return fmt::format("expects {} to {} arguments", minArgs, maxArgs);
}

// Validates one line without running it: first the name, then the argument count, then the
// argument forms. The count must come before the check functions, which index into the arguments.
std::string CheckLine(const ScriptLine& line) {
    if (const Builtin* b = FindBuiltin(line.command)) {
        if (auto why = ArityProblem(line.args.size(), b->minArgs, b->maxArgs); !why.empty()) return why;
        return b->check(line.args);
    }
    auto it = Registry().find(line.command);
    if (it == Registry().end()) return fmt::format("unknown command '{}'", line.command);
    if (auto why = ArityProblem(line.args.size(), it->second.minArgs, it->second.maxArgs); !why.empty())
        return why;
    // A registered command may come without a check; its arguments are then accepted on count
    // alone.
    return it->second.check ? it->second.check(line.args) : std::string{};
}

// Held keys are released in either case. The sticks are centred only if a step was cut short, so
// stopping between commands leaves their current values alone.
void ReleaseInput(State& s, bool interrupted) {
    for (KeyCode k : s.held) Input::SetKey(k, false);
    s.held.clear();
    // A running joystick or game command may have left the stick deflected.
    if (interrupted) {
        Input::virtualAxis = {0, 0};
        Input::SetPadStick({0, 0});
    }
}

void Fail(State& s, const ScriptLine& line, std::string_view why) {
    s.failed = s.finished = true;
    s.error = Describe(s.script.fileName, line, why);
    Log::Error("{}", s.error);
    // Must come before the step is cleared, since whether a step exists tells ReleaseInput if a
    // command was interrupted. A line that never started has no step.
    ReleaseInput(s, bool(s.step));
    s.step = nullptr;
}

// Returns the step for a line, or an empty one with the reason in why.
CommandStep StartLine(State& s, const ScriptLine& line, std::string& why) {
    if (const Builtin* b = FindBuiltin(line.command)) {
        s.acts = b->acts;
        return b->start(s, line.args);
    }
    auto it = Registry().find(line.command);
    // The line passed this test at load, but its command may have been unregistered since.
    if (it == Registry().end()) {
        why = fmt::format("unknown command '{}'", line.command);
        return {};
    }
    // Registered commands are always treated as acting on the game, so the line after one waits
    // for the next frame.
    s.acts = true;
    // Copied so that the handler stays alive even if it unregisters its own command while running.
    CommandHandler handler = it->second.handler;
    CommandStep step = handler(line.args, why);
    if (!step && why.empty()) why = "the command did not start";
    return step;
}

}  // namespace

bool RegisterCommand(const std::string& name, CommandHandler handler, int minArgs, int maxArgs,
                     CommandCheck check) {
    // Built-in names cannot be overridden, an earlier registration wins, and an empty handler is
    // refused.
    if (FindBuiltin(name) || Registry().contains(name) || !handler) {
        Log::Warning("Script command '{}' is already defined; registration refused", name);
        return false;
    }
    Registry()[name] = {std::move(handler), minArgs, maxArgs, std::move(check)};
    return true;
}

void UnregisterCommand(const std::string& name) {
    // An unknown name is ignored. A step that the command has already returned belongs to its
    // runner and keeps running.
    if (auto it = Registry().find(name); it != Registry().end()) Registry().erase(it);
}

ScriptRunner::ScriptRunner() : s_(std::make_unique<State>()) {
    s_->owner = this;
}

ScriptRunner::~ScriptRunner() {
    // The hook captures this, so it has to be removed before the runner goes away.
    Stop();
}

bool ScriptRunner::LoadFile(const std::string& path, std::string& error) {
    // Checked before opening: a FIFO would block the open, a device never end.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = fmt::format("{}: not a regular file; a script must be one", path);
        return false;
    }
    // A size that cannot be read is refused as well, through ec.
    if (std::filesystem::file_size(path, ec) > kMaxScriptBytes || ec) {
        error = fmt::format("{}: larger than the {} KiB a script may have", path, kMaxScriptBytes / 1024);
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = fmt::format("{}: cannot read the script", path);
        return false;
    }
    // One byte more than the limit is requested, so a file that grew after the size test still
    // shows up as too large. The string is then cut to the bytes actually read.
    std::string text(kMaxScriptBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > kMaxScriptBytes) {
        error = fmt::format("{}: larger than the {} KiB a script may have", path, kMaxScriptBytes / 1024);
        return false;
    }
    return LoadText(text, path, error);
}

bool ScriptRunner::LoadText(std::string_view source, std::string fileName, std::string& error) {
    // Drops the hook, the current step and any held input of an earlier run, so Start has to be
    // called again after each load.
    Stop();
    auto& s = *s_;
    s.index = 0;
    s.finished = s.failed = false;
    s.error.clear();
    if (!ParseScript(source, std::move(fileName), s.script, error)) return false;
    // The whole script is checked before anything runs, so a typo in the last line is reported at
    // load and not after the earlier commands have taken effect.
    for (const auto& line : s.script.lines) {
        if (auto why = CheckLine(line); !why.empty()) {
            error = Describe(s.script.fileName, line, why);
            // Leaves nothing to play, so starting after this failure runs no commands.
            s.script.lines.clear();
            return false;
        }
    }
    return true;
}

void ScriptRunner::Start() {
    // A second call while running does nothing, which keeps Tick to one call a frame.
    if (s_->hook) return;
    s_->hook = Engine::AddHook(Engine::Phase::Input, [this] { Tick(); });
}

void ScriptRunner::Stop() {
    auto& s = *s_;
    if (s.hook) Engine::RemoveHook(s.hook);
    s.hook = 0;
    // ReleaseInput needs to know whether a step was running, so the step is cleared after it. The
    // index is kept: a later Start without a new load begins the interrupted line afresh.
    ReleaseInput(s, bool(s.step));
    s.step = nullptr;
}

// Runs as many lines as one frame allows. For tap, wait 1, dump: the tap takes the first frame,
// the wait begins in the second, and the dump runs in the same frame in which the wait ends.
void ScriptRunner::Tick() {
    auto& s = *s_;
    while (!s.finished && s.index < s.script.lines.size()) {
        const ScriptLine& line = s.script.lines[s.index];
        if (!s.step) {
            std::string why;
            s.step = StartLine(s, line, why);
            // No step means the line could not start, and why holds the reason.
            if (!s.step) return Fail(s, line, why);
        }
        StepResult r;
        // An exception thrown by a step fails its line with a message instead of escaping into the
        // engine loop.
        try {
            r = s.step();
        } catch (const std::exception& e) {
            r = StepResult::Fail(fmt::format("internal error: {}", e.what()));
        }
        // The step and index stay as they are, so the next frame polls the same command again.
        if (r.state == StepResult::State::Running) return;
        if (r.state == StepResult::State::Failed) return Fail(s, line, r.why);
        s.step = nullptr;
        ++s.index;
        // Gives the game a frame to respond before the next line looks at it or acts again.
        if (s.acts) return;
    }
    // Reached when the lines are used up or quit has run. If the last line acts on the game, this
    // happens one frame later; an empty script finishes on its first tick.
    s.finished = true;
}

bool ScriptRunner::finished() const {
    return s_->finished;
}
bool ScriptRunner::failed() const {
    return s_->failed;
}
const std::string& ScriptRunner::error() const {
    return s_->error;
}

// Empty once the run has finished, failures included; error() then names the failing line. Between
// two commands it gives the line that is about to start.
std::string ScriptRunner::currentLine() const {
    const auto& s = *s_;
    if (s.finished || s.index >= s.script.lines.size()) return {};
    const auto& line = s.script.lines[s.index];
    return fmt::format("{}:{}: {}", s.script.fileName, line.number, line.text);
}

}  // namespace hearth::automation
