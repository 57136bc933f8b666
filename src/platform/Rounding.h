#pragma once

#include <cstdint>

// Rounding as the program's arithmetic does it: to the nearest integer with
// halves going to the even neighbour. NaN gives 0 and values beyond the
// integer range give its nearest end.
int64_t RoundHalfEven(double value);

// The fraction dropped toward zero, with the same guards.
int64_t TruncToInteger(double value);

// The nearest 32-bit integer: values beyond its range give its nearest end.
int32_t ClampToInt32(int64_t value);
