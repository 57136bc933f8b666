// The letter generator's letter choice with its mixing, the word pick and
// the history of undone cells.

#include "generator/Alg3.h"

#include <algorithm>

#include "store/Dm.h"
#include "store/Settings.h"

// ===========================================================================
// Letter choice and word pick

void TAlg3::SetMixing() {
  static constexpr double Table[5][3] = {
      {0, 0, 0}, {0.5, 0, 0}, {0.5, 0.3, 0.2}, {0.5, 0.6, 0.3}, {0.5, 0.8, 0.6}};
  // Clamping keeps the table index within 0..4, so a setting of 0 acts like 1 and one of 9 like 5.
  const int Level = std::clamp<int>(Settings.WordMixing, 1, 5);
  TieChance = Table[Level - 1][0];
  NearBestChance = Table[Level - 1][1];
  NearBestRange = Table[Level - 1][2];
}

std::string TAlg3::ChooseLetter(bool DoneDown, bool DoneAcross) {
  TAlg3Cell& C = At(Current);
  int Best = 0;
  int BestScore = 0;
  int BestUntried = 0;
  int BestUntriedScore = 0;
  int Pick = 0;
  int Eligible = 0;
  C.Offered = 0;

  // Eligibility and scores do not change between the two passes; a letter
  // scoring more than 1 is cut to 1 when it is not new. Of the digraph codes
  // only the one a locked cell holds can be chosen, and it is the only code
  // its words count there.
  const int Held = HeldDigraph(Current);
  const int Last = Held != 0 ? Held : LetterCount;
  int Scores[CellCodeCount + 1];
  uint32_t Scored = 0;
  for (int I = 1; I <= Last; ++I) {
    Scores[I] = -1;
    if (I > LetterCount && I != Held) continue;
    if (C.Down[I].Used || C.Across[I].Used) continue;
    if (!DoneDown && C.Down[I].Total < 1) continue;
    if (!DoneAcross && C.Across[I].Total < 1) continue;
    Scores[I] = (DoneDown ? 0 : C.Down[I].Total) + (DoneAcross ? 0 : C.Across[I].Total);
    if (Scores[I] > 1) Scored |= uint32_t(1) << I;
  }
  const uint32_t NotNew = Scored != 0 ? LettersNotNew(Current, Scored) : 0;
  for (int I = 1; I <= Last; ++I)
    if (NotNew >> I & 1) Scores[I] = 1;

  for (int I = 1; I <= Last; ++I) {
    const int S = Scores[I];
    if (S < 0) continue;
    ++Eligible;
    if (S > BestScore) {
      Best = I;
      BestScore = S;
    } else if (S == BestScore && S > 0 && TKriz::RandomChance(TieChance)) {
      Best = I;
    }
    if (!C.Down[I].Tried && !C.Across[I].Tried) {
      if (S > BestUntriedScore) {
        BestUntried = I;
        BestUntriedScore = S;
      } else if (S == BestUntriedScore && S > 0 && TKriz::RandomChance(TieChance)) {
        BestUntried = I;
      }
    }
  }
  if (NearBestRange != 0 && NearBestChance != 0) {
    for (int I = 1; I <= Last; ++I) {
      const int S = Scores[I];
      if (S < 0) continue;
      if (S > 0 && S > BestScore - NearBestRange * BestScore && TKriz::RandomChance(NearBestChance)) Pick = I;
    }
  }
  if (Pick != 0) Best = Pick;
  if (Best != 0 && BestUntried != 0 && (C.Down[Best].Tried || C.Across[Best].Tried)) Best = BestUntried;
  if (Best == 0) return std::string();
  C.Down[Best].Used = C.Across[Best].Used = true;
  C.Down[Best].Tried = C.Across[Best].Tried = true;
  C.Offered = Eligible - 1;
  return std::string(1, LetterOf(Best));
}

bool TAlg3::SlotHasWord(int Slot) const {
  return Kriz->IsSlot(Slot) && Kriz->Slots[Slot].TermId != -1;
}

