#pragma once

#include <string>
#include <string_view>

#include "model/KrizRecords.h"

// The own-word dialog's rules and texts as plain functions, checked without
// a screen. Words are UTF-8 as typed (in capitals); a word that passes the
// check holds only "A".."Z", one cell each.

// The longest word the dictionary holds, and what the word edit takes.
inline constexpr int MaxOwnWordLength = MaxWordLength;
inline constexpr int OwnWordEditLength = 40;
// Subcategory codes show with four digits in the dialog's list; own words
// go to OwnWordsCategory unless the user picks another.
inline constexpr int OwnWordCodeDigits = 4;

// The condition field: per position of the pattern its letter written out
// ("CH" for the digraph code) or "-" for an open cell; without the pattern
// Length dashes.
std::string OwnWordCondition(const TSlotPattern& Pattern, bool UsePattern, int Length);
// The word turns red: a character other than "A".."Z", more than Length
// characters, or a letter where the pattern (when given) holds another. A
// typed letter never matches a digraph cell.
bool OwnWordInvalid(std::string_view Word, int Length, const TSlotPattern* Pattern);
// OK while the word is valid with exactly Length cells and the trimmed clue
// is not empty.
bool OwnWordOkEnabled(bool Invalid, std::string_view Word, int Length, std::string_view TrimmedClue);

// "Add new word (length N)" after the caption prefix.
std::string OwnWordCaption(int Length);
// The refusal of a slot longer than the dictionary's longest words.
std::string OwnWordTooLongText();
inline constexpr const char* AddWordFailedText =
    "ERROR! Failed to add the new word to the dictionary.\r\rThe dictionary could not be written.";
