#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "GeneratorFixture.h"
#include "platform/DatabaseSession.h"
#include "support/RealisticDesign.h"
#include "support/RecordingMainWindow.h"

namespace {

class Alg3Backtrack : public GeneratorTest {
 protected:
  void SetUp() override {
    GeneratorTest::SetUp();
    Use(SquareWords, Square3);
    G->InitCells();
    G->ResetStamps();
  }
  // A cell solved by hand with its letter and stamp.
  void Solved(int Row, int Col, const std::string& L, int Stamp, int Offered, bool Complete = true) {
    TAlg3Cell& C = Cell(Row, Col);
    C.Solved = true;
    C.Stamp = Stamp;
    C.Visits = 1;
    C.Offered = Offered;
    C.DownComplete = C.AcrossComplete = Complete;
    C.Down[Index(L[0])].Used = C.Across[Index(L[0])].Used = true;
    Put(Row, Col, L);
  }
  int64_t QueriesOpened() const { return G->Candidates().Counters().QueriesOpened; }
};

TEST_F(Alg3Backtrack, TheTargetIsTheLatestDependentCellWithAlternatives) {
  // F = (4, 3) failed. (3, 3) shares F's down word; (5, 5) reaches F only
  // through (4, 5), solved after it; (3, 4) has no alternatives; (5, 4) has
  // some but F does not depend on it.
  Solved(3, 3, "B", 1601, 1);
  Solved(5, 5, "D", 1602, 2);
  Solved(4, 5, "E", 1603, 0);
  Solved(3, 4, "A", 1604, 0);
  Solved(5, 4, "E", 1605, 1);
  Cell(4, 3).Stamp = 1606;
  K->Cells[1][1].Mark = 2;
  EXPECT_EQ(G->FindBacktrackTarget({4, 3}), (TCellPos{5, 5}));
  // The model's marks are those of the last dependency search.
  EXPECT_EQ(+K->Cells[1][1].Mark, 0);
  EXPECT_EQ(+K->Cells[5][5].Mark, 1);
  EXPECT_EQ(+K->Cells[4][5].Mark, 1);
  EXPECT_EQ(+K->Cells[3][3].Mark, 0);

  // Undoing: the target partly, every later cell fully, the earlier ones
  // not at all; each undone letter goes into the history first.
  G->UndoFrom({5, 5});
  EXPECT_TRUE(Cell(3, 3).Solved);
  EXPECT_EQ(Letter(3, 3), "B");
  const TAlg3Cell& T = Cell(5, 5);
  EXPECT_FALSE(T.Solved);
  EXPECT_EQ(+T.Stamp, 1602);
  EXPECT_TRUE(T.Down[Index('D')].Used);
  EXPECT_TRUE(T.DownComplete);
  EXPECT_EQ(+T.Offered, 2);
  EXPECT_EQ(Letter(5, 5), "");
  for (const TCellPos P : {TCellPos{4, 5}, TCellPos{3, 4}, TCellPos{5, 4}}) {
    const TAlg3Cell& C = Cell(P.Row, P.Col);
    EXPECT_FALSE(C.Solved);
    EXPECT_EQ(+C.Stamp, 0);
    EXPECT_EQ(+C.Offered, 0);
    EXPECT_FALSE(C.DownComplete || C.AcrossComplete);
    for (int I = 1; I <= LetterCount; ++I) EXPECT_FALSE(C.Down[I].Used || C.Across[I].Used);
    EXPECT_EQ(Letter(P.Row, P.Col), "");
  }
  EXPECT_EQ(G->HistoryCount, 4);  // (3,4), (4,5), (5,4), (5,5) held letters
  EXPECT_EQ(+Cell(3, 5).Score, ScoreRescanDown);
  EXPECT_EQ(+Cell(5, 5).Score, ScoreRescanBoth);
}

TEST_F(Alg3Backtrack, NoTargetWithoutADependentCellWithAlternatives) {
  Solved(3, 4, "A", 1601, 0);
  Solved(5, 5, "D", 1602, 3);  // alternatives, but no path to F
  Cell(4, 3).Stamp = 1603;
  EXPECT_EQ(G->FindBacktrackTarget({4, 3}), TCellPos{});
  // A direction never counted in full is an alternative too.
  Solved(3, 3, "B", 1601, 0, /*Complete*/ false);
  EXPECT_EQ(G->FindBacktrackTarget({4, 3}), (TCellPos{3, 3}));
}

TEST_F(Alg3Backtrack, AStepUndoesToTheTargetAndGoesOnFromIt) {
  TRecordingMainWindow Window;
  Solved(3, 3, "B", 1601, 1);
  G->Current = {4, 3};
  Cell(4, 3).Stamp = 1602;
  K->Header.BacktrackCount = 5;
  EXPECT_TRUE(G->Backtrack());
  EXPECT_EQ(+K->Header.BacktrackCount, 6);
  EXPECT_EQ(G->Current, (TCellPos{3, 3}));
  EXPECT_FALSE(Cell(4, 3).Solved);
  EXPECT_EQ(Window.Count("StartBlink"), 0);
}

// The target search as one recursive dependency search per candidate makes
// it, with the model's marks as the visited flags: the reference that the
// generator's own search must answer like, target and marks alike.
class ReferenceTargetSearch {
 public:
  ReferenceTargetSearch(TAlg3& G, TKriz& K) : G(G), K(K) {}

