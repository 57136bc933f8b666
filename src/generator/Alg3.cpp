// The letter generator: its object, cell states, preparation and the fill
// loop. The candidate statistics and the next cell, the letter choice with
// its history, and backtracking have files of their own.

#include "generator/Alg3.h"

#include <algorithm>

#include "generator/CandidateIndex.h"
#include "generator/SqlCandidateSource.h"
#include "generator/WaitServices.h"
#include "model/MainWindowServices.h"
#include "platform/Cursor.h"
#include "store/Dm.h"

// Fills the crossword one cell at a time. Prepare resets the candidate source, builds the cell
// records from the model, runs a silent Fill over letters already in the grid and then pre-counts
// the open cells. Fill repeats one cycle: choose a cell, solve it, and on failure backtrack, until
// no cell is left to choose. Stamps record the order in which cells were solved, and backtracking
// relies on that order to find what to undo. Writes to the grid note the slots they touch, and
// RefreshAcceptance later brings the acceptance test up to date from those notes.
TAlg3* Alg3 = nullptr;

void CreateAlg3() {
  if (!Alg3) Alg3 = new TAlg3();
}

// Release also sets the global pointer to null, which the hook installed by InitCells tests before
// it calls the generator.
void FreeAlg3() { TAlg3::Release(Alg3); }

// The reserved capacity doubles as a limit: AcceptanceChangedSlot asks for a whole refresh instead
// of letting the list grow past it.
TAlg3::TAlg3() : source_(std::make_unique<TCandidateIndex>()) { acceptanceSlots_.reserve(4 * MaxWordLength); }

TAlg3::~TAlg3() = default;

void TAlg3::Release(TAlg3*& Instance) {
  delete Instance;
  Instance = nullptr;
}

// ===========================================================================
// Helpers

bool TAlg3::IsLetterCell(int Row, int Col) const { return Kriz->InGrid(Row, Col) && IsLetterKind(Kriz->Cells[Row][Col].Kind); }

bool TAlg3::HoldsLetter(const TCellPos& P) const { return !Kriz->Cells[P.Row][P.Col].LetterCell.Letter.Empty(); }

bool TAlg3::InPlacedWord(const TCellPos& P) const {
  const TLetterCellData& Letter = Kriz->Cells[P.Row][P.Col].LetterCell;
  return Letter.AcrossClue != -1 || Letter.DownClue != -1;
}

// An empty cell gives CodeIndex -1 and a plain letter 1 to 26, so both end as 0; a digraph code
// gives its index, 27 to 29.
int TAlg3::HeldDigraph(const TCellPos& P) const {
  if (!At(P).Locked) return 0;
  const int Index = CodeIndex(Kriz->Cells[P.Row][P.Col].LetterCell.Letter.View());
  return Index > LetterCount ? Index : 0;
}

// Out needs room for MaxGridSize cells. The copy is needed when WordOf answers from the cache;
// otherwise it has already written the cells into Out.
int TAlg3::WordCells(int Slot, TCellPos* Out) const {
  int Count = 0;
  const TCellPos* Cells = WordOf(Slot, Out, Count);
  if (Cells != Out) std::copy_n(Cells, Count, Out);
  return Count;
}

// The result points into the cache or to Buffer, so it must not be kept across CacheWordCells or
// beyond the life of Buffer. An unknown slot gives Count 0.
const TCellPos* TAlg3::WordOf(int Slot, TCellPos* Buffer, int& Count) const {
  Count = 0;
  if (!Kriz || !Kriz->IsSlot(Slot)) return Buffer;
  const TSlot& S = Kriz->Slots[Slot];
  if (size_t(Slot) < wordCache_.size()) {
    const TWordCache& Cache = wordCache_[size_t(Slot)];
    // A slot that differs from its cached clue, direction or length is walked afresh in the grid;
    // the stale entry stays as it is.
    if (Cache.ClueId == S.ClueId && Cache.Dir == S.Dir && Cache.Length == S.Length) {
      Count = Cache.Count;
      return Cache.Cells;
    }
  }
  Count = FindWordCells(Slot, Buffer);
  return Buffer;
}

