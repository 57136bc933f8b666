// Placing and cancelling words: solutions written into the grid and taken
// out again, the rejected terms, protection, the repetition test and the two
// reset commands.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "model/Kriz.h"
#include "model/MainWindowServices.h"
#include "platform/Cursor.h"
#include "platform/Field.h"
#include "platform/Table.h"
#include "platform/Win1250.h"
#include "store/Dm.h"
#include "store/LetterColumns.h"
#include "store/Settings.h"

namespace {

const char* const ClearUnprotectedLogLine = "Stornovanie nezablokovaných riešení krížovky";
const char* const ClearContentLogLine = "Vynulovanie krížovky";


}  // namespace

// Gate between a slot number and the grid. The result is false when the slot is out of range, has
// no clue, has a direction other than across or down, or names a cell that is no clue cell now,
// since a slot record can outlive a change to the grid. Pos is filled before the last test, so use
// it only after true.
bool TKriz::SlotCluePos(int Slot, TCellPos& Pos) const {
  ClearPos(Pos);
  if (!IsSlot(Slot)) return false;
  const TSlot& S = Slots[Slot];
  if (S.ClueId == -1 || (S.Dir != drAcross && S.Dir != drDown)) return false;
  CellIdToPos(S.ClueId, Pos);
  return IsValidPos(Pos) && Cells[Pos.Row][Pos.Col].Kind == ckClue;
}

// All tests come before the first write, so a refusal leaves grid and slot as they were. The word
// must fill the slot exactly, and a clue half that already has a term is refused until
// RemoveSolution has set its TermId back to -1.
bool TKriz::PlaceSolution(int Slot, int TermId, std::string_view Word, int Category, uint8_t TermFlag) {
  TCellPos Clue;
  if (!SlotCluePos(Slot, Clue)) return false;
  TSlot& S = Slots[Slot];
  const int Dir = S.Dir;
  TClueHalf& Half = HalfOf(Cells[Clue.Row][Clue.Col], Dir);
  if (Word.empty() || S.Length < 1 || Word.size() != static_cast<size_t>(S.Length) || Half.TermId != -1) return false;
  // Any other character would make a file that the reader refuses.
  if (!std::all_of(Word.begin(), Word.end(), [](char Ch) { return IsCellCode(Ch); })) return false;
  const int Length = S.Length;
  // The word starts one cell after its clue: with the clue at (3, 4), an across word of three
  // letters takes (3, 5), (3, 6) and (3, 7).
  const int RowStep = Dir == drDown ? 1 : 0;
  const int ColStep = Dir == drAcross ? 1 : 0;
  // Every character needs a letter cell of its own: nothing past the word's
  // last cell is written.
  for (int I = 1; I <= Length; ++I)
    if (!IsLetterCell(Clue.Row + RowStep * I, Clue.Col + ColStep * I)) return false;

  // The slot record mirrors the clue half only while the slot list matches the grid. After a
  // structure change just the cells are written.
  if (StructureChanged == 0) {
    S.TermId = TermId;
    S.Category = Category;
    S.TermFlag = TermFlag;
    S.Text.Assign(Word);
  }
  Half.Length = Length;
  Half.TermId = TermId;
  Half.Category = Category;
  Half.TermFlag = TermFlag;

  const int ClueId = IdOf(Clue.Row, Clue.Col);
  const bool TellGenerator = Settings.Algorithm == 2 && CellSolvedHook;
  for (int I = 1; I <= Length; ++I) {
    const int Row = Clue.Row + RowStep * I;
    const int Col = Clue.Col + ColStep * I;
    TLetterCellData& Letter = Cells[Row][Col].LetterCell;
    // A cell where two words cross carries both clue ids, and RemoveSolution relies on this to
    // know which letters must stay. The letter is written without a comparison, so the caller has
    // to bring a word that agrees with the crossing letters.
    SetClueRef(Letter, Dir, ClueId);
    Letter.Letter.Assign(Word.substr(static_cast<size_t>(I - 1), 1));
    MainWindowDrawCell(Row, Col);
    if (TellGenerator) CellSolvedHook(Row, Col);
  }
  MainWindowDrawCell(Clue.Row, Clue.Col);
  DecUnsolvedCount();
  if (Settings.Algorithm == 1) RecordPlacement(ClueId, Dir, TermId, Length);
  SetModified();
  return true;
}

