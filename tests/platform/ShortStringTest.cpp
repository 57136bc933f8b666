/*
 * Checks a fixed-capacity string with a separate length field.
 */
#include <gtest/gtest.h>

#include "platform/ShortString.h"

TEST(ShortString, AssignCutsAtCapacityAndKeepsTheBytesBeyondTheText) {
  TShortString<5> legend;
  legend.Assign("S 12345");
  EXPECT_EQ(legend.Str(), "S 123");
  legend.Assign("7");
  EXPECT_EQ(legend.Str(), "7");
  // Assigning "7" overwrites only the first byte, so "123" remains behind it.
  EXPECT_EQ(std::string(legend.Chars, 5), "7 123");  // as a stored record carries them
  legend.PadWith(' ');
  EXPECT_EQ(std::string(legend.Chars, 5), "7    ");
}

TEST(ShortString, ADamagedLengthNeverReadsPastTheRecord) {
  TShortString<1> letter;
  letter.Length = 200;
  letter.Chars[0] = 'A';
  EXPECT_FALSE(letter.LengthValid());
  // Str limits the length of 200 to the capacity of 1.
  EXPECT_EQ(letter.Str(), "A");
}
