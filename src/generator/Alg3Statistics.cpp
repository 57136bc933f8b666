// The letter generator's candidate statistics, pre-count and choice of the
// next cell.

#include "generator/Alg3.h"

#include <algorithm>
#include <limits>

#include "generator/WaitServices.h"
#include "model/MainWindowServices.h"
#include "store/Dm.h"
#include "store/Settings.h"

// ===========================================================================
// Candidate statistics

int TAlg3::OpenSlotQuery(TCandidateQuery Query, int Slot, bool Relaxed) {
  // Closed before the checks, so a call that returns -1 early does not leave the query open on
  // another slot's rows.
  source_->Close(Query);
  if (!Kriz || !dm || !Kriz->IsSlot(Slot)) return -1;
  Kriz->PrepareSlot(Slot, false);
  TSlotPattern& P = Kriz->Pattern;
  // P refers to Kriz->Pattern itself, so the dots written here stay in the model's pattern after
  // the call. They must be in place before Open below.
  if (Relaxed) {
    for (int I = 1; I <= std::min<int>(P.Len, MaxWordLength); ++I) {
      if (!P.Relaxable[I]) continue;
      P.Letters[I].Assign(".");
      P.LettersCopy[I].Assign(".");
    }
  }
  RefreshAcceptance();
  return source_->Open(Query, Slot, Kriz->Slots[Slot].Length, Acceptance) ? 0 : -1;
}

// Rows read at most by a first-visit count, by word length: 3 gives 3000, 5 gives 2000, 7 gives
// 4000.
int TAlg3::SampleLimit(int Length) {
  if (Length < 4) return 3000;
  if (Length <= 6) return 2000;
  return 4000;
}

// Used and Tried end at different moments, so each has its own switch, while the totals are zeroed
// in every case. Complete drops as well, because zeroed totals are not the result of a count.
void TAlg3::ClearStats(TLetterStat* Stats, bool& Complete, bool ClearUsed, bool ClearTried) {
  for (int I = 1; I <= CellCodeCount; ++I) {
    Stats[I].Total = 0;
    if (ClearUsed) Stats[I].Used = false;
    if (ClearTried) Stats[I].Tried = false;
  }
  Complete = false;
}

void TAlg3::CountLetters(TCandidateQuery Query, int Position, int Length, bool Holds, bool Down) {
  TAlg3Cell& C = At(Current);
  TLetterStat* Stats = Down ? C.Down : C.Across;
  bool& Complete = Down ? C.DownComplete : C.AcrossComplete;
  Complete = false;
  // The count stops at the row limit on a first visit, and after two rows
  // at a cell that holds its letter, whichever comes first.
  int Limit = C.Visits <= 1 ? SampleLimit(Length) : 0;
  // A limit of 0 means no limit, so it cannot go through std::min, which would keep the 0. With
  // Length 5, a first visit reads up to 2000 rows, a later visit all rows, and a cell holding its
  // letter 2 rows in both cases.
  if (Holds) Limit = Limit == 0 ? 2 : std::min(Limit, 2);
  int32_t Totals[CellCodeCount + 1] = {};
  const TCandidateSource::TWalk Walk = source_->CountLetters(Query, Position, Limit, Totals);
  for (int I = 1; I <= CellCodeCount; ++I) Stats[I].Total = Totals[I];
  // One round of messages per count: rows cost nanoseconds, and the user's
  // cancel still ends the count incomplete.
  MainWindowProcessMessages();
  // The totals are already stored here; only Complete, still false from above, tells that they
  // come from a cancelled count.
  if (WaitCancelRequested()) return;
  Complete = !Walk.Stopped;
}

void TAlg3::CountDownLetters(int /*Slot*/, TCandidateQuery Query, int Position, int Length, bool Holds) {
  CountLetters(Query, Position, Length, Holds, true);
}

void TAlg3::CountAcrossLetters(int /*Slot*/, TCandidateQuery Query, int Position, int Length, bool Holds) {
  CountLetters(Query, Position, Length, Holds, false);
}

// ===========================================================================
// Pre-count

