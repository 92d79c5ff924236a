#pragma once
#include <string>

namespace hearth {

// Opens an http(s) address in the user's browser (xdg-open, started with an
// argument vector, no shell). Anything else is refused with a log line.
// Returns whether the opener was started.
bool OpenURL(const std::string& url);

// The program OpenURL starts, looked up on PATH; tests point it elsewhere.
void SetURLOpener(const std::string& program);

}  // namespace hearth
