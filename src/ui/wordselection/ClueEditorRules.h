#pragma once

#include <string>
#include <string_view>

#include "model/KrizRecords.h"

// The clue editor's rules and texts as plain functions, checked without a
// screen. Clue arguments are UTF-8 and already trimmed where it says so.

// Subcategory codes show with three digits in the editor's list.
inline constexpr int ClueEditorCodeDigits = 3;

// A dictionary clue (trimmed) is real unless it is empty or one to three
// question marks.
bool IsRealDictionaryClue(std::string_view Clue);
// What the read-only edit shows: the clue, or "<not available>".
std::string ShownDictionaryClue(std::string_view Clue);
// The clue edit starts with the user clue; without one, with the crossword's
// clue while the dictionary has a clue; else empty.
std::string StartClueText(bool HasDictionaryClue, const std::string& UserClue, const std::string& CurrentClue);
// A change of the clue edit to Text counts as the user's change.
bool ClueEditCountsAsChange(std::string_view Text);

struct TClueEditorButtons {
  bool Ok = false;
  bool Original = false;
};
// OK while something changed and the trimmed clue is not empty; "O&riginal
// clue" while the dictionary has a clue that the edit does not hold.
TClueEditorButtons ClueEditorButtonsFor(bool Changed, std::string_view Clue, std::string_view TrimmedClue,
                                        bool HasDictionaryClue, std::string_view DictionaryClue);

// The user clue that OK stores for the confirmed (trimmed) text: empty, so
// that the word has none, when the text is what the read-only edit shows.
std::string UserClueToStore(std::string_view NewText, std::string_view ShownClue);

// A clue the edit opens with reaches the crossword before the dialog shows
// when it is not empty and the crossword holds another text.
bool ClueReachesCrossword(std::string_view StartClue, std::string_view CrosswordClue);

// "Change the clue text", in mode 1 with the direction of the word.
std::string ClueEditorCaption(int Mode, int Dir);

inline constexpr const char* ClueStoreFailedText = "ERROR! Failed to store the clue text in the dictionary.";