  bool DependsOn(const TCellPos& C, const TCellPos& F) {
    const TAlg3Cell& Cell = G.Cells[C.Row][C.Col];
    if (Cell.Stamp == 0 || !Cell.Solved || Cell.Stamp > G.Cells[F.Row][F.Col].Stamp) return false;
    if (K.Cells[C.Row][C.Col].Mark == 1) return false;
    K.Cells[C.Row][C.Col].Mark = 1;
    for (const int Slot : {Cell.SlotDown, Cell.SlotAcross}) {
      TCellPos Word[MaxGridSize + 1];
      const int Count = G.WordCells(Slot, Word);
      for (int I = 0; I < Count; ++I) {
        if (Word[I] == F) return true;
        if (Word[I] != C && G.Cells[Word[I].Row][Word[I].Col].Stamp > Cell.Stamp && DependsOn(Word[I], F)) return true;
      }
    }
    return false;
  }

  TCellPos Target(const TCellPos& F) {
    TCellPos Result;
    int32_t BestStamp = 0;
    for (int Row = 1; Row <= K.GridHeight(); ++Row) {
      for (int Col = 1; Col <= K.GridWidth(); ++Col) {
        const TAlg3Cell& C = G.Cells[Row][Col];
        if (K.Cells[Row][Col].Kind != ckLetter || C.Locked) continue;
        if (!(C.Offered >= 1 || !C.DownComplete || !C.AcrossComplete)) continue;
        if (BestStamp != 0 && C.Stamp <= BestStamp) continue;
        K.SetAllMarks(0);
        if (DependsOn({Row, Col}, F)) {
          Result = {Row, Col};
          BestStamp = C.Stamp;
        }
      }
    }
    return Result;
  }

