/*
 * Decides what the clue editor shows, enables and stores, from the arguments alone and without
 * touching a widget or the dictionary.
 */
#include "ui/wordselection/ClueEditorRules.h"

#include "store/Dm.h"
#include "ui/common/Startup.h"

bool IsRealDictionaryClue(std::string_view Clue) {
  return !Clue.empty() && Clue != "?" && Clue != "??" && Clue != "???";
}

std::string ShownDictionaryClue(std::string_view Clue) {
  return IsRealDictionaryClue(Clue) ? std::string(Clue) : std::string(ClueNotAvailableText);
}

// A user clue wins even when the dictionary has none. With neither, CurrentClue is dropped and the
// edit starts empty.
std::string StartClueText(bool HasDictionaryClue, const std::string& UserClue, const std::string& CurrentClue) {
  if (!UserClue.empty()) return UserClue;
  return HasDictionaryClue ? CurrentClue : std::string();
}

bool ClueEditCountsAsChange(std::string_view Text) { return Text != ClueNotAvailableText; }

TClueEditorButtons ClueEditorButtonsFor(bool Changed, std::string_view Clue, std::string_view TrimmedClue,
                                        bool HasDictionaryClue, std::string_view DictionaryClue) {
  // OK looks at the trimmed text, so a clue of blanks cannot be confirmed. The other button
  // compares the untrimmed text: one added trailing space already makes it available.
  return {Changed && !TrimmedClue.empty(), HasDictionaryClue && Clue != DictionaryClue};
}

std::string UserClueToStore(std::string_view NewText, std::string_view ShownClue) {
  return NewText == ShownClue ? std::string() : std::string(NewText);
}

bool ClueReachesCrossword(std::string_view StartClue, std::string_view CrosswordClue) {
  return !StartClue.empty() && StartClue != CrosswordClue;
}

std::string ClueEditorCaption(int Mode, int Dir) {
  std::string Caption = CaptionPrefix() + "Change the clue text";
  if (Mode == 1 && Dir == drAcross) Caption += " HORIZONTAL";
  if (Mode == 1 && Dir == drDown) Caption += " VERTICAL";
  return Caption;
}
