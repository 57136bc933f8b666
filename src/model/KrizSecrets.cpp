// Secret parts in the model: numbering, lookup, counting, removal and the
// renumbering of the parts that remain.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "model/Kriz.h"

namespace {

bool IsSecretHalf(const TClueHalf& Half) { return Half.IsSecret == 1; }

// True when ClueId names a clue cell whose half of Dir starts a secret part.
// Only such a reference makes a secret cell part of a secret: a placed word
// writes its own clue into the reference of its direction.
bool StartsSecret(const TKriz& K, int ClueId, int Dir) {
  TCellPos Pos;
  K.CellIdToPos(ClueId, Pos);
  if (!K.IsValidPos(Pos) || (Dir != drAcross && Dir != drDown)) return false;
  const TCell& Cell = K.Cells[Pos.Row][Pos.Col];
  if (Cell.Kind != ckClue) return false;
  return IsSecretHalf(Dir == drAcross ? Cell.ClueCell.Across : Cell.ClueCell.Down);
}

}  // namespace

std::string TKriz::SecretClueText(int Number) { return std::to_string(Number) + ". part of the secret"; }

std::string TKriz::SecretLegend(int Number) { return "S " + std::to_string(Number); }

int TKriz::NextSecretNumber() const {
  bool Found = false;
  int64_t Highest = 0;
  for (int Row = 1; Row <= GridHeight(); ++Row) {
    for (int Col = 1; Col <= GridWidth(); ++Col) {
      const TCell& Cell = Cells[Row][Col];
      if (Cell.Kind != ckClue) continue;
      for (const TClueHalf* Half : {&Cell.ClueCell.Across, &Cell.ClueCell.Down}) {
        if (!IsSecretHalf(*Half)) continue;
        const int64_t Number = Half->SecretNo;
        Highest = Found ? std::max(Highest, Number) : Number;
        Found = true;
      }
    }
  }
  if (!Found) return 1;
  // A damaged file may carry the largest number there is.
  return static_cast<int>(std::min<int64_t>(Highest + 1, std::numeric_limits<int32_t>::max()));
}

void TKriz::FindSecretClue(int Number, const TCellPos& ExceptPos, TCellPos& Pos) const {
  for (int Row = 1; Row <= GridHeight(); ++Row) {
    for (int Col = 1; Col <= GridWidth(); ++Col) {
      const TCell& Cell = Cells[Row][Col];
      if (Cell.Kind != ckClue || (Row == ExceptPos.Row && Col == ExceptPos.Col)) continue;
      if (Cell.ClueCell.Across.SecretNo == Number || Cell.ClueCell.Down.SecretNo == Number) {
        MakePos(Row, Col, Pos);
        return;
      }
    }
  }
  ClearPos(Pos);
}

int TKriz::CountSecrets() const {
  int Count = 0;
  for (int Row = 1; Row <= GridHeight(); ++Row) {
    for (int Col = 1; Col <= GridWidth(); ++Col) {
      const TCell& Cell = Cells[Row][Col];
      if (Cell.Kind != ckClue) continue;
      Count += IsSecretHalf(Cell.ClueCell.Across) + IsSecretHalf(Cell.ClueCell.Down);
    }
  }
  return Count;
}

