#pragma once

#include <string>

// The texts of the word selection window as plain functions, so that they
// are checked without a screen. Lines break at "\r".

// The modes of the window: a word for a slot, the category restriction,
// and the hidden category source of the clue editor and the own-word dialog.
enum TManInsMode { mmWordForSlot = 0, mmRestriction = 1, mmCategorySource = 2 };

// The caption of a mode, with the caption prefix: the slot's length in mode
// 0, the schema in modes 1 and 2.
std::string ManInsCaption(int Mode, int WordLength, int Schema);
// "Word categorization  (words enabled: N)".
std::string CategoryGroupCaption(int EnabledWords);
// The candidate group: "Disabled words" or "Suitable words" with the row's
// number (1-based) and the row count.
std::string CandidateGroupCaption(bool CategoryDisabled, int RowNumber, int RowCount);
inline constexpr const char* NoSuitableWordsText = "No suitable words !!!";
// "[c]", "[o]", "[c/o]" or "[v]".
std::string WordTypeLabel(bool Common, bool Official);
// The candidate grid's hint for the current row.
std::string CandidateHint(bool Used, bool Blocked, bool Rejected);
// The hint of the category toggle for a node's category.
std::string CategoryToggleHint(bool Disabled);
// The refusal of a slot longer than the dictionary's longest words.
std::string WordTooLongText(int MaxLength);
// The caption while the candidates load.
std::string PreparingCaption();

inline constexpr const char* SchemaPanelHint =
    "Category restriction schema\r0 = default (schema is saved/opened with crossword)";
inline constexpr const char* WordTypeHint =
    "Type of selected word:\r> o - official crossword,\r> c - common word,\r> v - various word.";
inline constexpr const char* DeleteWordQuestion =
    "This operation results in permanent loss of user defined word, as well as potential inconsistency with "
    "already generated and saved crossword files!\r\rAre you sure you want to continue?";
inline constexpr const char* ExcludeWordQuestion =
    "This operation excludes selected word from the content of the current and all future crosswords.\r\rAre you "
    "sure you want to continue?";
inline constexpr const char* DeleteFailedText = "ERROR! Failed to delete selected word.";
inline constexpr const char* ExcludeFailedText = "ERROR! Failed to exclude selected word.";
inline constexpr const char* ActivateFailedText = "ERROR! Failed to activate selected word.";
inline constexpr const char* CandidatesFailedText =
    "ERROR! Failed to prepare the list of suitable words.\r\rThe dictionary could not be read.";
inline constexpr const char* PlaceFailedText =
    "ERROR! Failed to place selected word.\r\rThe word does not fit the cells of the crossword.";
inline constexpr const char* StatusChangeLogLine = "Manual word selection - crossword status change";
