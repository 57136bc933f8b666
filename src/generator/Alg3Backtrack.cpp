// The letter generator's backtracking.

#include "generator/Alg3.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "generator/WaitServices.h"
#include "model/MainWindowServices.h"
#include "store/Dm.h"
#include "store/Settings.h"

// ===========================================================================
// Backtracking

bool TAlg3::StructuralTest(bool Down) {
  // Asks whether the slot has any acceptable word under the relaxed query. If it has none, undoing
  // letters cannot help, and Backtrack gives up.
  const TAlg3Cell& C = At(Current);
  const int Slot = Down ? C.SlotDown : C.SlotAcross;
  if ((Down ? C.DoneDown : C.DoneAcross) || Slot < 1 || Kriz->Slots[Slot].GenFlag != 0) return true;
  const TCandidateQuery Query = Down ? cqDown : cqAcross;
  OpenSlotQuery(Query, Slot, true);
  if (!HasAcceptableWord(Slot, Query, Kriz->Slots[Slot].Length)) {
    ShowCell(Current);
    return false;
  }
  // Only a pass is remembered, so the slot is not queried again at later dead ends; a slot that
  // failed would be tested anew.
  Kriz->Slots[Slot].GenFlag = 1;
  return true;
}

// Answers True with Current set to the cell to go on from, or False when the run cannot continue.
// Fill reports the latter as an insolvable cell.
bool TAlg3::Backtrack() {
  ++Kriz->Header.BacktrackCount;
  if (!dm) return false;
  if (!StructuralTest(true) || !StructuralTest(false)) return false;
  const TCellPos Failed = Current;
  // A letter found in the grid that does not fit is given up itself, along with its words, instead
  // of undoing other cells for it.
  if (At(Failed).Sync) {
    ResetCell(Failed, true);
    Current = ChooseNextCell();
    return true;
  }
  const TCellPos Target = FindBacktrackTarget(Failed);
  if (!Kriz->IsValidPos(Target)) {
    ShowCell(Failed);
    return false;
  }
  UndoFrom(Target);
  // Synchronised cells still waiting go first, the one nearest to the target; without one, the
  // target itself is solved again.
  const TCellPos Sync = NearestSyncCell(Target);
  Current = Kriz->IsValidPos(Sync) ? Sync : Target;
  return true;
}

// The query was opened for the slot and its length, and hands out only the
// rows acceptable for them.
bool TAlg3::HasAcceptableWord(int /*Slot*/, TCandidateQuery Query, int /*Length*/) {
  if (!source_->IsOpen(Query)) return false;
  // The rows are filtered by the acceptance test, so pending slot changes must reach it before the
  // first row is read.
  RefreshAcceptance();
  source_->First(Query);
  TCandidateRow Row;
  // One row settles the question; the others are not fetched.
  return source_->Next(Query, Row);
}

// The candidates are taken as a dependency search per candidate would take
// them; which of them the failed cell depends on is known from one search
// backwards, and only the last candidate taken is searched forwards, for the
// marks it leaves.
TCellPos TAlg3::FindBacktrackTarget(const TCellPos& Failed) {
  // Stays an invalid position when no cell qualifies, which Backtrack tests for.
  TCellPos Result;
  TCellPos Last;
  int32_t BestStamp = 0;
  FindDependents(Failed);
  const int Height = Kriz->GridHeight();
  const int Width = Kriz->GridWidth();
  for (int Row = 1; Row <= Height; ++Row) {
    for (int Col = 1; Col <= Width; ++Col) {
      const TAlg3Cell& C = Cells[Row][Col];
      if (Kriz->Cells[Row][Col].Kind != ckLetter || C.Locked) continue;
      // Going back to a cell pays only if it may still offer another letter: one is left on offer,
      // or its counting was not complete.
      const bool Alternatives = C.Offered >= 1 || !C.DownComplete || !C.AcrossComplete;
      // The latest stamp wins, so as little work as possible is undone: of dependents stamped
      // 1603, 1608 and 1606 the second is taken. The test for 0 lets the first dependent in even
      // if its stamp is negative.
      if (!Alternatives || !(BestStamp == 0 || C.Stamp > BestStamp)) continue;
      Last = TCellPos{Row, Col};
      if (IsDependent(Last)) {
        Result = Last;
        BestStamp = C.Stamp;
      }
    }
  }
  // The model's marks end as the last search left them.
  if (Last.Row != -1) {
    // A fresh epoch stands for clearing every mark of the grid.
    if (++VisitEpoch == 0) {
      // After the counter wraps, old entries could equal a new epoch, so they are cleared and
      // counting starts at 1.
      for (auto& Line : Visited) std::fill(std::begin(Line), std::end(Line), 0u);
      VisitEpoch = 1;
    }
    LastVisitedCount = 0;
    DependsOn(Last, Failed);
    Kriz->SetAllMarks(0);
    for (int I = 0; I < LastVisitedCount; ++I) Kriz->Cells[LastVisited[I].Row][LastVisited[I].Col].Mark = 1;
  }
  return Result;
}

