#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "generator/AcceptanceIndex.h"
#include "generator/Alg3Records.h"
#include "generator/CandidateSource.h"
#include "model/Kriz.h"

// The letter generator: fills a verified design letter by letter from the
// dictionary, placing a word whenever its letters are complete and
// backtracking at dead ends. It works on the program's crossword (Kriz) and
// the dictionary module's two candidate queries (dm), and talks to the main
// window and the wait window only through their service helpers, so it runs
// headless. The program holds one instance, Alg3, on the heap: the cell
// records make the object about a megabyte.
//
// Everything but the design, the dictionary, the settings and the seed of
// the program's random generator is left out of its decisions: the same
// seed gives the same crossword, whichever candidate source serves it.
class TAlg3 {
 public:
  TAlg3();
  ~TAlg3();
  TAlg3(const TAlg3&) = delete;
  TAlg3& operator=(const TAlg3&) = delete;

  // Frees an instance that exists; nothing for none.
  static void Release(TAlg3*& Instance);

  // ---- State (indexed [row][column] like TKriz::Cells) ----
  TAlg3Cell Cells[MaxGridSize + 1][MaxGridSize + 1];
  TCellPos Current;
  bool Silent = false;
  int32_t NextStamp = 0;
  int32_t NextSyncStamp = 0;
  THistoryEntry History[Alg3HistorySize + 1];
  int32_t HistoryCount = 0;
  bool HistoryWrapped = false;
  bool ShowDots = false;
  bool HasSyncCells = false;
  TCellPos SyncRef;
  double TieChance = 0;
  double NearBestChance = 0;
  double NearBestRange = 0;
  // The cell whose candidates are being counted; the grid shows "?" there.
  TCellPos Marked;
  // The user cancelled during Prepare.
  bool Cancelled = false;

  // ---- Run ----
  // Prepares a run: cell states from the model, the synchronising run over
  // letters already in the grid, the first pre-count. True when the fill
  // may start or the user cancelled (then Cancelled); False when the
  // synchronising run failed otherwise.
  bool Prepare();
  // The fill loop; True when no open cell is left. Unless Silent the
  // crossword then becomes "completed".
  bool Fill(bool SilentRun);
  // Clears the letters through which no placed word runs.
  void RemoveStrayLetters();

  void InitCells();
  void ResetStamps();
  int32_t NewStamp(bool ForSync);
  bool SolveCurrentCell();
  void SetCellLetter(const TCellPos& Cell, std::string_view Letter);
  void ReportProgress();
  // 1..26 in LetterOrder, -1 for anything else (the digraph codes too).
  static int LetterIndex(char Letter) { return LetterIndexTable[static_cast<unsigned char>(Letter)]; }
  static int LetterIndex(std::string_view Letter) { return Letter.size() == 1 ? LetterIndex(Letter[0]) : -1; }
  // 1..29 in CellCodeOrder: the letters as LetterIndex, then the digraph
  // codes; -1 for anything else.
  static int CodeIndex(char Code) { return CellCodeIndexTable[static_cast<unsigned char>(Code)]; }
  static int CodeIndex(std::string_view Code) { return Code.size() == 1 ? CodeIndex(Code[0]) : -1; }
  // The cell code of an index 1..29.
  static char LetterOf(int Index) { return CellCodeOrder[size_t(Index - 1)]; }
  // What PlaceSolution tells the generator for each letter of a placed word.
  void MarkCellSolved(int Row, int Col);

  // ---- Candidate source ----
  // The in-memory candidate index serves a run unless the SQL queries of the
  // dictionary module are chosen; both give the same rows in the same order.
  enum class TSourceKind { Index, Sql };
  void UseCandidateSource(TSourceKind Kind);
  TCandidateSource& Candidates() { return *source_; }

