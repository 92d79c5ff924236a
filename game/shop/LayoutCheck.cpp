/*
 * Walks the layout's JSON tree in place, removes values that break a limit and counts the
 * problems. Check sorts nodes by type, and CheckObject and CheckArray recurse back into it. A
 * false result travels up one level, where the parent erases the node from its own container. The
 * member name goes down with the walk and selects limits from the two tables.
 */
#include "game/shop/LayoutCheck.hpp"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/core/Log.hpp"

namespace Hearthline {
namespace {

using Json = nlohmann::ordered_json;

struct Range {
    std::string_view key;
    double min, max;
    // Tested by comparing with floor, so 4.0 passes and 4.5 does not.
    bool whole = false;
};

// By member name, wherever it appears in the layout.
constexpr Range kRanges[] = {
    {"tiles", 1, 64, true},   {"mullionSpacing", 0.3, 20},
    {"height", 0, 20},        {"headerHeight", 0, 5},
    {"width", 0.1, 20},       {"leafThickness", 0.005, 1},
    {"intensity", 0, 10},     {"ambient", 0, 4},
    {"speed", 0.1, 20},       {"distance", 0.5, 100},
    {"pitch", -89, 89},       {"fov", 5, 150},
    {"sharpness", 0, 100},    {"priority", -1000, 1000, true},
    {"agentRadius", 0.05, 2}, {"agentHeight", 0.2, 5},
    {"cellSize", 0.02, 1},
};

struct Count {
    std::string_view key;
    size_t max;
};

// Applies to lists whose name is not in kCounts.
constexpr size_t kMaxListItems = 256;
constexpr Count kCounts[] = {
    {"tables", 64}, {"chairs", 8},   {"spawnPoints", 16}, {"checkout", 32},
    {"second", 32}, {"machines", 6}, {"walls", 64},       {"partitions", 32},
};

const Range* RangeOf(std::string_view key) {
    for (const Range& r : kRanges)
        if (r.key == key) return &r;
    return nullptr;
}

size_t MaxItems(std::string_view key) {
    for (const Count& c : kCounts)
        if (c.key == key) return c.max;
    return kMaxListItems;
}

class Checker {
public:
    explicit Checker(const std::string& file) : file_(file) {}
    int problems = 0;

    // False when the node must go; the parent takes it out.
    bool Check(Json& node, const std::string& path, std::string_view key, int depth) {
        if (depth > kMaxDepth) return Problem(path, fmt::format("nested deeper than {} levels", kMaxDepth));
        if (node.is_number()) return CheckNumber(node, path, key);
        // An object stays even when all its members have been removed, so only its contents change
        // here.
        if (node.is_object()) CheckObject(node, path, depth);
        if (node.is_array()) return CheckArray(node, path, key, depth);
        return true;
    }

private:
    bool Problem(const std::string& path, const std::string& why) {
        ++problems;
        hearth::Log::Warning("Shop layout {}: '{}' {}; left out, the shop uses its default", file_, path,
                             why);
        return false;
    }

    bool CheckNumber(const Json& n, const std::string& path, std::string_view key) {
        const double v = n.get<double>();
        const Range* r = RangeOf(key);
        // A name in kRanges is held to its own range instead of this general limit. The isfinite
        // tests matter because NaN compares false with both bounds and would otherwise pass.
        if (!r && (!std::isfinite(v) || std::abs(v) > kMaxCoordinate))
            return Problem(path,
                           fmt::format("is {}, outside -{} to {}", n.dump(), kMaxCoordinate, kMaxCoordinate));
        if (r && (!std::isfinite(v) || v < r->min || v > r->max || (r->whole && v != std::floor(v))))
            return Problem(path, fmt::format("is {}, not {} from {} to {}", n.dump(),
                                             r->whole ? "a whole number" : "a number", r->min, r->max));
        return true;
    }

    void CheckObject(Json& object, const std::string& path, int depth) {
        // Erasing invalidates the iterator, so the loop continues from the one erase returns.
        for (auto it = object.begin(); it != object.end();) {
            const std::string child = path.empty() ? it.key() : path + "." + it.key();
            if (Check(it.value(), child, it.key(), depth + 1))
                ++it;
            else
                it = object.erase(it);
        }
    }

    // A bad number spoils its whole vector; a bad entry of a list goes alone.
    bool CheckArray(Json& array, const std::string& path, std::string_view key, int depth) {
        // Cut before the entries are checked, so entries past the limit never fill a gap. Ten
        // chairs become the first 8, and if one of those is bad, 7 remain. Arrays nested in a list
        // inherit its name and therefore its limit.
        if (const size_t max = MaxItems(key); array.size() > max) {
            // Counted here rather than through Problem, whose message and false result would mean
            // losing the whole list.
            ++problems;
            hearth::Log::Warning("Shop layout {}: '{}' lists {} entries, at most {}; the first {} are used",
                                 file_, path, array.size(), max, max);
            array.erase(array.begin() + static_cast<std::ptrdiff_t>(max), array.end());
        }
        for (size_t i = 0; i < array.size();) {
            Json& item = array[i];
            const std::string child = path + "[" + std::to_string(i) + "]";
            if (item.is_number()) {
                // Dropping just the bad number would shift the others: [1, 2000, 3] would turn
                // into [1, 3], so the parent removes the array.
                if (!CheckNumber(item, child, key)) return false;
                ++i;
            } else if (Check(item, child, key, depth + 1)) {
                ++i;
            } else {
                // The next entry moves into slot i, so i is not advanced.
                array.erase(array.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        return true;
    }

    // Held by reference: the string must outlive the checker, as the caller's argument does in
    // CheckShopLayout.
    const std::string& file_;
};

}  // namespace

int CheckShopLayout(Json& layout, const std::string& file) {
    Checker checker(file);
    checker.Check(layout, "", "", 0);
    return checker.problems;
}

}  // namespace Hearthline
