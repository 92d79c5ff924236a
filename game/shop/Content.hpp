#pragma once
#include <string>

namespace Hearthline {

// Where the authored data lives; HEARTHLINE_CONTENT_DIR overrides the built-in path.
std::string ContentPath(const std::string& file);

}  // namespace Hearthline
