/*
 * Builds the captions, labels, hints and one refusal message of the word selection window from
 * plain values, without touching a window or keeping state. The window's own captions start with
 * CaptionPrefix(); the group captions and hints do not.
 */
#include "ui/wordselection/ManInsTexts.h"

#include "ui/common/Startup.h"

std::string ManInsCaption(int Mode, int WordLength, int Schema) {
  if (Mode == mmWordForSlot) return CaptionPrefix() + "Manual word selection - length " + std::to_string(WordLength);
  return CaptionPrefix() + "Category restriction - " +
         (Schema == 0 ? std::string("default schema") : "schema no. " + std::to_string(Schema));
}

std::string CategoryGroupCaption(int EnabledWords) {
  return "Word categorization  (words enabled: " + std::to_string(EnabledWords) + ")";
}

std::string CandidateGroupCaption(bool CategoryDisabled, int RowNumber, int RowCount) {
  return std::string(CategoryDisabled ? "Disabled words" : "Suitable words") + "  (" + std::to_string(RowNumber) +
         " / " + std::to_string(RowCount) + ")";
}

// The content is tested at the end: with neither flag Label is still "[" and becomes "[v]", with
// both it grows to "[c/o]".
std::string WordTypeLabel(bool Common, bool Official) {
  std::string Label = "[";
  if (Common) Label += "c";
  if (Common && Official) {
    Label += "/o";
  } else if (Official) {
    Label += "o";
  }
  if (Label == "[") Label += "v";
  return Label + "]";
}

// The first match wins, so a word both rejected and used reports the exclusion. An empty text
// means that none of the three applies.
std::string CandidateHint(bool Used, bool Blocked, bool Rejected) {
  if (Rejected) return "Selected word was excluded from current crossword";
  if (Used) return "Selected word is already used in the current crossword";
  if (Blocked) return "Selected word is permanently excluded";
  return "";
}

std::string CategoryToggleHint(bool Disabled) {
  return Disabled ? "Enable selected word category" : "Disable selected word category";
}

std::string WordTooLongText(int MaxLength) {
  return "The word is too long! Maximal word length allowed is " + std::to_string(MaxLength) +
         " characters.\r\rPlease adapt the crossword design to this condition.";
}

std::string PreparingCaption() { return CaptionPrefix() + "Preparing list of suitable words, please wait ..."; }
