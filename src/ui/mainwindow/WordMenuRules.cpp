/*
 * Works out what the word popup offers from the crossword and from where the user pressed.
 * WordMenuStatesFor takes one of two routes, the selected list row or the pressed cell and its
 * half, to reach a word, its clue cell and the HasWord, NoWord, CanSwitch and CanJump flags. Its
 * shared second part derives visibility, enabled items and captions from those flags, the cell and
 * the input. The crossword is only read.
 */
#include "ui/mainwindow/WordMenuRules.h"

#include "model/Kriz.h"
#include "ui/mainwindow/WordListRows.h"

namespace {

// A word ends at Pos: its last letter stands left of it (across) or above
// it (down).
bool EndsAWord(const TKriz& K, const TCellPos& Pos) {
  // The neighbours are read without a range check, so Pos must not lie in the first row or column;
  // CanSwitchCellType turns away invalid and border cells before it calls this.
  const TCell& Left = K.Cells[Pos.Row][Pos.Col - 1];
  const TCell& Up = K.Cells[Pos.Row - 1][Pos.Col];
  return (IsLetterKind(Left.Kind) && Left.LetterCell.AcrossClue != -1) ||
         (IsLetterKind(Up.Kind) && Up.LetterCell.DownClue != -1);
}

// The grid page: the half under the press is tried first, the other one
// only when the first has no clue text.
void TryClueHalves(const TKriz& K, const TWordMenuInput& In, TWordMenuStates& Out) {
  if (In.GridHalf != 0 && In.GridHalf != 1) return;
  const TCell& Cell = K.Cells[In.GridCell.Row][In.GridCell.Col];
  const int Order[2] = {In.GridHalf == 0 ? drAcross : drDown, In.GridHalf == 0 ? drDown : drAcross};
  for (int Dir : Order) {
    const TClueHalf& Half = HalfOf(Cell, Dir);
    // A half with text ends the search even when it belongs to a secret part, so the other half's
    // word is not picked in its place.
    if (Half.HasText == 1 && Half.IsSecret != 1) {
      Out.SelectedWordSet = true;
      // When the lookup gives -1, neither flag is set, which leaves the edit, protect, exclude,
      // insert and jump items disabled.
      Out.SelectedWord = K.FindWordByClue(Cell.Id, Dir);
      if (Out.SelectedWord != -1) {
        if (Half.TermId != -1)
          Out.HasWord = true;
        else
          Out.NoWord = true;
      }
    }
    if (Half.HasText == 1) return;
  }
}

}  // namespace

bool CanSwitchCellType(const TKriz& K, const TCellPos& Pos) {
  if (!K.IsValidPos(Pos) || K.IsOnBorder(Pos)) return false;
  const TCell& Cell = K.Cells[Pos.Row][Pos.Col];
  switch (Cell.Kind) {
    case ckLetter: return Cell.LetterCell.Letter.Empty();
    case ckOutside: return !EndsAWord(K, Pos);
    case ckClue: {
      const TClueHalf& A = Cell.ClueCell.Across;
      const TClueHalf& D = Cell.ClueCell.Down;
      return !EndsAWord(K, Pos) && A.TermId == -1 && D.TermId == -1 && A.IsSecret != 1 && D.IsSecret != 1;
    }
    default: return false;
  }
}

TWordMenuStates WordMenuStatesFor(const TKriz& K, const TWordMenuInput& In) {
  TWordMenuStates Out;
  if (In.ListPage) {
    Out.SelectedWordSet = true;
    Out.SelectedWord = SelectedWordOfRow(In.SelectedListRow, K.Header.TajnickyCount, K.ZadaniaCount);
    // A secret or empty row gives 0, so PopupCell and the flags keep their defaults.
    if (Out.SelectedWord > 0) {
      const TSlot& Slot = K.Slots[Out.SelectedWord];
      K.CellIdToPos(Slot.ClueId, Out.PopupCell);
      Out.HasWord = Slot.TermId != -1;
      Out.NoWord = !Out.HasWord;
      Out.CanJump = true;
    }
  } else {
    Out.PopupCell = In.GridCell;
    if (K.IsValidPos(In.GridCell) && K.Cells[In.GridCell.Row][In.GridCell.Col].Kind == ckClue)
      TryClueHalves(K, In, Out);
    Out.CanSwitch = CanSwitchCellType(K, In.GridCell);
    Out.CanJump = Out.HasWord || Out.NoWord;
  }
  if (!K.IsValidPos(Out.PopupCell)) TKriz::ClearPos(Out.PopupCell);
  Out.ItemsVisible = K.IsValidPos(Out.PopupCell) && !K.IsOnBorder(Out.PopupCell);

  Out.EditEnabled = Out.HasWord && In.ClueEditorAvailable;
  Out.ProtectEnabled = Out.ExcludeEnabled = Out.HasWord;
  Out.InsertEnabled = Out.NoWord && In.WordSelectionAvailable;
  Out.JumpEnabled = Out.CanJump;
  Out.SwitchEnabled = Out.CanSwitch && !In.ListPage;
  Out.SwitchVisible = !In.ListPage;

  bool Protected = false;
  // Both indexes are checked before Slots and Cells are read; the word's direction picks the half
  // whose protection decides the caption.
  if (Out.HasWord && Out.SelectedWord >= 1 && Out.SelectedWord <= MaxSlots && K.IsValidPos(Out.PopupCell)) {
    const TCell& Cell = K.Cells[Out.PopupCell.Row][Out.PopupCell.Col];
    if (Cell.Kind == ckClue) Protected = HalfOf(Cell, K.Slots[Out.SelectedWord].Dir).Protected == 1;
  }
  Out.ProtectCaption = Protected ? "&Unprotect word /2/" : "&Protect word /2/";
  Out.JumpCaption = In.ListPage ? "Search on &grid /5/" : "Search in &list /5/";
  // CanSwitch is set on the grid page only, after CanSwitchCellType found the position valid, so
  // PopupCell can be indexed here.
  if (Out.CanSwitch)
    Out.SwitchCaption = K.Cells[Out.PopupCell.Row][Out.PopupCell.Col].Kind == ckLetter ? "Switch to &clue cell /6/"
                                                                                      : "Switch to &word cell /6/";
  return Out;
}

std::string ExcludeForeverQuestion(const std::string& Word) {
  return "Permanently exclude the word \"" + TKriz::DecodeDigraphs(Word) +
         "\" from the content of the current and all future crosswords.\r\rAre you sure you want to continue?";
}

std::string SwitchRefusalText(const std::string& Reason) {
  return "Selected cell can not be switched!\r\rThe crossword would be incorrect - \r" + Reason;
}
