#pragma once
// Runs an automation script against the live game, one step per frame in the
// engine's Input phase, so a key tapped by the script is seen by that frame's
// Update. The commands are listed in docs/automation.md.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/automation/Script.hpp"

namespace hearth::automation {

struct StepResult {
    enum class State { Running, Done, Failed };
    State state = State::Done;
    std::string why;
    static StepResult Running() { return {State::Running, {}}; }
    static StepResult Done() { return {State::Done, {}}; }
    static StepResult Fail(std::string why) { return {State::Failed, std::move(why)}; }
};

// A started command. It is polled once a frame in the Input phase, the first
// time in the frame it starts, until it is no longer Running.
using CommandStep = std::function<StepResult()>;
using CommandArgs = std::vector<std::string>;
// Starts a command from its arguments. Returns an empty step and sets why
// when the command cannot start.
using CommandHandler = std::function<CommandStep(const CommandArgs& args, std::string& why)>;

// Looks at a line's arguments when the script loads: empty when fine, else why not.
using CommandCheck = std::function<std::string(const CommandArgs& args)>;

// A game-level command such as walk-to, usable by scripts loaded after this
// call. maxArgs < 0 means any number; check, if given, runs at load like the
// built-ins' checks. Refused (false, logged) for a built-in or an already
// registered name.
bool RegisterCommand(const std::string& name, CommandHandler handler, int minArgs = 0, int maxArgs = -1,
                     CommandCheck check = {});
void UnregisterCommand(const std::string& name);

class ScriptRunner {
public:
    ScriptRunner();
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Reads and checks the whole script (command names, argument counts and
    // forms) before anything runs. False with a "file:line: ..." message, or
    // for anything but a regular file of at most kMaxScriptBytes.
    bool LoadFile(const std::string& path, std::string& error);
    bool LoadText(std::string_view source, std::string fileName, std::string& error);

    // Adds the Input-phase engine hook that runs the steps.
    void Start();
    // Removes the hook and lets go of keys and the joystick the script holds.
    void Stop();
    // Runs this frame's steps; the hook calls it.
    void Tick();

    bool finished() const;  // every line done, quit, or failed
    bool failed() const;
    const std::string& error() const;
    // "file:line: text" of the line running now, empty when none is.
    std::string currentLine() const;

    // Saves the picture for `screenshot FILE` (the window sets it). Unset,
    // the command logs a warning and the script goes on, so a script runs
    // headless too.
    std::function<bool(const std::string& path, std::string& why)> screenshot;

    struct State;

private:
    std::unique_ptr<State> s_;
};

}  // namespace hearth::automation