void TAlg3::FindDependents(const TCellPos& Failed) {
  // A fresh epoch stands for clearing the table and every dependent flag.
  if (++PathEpoch == 0) {
    std::fill(std::begin(PathRead), std::end(PathRead), 0u);
    std::fill(std::begin(Dependent), std::end(Dependent), 0u);
    PathEpoch = 1;
  }
  // The new epoch has already emptied the set, so nothing depends on a position outside the grid.
  if (!Kriz->InGrid(Failed)) return;
  if (neighboursStale_ || !WordCacheCurrent()) BuildNeighbours();
  const int64_t Latest = At(Failed).Stamp;
  // The stamp of a cell that can lie on a dependency path (solved, not after
  // the failed cell), else NoPath, which also keeps a dependent cell from
  // being taken twice. Each cell's record is read once, when the walk first
  // meets it; the walk reads the small table after that.
  constexpr int64_t NoPath = std::numeric_limits<int64_t>::max();
  // Answers a reference, so that Take can strike the cell out in the same table entry.
  const auto PathStampOf = [&](int Key) -> int64_t& {
    if (PathRead[Key] != PathEpoch) {
      PathRead[Key] = PathEpoch;
      const TAlg3Cell& C = Cells[Key / (MaxGridSize + 1)][Key % (MaxGridSize + 1)];
      // The failed cell passes this test itself if it was solved with a letter that left a word
      // without a match. It can then be its own target and try another letter.
      PathStamp[Key] = C.Stamp != 0 && C.Solved && C.Stamp <= Latest ? C.Stamp : NoPath;
    }
    return PathStamp[Key];
  };
  int Count = 0;
  const auto Take = [&](int Key, int64_t& Stamp) {
    Dependent[Key] = PathEpoch;
    // The stamp must be saved before the next line overwrites it. A cell is pushed at most once,
    // so Pending cannot overflow.
    Pending[Count++] = {Key, Stamp};
    Stamp = NoPath;
  };
  // A cell with a word through the failed cell depends on it directly ...
  const int FailedKey = CellKey(Failed);
  // The list of a key runs from its own start up to the start of the next key.
  for (int32_t I = neighbourStart_[size_t(FailedKey)]; I < neighbourStart_[size_t(FailedKey) + 1]; ++I) {
    int64_t& Stamp = PathStampOf(neighbours_[size_t(I)]);
    if (Stamp != NoPath) Take(neighbours_[size_t(I)], Stamp);
  }
  // ... and one solved before a dependent cell, with a word through it, through that cell.
  while (Count > 0) {
    const TPending X = Pending[--Count];
    for (int32_t I = neighbourStart_[size_t(X.Key)]; I < neighbourStart_[size_t(X.Key) + 1]; ++I) {
      int64_t& Stamp = PathStampOf(neighbours_[size_t(I)]);
      // A path leads to ever later cells. If the failed cell has stamp 1610 and its neighbour
      // 1607, a cell stamped 1603 in a word with that neighbour depends through it, while one
      // stamped 1608 does not. NoPath is never smaller, so unfit and taken cells drop out here.
      if (Stamp < X.Stamp) Take(neighbours_[size_t(I)], Stamp);
    }
  }
}

// Builds the lists in two passes: the first counts their sizes, the second puts the cells in
// place. A cell lying in two words is listed twice under its own key, which the search tolerates
// because it takes a cell once.
void TAlg3::BuildNeighbours() {
  neighbourStart_.assign(size_t(CellKeys) + 1, 0);
  neighbours_.clear();
  const int Height = Kriz->GridHeight();
  const int Width = Kriz->GridWidth();
  TCellPos Word[MaxGridSize + 1];
  // Each cell's words, once to count the lists and once to fill them.
  const auto ForEachPair = [&](auto&& Visit) {
    for (int Row = 1; Row <= Height; ++Row) {
      for (int Col = 1; Col <= Width; ++Col) {
        const TAlg3Cell& C = Cells[Row][Col];
        for (const int Slot : {C.SlotDown, C.SlotAcross}) {
          int Count = 0;
          const TCellPos* Through = WordOf(Slot, Word, Count);
          for (int I = 0; I < Count; ++I) Visit(CellKey(Through[I]), CellKey({Row, Col}));
        }
      }
    }
  };
  // Each size is counted one entry further on, so that the running sum turns sizes into starts:
  // sizes 2, 0, 3 give starts 0, 2, 2, 5.
  ForEachPair([&](int Key, int) { ++neighbourStart_[size_t(Key) + 1]; });
  for (int Key = 0; Key < CellKeys; ++Key) neighbourStart_[size_t(Key) + 1] += neighbourStart_[size_t(Key)];
  neighbours_.resize(size_t(neighbourStart_[size_t(CellKeys)]));
  // A copy of the starts serves as write positions, as neighbourStart_ itself must stay intact for
  // reading.
  std::vector<int32_t> Next(neighbourStart_.begin(), neighbourStart_.end() - 1);
  ForEachPair([&](int Key, int Owner) { neighbours_[size_t(Next[size_t(Key)]++)] = int16_t(Owner); });
  // While some slot differs from its cached word the lists stay stale, and the next search builds
  // them again.
  neighboursStale_ = !WordCacheCurrent();
}