void TAlg3::Precount() {
  double Step = 0;
  int K = 0;
  const int Height = Kriz->GridHeight();
  const int Width = Kriz->GridWidth();
  // A score of 0 or more is a finished count and is kept until InvalidateCrossing makes it
  // negative again, so a call recounts only what has changed.
  const auto Pending = [&](const TAlg3Cell& C) { return C.Open && !C.Solved && C.Score < 0; };
  if (ShowDots) {
    int N = 0;
    for (int Row = 1; Row <= Height; ++Row)
      for (int Col = 1; Col <= Width; ++Col)
        if (Pending(Cells[Row][Col])) ++N;
    // One dot per twentieth of the work: 40 pending cells give a step of 2 and 20 dots. Below 20
    // cells the step is under 1 and each cell prints one dot.
    Step = N * 0.05;
  }
  for (int Row = 1; Row <= Height; ++Row) {
    for (int Col = 1; Col <= Width; ++Col) {
      TAlg3Cell& C = Cells[Row][Col];
      if (!Pending(C)) continue;
      const TCellPos Pos{Row, Col};
      // Saved because the scan changes the scores along the word and the result then replaces this
      // one; the second pass needs the first code to rescan the same words.
      const int Code = C.Score;
      bool Complete = true;
      C.Score = PrecountByCode(Pos, Code, true, Complete);
      if (WaitCancelRequested()) {
        WaitAppendToLastLine(" ");
        return;
      }
      // Zero letters from a limited scan proves nothing while rows are unread, so the cell is
      // scanned again without a limit. A nonzero count from a partial scan is accepted.
      if (C.Score == 0 && !Complete) C.Score = PrecountByCode(Pos, Code, false, Complete);
      if (ShowDots) {
        ++K;
        if (K >= Step) {
          WaitAppendToLastLine(".");
          K = 0;
        }
      }
    }
  }
}

// Returns the count without storing it. The scan may still move the cell's Score from one code to
// another.
int TAlg3::PrecountCell(const TCellPos& Cell, bool Limited, bool& Complete) {
  return PrecountByCode(Cell, At(Cell).Score, Limited, Complete);
}

int TAlg3::PrecountByCode(const TCellPos& Cell, int Code, bool Limited, bool& Complete) {
  Complete = true;
  // Without dm no word is scanned, and the count rests on the flags the cells already have.
  if (!dm) Code = ScoreCountPending;
  bool ScanComplete = true;
  switch (Code) {
    case ScoreRescanAcross:
      ScanAcrossWord(Cell, Limited, ScanComplete, cqAcross);
      Complete = Complete && ScanComplete;
      break;
    case ScoreRescanDown:
      ScanDownWord(Cell, Limited, ScanComplete, cqDown);
      Complete = Complete && ScanComplete;
      break;
    case ScoreRescanBoth:
      ScanDownWord(Cell, Limited, ScanComplete, cqDown);
      Complete = Complete && ScanComplete;
      // The caller stores this value as the score, so after a cancel the cell still asks for both
      // words.
      if (WaitCancelRequested()) return ScoreRescanBoth;
      ScanAcrossWord(Cell, Limited, ScanComplete, cqAcross);
      Complete = Complete && ScanComplete;
      break;
    default:
      break;
  }
  // The letters, and the digraph code a locked cell holds: the codes its
  // letter choice may take.
  const TAlg3Cell& C = At(Cell);
  // Both words must accept a letter: down flags E, A, R and across flags A, R, T give 2.
  int Count = 0;
  for (int I = 1; I <= LetterCount; ++I)
    if (C.DownAllowed[I] && C.AcrossAllowed[I]) ++Count;
  if (const int Held = HeldDigraph(Cell); Held != 0 && C.DownAllowed[Held] && C.AcrossAllowed[Held]) ++Count;
  return Count;
}

