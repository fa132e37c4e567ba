#pragma once
// The one seedable random source of the game. Its own generator (PCG32) and mappings give the same sequence
// for a seed on every platform. Main thread only.
#include "engine/base/Math.h"

#include <cstdint>

namespace engine {

class Random {
public:
    // Restarts the sequence; the same seed gives the same values. Before any call the seed is 0.
    static void Seed(std::uint32_t seed);
    // Uniform in 0..1, both ends included.
    static float Value();
    // Uniform in min..max, both ends included (the order of min and max does not matter).
    static float Range(float min, float max);
    // Uniform whole number in min..maxExclusive - 1; min when maxExclusive <= min.
    static int Range(int min, int maxExclusive);
    // Uniform point inside or on the circle of radius 1.
    static Vector2 InsideUnitCircle();
};

} // namespace engine
