#pragma once

#include <string>

#include "model/KrizRecords.h"

class TKriz;

// Whether a clue or outside cell of a verified crossword may become a word
// letter cell: the cell is tried as one in the grid and the design checks
// look at that grid. Whatever the checks answer, and also when one of them
// fails with an error, the cell is put back exactly as it was and the screen
// cursor restored; the caller makes the switch for real when it is accepted.
struct TSwitchVerdict {
  bool Accepted = false;
  std::string Reason;  // the refusal's reason, empty when accepted
};
TSwitchVerdict CheckSwitchToWordCell(TKriz& K, const TCellPos& Pos, bool CheckCrossedCells);