// The word starts one cell after its clue: a clue at row 3, column 2 with an across length of 4
// gives columns 3 to 6 of row 3. The walk ends early at the first cell that is no letter cell, so
// the count can be below the slot's length.
int TAlg3::FindWordCells(int Slot, TCellPos* Out) const {
  const TSlot& S = Kriz->Slots[Slot];
  TCellPos Clue;
  Kriz->CellIdToPos(S.ClueId, Clue);
  if (!Kriz->InGrid(Clue) || (S.Dir != drAcross && S.Dir != drDown)) return 0;
  const int RowStep = S.Dir == drDown ? 1 : 0;
  const int ColStep = S.Dir == drAcross ? 1 : 0;
  // The cap keeps the walk within the MaxGridSize cells that a cache entry holds.
  const int Length = std::min<int>(S.Length, MaxGridSize);
  int Count = 0;
  for (int I = 1; I <= Length; ++I) {
    const int Row = Clue.Row + RowStep * I;
    const int Col = Clue.Col + ColStep * I;
    if (!IsLetterCell(Row, Col)) break;
    Out[Count++] = TCellPos{Row, Col};
  }
  return Count;
}

void TAlg3::CacheWordCells() {
  const int Slots = Kriz->SlotCount();
  // Slots are numbered from 1, so entry 0 stays unused and a slot number indexes the cache
  // directly.
  wordCache_.assign(size_t(Slots) + 1, TWordCache());
  for (int Slot = 1; Slot <= Slots; ++Slot) {
    TWordCache& Cache = wordCache_[size_t(Slot)];
    const TSlot& S = Kriz->Slots[Slot];
    Cache.ClueId = S.ClueId;
    Cache.Dir = S.Dir;
    Cache.Length = S.Length;
    Cache.Count = FindWordCells(Slot, Cache.Cells);
  }
  // The neighbour lists are derived from these words and have to be built again before the next
  // dependency search.
  neighboursStale_ = true;
}

bool TAlg3::WordCacheCurrent() const {
  const int Slots = Kriz->SlotCount();
  if (wordCache_.size() != size_t(Slots) + 1) return false;
  for (int Slot = 1; Slot <= Slots; ++Slot) {
    const TWordCache& Cache = wordCache_[size_t(Slot)];
    const TSlot& S = Kriz->Slots[Slot];
    if (Cache.ClueId != S.ClueId || Cache.Dir != S.Dir || Cache.Length != S.Length) return false;
  }
  return true;
}

void TAlg3::MarkCellSolved(int Row, int Col) {
  // These are the bounds of the Cells array, not of the current grid; AcceptanceChangedAt checks
  // the grid itself.
  if (Row < 1 || Row > MaxGridSize || Col < 1 || Col > MaxGridSize) return;
  Cells[Row][Col].Solved = true;
  // The placement wrote the cell's letter and gave its slot a term.
  AcceptanceChangedAt({Row, Col});
}

// ===========================================================================
// Candidate source and acceptance

void TAlg3::UseCandidateSource(TSourceKind Kind) {
  // Choosing the kind already in use keeps the present source with whatever state it has.
  if (Kind == sourceKind_) return;
  sourceKind_ = Kind;
  if (Kind == TSourceKind::Sql) {
    source_ = std::make_unique<TSqlCandidateSource>();
  } else {
    source_ = std::make_unique<TCandidateIndex>();
  }
  AcceptanceChangedAll();
}

// A letter cell can belong to two words, so a change to it can alter both entries. A missing
// direction is -1, which AcceptanceChangedSlot ignores.
void TAlg3::AcceptanceChangedAt(const TCellPos& Cell) {
  if (!Kriz || !Kriz->InGrid(Cell)) return;
  const TAlg3Cell& C = At(Cell);
  AcceptanceChangedSlot(C.SlotAcross);
  AcceptanceChangedSlot(C.SlotDown);
}

void TAlg3::AcceptanceChangedSlot(int Slot) {
  // Once a whole refresh is due, noting single slots would add nothing.
  if (Slot < 1 || acceptanceWhole_) return;
  if (std::find(acceptanceSlots_.begin(), acceptanceSlots_.end(), Slot) != acceptanceSlots_.end()) return;
  if (acceptanceSlots_.size() >= acceptanceSlots_.capacity()) {
    acceptanceWhole_ = true;
    return;
  }
  acceptanceSlots_.push_back(Slot);
}

// Has to run before candidate rows are tested, as the notes have no effect on Acceptance until
// then. The notes are dropped here once they are served.
void TAlg3::RefreshAcceptance() {
  if (!Kriz) return;
  if (acceptanceWhole_ || sourceKind_ == TSourceKind::Sql) {
    Acceptance.Refresh(*Kriz);
  } else {
    for (const int Slot : acceptanceSlots_) Acceptance.RefreshSlot(*Kriz, Slot);
    Acceptance.RefreshFilters(*Kriz);
  }
  acceptanceWhole_ = false;
  acceptanceSlots_.clear();
}

