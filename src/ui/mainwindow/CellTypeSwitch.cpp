/*
 * Tries a cell as a word letter in the live grid, runs the model's design checks on that grid and
 * turns the first objection into a refusal text. The destructor of a local restorer undoes the
 * trial on every way out, so the verdict is all that remains.
 */
#include "ui/mainwindow/CellTypeSwitch.h"

#include "model/Kriz.h"
#include "platform/Cursor.h"

namespace {

// Puts the cell back as it was when the trial ends, however it ends.
class TCellRestorer {
 public:
  TCellRestorer(TKriz& K, const TCellPos& Pos) : K(K), Pos(Pos), Saved(K.Cells[Pos.Row][Pos.Col]) {}
  ~TCellRestorer() { K.Cells[Pos.Row][Pos.Col] = Saved; }
  TCellRestorer(const TCellRestorer&) = delete;
  TCellRestorer& operator=(const TCellRestorer&) = delete;

 private:
  TKriz& K;
  TCellPos Pos;
  TCell Saved;
};

using TCheck = void (TKriz::*)(std::string&, TCellPos&);

}  // namespace

TSwitchVerdict CheckSwitchToWordCell(TKriz& K, const TCellPos& Pos, bool CheckCrossedCells) {
  TSwitchVerdict Verdict;
  if (!K.IsValidPos(Pos)) return Verdict;
  TCursorGuard Hourglass(crHourGlass);
  TCellRestorer Restore(K, Pos);
  const bool WasClue = K.Cells[Pos.Row][Pos.Col].Kind == ckClue;
  // Only the kind changes, without a new slot list: the checks read the grid.
  K.Cells[Pos.Row][Pos.Col].Kind = ckLetter;

  // The stored count is not touched by the trial and still includes this clue: with 3 clues the
  // switch may leave 2, with 2 it is refused.
  if (WasClue && K.ZadaniaCount <= 2) {
    Verdict.Reason = "insufficient number of clues.";
    return Verdict;
  }
  const struct {
    TCheck Check;
    bool Runs;
    const char* Reason;
  } Checks[] = {
      {&TKriz::CheckSecretEnds, true, "incorrect ending of secret."},
      {&TKriz::CheckSecretSolvable, true, "insolvable secret cell."},
      {&TKriz::CheckWordCellsCrossed, CheckCrossedCells, "insolvable word cell."},
  };
  for (const auto& C : Checks) {
    if (!C.Runs) continue;
    std::string Message;
    TCellPos ErrPos;
    (K.*C.Check)(Message, ErrPos);
    // A check objects by setting a valid position; a fresh ErrPos per pass keeps the answers
    // apart.
    if (K.IsValidPos(ErrPos)) {
      Verdict.Reason = C.Reason;
      return Verdict;
    }
  }
  Verdict.Accepted = true;
  return Verdict;
}
