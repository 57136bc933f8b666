#include "platform/Random.h"

#include <chrono>
#include <random>
#include <utility>

namespace {
// mt19937_64's output sequence is fixed by the standard, unlike the
// library's distributions, so the fraction is built by hand below.
std::mt19937_64& Generator() {
  static std::mt19937_64 generator;
  return generator;
}

std::function<double()>& ScriptedSource() {
  static std::function<double()> source;
  return source;
}
}  // namespace

void Randomize(uint64_t Seed) { Generator().seed(Seed); }

void RandomizeFromClock() {
  Randomize(static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

double RandomFraction() {
  if (ScriptedSource()) return ScriptedSource()();
  return static_cast<double>(Generator()() >> 11) * 0x1.0p-53;
}

void SetRandomSourceForTesting(std::function<double()> Source) { ScriptedSource() = std::move(Source); }
