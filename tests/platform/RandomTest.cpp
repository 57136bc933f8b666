#include <gtest/gtest.h>

#include <vector>

#include "platform/Random.h"

TEST(Random, FractionsLieInTheUnitInterval) {
  Randomize(1);
  double Low = 1.0;
  double High = 0.0;
  for (int I = 0; I < 100000; ++I) {
    const double Value = RandomFraction();
    ASSERT_GE(Value, 0.0);
    ASSERT_LT(Value, 1.0);
    Low = std::min(Low, Value);
    High = std::max(High, Value);
  }
  EXPECT_LT(Low, 0.001);
  EXPECT_GT(High, 0.999);
}

TEST(Random, TheSameSeedGivesTheSameValuesOnEveryPlatform) {
  // The 10000th output of the 64-bit Mersenne Twister from its default seed
  // is fixed by the C++ standard; the fraction takes its top 53 bits.
  Randomize(5489);
  for (int I = 1; I < 10000; ++I) RandomFraction();
  EXPECT_EQ(RandomFraction(), static_cast<double>(9981545732273789042ull >> 11) / 9007199254740992.0);

  std::vector<double> First;
  Randomize(42);
  for (int I = 0; I < 10; ++I) First.push_back(RandomFraction());
  Randomize(42);
  for (double Value : First) EXPECT_EQ(RandomFraction(), Value);
}
