/*
 * Checks the conversion between Windows-1250 bytes and UTF-8 in both directions, first over all
 * 256 byte values, then on Slovak letters and on input that has no counterpart.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Win1250.h"

TEST(Win1250, EveryMappedByteRoundTripsThroughUtf8) {
  const unsigned char unmapped[] = {0x81, 0x83, 0x88, 0x90, 0x98};
  int mapped = 0;
  for (int b = 0; b < 256; ++b) {
    bool isUnmapped = std::find(std::begin(unmapped), std::end(unmapped), b) != std::end(unmapped);
    std::string byte(1, static_cast<char>(b));
    std::string utf8 = Win1250ToUtf8(byte);
    if (isUnmapped) {
      // These three bytes are U+FFFD, the Unicode replacement character. It can't lead back to the
      // byte, so the round trip is skipped.
      EXPECT_EQ(utf8, "\xEF\xBF\xBD") << "byte " << b;
      continue;
    }
    ++mapped;
    EXPECT_EQ(Utf8ToWin1250(utf8), byte) << "byte " << b;
  }
  // 256 values less the 5 unmapped ones.
  EXPECT_EQ(mapped, 251);
}

TEST(Win1250, SlovakLettersHaveTheirCodes) {
  struct Case {
    const char* utf8;
    const char* bytes;
  } cases[] = {
      {"DŽ", "D\x8E"},       {"ľščťž", "\xBE\x9A\xE8\x9D\x9E"},
      {"ÉĽŠČŤŽÝÁÍ", "\xC9\xBC\x8A\xC8\x8D\x8E\xDD\xC1\xCD"},
      {"ôäň", "\xF4\xE4\xF2"}, {"A-z 09", "A-z 09"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8ToWin1250(c.utf8), c.bytes) << c.utf8;
    EXPECT_EQ(Win1250ToUtf8(c.bytes), c.utf8) << c.utf8;
  }
}

TEST(Win1250, UnmappableAndMalformedInputBecomesTheReplacement) {
  // A valid character costs one replacement however many bytes it has, but in the overlong and
  // surrogate sequences below each byte costs one.
  EXPECT_EQ(Utf8ToWin1250("日本"), "??");
  EXPECT_EQ(Utf8ToWin1250("a\xC3"), "a?");             // cut sequence
  EXPECT_EQ(Utf8ToWin1250("\xC0\x80x"), "??x");        // overlong NUL
  EXPECT_EQ(Utf8ToWin1250("\xED\xA0\x80", '_'), "___");  // surrogate
  EXPECT_EQ(Utf8ToWin1250(std::string("a\0b", 3)), std::string("a\0b", 3));
}
