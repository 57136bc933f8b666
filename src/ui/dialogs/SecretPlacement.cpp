/*
 * Measures, checks and lays a secret part on the grid. A part is a start clue cell, one secret
 * cell per letter and a closing clue cell where the grid has room for one. MeasureSecretRoom
 * counts the run in both directions, SecretDirection picks one, CheckSecretText judges a typed
 * text against it and LaySecretPart writes it. Laying does not repeat the check, so callers
 * validate first. The letter cells carry the Id of their start cell, by which the next measurement
 * recognises the part.
 */
#include "ui/dialogs/SecretPlacement.h"

#include <algorithm>

#include "model/Kriz.h"
#include "platform/Win1250.h"

namespace {

int RowStep(int Dir) { return Dir == drDown ? 1 : 0; }
int ColStep(int Dir) { return Dir == drAcross ? 1 : 0; }

// The cell P places after Start in Dir.
TCellPos After(const TCellPos& Start, int Dir, int P) {
  // P = 0 is the start cell itself; from row 3, column 4, P = 2 down gives row 5, column 4.
  return {Start.Row + P * RowStep(Dir), Start.Col + P * ColStep(Dir)};
}

// A secret letter cell of a part of the other direction.
bool IsCrossingPartCell(const TKriz& K, const TCellPos& Pos, int Dir) {
  if (!K.InGrid(Pos)) return false;
  const TCell& Cell = K.Cells[Pos.Row][Pos.Col];
  return Cell.Kind == ckSecret && ClueRef(Cell.LetterCell, TKriz::OtherDirection(Dir)) != -1;
}

// The cells of a text, one character each, in Windows-1250.
std::string CellsOf(std::string_view Text) { return Utf8ToWin1250(RemoveSpaces(Text)); }

// Counts usable cells from the one after Start. A clue or outside cell closes the run, while
// another unusable cell or the end of the grid leaves it open and costs one cell: five letter
// cells before a clue cell give 5, the same five before the grid's end give 4.
void MeasureOneDirection(const TKriz& K, const TCellPos& Start, int Dir, bool SecretsMayCross, int StartId,
                         int& Space, std::string& Text) {
  int Count = 0;
  bool Closed = false;
  for (TCellPos Pos = After(Start, Dir, 1); K.InGrid(Pos) && !Closed; Pos = After(Pos, Dir, 1)) {
    const TCell& Cell = K.Cells[Pos.Row][Pos.Col];
    if (Cell.Kind == ckLetter) {
      ++Count;
    } else if (Cell.Kind == ckSecret && ClueRef(Cell.LetterCell, Dir) == StartId) {
      // The part's own cells are tested before the crossing rule, so they count even when secrets
      // may not cross.
      ++Count;
      Text += TKriz::DecodeLetter(Cell.LetterCell.Letter.View());
    } else if (Cell.Kind == ckSecret && SecretsMayCross) {
      ++Count;
    } else if (Cell.Kind == ckClue || Cell.Kind == ckOutside) {
      Closed = true;
    } else {
      break;
    }
  }
  // The last free cell is kept for the clue cell that will close the part.
  if (!Closed && Count > 0) --Count;
  Space = Count;
}

}  // namespace

std::string RemoveSpaces(std::string_view Text) {
  // The ends lose control characters as well as spaces, the inside loses spaces only. The unsigned
  // comparison keeps UTF-8 bytes above 127, which a signed char would make negative and so trim
  // away.
  size_t First = 0, Last = Text.size();
  while (First < Last && static_cast<unsigned char>(Text[First]) <= ' ') ++First;
  while (Last > First && static_cast<unsigned char>(Text[Last - 1]) <= ' ') --Last;
  std::string Result;
  for (char Ch : Text.substr(First, Last - First))
    if (Ch != ' ') Result += Ch;
  return Result;
}

TSecretRoom MeasureSecretRoom(const TKriz& K, const TCellPos& Start, int PreferredDir, bool SecretsMayCross) {
  TSecretRoom Room;
  if (!K.IsValidPos(Start)) return Room;
  const TCell& StartCell = K.Cells[Start.Row][Start.Col];
  Room.StartId = StartCell.Id;
  for (int Dir : {drAcross, drDown}) {
    MeasureOneDirection(K, Start, Dir, SecretsMayCross, Room.StartId, Room.Space[Dir], Room.Text[Dir]);
    if (Room.Space[Dir] == 0)
      Room.Number[Dir] = -1;
    else if (!Room.Text[Dir].empty() && StartCell.Kind == ckClue)
      Room.Number[Dir] = HalfOf(StartCell, Dir).SecretNo;
    else
      Room.Number[Dir] = K.NextSecretNumber();
  }
  // With 5 cells across, 3 down and down preferred, Space becomes 0 and 3, and SecretDirection
  // answers down. Text and Number of the cleared direction stay filled.
  if (PreferredDir == drAcross && Room.Space[drAcross] > 0) Room.Space[drDown] = 0;
  if (PreferredDir == drDown && Room.Space[drDown] > 0) Room.Space[drAcross] = 0;
  return Room;
}

int SecretDirection(const TSecretRoom& Room) {
  if (Room.Space[drAcross] > 0) return drAcross;
  return Room.Space[drDown] > 0 ? drDown : -1;
}

