#include "engine/platform/Reachability.hpp"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.hpp"

namespace hearth {
namespace {

std::optional<bool> g_forced;

bool AnyInterfaceUp() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) {
        Log::Warning("Reachability: cannot list network interfaces: {}", std::strerror(errno));
        return false;
    }
    bool up = false;
    for (const ifaddrs* i = list; i && !up; i = i->ifa_next) {
        if (!i->ifa_addr || (i->ifa_flags & IFF_UP) == 0 || (i->ifa_flags & IFF_LOOPBACK) != 0) continue;
        const int family = i->ifa_addr->sa_family;
        up = family == AF_INET || family == AF_INET6;
    }
    ::freeifaddrs(list);
    return up;
}

}  // namespace

bool Reachability::IsReachable() { return g_forced ? *g_forced : AnyInterfaceUp(); }

void Reachability::Force(std::optional<bool> reachable) { g_forced = reachable; }

}  // namespace hearth
