#pragma once
#include <cstdint>

namespace hearth {

// One seedable source for every game draw, so a seeded run repeats exactly.
class Random {
public:
    static void InitState(uint32_t seed);
    static int Range(int minInclusive, int maxExclusive);   // max == min returns min
    static float Range(float minInclusive, float maxInclusive);
    static float value();  // in [0, 1]
};

}  // namespace hearth
