#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/economy/deliveryData.hpp"

namespace Hearthline {

// The stock delivery queue, first in first out: index 0 is the delivery being
// timed, or the next one. It is saved whole as
//   {"allData":[{"name":..,"productType":..,"Avatar":{"instanceID":..},"dTime":..,"StockToAdd":..},..]}
// on one line, members in that order. Avatar is the picture's run-local
// identity; a restored record takes its picture from its product type.
class DeliveryDataHolder {
public:
    std::vector<deliveryData> allData;

    // Longest delivery a saved record may ask for: a day. Anything above is a
    // tampered or broken file, not a pack that is on its way.
    static constexpr int kMaxDeliverySeconds = 24 * 60 * 60;

    std::string ToJson() const;

    // What reading a saved queue gave.
    struct ReadResult {
        // The text is not a queue at all (does not parse, no allData array, a
        // record with a missing or wrong-typed member); the queue is empty.
        bool corrupt = false;
        // Some records held values out of range and were dropped.
        bool dropped = false;
        // Why, for the log.
        std::string error;
    };
    // Replaces allData with the records of text. A corrupt text leaves the
    // queue empty; each record out of range (a product type outside the
    // catalogue, a negative or huge dTime, a negative StockToAdd, a null
    // entry) is dropped with a log line. Pictures come from the product type.
    ReadResult FromJson(std::string_view text);
};

}  // namespace Hearthline