TSecretTextCheck CheckSecretText(const TKriz& K, const TCellPos& Start, int Dir, std::string_view Text, int Space) {
  TSecretTextCheck Check;
  // The letter test runs over the text as typed, while the length and the crossing test use the
  // text without its spaces.
  const std::string Typed = Utf8ToWin1250(Text);
  const std::string Cells = CellsOf(Text);
  Check.Needed = static_cast<int>(Cells.size());
  Check.TooLong = Check.Needed > Space;
  Check.Invalid = Check.TooLong || !std::all_of(Typed.begin(), Typed.end(), [](char Ch) {
    return TKriz::IsPlainLetter(std::string_view(&Ch, 1), true);
  });
  // The grid is looked at only for a text that fits and a direction that exists.
  if (Check.Invalid || (Dir != drAcross && Dir != drDown)) return Check;
  // The closing clue cell cannot go onto a cell of a crossing part, and a
  // crossing part's letter must be the typed one.
  if (IsCrossingPartCell(K, After(Start, Dir, Check.Needed + 1), Dir)) Check.Invalid = true;
  // P starts at 1 because 0 is the start cell, so the letter for place P is at index P - 1.
  for (int P = 1; P <= Check.Needed && !Check.Invalid; ++P) {
    const TCellPos Pos = After(Start, Dir, P);
    if (IsCrossingPartCell(K, Pos, Dir) &&
        K.Cells[Pos.Row][Pos.Col].LetterCell.Letter.View() != std::string_view(Cells).substr(P - 1, 1))
      Check.Invalid = true;
  }
  return Check;
}

std::string SecretLengthText(int Needed, int Space) { return std::to_string(Needed) + " / " + std::to_string(Space); }

// A grid 10 high and 12 wide gives 8 * 10 = 80; one with two rows gives 0.
int MaxSecretNumber(const TKriz& K) { return std::max(0, (K.GridHeight() - 2) * (K.GridWidth() - 2)); }

void LaySecretPart(TKriz& K, const TCellPos& Start, int Dir, std::string_view Text, int Number) {
  if (!K.IsValidPos(Start) || (Dir != drAcross && Dir != drDown)) return;
  const std::string Cells = CellsOf(Text);
  const int Length = static_cast<int>(Cells.size());
  TCell& StartCell = K.Cells[Start.Row][Start.Col];
  const bool HadPart = StartCell.Kind == ckClue && HalfOf(StartCell, Dir).IsSecret == 1;
  if (Length == 0) {
    if (!HadPart) return;
    // The number is read before the removal, so the renumbering does not depend on what
    // RemoveSecretPart leaves in the half.
    const int Removed = HalfOf(StartCell, Dir).SecretNo;
    K.RemoveSecretPart(Start, Dir == drAcross, Dir == drDown);
    K.RenumberSecrets(Removed, TKriz::NoSecretNumber);
    return;
  }
  // The old part's own cells are those its half counts, one per cell.
  if (HadPart) K.RemoveSecretPart(Start, Dir == drAcross, Dir == drDown);
  // A cell that is already a clue cell is not converted, as its other half may be in use.
  if (StartCell.Kind != ckClue) K.SetCellKind(Start, ckClue);
  StartCell.ClueCell.Fixed = 1;
  StartCell.ClueCell.InUse = 1;
  TClueHalf& Half = HalfOf(StartCell, Dir);
  Half.Length = Length;
  Half.IsSecret = 1;
  Half.SecretNo = Number;
  K.SetClueText(Start, Dir, TKriz::SecretClueText(Number), TKriz::SecretLegend(Number));
  const int StartId = StartCell.Id;
  for (int P = 1; P <= Length; ++P) {
    const TCellPos Pos = After(Start, Dir, P);
    if (!K.InGrid(Pos)) return;
    TCell& Cell = K.Cells[Pos.Row][Pos.Col];
    if (IsCrossingPartCell(K, Pos, Dir))
      Cell.LetterCell.SecretCross = 1;
    else
      K.SetCellKind(Pos, ckSecret);
    Cell.LetterCell.Letter.Assign(Cells.substr(P - 1, 1));
    // A crossing cell keeps its reference to the other part and gains this one, so it belongs to
    // both.
    SetClueRef(Cell.LetterCell, Dir, StartId);
  }
  // Three letters across from column 4 fill columns 5 to 7 and the closing cell is column 8; an
  // existing clue or outside cell there already closes the part.
  const TCellPos Closing = After(Start, Dir, Length + 1);
  if (K.InGrid(Closing) && K.Cells[Closing.Row][Closing.Col].Kind != ckClue &&
      K.Cells[Closing.Row][Closing.Col].Kind != ckOutside)
    K.SetCellKind(Closing, ckClue);
}

std::string NoSecretRoomMessage(const std::string& PosText) {
  return "Space limitation - secret can not be inserted into the selected cell " + PosText;
}

std::string DuplicateSecretNumberQuestion(int Number, const std::string& PosText) {
  return "Number of secret (" + std::to_string(Number) + ") has already been assigned to cell " + PosText +
         "!\r\rIf you want to use this number, you need to renumber the conflicting cell.\r\rDo you still want to use "
         "this number?";
}