 private:
  TAlg3& G;
  TKriz& K;
};

TEST_F(Alg3Backtrack, TheTargetAndTheMarksAreThoseOfASearchPerCandidate) {
  // Random states of the fill on realistic designs: cells solved or not in a
  // random order (synchronising cells with stamps below 1600, some stale
  // stamps of unsolved cells), random alternatives and locks, and a failed
  // cell solved last or anywhere in the order.
  const struct {
    int Rows, Cols;
    uint32_t Seed;
    int States;
  } Designs[] = {{12, 16, 1, 150}, {20, 28, 2, 60}, {30, 40, 3, 20}};
  std::mt19937 Random(2027);
  const auto Chance = [&](double P) { return std::uniform_real_distribution<double>(0, 1)(Random) < P; };
  int Targets = 0;
  for (const auto& D : Designs) {
    Use(SquareWords, RealisticDesign(D.Rows, D.Cols, D.Seed));
    std::vector<TCellPos> Letters;
    for (int Row = 1; Row <= K->GridHeight(); ++Row)
      for (int Col = 1; Col <= K->GridWidth(); ++Col)
        if (IsLetterKind(K->Cells[Row][Col].Kind)) Letters.push_back({Row, Col});
    ReferenceTargetSearch Reference(*G, *K);
    for (int State = 0; State < D.States; ++State) {
      G->InitCells();
      const double Solved = std::uniform_real_distribution<double>(0.3, 1.0)(Random);
      std::vector<int32_t> Stamps(Letters.size());
      std::iota(Stamps.begin(), Stamps.end(), 1601 - int32_t(Letters.size() / 10));
      for (int32_t& S : Stamps)
        if (S <= 0) --S;  // stamps skip 0
      std::shuffle(Stamps.begin(), Stamps.end(), Random);
      for (size_t I = 0; I < Letters.size(); ++I) {
        TAlg3Cell& C = Cell(Letters[I].Row, Letters[I].Col);
        C.Solved = Chance(Solved);
        C.Stamp = C.Solved || Chance(0.2) ? Stamps[I] : 0;
        C.Offered = Chance(0.3) ? 1 : 0;
        C.DownComplete = !Chance(0.1);
        C.AcrossComplete = !Chance(0.1);
        C.Locked = Chance(0.05);
      }
      const TCellPos F = Letters[std::uniform_int_distribution<size_t>(0, Letters.size() - 1)(Random)];
      if (Chance(0.7)) Cell(F.Row, F.Col).Stamp = *std::max_element(Stamps.begin(), Stamps.end()) + 1;
      Cell(F.Row, F.Col).Solved = Chance(0.5);

      const TCellPos Found = G->FindBacktrackTarget(F);
      std::vector<int32_t> Marks;
      for (const TCellPos& P : Letters) Marks.push_back(+K->Cells[P.Row][P.Col].Mark);
      ASSERT_EQ(Found, Reference.Target(F)) << D.Rows << "x" << D.Cols << " state " << State;
      std::vector<int32_t> Expected;
      for (const TCellPos& P : Letters) Expected.push_back(+K->Cells[P.Row][P.Col].Mark);
      ASSERT_EQ(Marks, Expected) << D.Rows << "x" << D.Cols << " state " << State;
      G->FindDependents(F);
      for (const TCellPos& P : Letters) {
        K->SetAllMarks(0);
        ASSERT_EQ(G->IsDependent(P), Reference.DependsOn(P, F))
            << D.Rows << "x" << D.Cols << " state " << State << " cell " << P.Row << "," << P.Col;
      }
      Targets += Found.Row != -1 ? 1 : 0;
    }
  }
  // The states are not all without a target.
  EXPECT_GT(Targets, 50);
}

TEST_F(Alg3Backtrack, TheStructuralTestRunsOncePerWord) {
  Solved(3, 3, "B", 1601, 1);
  G->Current = {4, 3};
  Cell(4, 3).Stamp = 1602;
  const int Down3 = SlotAt(*K, 2, 3, drDown);
  const int Across4 = SlotAt(*K, 4, 2, drAcross);
  const int64_t Before = QueriesOpened();
  ASSERT_TRUE(G->Backtrack());
  EXPECT_EQ(QueriesOpened() - Before, 2);
  EXPECT_EQ(+K->Slots[Down3].GenFlag, 1);
  EXPECT_EQ(+K->Slots[Across4].GenFlag, 1);
  // (4, 4) shares the across word: only its down word is tested.
  Solved(3, 3, "B", 1601, 1);
  G->Current = {4, 4};
  Cell(4, 4).Stamp = 1603;
  const int64_t Second = QueriesOpened();
  G->Backtrack();
  EXPECT_EQ(QueriesOpened() - Second, 1);
  EXPECT_EQ(+K->Slots[SlotAt(*K, 2, 4, drDown)].GenFlag, 1);
}

TEST_F(Alg3Backtrack, AWordWithoutATermForItsFixedLettersEndsTheFill) {
  // The secret letter Q at (3, 3) fixes the first letter of the down word of
  // column 3, and no term starts with Q, whatever other cells may offer.
  Use(SquareWords, {"####", "#S..", "#...", "#..."});
  Put(3, 3, "Q");
  G->InitCells();
  G->ResetStamps();
  Solved(3, 4, "A", 1601, 5);
  TRecordingMainWindow Window;
  Window.PlaceX = 300;
  Window.PlaceY = 200;
  G->Current = {4, 3};
  Cell(4, 3).Stamp = 1602;
  EXPECT_FALSE(G->Backtrack());
  EXPECT_EQ(+K->Header.BacktrackCount, 1);
  EXPECT_EQ(Window.Calls, (std::vector<std::string>{"StartBlink 4 3 1", "PlaceNearCell 4 3 100 50", "Repaint"}));
  EXPECT_EQ(Wait.Moves, (std::vector<std::string>{"300 200"}));
  EXPECT_EQ(+K->Slots[SlotAt(*K, 2, 3, drDown)].GenFlag, 0);
}

TEST_F(Alg3Backtrack, LockedCellsKeepTheirLetters) {
  Use(SquareWords, {"####", "#S..", "#...", "#..."});
  G->InitCells();
  G->ResetStamps();
  // A secret cell solved twice is not undone; once, it is, but keeps its letter.
  Solved(3, 3, "B", 1601, 1);
  Cell(3, 3).Visits = 2;
  Solved(3, 4, "A", 1602, 1);
  G->UndoFrom({3, 4});
  EXPECT_TRUE(Cell(3, 3).Solved);
  Cell(3, 3).Visits = 1;
  G->UndoFrom({3, 3});
  EXPECT_FALSE(Cell(3, 3).Solved);
  EXPECT_EQ(Letter(3, 3), "B");
  EXPECT_EQ(Letter(3, 4), "");
}

TEST_F(Alg3Backtrack, RemovingAWordKeepsItsLettersAndCountsItOpenAgain) {
  TRecordingMainWindow Window;
  K->Header.FloatingClues = 1;
  const int Slot = SlotAt(*K, 3, 2, drAcross);
  ASSERT_TRUE(K->PlaceSolution(Slot, 1, "BAT", 10, 255));
  Window.Clear();
  const int Unsolved = K->ZadaniaNevyrieseneCount;
  EXPECT_TRUE(G->RemoveSlotWord({3, 2}, drAcross));
  EXPECT_EQ(K->Slots[Slot].TermId, -1);
  EXPECT_EQ(+K->Cells[3][2].ClueCell.Across.TermId, -1);
  EXPECT_EQ(+K->Cells[3][2].ClueCell.Across.Length, 0);
  EXPECT_EQ(+K->Cells[3][2].ClueCell.Across.StornoCount, 1);
  EXPECT_EQ(+K->Cells[3][4].LetterCell.AcrossClue, -1);
  EXPECT_EQ(GridLine(*K, 3, 3, drAcross, 3), "BAT");
  EXPECT_EQ(K->ZadaniaNevyrieseneCount, Unsolved + 1);
  EXPECT_EQ(Window.Count("DrawCell 3 2"), 1);
  EXPECT_FALSE(G->RemoveSlotWord({3, 2}, drAcross));
  EXPECT_FALSE(G->RemoveSlotWord({3, 3}, drAcross));
  EXPECT_FALSE(G->RemoveSlotWord({-1, -1}, drAcross));
}

TEST_F(Alg3Backtrack, AScanMarksTheWordsCellsAndMovesTheirCodes) {
  bool Complete = false;
  const int Score = G->PrecountCell({3, 3}, true, Complete);
  EXPECT_TRUE(Complete);
  // Every word is a candidate both ways: B, O, W, A and T start one.
  EXPECT_EQ(Score, 5);
  EXPECT_TRUE(Cell(3, 3).DownAllowed[Index('B')] && Cell(3, 3).AcrossAllowed[Index('W')]);
  EXPECT_FALSE(Cell(3, 3).DownAllowed[Index('E')]);
  EXPECT_EQ(+Cell(3, 3).Score, ScoreCountPending);  // the caller stores the count
  EXPECT_EQ(+Cell(4, 3).Score, ScoreRescanAcross);
  EXPECT_EQ(+Cell(3, 4).Score, ScoreRescanDown);
  EXPECT_EQ(+Cell(4, 4).Score, ScoreRescanBoth);
  // The other cells of the down word got their flags from the same scan.
  EXPECT_TRUE(Cell(5, 3).DownAllowed[Index('W')] && Cell(5, 3).DownAllowed[Index('E')]);
  EXPECT_FALSE(Cell(5, 3).DownAllowed[Index('B')]);

  G->InvalidateCrossing({3, 3}, false);
  EXPECT_EQ(+Cell(3, 3).Score, ScoreRescanBoth);
  EXPECT_EQ(+Cell(5, 3).Score, ScoreRescanDown);
  EXPECT_EQ(+Cell(3, 5).Score, ScoreRescanAcross);
}

TEST_F(Alg3Backtrack, AnEmptySecretCellWithOneWordIsChosenFirst) {
  // (5, 5) is a secret cell that only its down word crosses (row 5 starts
  // at an outside cell): no across letter is allowed, its score is 0.
  Use(SquareWords, {"####", "#...", "#...", "x..S"});
  for (const int Level : {1, 2, 3}) {
    Settings.CellSuccession = Level;
    G->InitCells();
    G->ResetStamps();
    EXPECT_EQ(G->ChooseNextCell(), (TCellPos{5, 5})) << Level;
    EXPECT_EQ(+Cell(5, 5).Score, 0);
  }
}

TEST_F(Alg3Backtrack, TheSuccessionLevelDecidesBetweenConnectionAndScore) {
  // (3, 3) was just solved; (4, 3) shares its down word with score 5, while
  // (5, 5), connected to nothing solved, has the lowest score.
  const struct {
    int Level;
    TCellPos Next;
  } Cases[] = {{1, {4, 3}}, {2, {4, 3}}, {3, {5, 5}}};
  for (const auto& C : Cases) {
    G->InitCells();
    for (int Row = 3; Row <= 5; ++Row)
      for (int Col = 3; Col <= 5; ++Col) Cell(Row, Col).Score = 9;
    Cell(3, 3).Solved = true;
    Cell(4, 3).Score = 5;
    Cell(5, 5).Score = 1;
    G->Current = {3, 3};
    Settings.CellSuccession = C.Level;
    EXPECT_EQ(G->ChooseNextCell(), C.Next) << C.Level;
  }
}

}  // namespace