// Follows words from Cell to later cells until one contains Failed. The caller must have begun a
// new VisitEpoch and set LastVisitedCount to 0.
bool TAlg3::DependsOn(const TCellPos& Cell, const TCellPos& Failed) {
  const TAlg3Cell& C = At(Cell);
  if (C.Stamp == 0 || !C.Solved || C.Stamp > At(Failed).Stamp) return false;
  // False is right for a cell seen before: had it led to Failed, the search would already have
  // ended with True.
  if (Visited[Cell.Row][Cell.Col] == VisitEpoch) return false;
  Visited[Cell.Row][Cell.Col] = VisitEpoch;
  LastVisited[LastVisitedCount++] = Cell;
  TCellPos Word[MaxGridSize + 1];
  for (const int Slot : {C.SlotDown, C.SlotAcross}) {
    int Count = 0;
    // This local name hides the member Cells; At still reads the member.
    const TCellPos* Cells = WordOf(Slot, Word, Count);
    for (int I = 0; I < Count; ++I) {
      const TCellPos& X = Cells[I];
      if (X == Failed) return true;
      if (X != Cell && At(X).Stamp > C.Stamp && DependsOn(X, Failed)) return true;
    }
  }
  return false;
}

void TAlg3::UndoFrom(const TCellPos& Target) {
  // Copied first, because a synchronised target is reset in full and loses its stamp during the
  // loop.
  const int32_t S = At(Target).Stamp;
  const int Height = Kriz->GridHeight();
  const int Width = Kriz->GridWidth();
  for (int Row = 1; Row <= Height; ++Row) {
    for (int Col = 1; Col <= Width; ++Col) {
      const TAlg3Cell& C = Cells[Row][Col];
      if (!IsLetterKind(Kriz->Cells[Row][Col].Kind)) continue;
      // With a target stamp of 1605, the cell stamped 1604 stays and those from 1605 on are reset,
      // except locked cells visited twice or more.
      if (C.Stamp == 0 || C.Stamp < S || (C.Locked && C.Visits >= 2)) continue;
      // Must come before the reset, which clears the letter of an unlocked cell.
      RememberCell({Row, Col});
      // Later cells are reset in full and forget what was tried. The target keeps its stamp, its
      // offers and its used letters, so its next solve can move on to another letter.
      ResetCell({Row, Col}, C.Stamp > S || C.Sync);
    }
  }
}

void TAlg3::ResetCell(const TCellPos& Cell, bool Full) {
  TAlg3Cell& C = At(Cell);
  C.Solved = false;
  InvalidateCrossing(Cell, false);
  if (Full) {
    // The words of a synchronised cell came from the grid, and releasing them also reopens their
    // other cells. This has to happen while Sync and the done flags still hold.
    if (C.Sync) {
      if (C.SlotDown != -1 && C.DoneDown) ReleaseSlot(C.SlotDown, Cell);
      if (C.SlotAcross != -1 && C.DoneAcross) ReleaseSlot(C.SlotAcross, Cell);
    }
    C.Sync = false;
    C.Offered = 0;
    ClearDownStats(Cell, true, false);
    ClearAcrossStats(Cell, true, false);
    C.Stamp = 0;
  }
  if (!C.Locked) {
    SetCellLetter(Cell, "");
    const TLetterCellData& Letter = Kriz->Cells[Cell.Row][Cell.Col].LetterCell;
    TCellPos Clue;
    // The references are read through a live record: RemoveSlotWord sets them to -1, so a word
    // already released above is not removed twice.
    if (Letter.DownClue != -1) {
      Kriz->CellIdToPos(Letter.DownClue, Clue);
      RemoveSlotWord(Clue, drDown);
    }
    if (Letter.AcrossClue != -1) {
      Kriz->CellIdToPos(Letter.AcrossClue, Clue);
      RemoveSlotWord(Clue, drAcross);
    }
  }
  // Comes last, since removing the words has changed the terms it reads.
  ComputeDone(C);
}