bool TAlg3::PickWordForSlot(int Slot, TCandidateQuery Query) {
  if (!Kriz || !dm || !Kriz->IsSlot(Slot)) return false;
  // The caller must have opened the query for this same slot; here it is only rewound and read.
  if (!source_->IsOpen(Query)) return false;
  bool Taken = false;
  int TakenId = -1;
  int TakenCategory = 0;
  std::string TakenWord;
  RefreshAcceptance();
  source_->First(Query);
  TCandidateRow Row;
  while (source_->Next(Query, Row)) {
    // Each later row replaces the held one with chance one half, so the choice leans towards the
    // end of the list: of three rows the first two are kept with 1/4 each and the last with 1/2.
    if (!Taken || TKriz::RandomChance(0.5)) {
      Taken = true;
      TakenId = Row.TermId;
      TakenCategory = Row.Category;
      TakenWord = Row.Word;
    }
  }
  if (!Taken) return false;
  // A refused placement leaves before any change is reported, so the acceptance data is not told
  // of a word that was not placed.
  if (!Kriz->PlaceSolution(Slot, TakenId, TakenWord, TakenCategory, 0xFF)) return false;
  // The placement wrote the word's letters and gave the slot its term.
  TCellPos Word[MaxGridSize + 1];
  int Count = 0;
  const TCellPos* Cells = WordOf(Slot, Word, Count);
  for (int I = 0; I < Count; ++I) AcceptanceChangedAt(Cells[I]);
  AcceptanceChangedSlot(Slot);
  ReportProgress();
  if (Kriz->GetState() == ksReady) Kriz->SetState(ksInProcess);
  return true;
}

// ===========================================================================
// History

void TAlg3::ResetHistory() {
  // The entries keep their old contents, which no longer matter: searches start from the heads or
  // the count. The linked flags must go too, or reusing an entry would unlink it from a list that
  // has been dropped.
  HistoryCount = 0;
  HistoryWrapped = false;
  std::fill(std::begin(HistoryHead), std::end(HistoryHead), int16_t(0));
  std::fill(std::begin(HistoryLinked), std::end(HistoryLinked), false);
}

void TAlg3::LinkHistoryEntry(int Entry, const TCellPos& Cell) {
  // An entry overwritten once the ring has wrapped leaves its cell's list.
  if (HistoryLinked[Entry]) {
    const int Prev = HistoryPrev[Entry];
    const int Next = HistoryNext[Entry];
    if (Prev != 0) {
      HistoryNext[Prev] = int16_t(Next);
    } else {
      // The entry headed its list. The stored key is needed because the overwritten entry usually
      // belongs to a different cell than the new one.
      HistoryHead[HistoryCellKey[Entry]] = int16_t(Next);
    }
    if (Next != 0) HistoryPrev[Next] = int16_t(Prev);
  }
  const int Key = CellKey(Cell);
  HistoryCellKey[Entry] = int16_t(Key);
  HistoryPrev[Entry] = 0;
  // New entries go to the front. With head 7, linking entry 12 gives next of 12 = 7, previous of 7
  // = 12 and head 12; 0 ends a list, which is why entries count from 1.
  HistoryNext[Entry] = HistoryHead[Key];
  if (HistoryHead[Key] != 0) HistoryPrev[HistoryHead[Key]] = int16_t(Entry);
  HistoryHead[Key] = int16_t(Entry);
  HistoryLinked[Entry] = true;
}

void TAlg3::RememberCell(const TCellPos& Cell) {
  // Copies the letter and both runs out of the grid, so it has to run before the cell's letter is
  // removed.
  if (!Kriz->InGrid(Cell)) return;
  const TCell& M = Kriz->Cells[Cell.Row][Cell.Col];
  if (M.Kind != ckLetter || M.LetterCell.Letter.Empty()) return;
  // After entry 1000 the ring restarts at 1 and overwrites the oldest entry first.
  if (HistoryCount >= Alg3HistorySize) {
    HistoryCount = 1;
    HistoryWrapped = true;
  } else {
    ++HistoryCount;
  }
  THistoryEntry& E = History[HistoryCount];
  LinkHistoryEntry(HistoryCount, Cell);
  E.Row = Cell.Row;
  E.Col = Cell.Col;
  E.Letter = M.LetterCell.Letter;
  for (const bool Down : {false, true}) {
    const int RowStep = Down ? 1 : 0;
    const int ColStep = Down ? 0 : 1;
    auto [Row, Col] = RunStart(Cell, Down);
    // A run longer than an entry holds keeps its first letters; its length
    // then never matches the walk of HistoryMatches past them.
    int Len = 0;
    int Pos = 0;
    for (; IsLetterCell(Row, Col); Row += RowStep, Col += ColStep) {
      ++Pos;
      if (Row == Cell.Row && Col == Cell.Col) (Down ? E.PosInDown : E.PosInAcross) = Pos;
      if (Pos <= HistoryRunLength) {
        (Down ? E.DownRun : E.AcrossRun)[Pos] = Kriz->Cells[Row][Col].LetterCell.Letter;
        Len = Pos;
      }
    }
    (Down ? E.DownLen : E.AcrossLen) = Len;
  }
}

