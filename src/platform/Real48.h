#pragma once

#include <array>
#include <cstdint>

// The 6-byte real of the crossword file and of the program's layout
// arithmetic: byte 0 is the exponent biased by 129 (0 means zero), the next
// 39 bits are the mantissa below an implicit leading 1, least significant
// byte first, and the top bit of the last byte is the sign.
struct TReal48 {
  std::array<uint8_t, 6> Bytes{};

  // Rounds to the nearest representable value, halves to even. NaN gives
  // zero, magnitudes beyond the format's range give its largest value with
  // the sign kept, and magnitudes below its smallest give zero.
  static TReal48 FromDouble(double value);
  double ToDouble() const;

  bool operator==(const TReal48&) const = default;
};
static_assert(sizeof(TReal48) == 6);

// A value passed through the 6-byte format, as the program's arithmetic does
// wherever it stores an intermediate result in such a real.
double Real48Round(double value);