  // ---- Candidate statistics, pre-count and next cell ----
  // Opens a slot's candidate query. Answers 0 when it is open, -1 when it
  // failed to open; the rows are not counted, as that would fetch them all.
  int OpenSlotQuery(TCandidateQuery Query, int Slot, bool Relaxed);
  void CountDownLetters(int Slot, TCandidateQuery Query, int Position, int Length, bool HoldsLetter);
  void CountAcrossLetters(int Slot, TCandidateQuery Query, int Position, int Length, bool HoldsLetter);
  static int SampleLimit(int Length);
  void Precount();
  int PrecountCell(const TCellPos& Cell, bool Limited, bool& Complete);
  void ScanDownWord(const TCellPos& Cell, bool Limited, bool& Complete, TCandidateQuery Query);
  void ScanAcrossWord(const TCellPos& Cell, bool Limited, bool& Complete, TCandidateQuery Query);
  void InvalidateCrossing(const TCellPos& Cell, bool ClearTried);
  TCellPos ChooseNextCell();
  TCellPos NearestSyncCell(const TCellPos& Ref);
  bool TouchesSolved(const TCellPos& Cell);
  bool SharesWord(const TCellPos& A, const TCellPos& B);

  // ---- Letter choice, word pick and history ----
  void SetMixing();
  // The letter for Current, or empty when none is eligible.
  std::string ChooseLetter(bool DoneDown, bool DoneAcross);
  bool PickWordForSlot(int Slot, TCandidateQuery Query);
  bool SlotHasWord(int Slot) const;
  void ResetHistory();
  void RememberCell(const TCellPos& Cell);
  bool LetterIsNew(const TCellPos& Cell, std::string_view Letter) const;
  bool HistoryMatches(int Entry, const TCellPos& Cell, std::string_view Letter) const;

  // ---- Backtracking ----
  bool Backtrack();
  bool HasAcceptableWord(int Slot, TCandidateQuery Query, int Length);
  TCellPos FindBacktrackTarget(const TCellPos& Failed);
  bool DependsOn(const TCellPos& Cell, const TCellPos& Failed);
  // Every cell on which Failed depends (DependsOn True), found at once by
  // one search backwards from Failed; IsDependent answers from it.
  void FindDependents(const TCellPos& Failed);
  bool IsDependent(const TCellPos& Cell) const { return Dependent[CellKey(Cell)] == PathEpoch; }
  void UndoFrom(const TCellPos& Target);
  void ResetCell(const TCellPos& Cell, bool Full);
  void ReleaseSlot(int Slot, const TCellPos& Cell);
  bool RemoveSlotWord(const TCellPos& ClueCell, int Direction);
  void ShowCell(const TCellPos& Cell);
  void ClearDownStats(const TCellPos& Cell, bool ClearUsed, bool ClearTried);
  void ClearAcrossStats(const TCellPos& Cell, bool ClearUsed, bool ClearTried);
  void ClearDownAllowed(const TCellPos& Cell);
  void ClearAcrossAllowed(const TCellPos& Cell);

  // The cells of a slot from its clue cell, in word order; the count.
  int WordCells(int Slot, TCellPos* Out) const;

 private:
  TAlg3Cell& At(const TCellPos& P) { return Cells[P.Row][P.Col]; }
  const TAlg3Cell& At(const TCellPos& P) const { return Cells[P.Row][P.Col]; }
  bool IsLetterCell(int Row, int Col) const;
  // The design does not change during a run: the cells of every word are
  // found once, when the cells are initialised, and serve while the slot
  // still names the same clue cell, direction and length.
  struct TWordCache {
    int32_t ClueId = -1;
    uint8_t Dir = 0;
    int32_t Length = -1;
    int32_t Count = 0;
    TCellPos Cells[MaxGridSize];
  };
  int FindWordCells(int Slot, TCellPos* Out) const;
  // The cells of a slot without copying them where they are cached (else in
  // Buffer).
  const TCellPos* WordOf(int Slot, TCellPos* Buffer, int& Count) const;
  void CacheWordCells();
  bool WordCacheCurrent() const;
  std::vector<TWordCache> wordCache_;
  // For every cell X, the cells whose words run through X (X itself among
  // them): the dependency relation read backwards. Kept as one list, cell
  // by cell from neighbourStart_[CellKey], and built again when the cells
  // are initialised or a slot no longer matches its cached word.
  void BuildNeighbours();
  std::vector<int32_t> neighbourStart_;
  std::vector<int16_t> neighbours_;
  bool neighboursStale_ = true;
  bool HoldsLetter(const TCellPos& P) const;
  // Some placed word runs through the cell (the model's clue references).
  bool InPlacedWord(const TCellPos& P) const;
  // The code index (above LetterCount) of the digraph code that a locked
  // cell holds, which its words must keep; 0 for any other cell.
  int HeldDigraph(const TCellPos& P) const;
  void CountLetters(TCandidateQuery Query, int Position, int Length, bool HoldsLetter, bool Down);
  void ScanWord(const TCellPos& Cell, bool Down, bool Limited, bool& Complete, TCandidateQuery Query);
  int PrecountByCode(const TCellPos& Cell, int Code, bool Limited, bool& Complete);
  bool SolveDirection(bool Down);
  bool FinishWord(bool Down);
  bool StructuralTest(bool Down);
  // The letters of the horizontal [0] and the vertical [1] run of letter
  // cells through a cell, from its first cell, as the grid holds them now.
  struct TRuns {
    int Len[2];
    const TShortString<1>* Letters[2][MaxGridSize + 1];
  };
  void CurrentRuns(const TCellPos& Cell, TRuns& Runs) const;
  // The first cell of the horizontal or vertical run of letter cells through Cell.
  TCellPos RunStart(const TCellPos& Cell, bool Down) const;
  bool EntryMatches(const THistoryEntry& E, const TRuns& Runs, std::string_view Letter) const;
  void ClearStats(TLetterStat* Stats, bool& Complete, bool ClearUsed, bool ClearTried);
  void ComputeDone(TAlg3Cell& C) const;

