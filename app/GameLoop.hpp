#pragma once
#include <csignal>

#include "app/Options.hpp"

namespace hearth::automation {
class ScriptRunner;
}

namespace app {

// Calls hearth::Engine::Frame until the game quits, a stop signal arrives,
// the --frames limit is reached or the script ends. The fixed-step clock runs
// headless or with --fixed-step; otherwise frames take the real time between
// them. Returns the exit code.
int RunGameLoop(const Options& options, hearth::automation::ScriptRunner* script,
                const volatile std::sig_atomic_t& stopSignal);

}  // namespace app
