#pragma once
#include <string>
#include <vector>

namespace Hearthline {

// The folder of the authored data (shop layout, product cards). Looked for,
// in order: $HEARTHLINE_CONTENT_DIR when set (then nowhere else), `content/`
// next to the executable, `../share/hearthline-diner` beside its bin folder,
// and the install prefix's share folder.
struct ContentPlace {
    std::string dir;
    std::string why;  // what made it a candidate
};

struct ContentSearch {
    std::string dir;                  // empty when none holds the content
    std::vector<ContentPlace> tried;  // in the order looked at
};

// The search itself, with its inputs given: envDir is the variable's value
// ("" when unset), exeDir the executable's folder, installDir the prefix's.
ContentSearch FindContent(const std::string& envDir, const std::string& exeDir,
                          const std::string& installDir);

// The search for this process, done once.
const ContentSearch& GameContent();

// The places looked at, for the message when none held the content.
std::string DescribeContentSearch(const ContentSearch& search);

// A file of the content folder. When none was found the path still names
// the first candidate, so the error that follows says what was missing.
std::string ContentPath(const std::string& file);

}  // namespace Hearthline