void TKriz::RecordPlacement(int ClueId, int Dir, int TermId, int Length) {
  // The product is taken in 64 bits so that large settings cannot overflow before the clamp. A
  // ratio of 3 and 50 cycles give a limit of 151: entry 151 is written, 152 exceeds the limit, and
  // the next placement overwrites entry 1. Products of zero or less leave a ring of one entry.
  const int64_t Wanted = int64_t(Settings.HistoryLengthRatio) * Settings.MaxHistoryCycles + 1;
  const int Limit = static_cast<int>(std::clamp<int64_t>(Wanted, 1, MaxHistory));
  const int Index = std::clamp<int>(HistoryNext, 0, MaxHistory);
  History[Index] = TPlacementEntry{ClueId, static_cast<uint8_t>(Dir), TermId, Length};
  HistoryNext = Index + 1 > Limit ? 1 : Index + 1;
}

// Collects the whole word from the dictionary table for the slot's length before PlaceSolution
// touches the grid. A missing row, a damaged row or an exception from the dictionary therefore
// ends in false with nothing placed.
bool TKriz::PlaceDictionaryWord(int Slot, int TermId, int Category, uint8_t TermFlag) {
  TCellPos Clue;
  if (!dm || !SlotCluePos(Slot, Clue)) return false;
  const int Length = Slots[Slot].Length;
  if (Length < 1 || Length > MaxWordLength) return false;
  std::string Word;
  try {
    if (!dm->OpenSlovnik(Length)) return false;
    TTable& Table = dm->tKrSlovnikxy;
    // FindKey searches by the current index, so the primary one is set for the lookup. The
    // previous index is put back on both ways out, by exception or not, because the table outlives
    // this call.
    const std::string Saved = Table.IndexName();
    bool Read = false;
    try {
      Table.SetIndexName(PrimaryIndexName);
      // One code per cell, each column found by its name, since a table's
      // columns may stand in any order; a row with a column that holds none
      // is damaged.
      if (Table.FindKey({TVariant(TermId)})) {
        Read = true;
        for (int I = 1; I <= Length && Read; ++I) {
          const char Code = LetterColumnCode(Table.FieldByName("CHAR_" + std::to_string(I)));
          // A zero code is still appended to Word, but it ends the loop and the Read test below
          // returns before Word is used.
          Read = Code != 0;
          Word += Code;
        }
      }
    } catch (...) {
      Table.SetIndexName(Saved);
      throw;
    }
    Table.SetIndexName(Saved);
    if (!Read) return false;
  } catch (...) {
    return false;
  }
  return PlaceSolution(Slot, TermId, Word, Category, TermFlag);
}

// Undoes the grid side of PlaceSolution only. The counters of unsolved and protected words are
// left to CancelOne, so a direct call would leave them out of step.
bool TKriz::RemoveSolution(const TCellPos& Pos, int Dir) {
  if (!IsValidPos(Pos) || (Dir != drAcross && Dir != drDown)) return false;
  TCell& Clue = Cells[Pos.Row][Pos.Col];
  if (Clue.Kind != ckClue) return false;
  TClueHalf& Half = HalfOf(Clue, Dir);
  if (Half.TermId == -1) return false;
  // Without a slot for the clue in a current list nothing is changed.
  int Slot = -1;
  if (StructureChanged == 0) {
    Slot = FindWord(IdOf(Pos.Row, Pos.Col), Dir);
    if (Slot == -1) return false;
  }

  const int RowStep = Dir == drDown ? 1 : 0;
  const int ColStep = Dir == drAcross ? 1 : 0;
  int Row = Pos.Row + RowStep;
  int Col = Pos.Col + ColStep;
  // Row and Col end one cell past the last one visited: a word of three letters across from (2, 2)
  // leaves them at (2, 6), where a clue cell may close the word. Half.Length bounds the loop and
  // so is reset only afterwards.
  for (int I = 1; I <= Half.Length && IsLetterCell(Row, Col); ++I, Row += RowStep, Col += ColStep) {
    TLetterCellData& Letter = Cells[Row][Col].LetterCell;
    // A letter that a crossing word or secret holds stays.
    if (ClueRef(Letter, OtherDirection(Dir)) == -1) {
      Letter.Letter.Clear();
      MainWindowDrawCell(Row, Col);
    }
    SetClueRef(Letter, Dir, -1);
  }
  const TCellPos End{Row, Col};

  Half.Length = 0;
  Half.TermId = -1;
  if (Header.FloatingClues == 1 && Half.StornoCount < std::numeric_limits<int32_t>::max()) ++Half.StornoCount;

  // The clue cells before and after the word may have lost their purpose with it. Turning one into
  // a letter cell makes the slot list outdated, which is why StructureChanged is set and the slot
  // record below is then left alone.
  for (const TCellPos& Cell : {Pos, End}) {
    if (!IsNeedlessFloatingClue(Cell)) continue;
    SetCellKind(Cell, ckLetter);
    StructureChanged = 1;
    if (Header.FloatingClues == 1) ResetNeighbourStornoCounts(Cell);
    MainWindowDrawCell(Cell.Row, Cell.Col);
  }

  if (StructureChanged == 0) {
    Slots[Slot].TermId = -1;
    MainWindowDrawCell(Pos.Row, Pos.Col);
  }
  SetModified();
  return true;
}

