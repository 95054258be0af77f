#pragma once
// The exercises' own random numbers: splitmix64 and a mapping to ranges
// written out here, because an id must give the same shape on every machine
// and in every later release, which no standard distribution promises.
#include <cstdint>

namespace lunaqir {

class ExerciseRandom {
public:
    explicit ExerciseRandom(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    // 0 .. n-1 for n >= 1, every value equally likely: draws past the last
    // whole multiple of n are drawn again.
    int Below(int n)
    {
        const auto range = std::uint64_t(n);
        const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
        std::uint64_t v = Next();
        while (v >= limit)
            v = Next();
        return int(v % range);
    }
    // lo .. hi, both included.
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }

private:
    std::uint64_t state_;
};

} // namespace lunaqir
