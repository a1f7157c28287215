/*
 * Checks two conversions from double to int64_t: roundHalfEven rounds exact halves to the even
 * neighbour, and truncToward0 drops the fraction. Both saturate instead of overflowing.
 */
#include "common/Rounding.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>

TEST(Rounding, TiesGoToTheEvenNeighbour)
{
    const struct {
        double in;
        int64_t out;
    } cases[] = {
        {2.5, 2}, {3.5, 4},    {-2.5, -2},  {-3.5, -4},    {0.5, 0},
        {1.5, 2}, {2.4999, 2}, {2.5001, 3}, {558.39, 558}, {793.7013, 794},
    };
    for (const auto& c : cases)
        EXPECT_EQ(roundHalfEven(c.in), c.out) << c.in;
}

TEST(Rounding, TruncationGoesTowardsZero)
{
    EXPECT_EQ(truncToward0(2.9), 2);
    EXPECT_EQ(truncToward0(-2.9), -2);
}

// Coordinates from a damaged file may lie beyond any integer: they saturate instead of overflowing.
TEST(Rounding, ValuesBeyondAnIntegerSaturate)
{
    const double infinity = std::numeric_limits<double>::infinity();
    // Both functions clamp any value past the bound, infinity included, to ±9200000000000000000.
    // NaN maps to 0.
    for (const auto& [value, expected] : {std::pair{1.53e55, INT64_C(9200000000000000000)},
                                          std::pair{-2.5e122, INT64_C(-9200000000000000000)},
                                          std::pair{infinity, INT64_C(9200000000000000000)},
                                          std::pair{std::numeric_limits<double>::quiet_NaN(), INT64_C(0)}}) {
        EXPECT_EQ(roundHalfEven(value), expected) << value;
        EXPECT_EQ(truncToward0(value), expected) << value;
    }
}
