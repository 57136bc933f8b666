#pragma once

#include <string>
#include <vector>

#include "platform/Variant.h"
#include "store/Settings.h"

// The settings dialog's data and rules as plain functions, so that they are
// checked without a screen: the pre-count steps, the spin edits' rounding,
// the enabling of dependent controls, the controls' texts and hints, and
// the variables that OK stores.

// The pre-count slider's positions 1 to 10 and the number of words each
// stands for. A position outside 1..10 gives 1000; a number shows at the
// first position whose value is at least the number, one above the last
// step at position 4.
int PositionToPrecount(int Position);
int PrecountToPosition(int Precount);

// Where a double click moves a slider: the middle of its range.
inline constexpr int PrecountMiddlePosition = 5;
inline constexpr int MixingMiddle = 3;
inline constexpr int DensityMiddle = 4;

// A spin edit's value taken to the nearest whole number, halves to even
// (2.5 gives 2, 3.5 gives 4); the backtrack ratio too is held whole. Values
// beyond the int range give its nearest end, NaN gives 0.
int WholeSpinValue(double Value);

// What the dependent controls follow: the check boxes above them and the
// algorithm.
struct TSettingsEnablingInput {
  bool FloatingClues = false;
  bool LimitBacktracks = false;
  bool CheckRepeatedWords = false;
  bool WriteLegends = false;
  int Algorithm = 2;
};
struct TSettingsEnabling {
  bool WordCancels = false;        // the word-cancellation box and its label
  bool RemoveNeedlessClues = false;
  bool ResetStornoCrosswise = false;
  bool BacktrackRatio = false;     // the ratio box and its label
  bool RepeatCheckMinLength = false;
  bool LegendNumbers = false;
  bool LegendDensity = false;      // the density slider and its label
  bool HiddenGroupsVisible = false;  // at a refill; the show hides them
};
TSettingsEnabling SettingsEnablingFor(const TSettingsEnablingInput& In);

// A control's English text and its hint ("" when it has none); line breaks
// of a hint are carriage returns.
struct TSettingsControlText {
  const char* Control;
  const char* Text;
  const char* Hint;
};
const std::vector<TSettingsControlText>& SettingsControlTexts();
// The entry of a control, nullptr when the table has none.
const TSettingsControlText* SettingsControlText(const std::string& Control);

// The ranges the dialog gives its spin edits.
struct TSpinRange {
  const char* Control;
  double Min, Max;
};
const std::vector<TSpinRange>& SettingsSpinRanges();

// The two items of the algorithm list; item index + 1 is the algorithm.
const std::vector<std::string>& AlgorithmItems();

// The seventeen variables OK writes, in their order, with the values the
// record holds. The hidden groups' settings and the three crossword options
// are never among them.
struct TStoredSetting {
  std::string Name;
  TVariant Value;
};
std::vector<TStoredSetting> SettingsToStore(const TSettings& S);

// The message shown when some of the writes of OK failed; each failure names
// the variable and its store code.
struct TStoreFailure {
  std::string Name;
  int Code = 0;
};
std::string StoreFailureText(const std::vector<TStoreFailure>& Failures);

// The dialog's caption and the log line of OK.
inline constexpr const char* SettingsCaption = "Settings";
inline constexpr const char* SettingsSavedLogLine = "The verification and content generation settings were changed";
// How long a hint stays, in milliseconds.
inline constexpr int SettingsHintPause = 20000;
