#pragma once

#include <cstdint>
#include <functional>

// The program's one pseudo-random generator. The program seeds it once at
// start-up; tests and benchmarks seed it themselves to repeat a run. The
// values are the same on every platform for the same seed.
void Randomize(uint64_t Seed);

// Seeds from the clock, for the program's start-up.
void RandomizeFromClock();

// A uniform value in [0, 1): the top 53 bits of the next 64-bit output.
double RandomFraction();

// Tests script the values RandomFraction answers: while a source is set, it
// gives every value instead of the generator. An empty function goes back to
// the generator.
void SetRandomSourceForTesting(std::function<double()> Source);
