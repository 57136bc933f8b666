#pragma once

#include <string>
#include <string_view>

#include "model/KrizRecords.h"

class TKriz;

// The secret dialog's work on the grid as plain functions, so that the
// room, the validation and the laying are checked without a screen. Texts
// are UTF-8; each character that is left once the text is trimmed and its
// spaces are removed takes one cell, so a digraph typed as two letters takes
// two cells.

std::string RemoveSpaces(std::string_view Text);

// The room for a part starting at a cell, both directions.
struct TSecretRoom {
  int StartId = 0;
  int Space[2] = {0, 0};      // free cells across, down (0 = no room)
  std::string Text[2];        // letters of a part starting there, digraphs written out
  int Number[2] = {-1, -1};   // its number, or the next free one; -1 without room
};
// The preferred direction (0 across, 1 down) wins when it has room; the
// other keeps its room only when the preferred one has none.
TSecretRoom MeasureSecretRoom(const TKriz& K, const TCellPos& Start, int PreferredDir, bool SecretsMayCross);
// Across when it has room, else down; -1 when neither has.
int SecretDirection(const TSecretRoom& Room);

// The validation of a typed text against the run of Dir with Space cells.
struct TSecretTextCheck {
  int Needed = 0;
  bool TooLong = false;  // the length field turns red
  bool Invalid = false;  // the text field turns red and OK is disabled
};
TSecretTextCheck CheckSecretText(const TKriz& K, const TCellPos& Start, int Dir, std::string_view Text, int Space);
std::string SecretLengthText(int Needed, int Space);

// The part's numbers run from 1 to the inner cells of the grid.
int MaxSecretNumber(const TKriz& K);

// Lays the part of Dir that starts at Start with the letters of Text and the
// number, over the part that started there before; an empty text deletes
// that part and renumbers the others. Clearing the old part walks exactly
// its own cells, so its closing clue cell stays a clue cell.
void LaySecretPart(TKriz& K, const TCellPos& Start, int Dir, std::string_view Text, int Number);

// The messages of the dialog.
std::string NoSecretRoomMessage(const std::string& PosText);
std::string DuplicateSecretNumberQuestion(int Number, const std::string& PosText);
