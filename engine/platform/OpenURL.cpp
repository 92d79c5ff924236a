#include "engine/platform/OpenURL.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <thread>

#include "engine/core/Log.hpp"
#include "engine/platform/AppPaths.hpp"
#include "engine/platform/Settings.hpp"

extern char** environ;

namespace hearth {
namespace {

constexpr size_t kMaxUrlLength = 4096;

std::string& Opener() {
    static std::string program = "xdg-open";
    return program;
}

bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(b)) == a; });
}

// Only web addresses, with something after the scheme and nothing a
// terminal or opener could read as a second argument or a control code.
bool IsWebAddress(const std::string& url) {
    const size_t rest = StartsWithNoCase(url, "https://") ? 8 : StartsWithNoCase(url, "http://") ? 7 : 0;
    if (rest == 0 || url.size() == rest || url.size() > kMaxUrlLength) return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

// Keeps a refused address from forging log lines.
std::string Printable(const std::string& url) {
    std::string out = url.substr(0, 200);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return url.size() > out.size() ? out + "..." : out;
}

// RFC 3986 unreserved characters stay, everything else is %XX, so an id
// from data can never add a query key or leave the query.
std::string QueryEncoded(const std::string& text) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 15];
        }
    }
    return out;
}

std::string StoreURL(const char* path, const std::string& id) {
    std::string host = Settings::GetString("store.host", "https://play.google.com");
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host + path + "?id=" + QueryEncoded(id);
}

}  // namespace

std::string StoreAppURL(const std::string& packageId) {
    return StoreURL("/store/apps/details", packageId);
}

std::string StoreDeveloperURL(const std::string& developerId) {
    return StoreURL("/store/apps/dev", developerId);
}

std::string StorePackageId() {
    return Settings::GetString("store.packageId", AppPaths::identifier());
}

std::string StoreDeveloperId() {
    return Settings::GetString("store.developerId", "Hearthline Games");
}

bool OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Warning("OpenURL: refused \"{}\": only http and https addresses are opened", Printable(url));
        return false;
    }
    std::string program = Opener();
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    const int err = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (err != 0) {
        Log::Error("OpenURL: could not start {}: {}", program, std::strerror(err));
        return false;
    }
    // Reap the opener when it exits so it leaves no zombie behind.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    Log::Info("OpenURL: {}", url);
    return true;
}

void SetURLOpener(const std::string& program) {
    Opener() = program;
}

}  // namespace hearth
