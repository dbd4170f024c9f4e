#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Money is an int32 count of roubles with no lower bound (fines may take it below zero), but a
// sum never wraps: it stops at the int32 limits.
inline int32_t saturateMoney(int64_t value) {
    constexpr int64_t lo = std::numeric_limits<int32_t>::min();
    constexpr int64_t hi = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value < lo ? lo : (value > hi ? hi : value));
}

// a + b, saturating. b is wide so that a price or a pay computed in 64 bits can be passed as is.
inline int32_t addMoney(int32_t a, int64_t b) {
    // Beyond ±2^33 the result saturates anyway; clamping first keeps the sum inside int64.
    constexpr int64_t reach = int64_t{1} << 33;
    if (b > reach) b = reach;
    if (b < -reach) b = -reach;
    return saturateMoney(int64_t{a} + b);
}

// Money taken from a float: cut toward zero to whole roubles, saturating at the int32 limits;
// NaN gives 0.
inline int32_t moneyFromFloat(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}
