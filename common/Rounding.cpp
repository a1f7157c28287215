#include "common/Rounding.h"

#include <algorithm>
#include <cmath>

namespace {

// Values beyond what an integer can hold come only from damaged files or runaway scripts: they saturate
// instead of overflowing the conversion, and not-a-number gives zero.
int64_t saturated(double value)
{
    constexpr double kLimit = 9.2e18; // just below 2^63, exactly representable as a double
    return std::isnan(value) ? 0 : static_cast<int64_t>(std::clamp(value, -kLimit, kLimit));
}

} // namespace

int64_t roundHalfEven(double value)
{
    return saturated(std::nearbyint(value)); // default FE_TONEAREST is ties-to-even
}

int64_t truncToward0(double value)
{
    return saturated(std::trunc(value));
}
