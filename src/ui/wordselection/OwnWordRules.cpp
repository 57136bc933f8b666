/*
 * Decides what the own-word dialog shows as its condition, when the typed word counts as wrong and
 * when OK is allowed. Pattern letters count from 1 and typed characters from 0; a cell holding "."
 * or nothing is open.
 */
#include "ui/wordselection/OwnWordRules.h"

#include <algorithm>
#include <cstdint>

#include "model/Kriz.h"
#include "ui/common/Startup.h"

std::string OwnWordCondition(const TSlotPattern& Pattern, bool UsePattern, int Length) {
  // A negative Length would become a huge size_t, so it is raised to 0 first.
  if (!UsePattern) return std::string(size_t(std::max(Length, 0)), '-');
  std::string Text;
  const int N = std::clamp<int>(Pattern.Len, 0, MaxWordLength);
  for (int I = 1; I <= N; ++I) {
    const std::string_view Letter = Pattern.Letters[I].View();
    Text += Letter == "." || Letter.empty() ? std::string("-") : TKriz::DecodeLetter(Letter);
  }
  return Text;
}

// A word that is still too short passes, since this runs while the user types. With the letters B,
// open, T and Length 3, "BO" passes and "BOS" fails at I = 2 against Letters[3]. The exact length
// is left to OwnWordOkEnabled.
bool OwnWordInvalid(std::string_view Word, int Length, const TSlotPattern* Pattern) {
  if (!std::all_of(Word.begin(), Word.end(), [](char Ch) { return TKriz::IsPlainLetter({&Ch, 1}, false); }))
    return true;
  if (int64_t(Word.size()) > Length) return true;
  if (!Pattern) return false;
  const size_t Known = size_t(std::clamp<int>(Pattern->Len, 0, MaxWordLength));
  for (size_t I = 0; I < Word.size() && I < Known; ++I) {
    const std::string_view Letter = Pattern->Letters[I + 1].View();
    if (Letter != "." && !Letter.empty() && Letter != std::string_view(&Word[I], 1)) return true;
  }
  return false;
}

bool OwnWordOkEnabled(bool Invalid, std::string_view Word, int Length, std::string_view TrimmedClue) {
  return !Invalid && int64_t(TKriz::EncodeDigraphs(Word).size()) == Length && !TrimmedClue.empty();
}

std::string OwnWordCaption(int Length) {
  return CaptionPrefix() + "Add new word (length " + std::to_string(Length) + ")";
}

std::string OwnWordTooLongText() {
  return "The word is too long! Maximal word length allowed is " + std::to_string(MaxOwnWordLength) +
         " characters.\r\rPlease redesign the crossword grid.";
}
