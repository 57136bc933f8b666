// Floating clue cells and clue dispersion: the scored choice of the cells
// that split long or heavily crossed words, and the grid lookups it uses.

#include "model/Kriz.h"
#include "model/MainWindowServices.h"
#include "platform/Cursor.h"
#include "platform/Real48.h"
#include "store/Settings.h"

// Splits words by turning empty letter cells into fixed clue cells: first words that are too long,
// then words crossed by too many long ones. Each pass inserts at most one cell. ChooseSplitCell
// scores the cells of a word with LetterRuns and StornoCountAt, InsertClueCell changes the grid
// and recalculates, and the next pass starts again at the first slot. The choice is partly random,
// so two runs on the same grid can differ. Cancelling a word uses the neighbouring helpers to drop
// floating clue cells that no longer serve a word.
int TKriz::ClueDispersion(int MaxLen, int CrossLen, int MaxCross) {
  TCursorGuard Hourglass(crHourGlass);
  // Each success turns a letter cell into a clue cell, so both loops end.
  int Count = 0;
  while (SplitLongWord(MaxLen)) {
    ++Count;
    MainWindowProcessMessages();
  }
  while (SplitCrossedWord(CrossLen, MaxCross)) {
    ++Count;
    MainWindowProcessMessages();
  }
  Recalculate(true);
  return Count;
}

bool TKriz::SplitLongWord(int MaxLen) {
  const int N = SlotCount();
  for (int I = 1; I <= N; ++I) {
    const TSlot& Slot = Slots[I];
    // A word of exactly MaxLen letters stays: with MaxLen 7, a word of 7 is skipped and one of 8
    // is split.
    if (Slot.ClueId == -1 || Slot.Length <= MaxLen) continue;
    TCellPos Clue;
    CellIdToPos(Slot.ClueId, Clue);
    TCellPos Cell;
    // When no cell wins, Cell stays cleared, the insertion is refused and the walk goes on. False
    // therefore means that no attempt succeeded, not that no long word is left.
    ChooseSplitCell(Clue, Slot.Dir, Cell);
    // A success rebuilds the slot list, so the walk must stop here.
    if (InsertClueCell(Cell, false, false)) return true;
  }
  return false;
}

bool TKriz::SplitCrossedWord(int CrossLen, int MaxCross) {
  const int N = SlotCount();
  for (int I = 1; I <= N; ++I) {
    const TSlot& Slot = Slots[I];
    if (Slot.ClueId == -1 || (Slot.Dir != drAcross && Slot.Dir != drDown)) continue;
    TCellPos Clue;
    CellIdToPos(Slot.ClueId, Clue);
    if (!IsValidPos(Clue)) continue;
    const int Dir = Slot.Dir;
    const int Length = Slot.Length;
    const int Cross = OtherDirection(Dir);
    const int RowStep = Dir == drDown ? 1 : 0;
    const int ColStep = Dir == drAcross ? 1 : 0;
    int Crossed = 0;
    int Row = Clue.Row + RowStep;
    int Col = Clue.Col + ColStep;
    for (int K = 1; K <= Length && IsLetterCell(Row, Col); ++K, Row += RowStep, Col += ColStep) {
      const int CrossLength = WordLengthAt({Row, Col}, Cross);
      // With CrossLen 5 and MaxCross 2, crossing words of 6 or more letters count, and the third
      // such cell triggers the split.
      if (CrossLength != -1 && CrossLength > CrossLen) ++Crossed;
      if (Crossed > MaxCross) {
        // A failed attempt is tried again at the next cell, with a new draw.
        TCellPos Cell;
        ChooseSplitCell(Clue, Dir, Cell);
        if (InsertClueCell(Cell, false, false)) return true;
      }
    }
  }
  return false;
}

