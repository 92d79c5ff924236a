/*
 * Answers from the first source that has something to say: the forced value, then the setting,
 * then a scan of the network interfaces. Nothing is cached, so a change in any of them shows on
 * the next call.
 */
#include "engine/platform/Reachability.hpp"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.hpp"
#include "engine/platform/Settings.hpp"

namespace hearth {
namespace {

constexpr const char* kSetting = "net.reachable";

std::optional<bool> g_forced;

bool AnyInterfaceUp() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) {
        Log::Warning("Reachability: cannot list network interfaces: {}", std::strerror(errno));
        return false;
    }
    bool up = false;
    for (const ifaddrs* i = list; i && !up; i = i->ifa_next) {
        // ifa_addr can be null for an interface without an address, so it is tested before
        // sa_family is read.
        if (!i->ifa_addr || (i->ifa_flags & IFF_UP) == 0 || (i->ifa_flags & IFF_LOOPBACK) != 0) continue;
        const int family = i->ifa_addr->sa_family;
        up = family == AF_INET || family == AF_INET6;
    }
    ::freeifaddrs(list);
    return up;
}

}  // namespace

bool Reachability::IsReachable() {
    if (g_forced) return *g_forced;
    if (Settings::Has(kSetting)) return Settings::GetBool(kSetting, true);
    return AnyInterfaceUp();
}

void Reachability::Force(std::optional<bool> reachable) {
    g_forced = reachable;
}

}  // namespace hearth