void TAlg3::ReleaseSlot(int Slot, const TCellPos& /*Cell*/) {
  if (!Kriz->IsSlot(Slot)) return;
  TCellPos Clue;
  Kriz->CellIdToPos(Kriz->Slots[Slot].ClueId, Clue);
  // The term must be gone before ComputeDone below looks at the slot.
  RemoveSlotWord(Clue, Kriz->Slots[Slot].Dir);
  TCellPos Word[MaxGridSize + 1];
  int Count = 0;
  const TCellPos* Cells = WordOf(Slot, Word, Count);
  for (int I = 0; I < Count; ++I) {
    TAlg3Cell& X = At(Cells[I]);
    // Solved cells keep their state. The others may have been closed because this word was in
    // place, and must be open to be chosen again.
    if (X.Solved) continue;
    ComputeDone(X);
    if (!(X.Locked && X.Visits >= 2)) X.Open = true;
  }
}

// Takes a placed word out of the model but leaves its letters in the grid; ResetCell clears the
// letter of its own cell. False is answered when the position, direction or cell kind does not fit
// or no term is placed.
bool TAlg3::RemoveSlotWord(const TCellPos& ClueCell, int Direction) {
  if (!Kriz->IsValidPos(ClueCell) || (Direction != drAcross && Direction != drDown)) return false;
  TCell& Clue = Kriz->Cells[ClueCell.Row][ClueCell.Col];
  if (Clue.Kind != ckClue) return false;
  TClueHalf& Half = Direction == drAcross ? Clue.ClueCell.Across : Clue.ClueCell.Down;
  if (Half.TermId == -1) return false;
  const int RowStep = Direction == drDown ? 1 : 0;
  const int ColStep = Direction == drAcross ? 1 : 0;
  // Read before the half is cleared below, as it tells how many cells refer to the word.
  const int Length = Half.Length;
  for (int I = 1; I <= Length; ++I) {
    const int Row = ClueCell.Row + RowStep * I;
    const int Col = ClueCell.Col + ColStep * I;
    if (!IsLetterCell(Row, Col)) break;
    TLetterCellData& Letter = Kriz->Cells[Row][Col].LetterCell;
    if (Direction == drAcross) {
      Letter.AcrossClue = -1;
    } else {
      Letter.DownClue = -1;
    }
  }
  Half.Length = 0;
  Half.TermId = -1;
  // Counted only with floating clues, and held at the largest value instead of overflowing.
  if (Kriz->Header.FloatingClues == 1 && Half.StornoCount < std::numeric_limits<int32_t>::max()) ++Half.StornoCount;
  const int Slot = Kriz->FindWord(Clue.Id, Direction);
  if (Slot == -1) return false;
  Kriz->Slots[Slot].TermId = -1;
  // The slot no longer holds a term, so its word must stop counting as used at the next refresh.
  AcceptanceChangedSlot(Slot);
  MainWindowDrawCell(ClueCell.Row, ClueCell.Col);
  ReportProgress();
  Kriz->IncUnsolvedCount();
  Kriz->SetModified();
  return true;
}

void TAlg3::ShowCell(const TCellPos& Cell) {
  MainWindowStartBlink(Cell, 1);
  // A headless run has no wait window, and then there is nothing to move beside the cell.
  if (WaitWindowExists()) {
    int X = 0;
    int Y = 0;
    MainWindowPlaceNearCell(X, Y, Cell, WaitGetBounds());
    WaitMoveWindow(X, Y, Settings.AnimateWaitWindow);
  }
  MainWindowRepaint();
}

void TAlg3::ClearDownStats(const TCellPos& Cell, bool ClearUsed, bool ClearTried) {
  TAlg3Cell& C = At(Cell);
  ClearStats(C.Down, C.DownComplete, ClearUsed, ClearTried);
}

void TAlg3::ClearAcrossStats(const TCellPos& Cell, bool ClearUsed, bool ClearTried) {
  TAlg3Cell& C = At(Cell);
  ClearStats(C.Across, C.AcrossComplete, ClearUsed, ClearTried);
}

// Code indexes start at 1, so the fill begins one entry in and leaves entry 0 alone.
void TAlg3::ClearDownAllowed(const TCellPos& Cell) { std::fill_n(At(Cell).DownAllowed + 1, CellCodeCount, false); }

void TAlg3::ClearAcrossAllowed(const TCellPos& Cell) { std::fill_n(At(Cell).AcrossAllowed + 1, CellCodeCount, false); }
