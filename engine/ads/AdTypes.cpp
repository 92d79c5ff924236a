#include "engine/ads/AdTypes.hpp"

#include <fmt/format.h>

namespace hearth::ads {

std::string AdError::ToString() const {
    return fmt::format("Code: {}, Message: {}", code, message);
}

std::string ResponseInfo::ToString() const {
    return fmt::format(
        "{{ \"ResponseId\": \"{}\", \"Adapter\": \"{}\", \"AdUnit\": \"{}\", \"Latency\": {:.2f} }}",
        responseId, adapterClassName, adUnitId, latencySeconds);
}

}  // namespace hearth::ads
