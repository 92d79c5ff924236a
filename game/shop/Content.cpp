/*
 * Builds a list of candidate folders and takes the first that holds the marker file. GameContent()
 * runs the search once and keeps the result, from which ContentPath() builds file paths. When no
 * folder qualifies, dir stays empty but the whole candidate list remains for
 * DescribeContentSearch() to put into words.
 */
#include "game/shop/Content.hpp"

#include <cstdlib>
#include <filesystem>

#include "engine/platform/AppPaths.hpp"

namespace Hearthline {
namespace {

namespace fs = std::filesystem;

// A folder counts as the content when it holds the shop's layout.
constexpr const char* kMarker = "shop_layout.json";

bool HoldsContent(const std::string& dir) {
    // With an error_code an absent or unreadable path gives false instead of an exception, so the
    // search moves on.
    std::error_code ec;
    return fs::is_regular_file(fs::path(dir) / kMarker, ec);
}

}  // namespace

ContentSearch FindContent(const std::string& envDir, const std::string& exeDir,
                          const std::string& installDir) {
    ContentSearch search;
    if (!envDir.empty()) {
        // An explicit choice is the only one: a wrong value must not fall back silently.
        search.tried.push_back({envDir, "HEARTHLINE_CONTENT_DIR"});
    } else {
        if (!exeDir.empty()) {
            search.tried.push_back({(fs::path(exeDir) / "content").string(), "next to the executable"});
            // An exeDir of /opt/game/bin gives /opt/game/share/hearthline-diner; the dots are
            // folded in the text alone, without looking at the disk.
            search.tried.push_back(
                {(fs::path(exeDir) / "../share/hearthline-diner").lexically_normal().string(),
                 "beside the executable's bin folder"});
        }
        if (!installDir.empty()) search.tried.push_back({installDir, "the install prefix"});
    }
    for (size_t i = 0; i < search.tried.size(); ++i) {
        if (!HoldsContent(search.tried[i].dir)) continue;
        search.dir = search.tried[i].dir;
        // Candidates after the match were never looked at, so they are dropped: a hit at index 1
        // leaves two entries.
        search.tried.resize(i + 1);
        break;
    }
    return search;
}

const ContentSearch& GameContent() {
    static const ContentSearch search = [] {
        // getenv gives null for an unset variable, which must not reach a std::string; a variable
        // set to nothing counts as unset.
        const char* env = std::getenv("HEARTHLINE_CONTENT_DIR");
        return FindContent(env ? env : "", hearth::AppPaths::executableDir(), HEARTHLINE_INSTALL_DATADIR);
    }();
    return search;
}

std::string DescribeContentSearch(const ContentSearch& search) {
    std::string text;
    for (const auto& place : search.tried) {
        if (!text.empty()) text += ", ";
        text += place.dir + " (" + place.why + ")";
    }
    return text;
}

std::string ContentPath(const std::string& file) {
    const ContentSearch& search = GameContent();
    std::string dir = search.dir;
    if (dir.empty() && !search.tried.empty()) dir = search.tried.front().dir;
    return (fs::path(dir.empty() ? "." : dir) / file).string();
}

}  // namespace Hearthline
