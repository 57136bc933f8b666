#pragma once

class TConfigurationStore;

// The three limits of the clue dispersion and the rules of their dialog,
// as plain functions so that they are checked without a screen.
struct TDispersionLimits {
  int MaxLength = 8;      // ROZPTYL_MAX_DLZKA
  int CrossLength = 5;    // ROZPTYL_PRIECNA_MAX_DLZKA
  int MaxCrossCount = 3;  // ROZPTYL_PRIECNYCH_MAX_COUNT
};

// The ranges of the dialog's boxes: 2..40, 2..40 and 1..40.
inline constexpr int DispersionLengthMin = 2;
inline constexpr int DispersionCountMin = 1;
inline constexpr int DispersionLimitMax = 40;

// The coupling of the two lengths: after either changes, the crossing
// length does not exceed the maximal length. Each answers the value the
// other box takes.
int CrossLengthAfterMaxLengthChange(int MaxLength, int CrossLength);
int MaxLengthAfterCrossLengthChange(int MaxLength, int CrossLength);

// The stored default values, each read on its own; a variable that cannot
// be read gives 8, 5 or 3. No range test is applied.
TDispersionLimits DefaultDispersionLimits(TConfigurationStore* Store);
