// The design checks that a verification runs, the removal and restoration of
// letter areas that no word reaches, and the area fill of the design editor.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "model/Kriz.h"
#include "platform/Cursor.h"
#include "store/Settings.h"

namespace {

// Turns the grid and the slot list into verdicts for the design editor and changes cell kinds over
// whole areas. A check first resets its outputs to "passed", then scans row by row or slot by slot
// and leaves at the first failure, so one call reports at most one problem. The area functions
// share the cells' Mark: removal writes 2, restoration looks for 2, and a marked fill resets the
// marks and writes 1. Restoration therefore has to run before the next marked fill.
const char* const CrossingAdvice =
    "    correct the error or uncheck the \"Checking if word cells\r    are crossed\" option in the Settings dialog";

// Walks from the neighbour of (Row, Col) in one step direction through
// letter cells; True when the walk meets a clue cell before any other kind
// or the end of the grid.
bool WalkMeetsClue(const TKriz& K, int Row, int Col, int RowStep, int ColStep) {
  // The start cell itself is not examined, so callers test its kind first. With a clue cell in
  // column 1 and letters in columns 2 to 4, a walk left from column 4 visits 3 and 2, meets the
  // clue and answers true; an outside cell in column 2 would end it with false.
  for (Row += RowStep, Col += ColStep; K.InGrid(Row, Col); Row += RowStep, Col += ColStep) {
    const uint8_t Kind = K.Cells[Row][Col].Kind;
    if (Kind == ckClue) return true;
    if (!IsLetterKind(Kind)) return false;
  }
  return false;
}

// Every check starts as passed.
void Pass(std::string& Msg, TCellPos& ErrPos) {
  Msg.clear();
  TKriz::ClearPos(ErrPos);
}

// The stops that both fills share: outside the grid, the frame (unless the
// fill makes outside cells), secret letter cells and the clue cells that
// start a secret part.
bool FillStopsAt(const TKriz& K, const TCellPos& Pos, int NewKind) {
  // Has to come first, because the tests below index Cells with this position.
  if (!K.InGrid(Pos)) return true;
  if (K.IsOnBorder(Pos) && NewKind != ckOutside) return true;
  const TCell& Cell = K.Cells[Pos.Row][Pos.Col];
  if (Cell.Kind == ckSecret) return true;
  return Cell.Kind == ckClue && (Cell.ClueCell.Across.IsSecret == 1 || Cell.ClueCell.Down.IsSecret == 1);
}

// Both fills work from an explicit stack: an area can span every inner cell,
// too deep for recursion. The cells they change do not depend on the order.
void FloodFill(TKriz& K, const TCellPos& Pos, int NewKind, bool Marked, int StartKind, int StopKindA,
               int StopKindB) {
  std::vector<TCellPos> Pending;
  // A changed cell pushes at most four neighbours and is not changed a second time, so this bound,
  // plus one for the start, is enough without regrowth: 7057 entries for a 42 x 42 grid.
  Pending.reserve(static_cast<size_t>(4 * K.GridHeight() * K.GridWidth() + 1));
  Pending.push_back(Pos);
  while (!Pending.empty()) {
    const TCellPos Here = Pending.back();
    Pending.pop_back();
    if (FillStopsAt(K, Here, NewKind)) continue;
    TCell& Cell = K.Cells[Here.Row][Here.Col];
    // These tests also make the fill end. A marked fill recognises visited cells by their mark,
    // since it also takes cells that already have the new kind. A plain fill recognises them by
    // the new kind; without that test, equal start and new kinds would push the same cells
    // forever.
    if (Marked) {
      if (Cell.Mark != 0 || Cell.Kind == StopKindA || Cell.Kind == StopKindB) continue;
    } else if (Cell.Kind == NewKind || Cell.Kind != StartKind) {
      continue;
    }
    K.SetCellKind(Here, NewKind);
    if (Marked) Cell.Mark = 1;
    // Pushed in reverse, so that up is taken first, then down, right, left.
    for (int Direction = 3; Direction >= 0; --Direction) {
      TCellPos Next;
      K.Neighbour(Here, Direction, Next);
      if (K.InGrid(Next)) Pending.push_back(Next);
    }
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Design checks

void TKriz::CheckSecretNumbers(std::string& Msg, TCellPos& ErrPos) {
  // The count is taken afresh before the scan because it is the upper limit for the numbers. With
  // three parts, number 4 fails the range test, and number 3 in two different clue cells fails the
  // duplicate test.
  Pass(Msg, ErrPos);
  TCursorGuard Hourglass(crHourGlass);
  Header.TajnickyCount = CountSecrets();
  const int Count = Header.TajnickyCount;
  for (int Row = 1; Row <= GridHeight(); ++Row) {
    for (int Col = 1; Col <= GridWidth(); ++Col) {
      const TCell& Cell = Cells[Row][Col];
      if (Cell.Kind != ckClue) continue;
      const TCellPos Here{Row, Col};
      for (int Dir : {drAcross, drDown}) {
        const TClueHalf& Half = Dir == drAcross ? Cell.ClueCell.Across : Cell.ClueCell.Down;
        if (Half.IsSecret != 1) continue;
        const int Number = Half.SecretNo;
        if (Number < 1 || Number > Count) {
          Msg = "number of secret " + PosText(Here) + " has to be within (1.." + std::to_string(Count) + ")";
          ErrPos = Here;
          return;
        }
        TCellPos Other;
        FindSecretClue(Number, Here, Other);
        if (InGrid(Other)) {
          Msg = std::string(Dir == drAcross ? "duplicita pri číslovaní tajničiek:\r    "
                                            : "duplicity in numbering of secrets:\r    ") +
                PosText(Here) + " <-> " + PosText(Other);
          ErrPos = Other;
          return;
        }
      }
    }
  }
}

// Looks only at the one cell just past the stored length. A part of length 4 whose clue is in
// column 3 fills columns 4 to 7, so column 8 is tested; a letter cell there means the run goes on
// beyond the part.
void TKriz::CheckSecretEnds(std::string& Msg, TCellPos& ErrPos) {
  Pass(Msg, ErrPos);
  TCursorGuard Hourglass(crHourGlass);
  for (int Row = 1; Row <= GridHeight(); ++Row) {
    for (int Col = 1; Col <= GridWidth(); ++Col) {
      const TCell& Cell = Cells[Row][Col];
      if (Cell.Kind != ckClue) continue;
      for (int Dir : {drAcross, drDown}) {
        const TClueHalf& Half = Dir == drAcross ? Cell.ClueCell.Across : Cell.ClueCell.Down;
        if (Half.IsSecret != 1) continue;
        // The length may come from a damaged file; beyond the grid there is
        // only more frame, so a run that long ends there.
        const int64_t Steps = std::max<int64_t>(Half.Length, 0) + 1;
        // Steps is at least 1, so only the upper bounds need a test before Cells is indexed. The
        // 64-bit sums cannot overflow even for the largest 32-bit length.
        const int64_t EndRow = Row + (Dir == drDown ? Steps : 0);
        const int64_t EndCol = Col + (Dir == drAcross ? Steps : 0);
        if (EndRow > GridHeight() || EndCol > GridWidth()) continue;
        const uint8_t Kind = Cells[EndRow][EndCol].Kind;
        if (Kind != ckSecret && Kind != ckLetter) continue;
        Msg = "secret " + PosText({Row, Col}) +
              (Kind == ckSecret ? " is terminated by another secret cell" : " is terminated by a word cell");
        MakePos(Row, Col, ErrPos);
        return;
      }
    }
  }
}

// Words run right and down from their clue, so only the cells to the left and above matter. Unless
// two parts cross here, one direction without a clue is enough to fail.
bool TKriz::IsSecretCellSolvable(const TCellPos& Pos) const {
  if (!InGrid(Pos)) return false;
  const TCell& Cell = Cells[Pos.Row][Pos.Col];
  if (Cell.Kind != ckSecret) return false;
  if (Cell.LetterCell.SecretCross == 1) return true;
  return WalkMeetsClue(*this, Pos.Row, Pos.Col, 0, -1) && WalkMeetsClue(*this, Pos.Row, Pos.Col, -1, 0);
}

void TKriz::CheckSecretSolvable(std::string& Msg, TCellPos& ErrPos) {
  Pass(Msg, ErrPos);
  TCursorGuard Hourglass(crHourGlass);
  for (int Row = 1; Row <= GridHeight(); ++Row) {
    for (int Col = 1; Col <= GridWidth(); ++Col) {
      if (Cells[Row][Col].Kind != ckSecret || IsSecretCellSolvable({Row, Col})) continue;
      Msg = "secret cell " + PosText({Row, Col}) + " is insolvable\r    (missing corresponding clue)";
      MakePos(Row, Col, ErrPos);
      return;
    }
  }
}

void TKriz::CheckWordCellsCrossed(std::string& Msg, TCellPos& ErrPos) {
  Pass(Msg, ErrPos);
  TCursorGuard Hourglass(crHourGlass);
  // The last row and column are left out because each step reads the cell to the right and the one
  // below. A letter directly after an outside or frame cell begins a run that no clue starts.
  for (int Row = 1; Row < GridHeight(); ++Row) {
    for (int Col = 1; Col < GridWidth(); ++Col) {
      const TCellPos Here{Row, Col};
      if (Cells[Row][Col].Kind != ckOutside && !IsOnBorder(Here)) continue;
      const bool Right = IsLetterKind(Cells[Row][Col + 1].Kind);
      const bool Below = IsLetterKind(Cells[Row + 1][Col].Kind);
      if (!Right && !Below) continue;
      const std::string Direction = Right && Below ? "across and down" : Right ? "across" : "down";
      if (IsOnBorder(Here)) {
        Msg = "grid border causes insolvability of other cells,\r    direction: " + Direction + "\r" + CrossingAdvice;
        // PosText gives only blanks for a frame position, so the message names no cell and the
        // error position is the letter next to the frame: for frame cell (1, 5) with a letter
        // below it, (2, 5).
        ErrPos = Below ? TCellPos{Row + 1, Col} : TCellPos{Row, Col + 1};
      } else {
        Msg = "cell " + PosText(Here) + " causes insolvability of other cells,\r    direction: " + Direction + "\r" +
              CrossingAdvice;
        ErrPos = Here;
      }
      return;
    }
  }
}

// Reads the slot list, not the grid, so the list has to be current. A minimum of 1 or less
// switches the lower limit off; with a minimum of 3, a slot of length 2 fails.
void TKriz::CheckWordLengths(std::string& Msg, TCellPos& ErrPos) {
  Pass(Msg, ErrPos);
  TCursorGuard Hourglass(crHourGlass);
  const int MinLength = Settings.MinWordLength;
  const int Count = SlotCount();
  for (int I = 1; I <= Count; ++I) {
    const TSlot& Slot = Slots[I];
    std::string Failure;
    if (Slot.Length > MaxWordLength) {
      Failure = " is too long (max. " + std::to_string(MaxWordLength) + ")";
    } else if (MinLength > 1 && Slot.Length < MinLength) {
      Failure = " is too short (min. " + std::to_string(MinLength) + ")";
    } else {
      continue;
    }
    Msg = "The solution of clue no. " + std::to_string(Slot.Number) + Failure;
    CellIdToPos(Slot.ClueId, ErrPos);
    return;
  }
}

// ---------------------------------------------------------------------------
// Insolvable areas

bool TKriz::IsOrphanLetter(const TCellPos& Pos) const {
  if (!InGrid(Pos) || Cells[Pos.Row][Pos.Col].Kind != ckLetter) return false;
  return !WalkMeetsClue(*this, Pos.Row, Pos.Col, 0, -1) && !WalkMeetsClue(*this, Pos.Row, Pos.Col, -1, 0);
}

int TKriz::RemoveInsolvableAreas() {
  TCursorGuard Hourglass(crHourGlass);
  SetAllMarks(0);
  int Count = 0;
  for (int Row = 1; Row <= GridHeight(); ++Row) {
    for (int Col = 1; Col <= GridWidth(); ++Col) {
      if (!IsOrphanLetter({Row, Col})) continue;
      // Changing cells during the scan does not affect later results: if a later letter reached a
      // clue through this cell, this cell would reach it too and would not be an orphan.
      SetCellKind({Row, Col}, ckOutside);
      Cells[Row][Col].Mark = 2;
      ++Count;
    }
  }
  return Count;
}

int TKriz::RestoreInsolvableAreas() {
  TCursorGuard Hourglass(crHourGlass);
  int Count = 0;
  for (int Row = 1; Row <= GridHeight(); ++Row) {
    for (int Col = 1; Col <= GridWidth(); ++Col) {
      TCell& Cell = Cells[Row][Col];
      // Both conditions are needed: outside cells of the design itself lack the mark, and a
      // removed cell that has since been given another kind keeps it.
      if (Cell.Kind != ckOutside || Cell.Mark != 2) continue;
      SetCellKind({Row, Col}, ckLetter);
      Cell.Mark = 0;
      ++Count;
    }
  }
  return Count;
}

// ---------------------------------------------------------------------------
// Area fill

void TKriz::Neighbour(const TCellPos& Pos, int Direction, TCellPos& Result) const {
  static constexpr int RowSteps[8] = {-1, 1, 0, 0, -1, -1, 1, 1};
  static constexpr int ColSteps[8] = {0, 0, 1, -1, -1, 1, -1, 1};
  // Cleared before Pos is read, so Pos and Result must be different objects. Direction 5 from (4,
  // 4) gives (3, 5).
  ClearPos(Result);
  if (Direction < 0 || Direction > 7 || !InGrid(Pos)) return;
  const TCellPos Next{Pos.Row + RowSteps[Direction], Pos.Col + ColSteps[Direction]};
  if (InGrid(Next)) Result = Next;
}

void TKriz::FillArea(const TCellPos& Pos, int NewKind, int StopKindA, int StopKindB) {
  if (NewKind < ckOutside || NewKind > ckLetter) return;
  if (StopKindA == 0 && StopKindB == 0) {
    // The start kind is passed by value, since the fill soon overwrites the cell it comes from.
    if (InGrid(Pos)) FloodFillKind(Pos, NewKind, Cells[Pos.Row][Pos.Col].Kind);
    return;
  }
  // A leftover mark would count as visited and block the fill.
  SetAllMarks(0);
  FloodFillMarked(Pos, NewKind, StopKindA, StopKindB);
}

void TKriz::FloodFillKind(const TCellPos& Pos, int NewKind, int StartKind) {
  FloodFill(*this, Pos, NewKind, false, StartKind, 0, 0);
}

// Does not reset the marks itself; cells already marked act as barriers when it is called
// directly.
void TKriz::FloodFillMarked(const TCellPos& Pos, int NewKind, int StopKindA, int StopKindB) {
  FloodFill(*this, Pos, NewKind, true, 0, StopKindA, StopKindB);
}