  // The acceptance test follows the crossword: the whole of it at the start
  // of a run, then the slots through every cell the generator writes and
  // every word it places or removes. The SQL source refreshes it whole before
  // every walk over candidate rows, as a reference must.
  void RefreshAcceptance();
  void AcceptanceChangedAll() { acceptanceWhole_ = true; }
  void AcceptanceChangedAt(const TCellPos& Cell);
  void AcceptanceChangedSlot(int Slot);

  // The live history entries of each cell in a list of their own, kept by
  // RememberCell and ResetHistory, so that a letter choice compares only the
  // entries of its own cell.
  static int CellKey(const TCellPos& Cell) { return Cell.Row * (MaxGridSize + 1) + Cell.Col; }
  void LinkHistoryEntry(int Entry, const TCellPos& Cell);
  // Bit I set, for the letter indexes I of Wanted: that letter is not new at
  // Cell (LetterIsNew False).
  uint32_t LettersNotNew(const TCellPos& Cell, uint32_t Wanted) const;
  int16_t HistoryHead[(MaxGridSize + 1) * (MaxGridSize + 1)]{};  // first entry of a cell, 0 none
  int16_t HistoryNext[Alg3HistorySize + 1]{};
  int16_t HistoryPrev[Alg3HistorySize + 1]{};
  int16_t HistoryCellKey[Alg3HistorySize + 1]{};
  bool HistoryLinked[Alg3HistorySize + 1]{};

  TAcceptanceIndex Acceptance;
  bool acceptanceWhole_ = true;
  std::vector<int> acceptanceSlots_;
  TSourceKind sourceKind_ = TSourceKind::Index;
  std::unique_ptr<TCandidateSource> source_;
  // Visited marks of the dependency search: a cell is visited in the current
  // search when its entry equals VisitEpoch. The cells the last search
  // visited are written into the model's marks once per target search.
  uint32_t Visited[MaxGridSize + 1][MaxGridSize + 1]{};
  uint32_t VisitEpoch = 0;
  TCellPos LastVisited[(MaxGridSize + 1) * (MaxGridSize + 1)];
  int LastVisitedCount = 0;
  // The last FindDependents by CellKey: its dependents (the entries equal
  // to PathEpoch), its table of stamps on a dependency path (valid where
  // PathRead equals PathEpoch), and its stack of cells still to be walked
  // from with their stamps.
  static constexpr int CellKeys = (MaxGridSize + 1) * (MaxGridSize + 1);
  uint32_t PathEpoch = 0;
  uint32_t Dependent[CellKeys]{};
  uint32_t PathRead[CellKeys]{};
  int64_t PathStamp[CellKeys]{};
  struct TPending {
    int Key;
    int64_t Stamp;
  };
  TPending Pending[CellKeys];
};

// The program's one generator, from start-up (after the crossword model) to
// shutdown; nullptr outside CreateAlg3 .. FreeAlg3.
extern TAlg3* Alg3;
void CreateAlg3();
void FreeAlg3();