// Cancels one word and adjusts the counters, but leaves the state and any rebuild to the caller,
// so that ClearUnprotected can rebuild once for many words. A protected word is cancelled too.
bool TKriz::CancelOne(int Slot, int Mode) {
  if (!IsSlot(Slot)) return false;
  const TSlot& S = Slots[Slot];
  if (S.ClueId == -1 || S.TermId == -1) return false;
  // These values and the protection flag are read before RemoveSolution, which sets the slot's
  // TermId to -1 and may turn the clue cell into a letter cell.
  const int TermId = S.TermId;
  const int Length = S.Length;
  const int Dir = S.Dir;
  TCellPos Clue;
  CellIdToPos(S.ClueId, Clue);
  const bool WasProtected = IsWordProtected(Slot);
  if (!RemoveSolution(Clue, Dir)) return false;
  IncUnsolvedCount();
  if (WasProtected) {
    DecProtectedCount();
    // The clue cell is gone when it was a needless floating one.
    TCell& Cell = Cells[Clue.Row][Clue.Col];
    if (Cell.Kind == ckClue) HalfOf(Cell, Dir).Protected = 0;
  }
  // A full rejection list does not undo the cancellation: the result of AddRejected is ignored.
  if (Mode == cmReject) {
    AddRejected(TermId, Length);
  } else if (Mode == cmBlock && dm) {
    // The grid has changed already; a failure in the dictionary leaves the
    // cancellation in place.
    try {
      dm->SetWordBlocked(TermId, Length, true);
    } catch (...) {
    }
  }
  return true;
}

// With 10 words and one cancelled, a completed crossword goes back to in process. When the
// unsolved count reaches the total, the state becomes ready instead.
void TKriz::SettleStateAfterCancel() {
  if (ZadaniaNevyrieseneCount == ZadaniaCount) SetState(ksReady);
  if (GetState() == ksCompleted) SetState(ksInProcess);
}

void TKriz::RebuildIfStructureChanged() {
  if (StructureChanged == 0) return;
  Recalculate(true);
  // The rebuilt counters decide the state.
  SettleStateAfterCancel();
}

// When the structure has changed, the state is settled twice: first from the decremented counter,
// then from the counters that Recalculate has rebuilt.
bool TKriz::CancelSolution(int Slot, int Mode) {
  if (!CancelOne(Slot, Mode)) return false;
  SettleStateAfterCancel();
  RebuildIfStructureChanged();
  SetModified();
  return true;
}

void TKriz::ClearUnprotected() {
  if (ZadaniaCount < 1) return;
  TCursorGuard Hourglass(crHourGlass);
  // Declared after the cursor guard and so destroyed before it: the refresh and the log line run
  // under the hourglass, even when an exception leaves the loop.
  struct TFinally {
    ~TFinally() {
      MainWindowRefreshWordList();
      MainWindowLog(ClearUnprotectedLogLine);
    }
  } Finally;
  // The slot records stay as they are during the loop; a structure changed
  // on the way is rebuilt once at the end.
  const int N = SlotCount();
  for (int I = 1; I <= N; ++I) {
    const TSlot& S = Slots[I];
    // The protection test has to stand here because CancelOne does not refuse protected words.
    // After a structure change a cancelled slot keeps its old TermId, which does no harm as each
    // slot is visited once.
    if (S.ClueId == -1 || S.TermId == -1 || IsWordProtected(I)) continue;
    if (CancelOne(I, cmPlain)) {
      SettleStateAfterCancel();
      SetModified();
    }
  }
  RebuildIfStructureChanged();
}