void TAlg3::ScanWord(const TCellPos& Cell, bool Down, bool Limited, bool& Complete, TCandidateQuery Query) {
  Complete = true;
  TAlg3Cell& C = At(Cell);
  const int Slot = Down ? C.SlotDown : C.SlotAcross;
  // With no word in this direction nothing restricts the cell: an unlocked one allows all 26
  // letters, a locked one only the code it holds. The count then depends on the other direction
  // alone.
  if (Slot == -1) {
    bool* Allowed = Down ? C.DownAllowed : C.AcrossAllowed;
    std::fill(Allowed + 1, Allowed + CellCodeCount + 1, false);
    if (!C.Locked) {
      std::fill(Allowed + 1, Allowed + LetterCount + 1, true);
    } else {
      const int Index = CodeIndex(Kriz->Cells[Cell.Row][Cell.Col].LetterCell.Letter.View());
      if (Index >= 1) Allowed[Index] = true;
    }
    return;
  }
  OpenSlotQuery(Query, Slot, false);
  TCellPos Word[MaxGridSize + 1];
  int Count = 0;
  const TCellPos* Cells = WordOf(Slot, Word, Count);
  bool* Flags[MaxGridSize + 1];
  // The flags point into the cells themselves, so one walk renews the whole word, not just Cell.
  // They are cleared first so that letters of an earlier scan do not stay allowed.
  for (int I = 0; I < Count; ++I) {
    TAlg3Cell& X = At(Cells[I]);
    Flags[I] = Down ? X.DownAllowed : X.AcrossAllowed;
    std::fill_n(Flags[I] + 1, CellCodeCount, false);
  }
  // The setting is raised to at least 1, since 0 would turn a limited scan into a full one.
  const TCandidateSource::TWalk Walk =
      source_->MarkLetters(Query, Count, Limited ? std::max<int>(Settings.PrecountWords, 1) : 0, Flags);
  if (Walk.Stopped) Complete = false;
  MainWindowProcessMessages();
  // Leaving before the codes change keeps every cell of the word marked for another scan.
  if (WaitCancelRequested()) return;
  // Each code drops the direction just read. After a down scan -3 becomes -1 and -2 becomes -4,
  // while -4 stays, so the next cell of this word need not scan it again.
  for (int I = 0; I < Count; ++I) {
    TAlg3Cell& X = At(Cells[I]);
    if (Down) {
      if (X.Score == ScoreRescanDown) {
        X.Score = ScoreCountPending;
      } else if (X.Score == ScoreRescanBoth) {
        X.Score = ScoreRescanAcross;
      }
    } else {
      if (X.Score == ScoreRescanAcross) {
        X.Score = ScoreCountPending;
      } else if (X.Score == ScoreRescanBoth) {
        X.Score = ScoreRescanDown;
      }
    }
  }
}

void TAlg3::ScanDownWord(const TCellPos& Cell, bool Limited, bool& Complete, TCandidateQuery Query) {
  ScanWord(Cell, true, Limited, Complete, Query);
}

void TAlg3::ScanAcrossWord(const TCellPos& Cell, bool Limited, bool& Complete, TCandidateQuery Query) {
  ScanWord(Cell, false, Limited, Complete, Query);
}

void TAlg3::InvalidateCrossing(const TCellPos& Cell, bool ClearTried) {
  TAlg3Cell& C = At(Cell);
  TCellPos Word[MaxGridSize + 1];
  for (const bool Down : {true, false}) {
    int Count = 0;
    const TCellPos* Cells = WordOf(Down ? C.SlotDown : C.SlotAcross, Word, Count);
    for (int I = 0; I < Count; ++I) {
      TAlg3Cell& X = At(Cells[I]);
      X.Score = Down ? ScoreRescanDown : ScoreRescanAcross;
      // The other cells may try their letters afresh because a neighbour changed. Cell keeps its
      // own Tried marks, and Used is left alone everywhere.
      if (ClearTried && Cells[I] != Cell) {
        for (int L = 1; L <= CellCodeCount; ++L) {
          X.Down[L].Tried = false;
          X.Across[L].Tried = false;
        }
      }
    }
  }
  // Must follow the loop, which leaves Cell, a member of both words, with the code of one
  // direction only.
  C.Score = ScoreRescanBoth;
}

// ===========================================================================
// The next cell

bool TAlg3::SharesWord(const TCellPos& A, const TCellPos& B) {
  // Current may be invalid; then no cell shares a word with it, and level 1 of ChooseNextCell can
  // take only locked cells.
  if (!Kriz->IsValidPos(A) || !Kriz->IsValidPos(B)) return false;
  const TAlg3Cell& X = At(A);
  const TAlg3Cell& Y = At(B);
  // The -1 tests keep two cells that both lack a word in a direction from counting as neighbours.
  return (X.SlotDown != -1 && X.SlotDown == Y.SlotDown) || (X.SlotAcross != -1 && X.SlotAcross == Y.SlotAcross);
}

