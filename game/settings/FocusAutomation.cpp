/*
 * Gives automation scripts a command that waits for the focus to reach a named widget.
 * Registration supplies a check for the arguments and a starter; the starter returns a step that
 * reports running, done or failed each time it is called.
 */
#include "game/settings/FocusAutomation.hpp"

#include <fmt/format.h>

#include <memory>
#include <string>

#include "engine/automation/ScriptRunner.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiFocus.hpp"

namespace Hearthline {
namespace {

using hearth::automation::CommandArgs;
using hearth::automation::CommandStep;
using hearth::automation::StepResult;

constexpr double kDefaultTimeout = 2.0;
// While the game clock stands still (paused) the wait ends on real time.
constexpr double kRealTimeGrace = 10.0;

std::string FocusedName() {
    hearth::ui::Selectable* focused = hearth::ui::Focus::Current();
    return focused ? focused->name() : std::string();
}

// An empty result means the arguments are fine. Zero is accepted: the focus is then looked at
// once, and a mismatch fails straight away.
std::string CheckWaitFocus(const CommandArgs& args) {
    double timeout = 0;
    if (args.size() > 1 && (!hearth::automation::ParseNumber(args[1], timeout) || timeout < 0))
        return fmt::format("timeout '{}' is not a number of seconds", args[1]);
    return {};
}

CommandStep StartWaitFocus(const CommandArgs& args, std::string& why) {
    if (std::string problem = CheckWaitFocus(args); !problem.empty()) {
        why = problem;
        return {};
    }
    double timeout = kDefaultTimeout;
    if (args.size() > 1) hearth::automation::ParseNumber(args[1], timeout);
    struct Wait {
        std::string name;
        double timeout, gameDeadline = -1, realDeadline = -1;
    };
    // Shared, so the deadlines survive from one call of the step to the next even if the step is
    // copied.
    auto wait = std::make_shared<Wait>(Wait{args[0], timeout});
    return [wait] {
        const std::string focused = FocusedName();
        if (focused == wait->name) return StepResult::Done();
        // The clocks start at the first unmatched poll, not when the step is made. With a timeout
        // of 2, a poll at game time 50 and real time 60 sets the limits to 52 and 72; whichever
        // passes first ends the wait.
        if (wait->gameDeadline < 0) {
            wait->gameDeadline = hearth::Time::time + wait->timeout;
            wait->realDeadline = hearth::Time::unscaledTime + wait->timeout + kRealTimeGrace;
        }
        if (hearth::Time::time < wait->gameDeadline && hearth::Time::unscaledTime < wait->realDeadline)
            return StepResult::Running();
        return StepResult::Fail(fmt::format("the focus is on {} after {} s",
                                            focused.empty() ? "nothing" : "'" + focused + "'",
                                            wait->timeout));
    };
}

}  // namespace

void RegisterFocusCommands() {
    // Dropping the old entry first lets this run repeatedly.
    hearth::automation::UnregisterCommand("wait-focus");
    hearth::automation::RegisterCommand("wait-focus", StartWaitFocus, 1, 2, CheckWaitFocus);
}

}  // namespace Hearthline
