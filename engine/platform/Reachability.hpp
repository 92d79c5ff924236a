#pragma once
#include <optional>

namespace hearth {

// Whether the device has any network at all (not whether a server answers).
class Reachability {
public:
    // The forced value if one is set, else the setting "net.reachable" if
    // the settings file has it, else whether any non-loopback interface is
    // up with an address.
    static bool IsReachable();
    // Forces the answer (settings, tests); nullopt goes back to the interfaces.
    static void Force(std::optional<bool> reachable);
};

}  // namespace hearth