bool TAlg3::TouchesSolved(const TCellPos& Cell) {
  // Only the cells of the cell's own two words can share a word with it.
  const TAlg3Cell& C = At(Cell);
  TCellPos Word[MaxGridSize + 1];
  for (const int Slot : {C.SlotDown, C.SlotAcross}) {
    int Count = 0;
    const TCellPos* Cells = WordOf(Slot, Word, Count);
    for (int I = 0; I < Count; ++I) {
      const TAlg3Cell& X = At(Cells[I]);
      // Cell is among the cells walked here, but ChooseNextCell passes only unsolved cells, so it
      // never matches itself.
      if (X.Open && X.Solved && !X.Locked && SharesWord(Cells[I], Cell)) return true;
    }
  }
  return false;
}

TCellPos TAlg3::NearestSyncCell(const TCellPos& Ref) {
  TCellPos Result;
  const bool HaveRef = Kriz->IsValidPos(Ref);
  int Best = std::numeric_limits<int>::max();
  const int Height = Kriz->GridHeight();
  const int Width = Kriz->GridWidth();
  for (int Row = 1; Row <= Height; ++Row) {
    for (int Col = 1; Col <= Width; ++Col) {
      const TAlg3Cell& C = Cells[Row][Col];
      if (!IsLetterKind(Kriz->Cells[Row][Col].Kind)) continue;
      if (!C.Open || C.Solved || !C.Sync || C.Locked || !HoldsLetter({Row, Col})) continue;
      if (!HaveRef) return TCellPos{Row, Col};
      const int D = Kriz->Distance(Ref, {Row, Col});
      // Strictly smaller, so of equally distant cells the first in row order wins.
      if (D > 0 && D < Best) {
        Best = D;
        Result = TCellPos{Row, Col};
      }
    }
  }
  return Result;
}

TCellPos TAlg3::ChooseNextCell() {
  TCellPos Result;
  if (HasSyncCells) {
    // SyncRef stays fixed over successive calls, so distances are measured from one cell until the
    // sync cells run out and it is cleared below.
    if (!Kriz->IsValidPos(SyncRef)) SyncRef = Current;
    Result = NearestSyncCell(SyncRef);
    // When Silent, an invalid result is returned too, and the choice by score is not reached.
    if (Kriz->IsValidPos(Result) || Silent) return Result;
    TKriz::ClearPos(SyncRef);
  }
  // Has to run before the search, which skips negative scores.
  Precount();
  if (WaitCancelRequested()) return TCellPos{};
  const int Height = Kriz->GridHeight();
  const int Width = Kriz->GridWidth();
  // Each level is looser than the one before, and the next is tried only when a level takes no
  // cell. Level 3 considers every open, unsolved, counted cell.
  for (int Level = std::clamp<int>(Settings.CellSuccession, 1, 3); Level <= 3; ++Level) {
    // Above any possible count, so the first eligible cell is taken. The fewest letters win, and a
    // dead end with score 0 comes first.
    int Best = 260;
    for (int Row = 1; Row <= Height; ++Row) {
      for (int Col = 1; Col <= Width; ++Col) {
        const TAlg3Cell& C = Cells[Row][Col];
        if (!C.Open || C.Solved || C.Score < 0) continue;
        const TCellPos Pos{Row, Col};
        bool Take = false;
        switch (Level) {
          case 1: Take = C.Score < Best && (SharesWord(Pos, Current) || C.Locked); break;
          case 2:
            Take = (C.Score < Best && (C.Locked || TouchesSolved(Pos))) ||
                   (C.Score == Best && SharesWord(Pos, Current));
            break;
          // On equal scores a later cell sharing a word with Current replaces the earlier one:
          // scores 4, 3, 3 give the second 3 if it shares a word, otherwise the first.
          default: Take = C.Score < Best || (C.Score == Best && SharesWord(Pos, Current)); break;
        }
        if (Take) {
          Best = C.Score;
          Result = Pos;
        }
      }
    }
    if (Best <= LetterCount) return Result;
  }
  return TCellPos{};
}
