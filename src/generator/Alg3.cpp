// The letter generator: cell states, preparation and the fill loop; the
// candidate statistics, the pre-count and the choice of the next cell; the
// letter choice, the word pick and the history of undone cells; and
// backtracking.

#include "generator/Alg3.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "generator/WaitServices.h"
#include "model/MainWindowServices.h"
#include "platform/Cursor.h"
#include "platform/Query.h"
#include "store/Dm.h"
#include "store/Settings.h"

TAlg3* Alg3 = nullptr;

void CreateAlg3() {
  if (!Alg3) Alg3 = new TAlg3();
}

void FreeAlg3() { TAlg3::Release(Alg3); }

void TAlg3::Release(TAlg3*& Instance) {
  delete Instance;
  Instance = nullptr;
}

namespace {

constexpr int RowsPerMessageRound = 25;

int32_t ToInt32(int64_t Value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(Value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

bool IsLetterKind(uint8_t Kind) { return Kind == ckSecret || Kind == ckLetter; }

// The letter index table: 0 for a character outside LetterOrder.
struct TLetterTable {
  int8_t Index[256]{};
  TLetterTable() {
    for (size_t I = 0; I < LetterOrder.size(); ++I) Index[static_cast<unsigned char>(LetterOrder[I])] = int8_t(I + 1);
  }
};
const TLetterTable LetterTable;

}  // namespace

// ===========================================================================
// Helpers

int TAlg3::LetterIndex(char Letter) {
  const int Index = LetterTable.Index[static_cast<unsigned char>(Letter)];
  return Index == 0 ? -1 : Index;
}

int TAlg3::LetterIndex(std::string_view Letter) { return Letter.size() == 1 ? LetterIndex(Letter[0]) : -1; }

bool TAlg3::IsLetterCell(int Row, int Col) const { return Kriz->InGrid(Row, Col) && IsLetterKind(Kriz->Cells[Row][Col].Kind); }

bool TAlg3::HoldsLetter(const TCellPos& P) const { return !Kriz->Cells[P.Row][P.Col].LetterCell.Letter.Empty(); }

TQuery* TAlg3::DownQuery() const { return dm ? &dm->queKandidati : nullptr; }
TQuery* TAlg3::AcrossQuery() const { return dm ? &dm->queKandidati2 : nullptr; }

int TAlg3::WordCells(int Slot, TCellPos* Out) const {
  if (!Kriz || Slot < 1 || Slot > std::min<int>(Kriz->ZadaniaCount, MaxSlots)) return 0;
  const TSlot& S = Kriz->Slots[Slot];
  TCellPos Clue;
  Kriz->CellIdToPos(S.ClueId, Clue);
  if (!Kriz->InGrid(Clue) || (S.Dir != drAcross && S.Dir != drDown)) return 0;
  const int RowStep = S.Dir == drDown ? 1 : 0;
  const int ColStep = S.Dir == drAcross ? 1 : 0;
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

void TAlg3::MarkCellSolved(int Row, int Col) {
  if (Row >= 1 && Row <= MaxGridSize && Col >= 1 && Col <= MaxGridSize) Cells[Row][Col].Solved = true;
}

bool TAlg3::ReadRow(TQuery& Query, int Length, int& TermId, int& Category, std::string& Word) {
  try {
    Word = dm->GetWord(Query, Length);
    TermId = ToInt32(Query.Fields(0).AsInteger());
    Category = ToInt32(Query.Fields(1).AsInteger());
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// ===========================================================================
// Preparation and the fill loop

bool TAlg3::Prepare() {
  if (!Kriz || !dm) return false;
  TCursorGuard Hourglass(crHourGlass);
  Cancelled = false;
  SetMixing();
  ResetStamps();
  InitCells();

  if (HasSyncCells) {
    WaitAddLine("- Synchronizing with already generated words ...");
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
  NextStamp = 1600;
  NextSyncStamp = 1600;
}

int32_t TAlg3::NewStamp(bool ForSync) {
  if (!ForSync) return ++NextStamp;
  --NextSyncStamp;
  if (NextSyncStamp == 0) NextSyncStamp = -1;
  return NextSyncStamp;
}

void TAlg3::ComputeDone(TAlg3Cell& C) const {
  C.DoneAcross = C.SlotAcross == -1 || Kriz->Slots[C.SlotAcross].TermId != -1;
  C.DoneDown = C.SlotDown == -1 || Kriz->Slots[C.SlotDown].TermId != -1;
}

void TAlg3::InitCells() {
  // Placed words tell the cells they solved; the hook finds the generator
  // at each call, so it never outlives it.
  Kriz->CellSolvedHook = [](int Row, int Col) {
    if (Alg3) Alg3->MarkCellSolved(Row, Col);
  };
  HasSyncCells = false;
  TKriz::ClearPos(Current);
  const int Height = Kriz->GridHeight();
  const int Width = Kriz->GridWidth();
  for (int Row = 1; Row <= Height; ++Row) {
    for (int Col = 1; Col <= Width; ++Col) {
      TAlg3Cell& C = Cells[Row][Col];
      C = TAlg3Cell{};
      const TCell& M = Kriz->Cells[Row][Col];
      if (!IsLetterKind(M.Kind)) continue;
      const TCellPos Pos{Row, Col};
      const bool Holds = !M.LetterCell.Letter.Empty();
      C.Stamp = 0;
      C.Visits = Holds ? 1 : 0;
      C.SlotAcross = Kriz->FindWordByClue(Kriz->ClueIdOfLetter(Pos, drAcross), drAcross);
      C.SlotDown = Kriz->FindWordByClue(Kriz->ClueIdOfLetter(Pos, drDown), drDown);
      ComputeDone(C);
      C.Solved = false;
      if (M.Kind == ckSecret) {
        C.Locked = true;
      } else {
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
      C.Open = !(C.DoneDown && C.DoneAcross && Holds);
      C.Sync = Holds && !C.Locked;
      if (C.Sync) HasSyncCells = true;
      C.Score = ScoreRescanBoth;
    }
  }
}

bool TAlg3::Fill(bool SilentRun) {
  if (!Kriz || !dm) return false;
  Silent = SilentRun;
  if (!Silent)
    for (int I = 0; I < 4; ++I) WaitAddLine("");
  ResetHistory();
  Current = ChooseNextCell();
  ReportProgress();
  while (Kriz->IsValidPos(Current)) {
    if (SolveCurrentCell()) {
      if (!At(Current).Locked) InvalidateCrossing(Current, true);
      Current = ChooseNextCell();
    } else {
      if (WaitCancelRequested()) return false;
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

bool TAlg3::SolveDirection(bool Down) {
  TAlg3Cell& C = At(Current);
  const bool Done = Down ? C.DoneDown : C.DoneAcross;
  const bool Complete = Down ? C.DownComplete : C.AcrossComplete;
  if (Done || Complete) return true;
  const int Slot = Down ? C.SlotDown : C.SlotAcross;
  TQuery& Query = Down ? *DownQuery() : *AcrossQuery();
  Marked = Current;
  MainWindowDrawCell(Current.Row, Current.Col);
  OpenSlotQuery(Query, Slot, false);
  TCellPos Clue;
  Kriz->CellIdToPos(Kriz->Slots[Slot].ClueId, Clue);
  const int Position = Down ? Current.Row - Clue.Row : Current.Col - Clue.Col;
  const int Length = Kriz->Slots[Slot].Length;
  if (Down) {
    CountDownLetters(Slot, Query, Position, Length, HoldsLetter(Current));
  } else {
    CountAcrossLetters(Slot, Query, Position, Length, HoldsLetter(Current));
  }
  return !WaitCancelRequested();
}

bool TAlg3::FinishWord(bool Down) {
  TAlg3Cell& C = At(Current);
  if (Down ? C.DoneDown : C.DoneAcross) return true;
  const int Slot = Down ? C.SlotDown : C.SlotAcross;
  bool& Done = Down ? C.DoneDown : C.DoneAcross;
  if (SlotHasWord(Slot)) {
    Done = true;
    return true;
  }
  Kriz->PrepareSlot(Slot, false);
  if (Kriz->Pattern.KnownCount != Kriz->Pattern.Len) return true;
  TQuery& Query = Down ? *DownQuery() : *AcrossQuery();
  OpenSlotQuery(Query, Slot, false);
  if (PickWordForSlot(Slot, Query)) {
    Done = true;
    return true;
  }
  // The solve fails with the cell still marked solved; the backtrack step
  // resets it.
  if (!C.Locked) SetCellLetter(Current, "");
  return false;
}

bool TAlg3::SolveCurrentCell() {
  TAlg3Cell& C = At(Current);
  if (C.Solved) return true;
  if (!dm) return false;
  ++C.Visits;
  C.Stamp = NewStamp(C.Sync);
  struct TUnmark {
    TAlg3& G;
    ~TUnmark() {
      TKriz::ClearPos(G.Marked);
      MainWindowDrawCell(G.Current.Row, G.Current.Col);
    }
  } Unmark{*this};

  if (!SolveDirection(true)) return false;
  if (!SolveDirection(false)) return false;
  if (C.DoneDown && C.DoneAcross) {
    C.Solved = true;
    return true;
  }
  const std::string Letter = ChooseLetter(C.DoneDown, C.DoneAcross);
  if (Letter.empty()) return false;
  C.Solved = true;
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
    Target.Assign(Letter.substr(0, 1));
  }
  MainWindowDrawCell(Cell.Row, Cell.Col);
}

void TAlg3::ReportProgress() {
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
      if (Cell.Kind != ckLetter || Cell.LetterCell.Letter.Empty()) continue;
      if (Cell.LetterCell.AcrossClue != -1 || Cell.LetterCell.DownClue != -1) continue;
      Cell.LetterCell.Letter.Clear();
      MainWindowDrawCell(Row, Col);
    }
  }
}

// ===========================================================================
// Candidate statistics

int TAlg3::OpenSlotQuery(TQuery& Query, int Slot, bool Relaxed) {
  Query.Close();
  if (!dm || Slot < 1 || Slot > std::min<int>(Kriz->ZadaniaCount, MaxSlots)) return -1;
  Kriz->PrepareSlot(Slot, false);
  TSlotPattern& P = Kriz->Pattern;
  if (Relaxed) {
    for (int I = 1; I <= std::min<int>(P.Len, MaxWordLength); ++I) {
      if (!P.Relaxable[I]) continue;
      P.Letters[I].Assign(".");
      P.LettersCopy[I].Assign(".");
    }
  }
  dm->BuildCandidateQuery(Query, Kriz->Slots[Slot].Length);
  dm->ReopenQuery(Query);
  return Query.Active() ? 0 : -1;
}

int TAlg3::SampleLimit(int Length) {
  if (Length < 4) return 3000;
  if (Length <= 6) return 2000;
  return 4000;
}

void TAlg3::ClearStats(TLetterStat* Stats, bool& Complete, bool ClearUsed, bool ClearTried) {
  for (int I = 1; I <= LetterCount; ++I) {
    Stats[I].Total = 0;
    if (ClearUsed) Stats[I].Used = false;
    if (ClearTried) Stats[I].Tried = false;
  }
  Complete = false;
}

void TAlg3::CountLetters(int Slot, TQuery& Query, int Position, int Length, bool Holds, bool Down) {
  TAlg3Cell& C = At(Current);
  TLetterStat* Stats = Down ? C.Down : C.Across;
  bool& Complete = Down ? C.DownComplete : C.AcrossComplete;
  for (int I = 1; I <= LetterCount; ++I) Stats[I].Total = 0;
  Complete = false;
  const int Limit = SampleLimit(Length);
  Acceptance.Refresh(*Kriz);
  int Accepted = 0;
  bool Stopped = false;
  try {
    while (Query.Active() && !Query.Eof()) {
      int TermId = -1;
      int Category = 0;
      if (ReadRow(Query, Length, TermId, Category, RowWord) && Acceptable(Slot, TermId, Length, RowWord, Category)) {
        if (Position >= 1 && Position <= int(RowWord.size())) {
          const int Index = LetterIndex(RowWord[size_t(Position - 1)]);
          if (Index >= 1) ++Stats[Index].Total;
        }
        ++Accepted;
      }
      Query.Next();
      if ((Accepted >= Limit && C.Visits <= 1) || (Accepted >= 2 && Holds)) {
        Stopped = true;
        break;
      }
      if (Accepted % RowsPerMessageRound == 0) {
        MainWindowProcessMessages();
        if (WaitCancelRequested()) return;
      }
    }
  } catch (const std::exception&) {
    // A damaged table ends the rows like their end.
  }
  Complete = !Stopped;
}

void TAlg3::CountDownLetters(int Slot, TQuery& Query, int Position, int Length, bool Holds) {
  CountLetters(Slot, Query, Position, Length, Holds, true);
}

void TAlg3::CountAcrossLetters(int Slot, TQuery& Query, int Position, int Length, bool Holds) {
  CountLetters(Slot, Query, Position, Length, Holds, false);
}

// ===========================================================================
// Pre-count

void TAlg3::Precount() {
  double Step = 0;
  int K = 0;
  const int Height = Kriz->GridHeight();
  const int Width = Kriz->GridWidth();
  const auto Pending = [&](const TAlg3Cell& C) { return C.Open && !C.Solved && C.Score < 0; };
  if (ShowDots) {
    int N = 0;
    for (int Row = 1; Row <= Height; ++Row)
      for (int Col = 1; Col <= Width; ++Col)
        if (Pending(Cells[Row][Col])) ++N;
    Step = N * 0.05;
  }
  for (int Row = 1; Row <= Height; ++Row) {
    for (int Col = 1; Col <= Width; ++Col) {
      TAlg3Cell& C = Cells[Row][Col];
      if (!Pending(C)) continue;
      const TCellPos Pos{Row, Col};
      const int Code = C.Score;
      bool Complete = true;
      C.Score = PrecountByCode(Pos, Code, true, Complete);
      if (WaitCancelRequested()) {
        WaitAppendToLastLine(" ");
        return;
      }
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

int TAlg3::PrecountCell(const TCellPos& Cell, bool Limited, bool& Complete) {
  return PrecountByCode(Cell, At(Cell).Score, Limited, Complete);
}

int TAlg3::PrecountByCode(const TCellPos& Cell, int Code, bool Limited, bool& Complete) {
  Complete = true;
  if (!dm) Code = ScoreCountPending;
  bool ScanComplete = true;
  switch (Code) {
    case ScoreRescanAcross:
      ScanAcrossWord(Cell, Limited, ScanComplete, *AcrossQuery());
      Complete = Complete && ScanComplete;
      break;
    case ScoreRescanDown:
      ScanDownWord(Cell, Limited, ScanComplete, *DownQuery());
      Complete = Complete && ScanComplete;
      break;
    case ScoreRescanBoth:
      ScanDownWord(Cell, Limited, ScanComplete, *DownQuery());
      Complete = Complete && ScanComplete;
      if (WaitCancelRequested()) return ScoreRescanBoth;
      ScanAcrossWord(Cell, Limited, ScanComplete, *AcrossQuery());
      Complete = Complete && ScanComplete;
      break;
    default:
      break;
  }
  const TAlg3Cell& C = At(Cell);
  int Count = 0;
  for (int I = 1; I <= LetterCount; ++I)
    if (C.DownAllowed[I] && C.AcrossAllowed[I]) ++Count;
  return Count;
}

void TAlg3::ScanWord(const TCellPos& Cell, bool Down, bool Limited, bool& Complete, TQuery& Query) {
  Complete = true;
  TAlg3Cell& C = At(Cell);
  const int Slot = Down ? C.SlotDown : C.SlotAcross;
  if (Slot == -1) {
    bool* Allowed = Down ? C.DownAllowed : C.AcrossAllowed;
    std::fill(Allowed + 1, Allowed + LetterCount + 1, false);
    if (!C.Locked) {
      std::fill(Allowed + 1, Allowed + LetterCount + 1, true);
    } else {
      const int Index = LetterIndex(Kriz->Cells[Cell.Row][Cell.Col].LetterCell.Letter.View());
      if (Index >= 1) Allowed[Index] = true;
    }
    return;
  }
  OpenSlotQuery(Query, Slot, false);
  TCellPos Word[MaxGridSize + 1];
  const int Count = WordCells(Slot, Word);
  for (int I = 0; I < Count; ++I) {
    TAlg3Cell& X = At(Word[I]);
    std::fill_n((Down ? X.DownAllowed : X.AcrossAllowed) + 1, LetterCount, false);
  }
  const int Length = Kriz->Slots[Slot].Length;
  int Accepted = 0;
  Acceptance.Refresh(*Kriz);
  try {
    while (Query.Active() && !Query.Eof()) {
      int TermId = -1;
      int Category = 0;
      if (ReadRow(Query, Length, TermId, Category, RowWord) && Acceptable(Slot, TermId, Length, RowWord, Category)) {
        const int Letters = std::min<int>(Count, int(RowWord.size()));
        for (int I = 0; I < Letters; ++I) {
          const int Index = LetterIndex(RowWord[size_t(I)]);
          if (Index >= 1) (Down ? At(Word[I]).DownAllowed : At(Word[I]).AcrossAllowed)[Index] = true;
        }
        ++Accepted;
      }
      Query.Next();
      if (Limited && Accepted >= Settings.PrecountWords) {
        Complete = false;
        break;
      }
      if (Accepted % RowsPerMessageRound == 0) {
        MainWindowProcessMessages();
        if (WaitCancelRequested()) return;
      }
    }
  } catch (const std::exception&) {
  }
  for (int I = 0; I < Count; ++I) {
    TAlg3Cell& X = At(Word[I]);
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

void TAlg3::ScanDownWord(const TCellPos& Cell, bool Limited, bool& Complete, TQuery& Query) {
  ScanWord(Cell, true, Limited, Complete, Query);
}

void TAlg3::ScanAcrossWord(const TCellPos& Cell, bool Limited, bool& Complete, TQuery& Query) {
  ScanWord(Cell, false, Limited, Complete, Query);
}

void TAlg3::InvalidateCrossing(const TCellPos& Cell, bool ClearTried) {
  TAlg3Cell& C = At(Cell);
  TCellPos Word[MaxGridSize + 1];
  for (const bool Down : {true, false}) {
    const int Count = WordCells(Down ? C.SlotDown : C.SlotAcross, Word);
    for (int I = 0; I < Count; ++I) {
      TAlg3Cell& X = At(Word[I]);
      X.Score = Down ? ScoreRescanDown : ScoreRescanAcross;
      if (ClearTried && Word[I] != Cell) {
        for (int L = 1; L <= LetterCount; ++L) {
          X.Down[L].Tried = false;
          X.Across[L].Tried = false;
        }
      }
    }
  }
  C.Score = ScoreRescanBoth;
}

// ===========================================================================
// The next cell

bool TAlg3::SharesWord(const TCellPos& A, const TCellPos& B) {
  if (!Kriz->IsValidPos(A) || !Kriz->IsValidPos(B)) return false;
  const TAlg3Cell& X = At(A);
  const TAlg3Cell& Y = At(B);
  return (X.SlotDown != -1 && X.SlotDown == Y.SlotDown) || (X.SlotAcross != -1 && X.SlotAcross == Y.SlotAcross);
}

bool TAlg3::TouchesSolved(const TCellPos& Cell) {
  // Only the cells of the cell's own two words can share a word with it.
  const TAlg3Cell& C = At(Cell);
  TCellPos Word[MaxGridSize + 1];
  for (const int Slot : {C.SlotDown, C.SlotAcross}) {
    const int Count = WordCells(Slot, Word);
    for (int I = 0; I < Count; ++I) {
      const TAlg3Cell& X = At(Word[I]);
      if (X.Open && X.Solved && !X.Locked && SharesWord(Word[I], Cell)) return true;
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
    if (!Kriz->IsValidPos(SyncRef)) SyncRef = Current;
    Result = NearestSyncCell(SyncRef);
    if (Kriz->IsValidPos(Result) || Silent) return Result;
    TKriz::ClearPos(SyncRef);
  }
  Precount();
  if (WaitCancelRequested()) return TCellPos{};
  const int Height = Kriz->GridHeight();
  const int Width = Kriz->GridWidth();
  for (int Level = std::clamp<int>(Settings.CellSuccession, 1, 3); Level <= 3; ++Level) {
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

// ===========================================================================
// Letter choice and word pick

void TAlg3::SetMixing() {
  static constexpr double Table[5][3] = {
      {0, 0, 0}, {0.5, 0, 0}, {0.5, 0.3, 0.2}, {0.5, 0.6, 0.3}, {0.5, 0.8, 0.6}};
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

  const auto Score = [&](int I, int& S) {
    if (C.Down[I].Used || C.Across[I].Used) return false;
    if (!DoneDown && C.Down[I].Total < 1) return false;
    if (!DoneAcross && C.Across[I].Total < 1) return false;
    S = (DoneDown ? 0 : C.Down[I].Total) + (DoneAcross ? 0 : C.Across[I].Total);
    if (S > 1 && !LetterIsNew(Current, std::string_view(&LetterOrder[size_t(I - 1)], 1))) S = 1;
    return true;
  };

  for (int I = 1; I <= LetterCount; ++I) {
    int S = 0;
    if (!Score(I, S)) continue;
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
    for (int I = 1; I <= LetterCount; ++I) {
      int S = 0;
      if (!Score(I, S)) continue;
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
  return Slot >= 1 && Slot <= std::min<int>(Kriz->ZadaniaCount, MaxSlots) && Kriz->Slots[Slot].TermId != -1;
}

bool TAlg3::PickWordForSlot(int Slot, TQuery& Query) {
  if (!dm || Slot < 1 || Slot > std::min<int>(Kriz->ZadaniaCount, MaxSlots)) return false;
  const int Length = Kriz->Slots[Slot].Length;
  bool Taken = false;
  int TakenId = -1;
  int TakenCategory = 0;
  std::string TakenWord;
  try {
    if (!Query.Active() || Query.IsEmpty()) return false;
    Acceptance.Refresh(*Kriz);
    for (Query.First(); !Query.Eof(); Query.Next()) {
      int TermId = -1;
      int Category = 0;
      if (!ReadRow(Query, Length, TermId, Category, RowWord) || !Acceptable(Slot, TermId, Length, RowWord, Category))
        continue;
      if (!Taken || TKriz::RandomChance(0.5)) {
        Taken = true;
        TakenId = TermId;
        TakenCategory = Category;
        TakenWord = RowWord;
      }
    }
  } catch (const std::exception&) {
  }
  if (!Taken) return false;
  if (!Kriz->PlaceSolution(Slot, TakenId, TakenWord, TakenCategory, 0xFF)) return false;
  ReportProgress();
  if (Kriz->GetState() == ksReady) Kriz->SetState(ksInProcess);
  return true;
}

// ===========================================================================
// History

void TAlg3::ResetHistory() {
  HistoryCount = 0;
  HistoryWrapped = false;
}

void TAlg3::RememberCell(const TCellPos& Cell) {
  if (!Kriz->InGrid(Cell)) return;
  const TCell& M = Kriz->Cells[Cell.Row][Cell.Col];
  if (M.Kind != ckLetter || M.LetterCell.Letter.Empty()) return;
  if (HistoryCount >= Alg3HistorySize) {
    HistoryCount = 1;
    HistoryWrapped = true;
  } else {
    ++HistoryCount;
  }
  THistoryEntry& E = History[HistoryCount];
  E.Row = Cell.Row;
  E.Col = Cell.Col;
  E.Letter = M.LetterCell.Letter;
  for (const bool Down : {false, true}) {
    const int RowStep = Down ? 1 : 0;
    const int ColStep = Down ? 0 : 1;
    int Row = Cell.Row;
    int Col = Cell.Col;
    while (IsLetterCell(Row - RowStep, Col - ColStep)) {
      Row -= RowStep;
      Col -= ColStep;
    }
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

bool TAlg3::HistoryRunMatches(const THistoryEntry& E, const TCellPos& Cell, std::string_view Letter, bool Down) const {
  const int RowStep = Down ? 1 : 0;
  const int ColStep = Down ? 0 : 1;
  int Row = Cell.Row;
  int Col = Cell.Col;
  while (IsLetterCell(Row - RowStep, Col - ColStep)) {
    Row -= RowStep;
    Col -= ColStep;
  }
  const int Len = Down ? E.DownLen : E.AcrossLen;
  const int Own = Down ? E.PosInDown : E.PosInAcross;
  const TShortString<1>* Run = Down ? E.DownRun : E.AcrossRun;
  for (int Pos = 1; IsLetterCell(Row, Col); ++Pos, Row += RowStep, Col += ColStep) {
    if (Pos > Len) return false;
    const std::string_view Stored = Run[Pos].View();
    if (Pos == Own) {
      if (Stored != Letter) return false;
    } else if (Stored != Kriz->Cells[Row][Col].LetterCell.Letter.View()) {
      return false;
    }
  }
  return true;
}

bool TAlg3::HistoryMatches(int Entry, const TCellPos& Cell, std::string_view Letter) const {
  if (Entry < 1 || Entry > Alg3HistorySize) return false;
  const THistoryEntry& E = History[Entry];
  if (E.Row != Cell.Row || E.Col != Cell.Col || E.Letter.View() != Letter) return false;
  return HistoryRunMatches(E, Cell, Letter, false) && HistoryRunMatches(E, Cell, Letter, true);
}

bool TAlg3::LetterIsNew(const TCellPos& Cell, std::string_view Letter) const {
  const int Count = HistoryWrapped ? Alg3HistorySize : std::clamp<int>(HistoryCount, 0, Alg3HistorySize);
  for (int I = 1; I <= Count; ++I)
    if (HistoryMatches(I, Cell, Letter)) return false;
  return true;
}

// ===========================================================================
// Backtracking

bool TAlg3::StructuralTest(bool Down) {
  const TAlg3Cell& C = At(Current);
  const int Slot = Down ? C.SlotDown : C.SlotAcross;
  if ((Down ? C.DoneDown : C.DoneAcross) || Slot < 1 || Kriz->Slots[Slot].GenFlag != 0) return true;
  TQuery& Query = Down ? *DownQuery() : *AcrossQuery();
  OpenSlotQuery(Query, Slot, true);
  if (!HasAcceptableWord(Slot, Query, Kriz->Slots[Slot].Length)) {
    ShowCell(Current);
    return false;
  }
  Kriz->Slots[Slot].GenFlag = 1;
  return true;
}

bool TAlg3::Backtrack() {
  ++Kriz->Header.BacktrackCount;
  if (!dm) return false;
  if (!StructuralTest(true) || !StructuralTest(false)) return false;
  const TCellPos Failed = Current;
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
  const TCellPos Sync = NearestSyncCell(Target);
  Current = Kriz->IsValidPos(Sync) ? Sync : Target;
  return true;
}

bool TAlg3::HasAcceptableWord(int Slot, TQuery& Query, int Length) {
  try {
    if (!Query.Active()) return false;
    Acceptance.Refresh(*Kriz);
    for (Query.First(); !Query.Eof(); Query.Next()) {
      int TermId = -1;
      int Category = 0;
      if (ReadRow(Query, Length, TermId, Category, RowWord) && Acceptable(Slot, TermId, Length, RowWord, Category))
        return true;
    }
  } catch (const std::exception&) {
  }
  return false;
}

TCellPos TAlg3::FindBacktrackTarget(const TCellPos& Failed) {
  TCellPos Result;
  int32_t BestStamp = 0;
  bool Searched = false;
  const int Height = Kriz->GridHeight();
  const int Width = Kriz->GridWidth();
  for (int Row = 1; Row <= Height; ++Row) {
    for (int Col = 1; Col <= Width; ++Col) {
      const TAlg3Cell& C = Cells[Row][Col];
      if (Kriz->Cells[Row][Col].Kind != ckLetter || C.Locked) continue;
      const bool Alternatives = C.Offered >= 1 || !C.DownComplete || !C.AcrossComplete;
      if (!Alternatives || !(BestStamp == 0 || C.Stamp > BestStamp)) continue;
      // A fresh epoch stands for clearing every mark of the grid.
      if (++VisitEpoch == 0) {
        for (auto& Line : Visited) std::fill(std::begin(Line), std::end(Line), 0u);
        VisitEpoch = 1;
      }
      LastVisitedCount = 0;
      Searched = true;
      if (DependsOn({Row, Col}, Failed)) {
        Result = TCellPos{Row, Col};
        BestStamp = C.Stamp;
      }
    }
  }
  // The model's marks end as the last search left them.
  if (Searched) {
    Kriz->SetAllMarks(0);
    for (int I = 0; I < LastVisitedCount; ++I) Kriz->Cells[LastVisited[I].Row][LastVisited[I].Col].Mark = 1;
  }
  return Result;
}

bool TAlg3::DependsOn(const TCellPos& Cell, const TCellPos& Failed) {
  const TAlg3Cell& C = At(Cell);
  if (C.Stamp == 0 || !C.Solved || C.Stamp > At(Failed).Stamp) return false;
  if (Visited[Cell.Row][Cell.Col] == VisitEpoch) return false;
  Visited[Cell.Row][Cell.Col] = VisitEpoch;
  LastVisited[LastVisitedCount++] = Cell;
  TCellPos Word[MaxGridSize + 1];
  for (const int Slot : {C.SlotDown, C.SlotAcross}) {
    const int Count = WordCells(Slot, Word);
    for (int I = 0; I < Count; ++I) {
      const TCellPos& X = Word[I];
      if (X == Failed) return true;
      if (X != Cell && At(X).Stamp > C.Stamp && DependsOn(X, Failed)) return true;
    }
  }
  return false;
}

void TAlg3::UndoFrom(const TCellPos& Target) {
  const int32_t S = At(Target).Stamp;
  const int Height = Kriz->GridHeight();
  const int Width = Kriz->GridWidth();
  for (int Row = 1; Row <= Height; ++Row) {
    for (int Col = 1; Col <= Width; ++Col) {
      const TAlg3Cell& C = Cells[Row][Col];
      if (!IsLetterKind(Kriz->Cells[Row][Col].Kind)) continue;
      if (C.Stamp == 0 || C.Stamp < S || (C.Locked && C.Visits >= 2)) continue;
      RememberCell({Row, Col});
      ResetCell({Row, Col}, C.Stamp > S || C.Sync);
    }
  }
}

void TAlg3::ResetCell(const TCellPos& Cell, bool Full) {
  TAlg3Cell& C = At(Cell);
  C.Solved = false;
  InvalidateCrossing(Cell, false);
  if (Full) {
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
    if (Letter.DownClue != -1) {
      Kriz->CellIdToPos(Letter.DownClue, Clue);
      RemoveSlotWord(Clue, drDown);
    }
    if (Letter.AcrossClue != -1) {
      Kriz->CellIdToPos(Letter.AcrossClue, Clue);
      RemoveSlotWord(Clue, drAcross);
    }
  }
  ComputeDone(C);
}

void TAlg3::ReleaseSlot(int Slot, const TCellPos& /*Cell*/) {
  if (Slot < 1 || Slot > std::min<int>(Kriz->ZadaniaCount, MaxSlots)) return;
  TCellPos Clue;
  Kriz->CellIdToPos(Kriz->Slots[Slot].ClueId, Clue);
  RemoveSlotWord(Clue, Kriz->Slots[Slot].Dir);
  TCellPos Word[MaxGridSize + 1];
  const int Count = WordCells(Slot, Word);
  for (int I = 0; I < Count; ++I) {
    TAlg3Cell& X = At(Word[I]);
    if (X.Solved) continue;
    ComputeDone(X);
    if (!(X.Locked && X.Visits >= 2)) X.Open = true;
  }
}

bool TAlg3::RemoveSlotWord(const TCellPos& ClueCell, int Direction) {
  if (!Kriz->IsValidPos(ClueCell) || (Direction != drAcross && Direction != drDown)) return false;
  TCell& Clue = Kriz->Cells[ClueCell.Row][ClueCell.Col];
  if (Clue.Kind != ckClue) return false;
  TClueHalf& Half = Direction == drAcross ? Clue.ClueCell.Across : Clue.ClueCell.Down;
  if (Half.TermId == -1) return false;
  const int RowStep = Direction == drDown ? 1 : 0;
  const int ColStep = Direction == drAcross ? 1 : 0;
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
  if (Kriz->Header.FloatingClues == 1 && Half.StornoCount < std::numeric_limits<int32_t>::max()) ++Half.StornoCount;
  const int Slot = Kriz->FindWord(Clue.Id, Direction);
  if (Slot == -1) return false;
  Kriz->Slots[Slot].TermId = -1;
  MainWindowDrawCell(ClueCell.Row, ClueCell.Col);
  ReportProgress();
  Kriz->IncUnsolvedCount();
  Kriz->SetModified();
  return true;
}

void TAlg3::ShowCell(const TCellPos& Cell) {
  MainWindowStartBlink(Cell, 1);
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

void TAlg3::ClearDownAllowed(const TCellPos& Cell) { std::fill_n(At(Cell).DownAllowed + 1, LetterCount, false); }

void TAlg3::ClearAcrossAllowed(const TCellPos& Cell) { std::fill_n(At(Cell).AcrossAllowed + 1, LetterCount, false); }