// ===========================================================================
// Preparation and the fill loop

bool TAlg3::Prepare() {
  if (!Kriz || !dm) return false;
  TCursorGuard Hourglass(crHourGlass);
  Cancelled = false;
  // The dictionary, the difficulty and the crossword may all have changed
  // since the last run.
  source_->Reset();
  source_->ResetCounters();
  SetMixing();
  ResetStamps();
  InitCells();

  if (HasSyncCells) {
    WaitAddLine("- Synchronizing with already generated words ...");
    // This run settles the letters found in the grid before anything is pre-counted, so the
    // statistics start from a consistent grid.
    if (Fill(true)) {
      WaitAppendToLastLine(" OK");
      WaitAddLine("");
    } else if (WaitCancelRequested()) {
      Cancelled = true;
      WaitAppendToLastLine(" ERROR!");
      return true;
    } else {
      return false;
    }
  }

  WaitAddLine("- Creating problem tree .");
  ShowDots = true;
  Precount();
  ShowDots = false;
  if (WaitCancelRequested()) {
    Cancelled = true;
    WaitAppendToLastLine("ERROR!");
  }
  return true;
}

void TAlg3::ResetStamps() {
  // Both counters start from the same value and move apart: ordinary cells get 1601, 1602 and so
  // on, synchronised cells 1599, 1598 and so on. A synchronised cell therefore ranks as older than
  // any ordinary one.
  NextStamp = 1600;
  NextSyncStamp = 1600;
}

int32_t TAlg3::NewStamp(bool ForSync) {
  if (!ForSync) return ++NextStamp;
  --NextSyncStamp;
  // Stamp 0 means that a cell has not been solved, so the falling counter skips it: after 1 comes
  // -1.
  if (NextSyncStamp == 0) NextSyncStamp = -1;
  return NextSyncStamp;
}

// A direction without a slot counts as done, so a cell in a single word needs just that word.
void TAlg3::ComputeDone(TAlg3Cell& C) const {
  C.DoneAcross = C.SlotAcross == -1 || Kriz->Slots[C.SlotAcross].TermId != -1;
  C.DoneDown = C.SlotDown == -1 || Kriz->Slots[C.SlotDown].TermId != -1;
}

// Rebuilds the records from the model alone. A cell's slots must be known before ComputeDone, and
// its lock and done flags before Open and Sync.
void TAlg3::InitCells() {
  // Placed words tell the cells they solved; the hook finds the generator
  // at each call, so it never outlives it.
  Kriz->CellSolvedHook = [](int Row, int Col) {
    if (Alg3) Alg3->MarkCellSolved(Row, Col);
  };
  HasSyncCells = false;
  TKriz::ClearPos(Current);
  AcceptanceChangedAll();
  CacheWordCells();
  const int Height = Kriz->GridHeight();
  const int Width = Kriz->GridWidth();
  for (int Row = 1; Row <= Height; ++Row) {
    for (int Col = 1; Col <= Width; ++Col) {
      TAlg3Cell& C = Cells[Row][Col];
      // Cells that hold no letter are reset too, which removes what an earlier design left there.
      C = TAlg3Cell{};
      const TCell& M = Kriz->Cells[Row][Col];
      if (!IsLetterKind(M.Kind)) continue;
      const TCellPos Pos{Row, Col};
      const bool Holds = !M.LetterCell.Letter.Empty();
      C.Stamp = 0;
      // UndoFrom spares a locked cell from its second visit on. One that holds a letter starts at
      // 1, so its first solve already makes it permanent.
      C.Visits = Holds ? 1 : 0;
      C.SlotAcross = Kriz->FindWordByClue(Kriz->ClueIdOfLetter(Pos, drAcross), drAcross);
      C.SlotDown = Kriz->FindWordByClue(Kriz->ClueIdOfLetter(Pos, drDown), drDown);
      ComputeDone(C);
      C.Solved = false;
      if (M.Kind == ckSecret) {
        C.Locked = true;
      } else {
        // Protection belongs to the word and is read from the matching half of its clue cell; one
        // protected word is enough to lock the cell.
        const auto Protected = [&](int Slot, int Dir) {
          if (Slot == -1) return false;
          TCellPos Clue;
          Kriz->CellIdToPos(Kriz->Slots[Slot].ClueId, Clue);
          if (!Kriz->InGrid(Clue) || Kriz->Cells[Clue.Row][Clue.Col].Kind != ckClue) return false;
          const TClueCellData& Data = Kriz->Cells[Clue.Row][Clue.Col].ClueCell;
          return (Dir == drAcross ? Data.Across.Protected : Data.Down.Protected) != 0;
        };
        C.Locked = Protected(C.SlotAcross, drAcross) || Protected(C.SlotDown, drDown);
      }
      // A cell is closed only if it holds a letter and both its directions are done.
      C.Open = !(C.DoneDown && C.DoneAcross && Holds);
      // A letter that is neither secret nor protected may be given up again, so it takes part in
      // the synchronising run.
      C.Sync = Holds && !C.Locked;
      if (C.Sync) HasSyncCells = true;
      C.Score = ScoreRescanBoth;
    }
  }
}

