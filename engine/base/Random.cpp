#include "engine/base/Random.h"

#include <algorithm>

namespace engine {

namespace {

// PCG32 (XSH RR): 64-bit state, 32-bit output.
struct Pcg32 {
    static constexpr std::uint64_t kMultiplier = 6364136223846793005ull;
    static constexpr std::uint64_t kIncrement = 1442695040888963407ull;  // any odd constant
    std::uint64_t state = 0;

    void Seed(std::uint32_t seed) {
        state = 0;
        Next();
        state += seed;
        Next();
    }

    std::uint32_t Next() {
        std::uint64_t old = state;
        state = old * kMultiplier + kIncrement;
        auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        auto rotation = static_cast<std::uint32_t>(old >> 59u);
        return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
    }

    // Uniform in 0..bound - 1 without modulo bias (Lemire's multiply-and-reject); bound >= 1.
    std::uint32_t Below(std::uint32_t bound) {
        std::uint64_t product = std::uint64_t(Next()) * bound;
        auto low = static_cast<std::uint32_t>(product);
        if (low < bound) {
            std::uint32_t threshold = static_cast<std::uint32_t>(-bound) % bound;
            while (low < threshold) {
                product = std::uint64_t(Next()) * bound;
                low = static_cast<std::uint32_t>(product);
            }
        }
        return static_cast<std::uint32_t>(product >> 32);
    }
};

Pcg32& Generator() {
    static Pcg32 generator = [] {
        Pcg32 g;
        g.Seed(0);
        return g;
    }();
    return generator;
}

// 2^24 + 1 evenly spaced steps: every value is an exact float and both 0 and 1 can come out.
constexpr std::uint32_t kValueSteps = 1u << 24;

} // namespace

void Random::Seed(std::uint32_t seed) { Generator().Seed(seed); }

float Random::Value() { return static_cast<float>(Generator().Below(kValueSteps + 1)) / kValueSteps; }

float Random::Range(float min, float max) {
    double value = double(min) + (double(max) - double(min)) * Value();
    // Rounding to float must not step outside the range.
    return std::clamp(static_cast<float>(value), std::min(min, max), std::max(min, max));
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    auto span = static_cast<std::uint32_t>(std::int64_t(maxExclusive) - min);
    return static_cast<int>(std::int64_t(min) + Generator().Below(span));
}

Vector2 Random::InsideUnitCircle() {
    // Rejection from the square keeps to plain arithmetic, so the points are the same everywhere.
    while (true) {
        Vector2 p(Value() * 2 - 1, Value() * 2 - 1);
        if (p.SqrMagnitude() <= 1) return p;
    }
}

} // namespace engine