// Works on the cells directly and not through the slots, so protected words go as well. Clue
// halves that belong to a secret keep their data, and the crossword returns to the design state.
void TKriz::ClearContent() {
  TCursorGuard Hourglass(crHourGlass);
  struct TFinally {
    ~TFinally() { MainWindowLog(ClearContentLogLine); }
  } Finally;
  SetModified();
  ZadaniaCount = 0;
  ZadaniaNevyrieseneCount = 0;
  ProtectedCount = 0;

  const int Height = GridHeight();
  const int Width = GridWidth();
  for (int Row = 1; Row <= Height; ++Row) {
    for (int Col = 1; Col <= Width; ++Col) {
      TCell& Cell = Cells[Row][Col];
      if (Cell.Kind == ckLetter) {
        Cell.LetterCell.Letter.Clear();
        Cell.LetterCell.AcrossClue = -1;
        Cell.LetterCell.DownClue = -1;
      } else if (Cell.Kind == ckSecret) {
        // The secret's own references stay; those of words go.
        for (int Dir : {drAcross, drDown}) {
          TCellPos RefPos;
          CellIdToPos(ClueRef(Cell.LetterCell, Dir), RefPos);
          if (!IsValidPos(RefPos)) continue;
          const TCell& RefCell = Cells[RefPos.Row][RefPos.Col];
          if (RefCell.Kind == ckClue && HalfOf(RefCell, Dir).IsSecret == 0) SetClueRef(Cell.LetterCell, Dir, -1);
        }
      } else if (Cell.Kind == ckClue) {
        Cell.ClueCell.InUse = 1;
        for (int Dir : {drAcross, drDown}) {
          TClueHalf& Half = HalfOf(Cell, Dir);
          if (Half.IsSecret != 0) continue;
          Half.Length = 0;
          Half.TermId = -1;
          Half.StornoCount = 0;
          Half.Category = -1;
          Half.TermFlag = 255;
          ClearClueText({Row, Col}, Dir);
          Half.Protected = 0;
        }
      }
    }
  }
  // A separate pass, because the first one looks up the clue cell behind each reference of a
  // secret cell. If a floating clue at (2, 4) became a letter cell at once, the secret cell at (2,
  // 5) would no longer find a clue there and would keep its outdated reference.
  for (int Row = 1; Row <= Height; ++Row)
    for (int Col = 1; Col <= Width; ++Col)
      if (Cells[Row][Col].Kind == ckClue && Cells[Row][Col].ClueCell.Fixed == 0) SetCellKind({Row, Col}, ckLetter);

  SetState(ksDesign);
  Header.BacktrackCount = 0;
  SetModified();
}

// Protection is held in the clue half, not in the slot record, and a slot without a valid clue
// cell counts as unprotected.
bool TKriz::IsWordProtected(int Slot) const {
  TCellPos Clue;
  if (!SlotCluePos(Slot, Clue)) return false;
  return HalfOf(Cells[Clue.Row][Clue.Col], Slots[Slot].Dir).Protected == 1;
}

// Only a solved word can be protected. Flag and counter change together, which CancelOne depends
// on when it decrements the counter for a protected word.
void TKriz::ToggleProtect(int Slot) {
  TCellPos Clue;
  if (!SlotCluePos(Slot, Clue) || Slots[Slot].TermId == -1) return;
  TClueHalf& Half = HalfOf(Cells[Clue.Row][Clue.Col], Slots[Slot].Dir);
  if (Half.Protected == 1) {
    Half.Protected = 0;
    DecProtectedCount();
  } else {
    Half.Protected = 1;
    IncProtectedCount();
  }
  SetModified();
  MainWindowDrawCell(Clue.Row, Clue.Col);
}