bool TAlg3::Fill(bool SilentRun) {
  if (!Kriz || !dm) return false;
  Silent = SilentRun;
  AcceptanceChangedAll();
  if (!Silent)
    for (int I = 0; I < 4; ++I) WaitAddLine("");
  // The history starts empty for each run, the silent one included.
  ResetHistory();
  Current = ChooseNextCell();
  ReportProgress();
  while (Kriz->IsValidPos(Current)) {
    if (SolveCurrentCell()) {
      // The new letter narrows the crossing words, so what was counted for their other cells no
      // longer holds.
      if (!At(Current).Locked) InvalidateCrossing(Current, true);
      Current = ChooseNextCell();
    } else {
      // A cancel also makes the solve fail. It is tested first so that it is not taken for a dead
      // end and backtracked.
      if (WaitCancelRequested()) return false;
      // A limit of -1 means none. With a limit of 5 and a count from 0, five steps are taken; the
      // sixth dead end raises the count to 6 and ends the run.
      if (Kriz->Header.BacktrackLimit != -1 && Kriz->Header.BacktrackCount >= Kriz->Header.BacktrackLimit) {
        ++Kriz->Header.BacktrackCount;
        ReportProgress();
        WaitAddLine("  > ERROR!: too many backtrack steps");
        WaitAddLine("");
        MainWindowLog("ERROR!: too many backtrack steps (" + std::to_string(Kriz->Header.BacktrackCount) + ")");
        return false;
      }
      if (!Backtrack()) {
        ReportProgress();
        const std::string Line = "ERROR!: cell " + Kriz->PosText(Current) + " is INSOLVABLE!!!";
        WaitAddLine("  > " + Line);
        if (!Silent) WaitAddLine("");
        MainWindowLog(Line);
        return false;
      }
      ReportProgress();
    }
    if (WaitCancelRequested()) return false;
    MainWindowProcessMessages();
  }
  // A pre-count cut short by the user also ends the choice with no cell:
  // that is no completed crossword.
  if (WaitCancelRequested()) return false;
  if (!Silent) Kriz->SetState(ksCompleted);
  return true;
}

// Answers False only for a cancel. A direction without candidates shows later, when ChooseLetter
// finds no letter.
bool TAlg3::SolveDirection(bool Down) {
  TAlg3Cell& C = At(Current);
  const bool Done = Down ? C.DoneDown : C.DoneAcross;
  const bool Complete = Down ? C.DownComplete : C.AcrossComplete;
  // Complete statistics from an earlier visit are used again without opening the query.
  if (Done || Complete) return true;
  const int Slot = Down ? C.SlotDown : C.SlotAcross;
  const TCandidateQuery Query = Down ? cqDown : cqAcross;
  Marked = Current;
  MainWindowDrawCell(Current.Row, Current.Col);
  OpenSlotQuery(Query, Slot, false);
  TCellPos Clue;
  Kriz->CellIdToPos(Kriz->Slots[Slot].ClueId, Clue);
  // The position in the word counts from 1: with the clue in column 2, a cell in column 5 is at
  // position 3.
  const int Position = Down ? Current.Row - Clue.Row : Current.Col - Clue.Col;
  const int Length = Kriz->Slots[Slot].Length;
  if (Down) {
    CountDownLetters(Slot, Query, Position, Length, HoldsLetter(Current));
  } else {
    CountAcrossLetters(Slot, Query, Position, Length, HoldsLetter(Current));
  }
  return !WaitCancelRequested();
}

