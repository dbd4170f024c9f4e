/*
 * Two tables of inputs and expected results pin down how money arithmetic behaves at the edges of
 * int32_t: addMoney clamps a sum and moneyFromFloat clamps a converted double, so neither wraps
 * around.
 */
#include "state/money.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

TEST(Money, SumsSaturateAtTheInt32Limits) {
    const struct {
        int32_t a;
        // Wider than a, so an amount can itself lie outside int32_t: 0 plus the int64_t maximum
        // must give kMax.
        int64_t b;
        int32_t sum;
    } cases[] = {
        {5000, -800, 4200},
        {-50, 20, -30},  // fines may leave the player in debt
        {kMax, 1, kMax},
        {kMax - 5, 5, kMax},
        {kMin, -1, kMin},
        {kMin, kMax, -1},
        {0, std::numeric_limits<int64_t>::max(), kMax},
        {0, std::numeric_limits<int64_t>::min(), kMin},
        {kMax, std::numeric_limits<int64_t>::min(), kMin},
    };
    for (const auto& c : cases) EXPECT_EQ(addMoney(c.a, c.b), c.sum) << c.a << " + " << c.b;
}

TEST(Money, FloatsAreCutTowardZeroAndSaturate) {
    const struct {
        // NaN has no integer value and is expected to become 0.
        double value;
        int32_t money;
    } cases[] = {
        {12.9, 12},   {-12.9, -12},          {0.4, 0},          {2147483647.5, kMax}, {3e9, kMax},
        {-3e9, kMin}, {-2147483648.0, kMin}, {std::nan(""), 0}, {INFINITY, kMax},
    };
    for (const auto& c : cases) EXPECT_EQ(moneyFromFloat(c.value), c.money) << c.value;
}

}  // namespace
