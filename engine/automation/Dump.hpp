#pragma once
// The automation dump: one JSON object with exactly four members, "prefs"
// (every stored key and its value), "widgets" (active UI objects), "state"
// (the state providers' members) and "log" (this run's log lines).
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace hearth::automation {

nlohmann::ordered_json BuildDump();
// Writes BuildDump() to path atomically; false with the reason in why.
bool WriteDump(const std::string& path, std::string& why);

}  // namespace hearth::automation