void TKriz::RemoveSecret(const TCellPos& Pos) {
  int RemovedA = NoSecretNumber;
  int RemovedB = NoSecretNumber;
  if (IsValidPos(Pos)) {
    const TCell& Cell = Cells[Pos.Row][Pos.Col];
    if (Cell.Kind == ckSecret) {
      const int AcrossId = Cell.LetterCell.AcrossClue;
      if (StartsSecret(*this, AcrossId, drAcross)) {
        TCellPos Clue;
        CellIdToPos(AcrossId, Clue);
        RemovedA = Cells[Clue.Row][Clue.Col].ClueCell.Across.SecretNo;
        RemoveSecretPart(Clue, true, false);
      }
      // The removal above may have turned this cell into a word cell, which
      // drops its down reference too.
      const int DownId = Cells[Pos.Row][Pos.Col].Kind == ckSecret ? Cells[Pos.Row][Pos.Col].LetterCell.DownClue : -1;
      if (StartsSecret(*this, DownId, drDown)) {
        TCellPos Clue;
        CellIdToPos(DownId, Clue);
        RemovedB = Cells[Clue.Row][Clue.Col].ClueCell.Down.SecretNo;
        RemoveSecretPart(Clue, false, true);
      }
    } else if (Cell.Kind == ckClue) {
      if (IsSecretHalf(Cell.ClueCell.Across)) RemovedA = Cell.ClueCell.Across.SecretNo;
      if (IsSecretHalf(Cell.ClueCell.Down)) RemovedB = Cell.ClueCell.Down.SecretNo;
      RemoveSecretPart(Pos, true, true);
    }
  }
  RenumberSecrets(RemovedA, RemovedB);
}

void TKriz::RemoveSecretPart(const TCellPos& Pos, bool Across, bool Down) {
  if (!IsValidPos(Pos)) return;
  TCell& Clue = Cells[Pos.Row][Pos.Col];
  if (Clue.Kind != ckClue || (!IsSecretHalf(Clue.ClueCell.Across) && !IsSecretHalf(Clue.ClueCell.Down))) return;

  for (int Dir : {drAcross, drDown}) {
    if (!(Dir == drAcross ? Across : Down)) continue;
    const TClueHalf& Half = Dir == drAcross ? Clue.ClueCell.Across : Clue.ClueCell.Down;
    if (!IsSecretHalf(Half)) continue;
    const int RowStep = Dir == drDown ? 1 : 0;
    const int ColStep = Dir == drAcross ? 1 : 0;
    const int CrossDir = OtherDirection(Dir);
    // The stored length may come from a damaged file: the run ends at the
    // frame and at the first cell that is no letter cell.
    const int Length = Half.Length;
    int Row = Pos.Row + RowStep;
    int Col = Pos.Col + ColStep;
    for (int I = 1; I <= Length && InGrid(Row, Col); ++I, Row += RowStep, Col += ColStep) {
      TCell& Cell = Cells[Row][Col];
      if (Cell.Kind != ckSecret && Cell.Kind != ckLetter) break;
      const int CrossId = Dir == drAcross ? Cell.LetterCell.DownClue : Cell.LetterCell.AcrossClue;
      if (Cell.Kind == ckSecret && StartsSecret(*this, CrossId, CrossDir)) {
        SetClueRef(Cell.LetterCell, Dir, -1);
        Cell.LetterCell.SecretCross = 0;
      } else {
        SetCellKind({Row, Col}, ckLetter);
      }
    }
  }

  for (int Dir : {drAcross, drDown}) {
    if (!(Dir == drAcross ? Across : Down)) continue;
    TClueHalf& Half = Dir == drAcross ? Clue.ClueCell.Across : Clue.ClueCell.Down;
    Half.Length = 0;
    Half.IsSecret = 0;
    Half.SecretNo = -1;
    ClearClueText(Pos, Dir);
  }
}

void TKriz::RenumberSecrets(int RemovedA, int RemovedB) {
  // Without a crossword no clue text can be written to match a new number.
  if (GetState() == ksClosed) return;
  for (int Row = 1; Row <= GridHeight(); ++Row) {
    for (int Col = 1; Col <= GridWidth(); ++Col) {
      TCell& Cell = Cells[Row][Col];
      if (Cell.Kind != ckClue) continue;
      for (int Dir : {drAcross, drDown}) {
        TClueHalf& Half = Dir == drAcross ? Cell.ClueCell.Across : Cell.ClueCell.Down;
        if (!IsSecretHalf(Half)) continue;
        const int Old = Half.SecretNo;
        const int New = Old - (RemovedA < Old) - (RemovedB < Old);
        Half.SecretNo = New;
        SetClueText({Row, Col}, Dir, SecretClueText(New), SecretLegend(New));
      }
    }
  }
}
