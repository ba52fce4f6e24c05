#pragma once

#include <climits>
#include <cmath>

// Real-to-integer conversions round to the nearest integer and send halves to
// the even neighbour (the default floating-point rounding mode), so that 9.5
// gives 10 and 10.5 gives 10 as the earlier version of the program did. A
// value beyond the integers saturates (and NaN gives 0): the plain cast would
// be undefined and wrap in practice.
inline int roundEven(double value)
{
    const double rounded = std::nearbyint(value);
    if (!(rounded == rounded))
        return 0;
    if (rounded <= double(INT_MIN))
        return INT_MIN;
    if (rounded >= double(INT_MAX))
        return INT_MAX;
    return static_cast<int>(rounded);
}
