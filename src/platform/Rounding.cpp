#include "platform/Rounding.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// 2^63 is exact in a double; anything at or beyond it does not fit.
constexpr double kIntegerLimit = 9223372036854775808.0;

int64_t ClampedInteger(double whole) {
  if (std::isnan(whole)) return 0;
  if (whole >= kIntegerLimit) return std::numeric_limits<int64_t>::max();
  if (whole < -kIntegerLimit) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(whole);
}

}  // namespace

int64_t RoundHalfEven(double value) {
  // Done by hand so that the floating-point rounding mode cannot change it.
  double below = std::floor(value);
  double fraction = value - below;  // exact for every double
  bool up = fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0);
  return ClampedInteger(up ? below + 1.0 : below);
}

int64_t TruncToInteger(double value) { return ClampedInteger(std::trunc(value)); }

int32_t ClampToInt32(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