// The result tells only whether a new clue text was stored. An empty text from the editor keeps
// the old one, while a changed category is still passed on to the dictionary.
bool TKriz::EditWordClue(int Slot, bool OnGrid) {
  TCellPos Clue;
  if (!SlotCluePos(Slot, Clue) || Slots[Slot].TermId == -1 || !ClueEditor) return false;
  TSlot& S = Slots[Slot];
  const int Dir = S.Dir;
  const int OldCategory = S.Category;
  TShortString<MaxClueTextLength>& Text =
      TextOf(ClueTexts[Clue.Row][Clue.Col], Dir);
  if (OnGrid) {
    SetCellHighlight(Clue, 1);
    MainWindowDrawCell(Clue.Row, Clue.Col);
    MainWindowStartBlink(Clue, 2);
  }
  // The editor gets the word as the grid holds it, in cell codes.
  std::string NewText;
  // The editor works on a copy of the category, which is then written back to the slot;
  // OldCategory was saved earlier so that the two can be compared at the end.
  int Category = S.Category;
  ClueEditor(Clue, S.TermId, S.Length, Win1250ToUtf8(Text.View()), SlotWord(Slot), Category, Dir, OnGrid ? 1 : 0,
             NewText);
  S.Category = Category;

  bool Stored = false;
  if (!NewText.empty()) {
    // Clue texts are held in Windows-1250, while the editor receives and returns UTF-8.
    Text.Assign(Utf8ToWin1250(NewText));
    HalfOf(Cells[Clue.Row][Clue.Col], Dir).Category = S.Category;
    SetModified();
    // The clue cell shows the text, whichever page the edit came from.
    MainWindowDrawCell(Clue.Row, Clue.Col);
    Stored = true;
  }
  if (S.Category != OldCategory && dm) dm->MoveWordCategory(S.TermId, S.Length, OldCategory, S.Category);
  return Stored;
}

// Compares with the letters in the grid rather than with the slot's Text, which PlaceSolution does
// not always fill. The slot index is not checked here; IsUsedElsewhere passes only 1 to SlotCount.
bool TKriz::SlotHoldsWord(int Slot, std::string_view Word) const {
  const TSlot& S = Slots[Slot];
  if (S.Length != static_cast<int64_t>(Word.size())) return false;
  TCellPos Clue;
  CellIdToPos(S.ClueId, Clue);
  if (!InGrid(Clue) || (S.Dir != drAcross && S.Dir != drDown)) return false;
  const int RowStep = S.Dir == drDown ? 1 : 0;
  const int ColStep = S.Dir == drAcross ? 1 : 0;
  for (size_t I = 0; I < Word.size(); ++I) {
    const int Row = Clue.Row + RowStep * static_cast<int>(I + 1);
    const int Col = Clue.Col + ColStep * static_cast<int>(I + 1);
    if (!IsLetterCell(Row, Col)) return false;
    const std::string_view Letter = Cells[Row][Col].LetterCell.Letter.View();
    if (Letter.size() != 1 || Letter[0] != Word[I]) return false;
  }
  return true;
}

// The same term is found at any length, the same letters under another term only from the minimum
// length on. With a minimum of 4, a repeated three-letter word under a different id passes and a
// five-letter one is caught.
bool TKriz::IsSolutionUsed(int Slot, int TermId, int Length, std::string_view Word) const {
  const bool CheckWords =
      Settings.CheckRepeatedWords && static_cast<int64_t>(Word.size()) >= Settings.RepeatCheckMinLength;
  return IsUsedElsewhere(Slot, TermId, Length, Word, CheckWords);
}

bool TKriz::IsTermUsed(int Slot, int TermId, int Length) const {
  return IsUsedElsewhere(Slot, TermId, Length, {}, false);
}

bool TKriz::IsUsedElsewhere(int Slot, int TermId, int Length, std::string_view Word, bool CheckWords) const {
  const int N = SlotCount();
  for (int I = 1; I <= N; ++I) {
    const TSlot& S = Slots[I];
    if (I == Slot || S.ClueId == -1 || S.TermId == -1) continue;
    // A term is identified by id and length together, so an equal id with another length is a
    // different term.
    if (S.TermId == TermId && S.Length == Length) return true;
    if (CheckWords && SlotHoldsWord(I, Word)) return true;
  }
  return false;
}

bool TKriz::IsRejected(int TermId, int Length) const {
  const int N = std::clamp<int>(RejectedCount, 0, MaxRejected);
  for (int I = 1; I <= N; ++I)
    if (Rejected[I].TermId == TermId && Rejected[I].Length == Length) return true;
  return false;
}

// Entries are 1-based, hence the increment before the write, and the last one used is MaxRejected.
// Duplicates are not filtered: a term rejected twice takes two entries.
bool TKriz::AddRejected(int TermId, int Length) {
  if (TermId == -1 || RejectedCount >= MaxRejected) return false;
  Rejected[++RejectedCount] = TRejectedTerm{TermId, Length};
  return true;
}

bool TKriz::Generate() { return false; }