void TKriz::ChooseSplitCell(const TCellPos& ClueCell, int Dir, TCellPos& Cell) const {
  ClearPos(Cell);
  if (!IsValidPos(ClueCell) || (Dir != drAcross && Dir != drDown)) return;
  const int RowStep = Dir == drDown ? 1 : 0;
  const int ColStep = Dir == drAcross ? 1 : 0;
  int D = 0;
  while (IsLetterCell(ClueCell.Row + RowStep * (D + 1), ClueCell.Col + ColStep * (D + 1))) ++D;
  if (D == 0) return;

  const auto Eligible = [this](int Row, int Col) {
    const TCell& C = Cells[Row][Col];
    return C.Kind != ckSecret && C.LetterCell.Letter.Empty() && !LeavesSingleLetter({Row, Col});
  };
  if (D == 1) {
    const int Row = ClueCell.Row + RowStep;
    const int Col = ClueCell.Col + ColStep;
    if (Eligible(Row, Col)) MakePos(Row, Col, Cell);
    return;
  }

  // The ends first, then inwards: 1, d, 2, d-1, ...
  const int Cross = OtherDirection(Dir);
  double Best = -1.0;
  for (int K = 1; K <= D; ++K) {
    // For D = 5 the positions are 1, 5, 2, 4, 3. Each cell is scored once, and a tie favours the
    // later, more central one.
    const int P = K % 2 == 1 ? (K + 1) / 2 : D - K / 2 + 1;
    const int Row = ClueCell.Row + RowStep * P;
    const int Col = ClueCell.Col + ColStep * P;
    if (!Eligible(Row, Col)) continue;
    int Left = 0;
    int Right = 0;
    int Up = 0;
    int Down = 0;
    const double Runs = LetterRuns({Row, Col}, Left, Right, Up, Down);
    // With weights 1 and 2, a cell with 12 letters around it and a crossing clue cancelled 3 times
    // scores 12 + 6 = 18.
    const double Score =
        Real48Round(Runs * Settings.FreeAreaWeight + StornoCountAt({Row, Col}, Cross) * Settings.CancelCountWeight);
    // A better cell wins with 0.8, an equal one with 0.9, a worse one never.
    if ((Score >= Best && RandomChance(0.8)) || (Score == Best && RandomChance(0.5))) {
      MakePos(Row, Col, Cell);
      Best = Score;
    }
  }
}

bool TKriz::InsertClueCell(const TCellPos& Pos, bool Floating, bool Paint) {
  if (!IsValidPos(Pos)) return false;
  const TCell& Cell = Cells[Pos.Row][Pos.Col];
  if (Cell.Kind != ckLetter || !Cell.LetterCell.Letter.Empty()) return false;
  SetCellKind(Pos, ckClue);
  // IsNeedlessFloatingClue and ClearContent turn back only clue cells whose Fixed is 0, so a cell
  // inserted with Floating false outlives both.
  Cells[Pos.Row][Pos.Col].ClueCell.Fixed = Floating ? 0 : 1;
  ResetNeighbourStornoCounts(Pos);
  Recalculate(Paint);
  return true;
}

// In a run of 5, position 2 would cut off one letter and is refused, while position 1 leaves 0 and
// 4 and passes. The crossing run is tested the same way.
bool TKriz::LeavesSingleLetter(const TCellPos& Pos) const {
  int Left = 0;
  int Right = 0;
  int Up = 0;
  int Down = 0;
  LetterRuns(Pos, Left, Right, Up, Down);
  return Left == 1 || Right == 1 || Up == 1 || Down == 1;
}

// Counts the letter cells on each side up to the first other cell, without Pos itself. An invalid
// Pos gives -1 and leaves the four counts untouched, so callers set them to 0 first.
int TKriz::LetterRuns(const TCellPos& Pos, int& Left, int& Right, int& Up, int& Down) const {
  if (!IsValidPos(Pos)) return -1;
  const auto Run = [&](int RowStep, int ColStep) {
    int N = 0;
    for (int Row = Pos.Row + RowStep, Col = Pos.Col + ColStep; IsLetterCell(Row, Col); Row += RowStep, Col += ColStep)
      ++N;
    return N;
  };
  Left = Run(0, -1);
  Right = Run(0, 1);
  Up = Run(-1, 0);
  Down = Run(1, 0);
  return Left + Right + Up + Down;
}

// Start is the cell before the first letter, not the first letter: for letters in columns 3 to 6,
// each of them gives column 2. It need not be a clue cell, so callers test its kind.
bool TKriz::RunStart(const TCellPos& Pos, int Dir, TCellPos& Start) const {
  if (!IsValidPos(Pos) || !IsLetterCell(Pos.Row, Pos.Col) || (Dir != drAcross && Dir != drDown)) return false;
  const int RowStep = Dir == drDown ? -1 : 0;
  const int ColStep = Dir == drAcross ? -1 : 0;
  int Row = Pos.Row;
  int Col = Pos.Col;
  while (IsLetterCell(Row, Col)) {
    Row += RowStep;
    Col += ColStep;
  }
  MakePos(Row, Col, Start);
  return InGrid(Start);
}

