#pragma once

#include <string_view>
#include <vector>

#include "store/SelectionCandidates.h"

// Moving through the word selection window's candidate list by key: the
// targets are computed on the rows in memory, so the list moves once.

// The Windows-1250 capital a key of the list jumps to, 0 for none: A..Z;
// the number-row keys 0, 2..9 and the keys of ;, [, \ and ] stand for the
// Slovak letters they carry there (É, Ľ, Š, Č, Ť, Ž, Ý, Á, Í, Ô, Ú, Ň, Ä),
// and a key that already reports one of those letters stands for it.
char JumpLetterForKey(int Key);

// Whether the shown word (UTF-8) starts with the Windows-1250 letter; an
// empty word never does.
bool StartsWithLetter(std::string_view Word, char Letter);

// The row (0-based) a jump to Letter moves to from Current (-1: none): the
// next row when it and the current one start with the letter, else the
// first row that does; Current when no row does. Repeated jumps thus step
// through the words of a letter and wrap around to the first of them.
int JumpTargetRow(const std::vector<TSelectionCandidate>& Rows, int Current, char Letter);

// The row of the word Id, else the first row (0); -1 for an empty list.
int RowOfWordId(const std::vector<TSelectionCandidate>& Rows, int Id);
