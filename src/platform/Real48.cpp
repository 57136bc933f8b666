/*
 * Converts between IEEE doubles and 6-byte reals by taking the bits apart and rebuilding them.
 * Real48Round runs both directions, which leaves a double rounded to the shorter format.
 */
#include "platform/Real48.h"

#include <cmath>
#include <cstring>

namespace {

constexpr int kBias = 129;
constexpr int kMantissaBits = 39;
constexpr uint64_t kMantissaMask = (uint64_t(1) << kMantissaBits) - 1;

// The mantissa must fit 39 bits, which leaves the top bit of the last byte free for the sign. For
// -1.5 the exponent is 129 and the mantissa 2^38, so the last byte is 0x40 | 0x80 = 0xC0.
TReal48 Compose(int exponent, uint64_t mantissa, bool negative) {
  TReal48 r;
  r.Bytes[0] = static_cast<uint8_t>(exponent);
  for (int i = 0; i < 5; ++i) r.Bytes[1 + i] = static_cast<uint8_t>(mantissa >> (8 * i));
  if (negative) r.Bytes[5] |= 0x80;
  return r;
}

}  // namespace

TReal48 TReal48::FromDouble(double value) {
  if (std::isnan(value) || value == 0.0) return {};
  bool negative = std::signbit(value);
  if (std::isinf(value)) return Compose(255, kMantissaMask, negative);

  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  int binaryExponent = static_cast<int>((bits >> 52) & 0x7FF);
  uint64_t fraction = bits & ((uint64_t(1) << 52) - 1);
  if (binaryExponent == 0) return {};  // subnormal doubles lie far below the format's range

  // 52 fraction bits down to 39, rounding to nearest with halves to even.
  constexpr int kDropped = 52 - kMantissaBits;
  uint64_t mantissa = fraction >> kDropped;
  uint64_t rest = fraction & ((uint64_t(1) << kDropped) - 1);
  uint64_t half = uint64_t(1) << (kDropped - 1);
  if (rest > half || (rest == half && (mantissa & 1))) ++mantissa;
  int exponent = binaryExponent - 1023 + kBias;
  // Rounding up an all-ones mantissa carries into the exponent: just under 2.0 becomes exactly
  // 2.0.
  if (mantissa > kMantissaMask) {
    mantissa = 0;
    ++exponent;
  }
  if (exponent > 255) return Compose(255, kMantissaMask, negative);
  // Exponent byte 0 is reserved for zero, so smaller magnitudes end there.
  if (exponent < 1) return {};
  return Compose(exponent, mantissa, negative);
}

double TReal48::ToDouble() const {
  if (Bytes[0] == 0) return 0.0;
  uint64_t mantissa = 0;
  for (int i = 0; i < 5; ++i) mantissa |= uint64_t(Bytes[1 + i]) << (8 * i);
  mantissa &= kMantissaMask;
  double magnitude = std::ldexp(1.0 + std::ldexp(static_cast<double>(mantissa), -kMantissaBits), Bytes[0] - kBias);
  return (Bytes[5] & 0x80) ? -magnitude : magnitude;
}

double Real48Round(double value) { return TReal48::FromDouble(value).ToDouble(); }
