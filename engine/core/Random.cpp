/*
 * Feeds the draws from one Mersenne Twister, seeded from the random device until InitState reseeds
 * it.
 */
#include "engine/core/Random.hpp"

#include <random>

namespace hearth {
namespace {
std::mt19937& Engine() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}
}  // namespace

void Random::InitState(uint32_t seed) { Engine().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range returns without drawing, so the engine's sequence does not advance.
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends: Range(0, 3) yields 0, 1 or 2.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Engine());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    return minInclusive + value() * (maxInclusive - minInclusive);
}

float Random::value() {
    // 24 bits give every float in [0,1] on an even grid, both ends included.
    return static_cast<float>(Engine()() >> 8) / static_cast<float>((1u << 24) - 1);
}

}  // namespace hearth