int TKriz::StornoCountAt(const TCellPos& Pos, int Dir) const {
  TCellPos Start;
  if (!RunStart(Pos, Dir, Start)) return -1;
  const TCell& Cell = Cells[Start.Row][Start.Col];
  if (Cell.Kind != ckClue) return -1;
  return HalfOf(Cell, Dir).StornoCount;
}

// The length comes from the slot list, not from the grid, so the list must be current.
int TKriz::WordLengthAt(const TCellPos& Pos, int Dir) const {
  TCellPos Start;
  if (!RunStart(Pos, Dir, Start)) return -1;
  if (Cells[Start.Row][Start.Col].Kind != ckClue) return -1;
  const int Slot = FindWord(IdOf(Start.Row, Start.Col), Dir);
  return Slot == -1 ? -1 : Slots[Slot].Length;
}

int TKriz::OtherDirection(int Dir) {
  if (Dir == drAcross) return drDown;
  if (Dir == drDown) return drAcross;
  return Dir;
}

// A placed word that ends right before the cell still needs it: as a letter cell it would make the
// run longer than the word.
bool TKriz::IsNeedlessFloatingClue(const TCellPos& Pos) const {
  if (Header.RemoveNeedlessClues == 0 || !IsValidPos(Pos)) return false;
  const TCell& Cell = Cells[Pos.Row][Pos.Col];
  if (Cell.Kind != ckClue || Cell.ClueCell.Fixed != 0) return false;
  if (Cell.ClueCell.Across.Length != 0 || Cell.ClueCell.Down.Length != 0) return false;
  // No placed word may end right before the cell.
  if (IsLetterCell(Pos.Row, Pos.Col - 1) && Cells[Pos.Row][Pos.Col - 1].LetterCell.AcrossClue != -1) return false;
  if (IsLetterCell(Pos.Row - 1, Pos.Col) && Cells[Pos.Row - 1][Pos.Col].LetterCell.DownClue != -1) return false;
  return true;
}

// The clues to the left and above, whose words reach Pos, always lose their count. The clues of
// the crossing runs on all four sides do so only with the crosswise option.
void TKriz::ResetNeighbourStornoCounts(const TCellPos& Pos) {
  if (!IsValidPos(Pos)) return;
  const bool Crosswise = Header.ResetStornoCrosswise == 1;
  const auto ResetAt = [this](int Row, int Col, int Dir) {
    if (InGrid(Row, Col) && Cells[Row][Col].Kind == ckClue) HalfOf(Cells[Row][Col], Dir).StornoCount = 0;
  };
  // The clue cell (if it is one) that starts the run through a letter cell,
  // found by walking from its neighbour against the direction.
  const auto ResetRunClue = [&](int Row, int Col, int Dir) {
    const int RowStep = Dir == drDown ? -1 : 0;
    const int ColStep = Dir == drAcross ? -1 : 0;
    // The first step is taken before any test because the walk starts on a letter cell of the run.
    do {
      Row += RowStep;
      Col += ColStep;
    } while (IsLetterCell(Row, Col));
    ResetAt(Row, Col, Dir);
  };

  int Row = Pos.Row;
  int Col = Pos.Col - 1;
  for (; IsLetterCell(Row, Col); --Col)
    if (Crosswise) ResetRunClue(Row, Col, drDown);
  ResetAt(Row, Col, drAcross);

  if (Crosswise)
    for (Col = Pos.Col + 1; IsLetterCell(Row, Col); ++Col) ResetRunClue(Row, Col, drDown);

  // The walks along the row have moved Col, so it is set back before the column is walked.
  Col = Pos.Col;
  for (Row = Pos.Row - 1; IsLetterCell(Row, Col); --Row)
    if (Crosswise) ResetRunClue(Row, Col, drAcross);
  ResetAt(Row, Col, drDown);

  if (Crosswise)
    for (Row = Pos.Row + 1; IsLetterCell(Row, Col); ++Row) ResetRunClue(Row, Col, drAcross);
}

// Once fixed, a clue cell is no longer a candidate for removal when words are cancelled or the
// content is cleared.
void TKriz::FixFloatingClues() {
  if (Header.State != ksInProcess && Header.State != ksCompleted) return;
  for (int Row = 1; Row <= GridHeight(); ++Row)
    for (int Col = 1; Col <= GridWidth(); ++Col)
      if (Cells[Row][Col].Kind == ckClue) Cells[Row][Col].ClueCell.Fixed = 1;
}