TCellPos TAlg3::RunStart(const TCellPos& Cell, bool Down) const {
  const int RowStep = Down ? 1 : 0;
  const int ColStep = Down ? 0 : 1;
  TCellPos Start = Cell;
  // Cell itself is not tested, only those before it. The walk ends at the grid's edge only because
  // IsLetterCell must be false outside it.
  while (IsLetterCell(Start.Row - RowStep, Start.Col - ColStep)) {
    Start.Row -= RowStep;
    Start.Col -= ColStep;
  }
  return Start;
}

void TAlg3::CurrentRuns(const TCellPos& Cell, TRuns& Runs) const {
  for (const bool Down : {false, true}) {
    const int RowStep = Down ? 1 : 0;
    const int ColStep = Down ? 0 : 1;
    auto [Row, Col] = RunStart(Cell, Down);
    // Index 0 is the across run and 1 the down run. The letters are pointers into the grid, so
    // Runs holds only as long as the grid is unchanged.
    int& Len = Runs.Len[Down];
    Len = 0;
    for (; IsLetterCell(Row, Col) && Len < MaxGridSize; Row += RowStep, Col += ColStep)
      Runs.Letters[Down][++Len] = &Kriz->Cells[Row][Col].LetterCell.Letter;
  }
}

bool TAlg3::EntryMatches(const THistoryEntry& E, const TRuns& Runs, std::string_view Letter) const {
  // Each run from its first cell: a position beyond the stored run fails, the
  // cell's own position must hold Letter, every other one the letter the
  // grid holds there now.
  for (const bool Down : {false, true}) {
    const int Len = Down ? E.DownLen : E.AcrossLen;
    // The cell's own place is compared with Letter because the grid may hold nothing there now. A
    // stored C-A-T with own place 2 matches letter A while the grid shows C, blank, T, but not
    // once the T has become an R.
    const int Own = Down ? E.PosInDown : E.PosInAcross;
    const TShortString<1>* Run = Down ? E.DownRun : E.AcrossRun;
    for (int Pos = 1; Pos <= Runs.Len[Down]; ++Pos) {
      if (Pos > Len) return false;
      const std::string_view Stored = Run[Pos].View();
      if (Stored != (Pos == Own ? Letter : Runs.Letters[Down][Pos]->View())) return false;
    }
  }
  return true;
}

bool TAlg3::HistoryMatches(int Entry, const TCellPos& Cell, std::string_view Letter) const {
  if (Entry < 1 || Entry > Alg3HistorySize) return false;
  const THistoryEntry& E = History[Entry];
  if (E.Row != Cell.Row || E.Col != Cell.Col || E.Letter.View() != Letter) return false;
  TRuns Runs;
  CurrentRuns(Cell, Runs);
  return EntryMatches(E, Runs, Letter);
}

bool TAlg3::LetterIsNew(const TCellPos& Cell, std::string_view Letter) const {
  // Until the ring wraps, only entries 1 to HistoryCount have been written since the last reset;
  // afterwards all of them count.
  const int Count = HistoryWrapped ? Alg3HistorySize : std::clamp<int>(HistoryCount, 0, Alg3HistorySize);
  for (int I = 1; I <= Count; ++I)
    if (HistoryMatches(I, Cell, Letter)) return false;
  return true;
}

uint32_t TAlg3::LettersNotNew(const TCellPos& Cell, uint32_t Wanted) const {
  // An entry can match only its own letter: LetterIsNew for the wanted
  // letters at once, over the cell's own entries, with its runs read once.
  uint32_t NotNew = 0;
  if (!Kriz->InGrid(Cell)) return NotNew;
  bool HaveRuns = false;
  TRuns Runs;
  for (int I = HistoryHead[CellKey(Cell)]; I != 0 && (Wanted & ~NotNew) != 0; I = HistoryNext[I]) {
    const THistoryEntry& E = History[I];
    const std::string_view Letter = E.Letter.View();
    const int Index = CodeIndex(Letter);
    if (Index < 1 || !((Wanted & ~NotNew) >> Index & 1) || E.Row != Cell.Row || E.Col != Cell.Col) continue;
    if (!HaveRuns) {
      CurrentRuns(Cell, Runs);
      HaveRuns = true;
    }
    if (EntryMatches(E, Runs, Letter)) NotNew |= uint32_t(1) << Index;
  }
  return NotNew;
}
