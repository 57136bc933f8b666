/*
 * Checks the conversion between double and a six-byte floating-point format, byte for byte, and
 * the rounding helpers that yield integers. Values the format cannot hold become the largest value
 * of their sign or zero. The rounding helpers likewise clamp to the int64_t range and turn NaN
 * into 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/Real48.h"
#include "platform/Rounding.h"

namespace {

TReal48 Bytes(std::array<uint8_t, 6> bytes) {
  TReal48 r;
  r.Bytes = bytes;
  return r;
}

}  // namespace

TEST(Real48, StoresTheFileValuesWithTheirExactBytes) {
  // The first byte is the exponent plus 129, and the last holds the sign bit above the top
  // mantissa bits. So -2.5, or -1.25 times 2, gives 0x82, and 0x80 plus 0x20 gives 0xA0.
  struct Case {
    double value;
    std::array<uint8_t, 6> bytes;
  } cases[] = {
      {0.0, {0x00, 0, 0, 0, 0, 0x00}},
      {1.0, {0x81, 0, 0, 0, 0, 0x00}},
      {-2.5, {0x82, 0, 0, 0, 0, 0xA0}},
      {10.0, {0x84, 0, 0, 0, 0, 0x20}},
      {0.375, {0x7F, 0, 0, 0, 0, 0x40}},
      {-1.0, {0x81, 0, 0, 0, 0, 0x80}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TReal48::FromDouble(c.value), Bytes(c.bytes)) << c.value;
    EXPECT_EQ(Bytes(c.bytes).ToDouble(), c.value) << c.value;
  }
}

TEST(Real48, RoundsTheMantissaToNearestEven) {
  EXPECT_EQ(TReal48::FromDouble(0.1), Bytes({0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}));
  EXPECT_EQ(TReal48::FromDouble(1.0 / 3.0), Bytes({0x7F, 0xAB, 0xAA, 0xAA, 0xAA, 0x2A}));
  // Exactly half a unit of the last place above 1.0 rounds down to the even 1.0,
  // one and a half units rounds up to two units.
  EXPECT_EQ(TReal48::FromDouble(1.0 + std::ldexp(1.0, -40)).ToDouble(), 1.0);
  // With 39 stored fraction bits, one unit above 1.0 is 2^-39. One and a half units tie and go to
  // the even two, which is 2^-38.
  EXPECT_EQ(TReal48::FromDouble(1.0 + 3 * std::ldexp(1.0, -40)).ToDouble(), 1.0 + std::ldexp(1.0, -38));
  // A mantissa that rounds up past its top carries into the exponent.
  EXPECT_EQ(TReal48::FromDouble(std::nextafter(2.0, 0.0)), Bytes({0x82, 0, 0, 0, 0, 0}));
}

TEST(Real48, ValuesOutsideTheFormatAreHandled) {
  const TReal48 largest = Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F});
  TReal48 negativeLargest = largest;
  negativeLargest.Bytes[5] |= 0x80;
  EXPECT_EQ(TReal48::FromDouble(std::numeric_limits<double>::quiet_NaN()), TReal48{});
  EXPECT_EQ(TReal48::FromDouble(std::numeric_limits<double>::infinity()), largest);
  EXPECT_EQ(TReal48::FromDouble(-1e300), negativeLargest);
  EXPECT_EQ(TReal48::FromDouble(1e-300), TReal48{});
  EXPECT_EQ(TReal48::FromDouble(std::numeric_limits<double>::denorm_min()), TReal48{});
  EXPECT_EQ(TReal48::FromDouble(-0.0), TReal48{});
  // The smallest exponent byte in use is 1, and 1 - 129 gives 2^-128.
  EXPECT_EQ(TReal48::FromDouble(std::ldexp(1.0, -128)), Bytes({0x01, 0, 0, 0, 0, 0}));
  // Any bytes read from a file give a finite double.
  EXPECT_TRUE(std::isfinite(largest.ToDouble()));
  // A zero exponent byte means 0.0, whatever the other bytes hold.
  EXPECT_EQ(Bytes({0x00, 0x12, 0x34, 0x56, 0x78, 0x9A}).ToDouble(), 0.0);
}

TEST(Real48, PassingThroughTheFormatKeepsExactValues) {
  for (double v : {1.0, 0.5, 2.75, -17.0, 1764.0, 0.0}) EXPECT_EQ(Real48Round(v), v);
  EXPECT_NE(Real48Round(0.1), 0.1);
  EXPECT_NEAR(Real48Round(0.1), 0.1, 1e-12);
}

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
  // Truncation drops the fraction towards zero, so -7.7 gives -7 while rounding gives -8.
  struct Case {
    double value;
    int64_t rounded;
    int64_t truncated;
  } cases[] = {
      {0.5, 0, 0},   {1.5, 2, 1},    {2.5, 2, 2},    {3.5, 4, 3},   {-0.5, 0, 0},
      {-1.5, -2, -1}, {-2.5, -2, -2}, {2.4999, 2, 2}, {2.5001, 3, 2}, {-7.7, -8, -7},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
    EXPECT_EQ(TruncToInteger(c.value), c.truncated) << c.value;
  }
}

TEST(Rounding, OutOfRangeValuesAreClamped) {
  EXPECT_EQ(RoundHalfEven(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(RoundHalfEven(1e30), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(TruncToInteger(-1e30), std::numeric_limits<int64_t>::min());
  // This is 2^52 + 1, where doubles are 1 apart. Adding 0.5 and flooring would give the next
  // integer up.
  EXPECT_EQ(RoundHalfEven(4503599627370497.0), 4503599627370497);
}
