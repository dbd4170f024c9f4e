#pragma once

#include <cstdint>

namespace platform {

// The game's only source of randomness: a small, fast generator (xoshiro128**) whose sequence is
// the same on every platform for the same seed.
class Random {
public:
    explicit Random(uint64_t seed = 1) { reseed(seed); }
    void reseed(uint64_t seed);

    // A whole number in [a, b); a when b <= a.
    int32_t range(int32_t a, int32_t b);
    // A float in [a, b], both ends included.
    float range(float a, float b);
    // A float in [0, 1].
    float unit();
    uint32_t nextU32();

private:
    uint32_t s_[4] = {};
};

}  // namespace platform