// True means no conflict, not that a word was placed: a word with letters still unknown also
// answers True and leaves its direction not done.
bool TAlg3::FinishWord(bool Down) {
  TAlg3Cell& C = At(Current);
  if (Down ? C.DoneDown : C.DoneAcross) return true;
  const int Slot = Down ? C.SlotDown : C.SlotAcross;
  bool& Done = Down ? C.DoneDown : C.DoneAcross;
  if (SlotHasWord(Slot)) {
    Done = true;
    return true;
  }
  // Fills Kriz->Pattern from the slot, which the next line reads.
  Kriz->PrepareSlot(Slot, false);
  if (Kriz->Pattern.KnownCount != Kriz->Pattern.Len) return true;
  const TCandidateQuery Query = Down ? cqDown : cqAcross;
  OpenSlotQuery(Query, Slot, false);
  if (PickWordForSlot(Slot, Query)) {
    Done = true;
    return true;
  }
  // The solve fails with the cell still marked solved; the backtrack step
  // resets it. A word placed through the cell (the crossing word, maybe just
  // now) keeps its letter there, else a run that ends here would save it
  // broken; the reset clears the letter together with that word.
  if (!C.Locked && !InPlacedWord(Current)) SetCellLetter(Current, "");
  return false;
}

bool TAlg3::SolveCurrentCell() {
  TAlg3Cell& C = At(Current);
  // A word placed through the cell may have solved it already through MarkCellSolved.
  if (C.Solved) return true;
  if (!dm) return false;
  ++C.Visits;
  // The stamp is taken before the attempt, so a cell that fails has one too and the dependency
  // search can compare other cells with it.
  C.Stamp = NewStamp(C.Sync);
  // Removes the mark on every way out. It reads Current, which must not change before this method
  // returns.
  struct TUnmark {
    TAlg3& G;
    ~TUnmark() {
      TKriz::ClearPos(G.Marked);
      MainWindowDrawCell(G.Current.Row, G.Current.Col);
    }
  } Unmark{*this};

  if (!SolveDirection(true)) return false;
  if (!SolveDirection(false)) return false;
  // With both words in place the letter is fixed, and there is nothing to choose.
  if (C.DoneDown && C.DoneAcross) {
    C.Solved = true;
    return true;
  }
  const std::string Letter = ChooseLetter(C.DoneDown, C.DoneAcross);
  if (Letter.empty()) return false;
  C.Solved = true;
  // The letter goes into the grid before FinishWord, which decides from the known letters whether
  // a word is complete.
  SetCellLetter(Current, Letter);
  if (!FinishWord(true)) return false;
  if (!FinishWord(false)) return false;
  return true;
}

void TAlg3::SetCellLetter(const TCellPos& Cell, std::string_view Letter) {
  TShortString<1>& Target = Kriz->Cells[Cell.Row][Cell.Col].LetterCell.Letter;
  if (Letter.empty()) {
    Target.Clear();
  } else {
    // A cell holds one code; a digraph is a single code as well.
    Target.Assign(Letter.substr(0, 1));
  }
  AcceptanceChangedAt(Cell);
  MainWindowDrawCell(Cell.Row, Cell.Col);
}

void TAlg3::ReportProgress() {
  // A silent run adds no blank lines for these texts to replace.
  if (Silent) return;
  WaitReplaceLine("  > Total words:      " + std::to_string(Kriz->ZadaniaCount), 3);
  WaitReplaceLine("  > To be solved:     " + std::to_string(Kriz->ZadaniaNevyrieseneCount), 2);
  WaitReplaceLine("  > Backtrack steps:  " + std::to_string(Kriz->Header.BacktrackCount), 1);
  MainWindowSetPositionText(std::to_string(Kriz->ZadaniaNevyrieseneCount));
}

void TAlg3::RemoveStrayLetters() {
  if (!Kriz) return;
  const int Height = Kriz->GridHeight();
  const int Width = Kriz->GridWidth();
  for (int Row = 1; Row <= Height; ++Row) {
    for (int Col = 1; Col <= Width; ++Col) {
      TCell& Cell = Kriz->Cells[Row][Col];
      // Secret cells are of another kind and keep their letters.
      if (Cell.Kind != ckLetter || Cell.LetterCell.Letter.Empty() || InPlacedWord({Row, Col})) continue;
      Cell.LetterCell.Letter.Clear();
      AcceptanceChangedAll();
      MainWindowDrawCell(Row, Col);
    }
  }
}
