#include "game/shop/Content.hpp"

#include <cstdlib>

namespace Hearthline {

std::string ContentPath(const std::string& file) {
    const char* dir = std::getenv("HEARTHLINE_CONTENT_DIR");
    return std::string(dir && *dir ? dir : HEARTH_CONTENT_DIR) + "/" + file;
}

}  // namespace Hearthline
