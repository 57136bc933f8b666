#include <algorithm>
#include <string>
#include <vector>

#include "GeneratorFixture.h"
#include "platform/Random.h"
#include "support/RecordingMainWindow.h"

namespace {

class Alg3Fill : public GeneratorTest {
 protected:
  bool Run() {
    if (!G->Prepare() || G->Cancelled) return false;
    K->Header.BacktrackCount = 0;
    return Fill();
  }
  // The main fill, and the check that holds after any end of it.
  bool Fill() {
    const bool Done = G->Fill(false);
    ExpectPlacedWordsWhole(*K);
    return Done;
  }
  std::vector<std::string> Rows() const {
    return {GridLine(*K, 3, 3, drAcross, 3), GridLine(*K, 4, 3, drAcross, 3), GridLine(*K, 5, 3, drAcross, 3)};
  }
};

TEST_F(Alg3Fill, AWordSquareIsFilledAndCompleted) {
  Use(SquareWords, Square3);
  Randomize(7);
  ASSERT_TRUE(Run());
  EXPECT_EQ(K->GetState(), ksCompleted);
  EXPECT_EQ(K->ZadaniaNevyrieseneCount, 0);
  ExpectDictionaryWordsOnce(SquareWords);
  const auto R = Rows();
  // The six words form one square and its transpose: the columns of BAT, ORE, WED read BOW, ARE,
  // TED. Either orientation is a correct result.
  EXPECT_TRUE(R == (std::vector<std::string>{"BAT", "ORE", "WED"}) || R == (std::vector<std::string>{"BOW", "ARE", "TED"}));
  EXPECT_TRUE(Wait.HasLine("- Creating problem tree ..........")) << Wait.Lines.front();
  EXPECT_TRUE(Wait.HasLine("  > Total words:      6"));
  EXPECT_TRUE(Wait.HasLine("  > To be solved:     0"));
  EXPECT_FALSE(G->Cancelled);
  EXPECT_EQ(G->Marked, TCellPos{});
}

TEST_F(Alg3Fill, TheSameSeedGivesTheSameCrossword) {
  const std::vector<std::string> Dict = {"BAT", "ORE", "WED", "BOW", "ARE", "TED", "CAT", "ONE", "TEN",
                                         "COT", "ANE", "TEA", "OAT", "RAT", "ART", "TAR", "EAR", "ERA"};
  Use(Dict, Square3);
  std::vector<std::vector<std::string>> Results;
  std::vector<int> Backtracks;
  for (int Round = 0; Round < 2; ++Round) {
    // Each round needs a fresh crossword, with the global pointer moved to it, and the same seed
    // set just before the run. The generator and the dictionary are shared by both rounds, so
    // nothing left in them from the first may influence the second.
    K = MakeDesign(Square3);
    Kriz = K.get();
    K->SetState(ksReady);
    K->Header.BacktrackLimit = -1;
    Randomize(42);
    Run();
    Results.push_back(Rows());
    Backtracks.push_back(+K->Header.BacktrackCount);
  }
  EXPECT_EQ(Results[0], Results[1]);
  EXPECT_EQ(Backtracks[0], Backtracks[1]);
}

TEST_F(Alg3Fill, AnUnfillableWordEndsTheFillAtItsCell) {
  // No word fits the three-letter slots at all.
  Use({"AB", "CD"}, Square3);
  TRecordingMainWindow Window;
  ASSERT_TRUE(G->Prepare());
  EXPECT_FALSE(Fill());
  EXPECT_EQ(K->GetState(), ksReady);
  EXPECT_EQ(Window.Count("StartBlink"), 1);
  EXPECT_EQ(Window.Count("Log ERROR!: cell"), 1);
  EXPECT_EQ(Wait.Moves.size(), 1u);
  const auto Error = std::find_if(Wait.Lines.begin(), Wait.Lines.end(),
                                  [](const std::string& L) { return L.find("is INSOLVABLE!!!") != std::string::npos; });
  ASSERT_NE(Error, Wait.Lines.end());
  EXPECT_EQ(Error->rfind("  > ERROR!: cell [", 0), 0u);
  // The structural test of the word found nothing: one step, no undo.
  EXPECT_EQ(+K->Header.BacktrackCount, 1);
}

TEST_F(Alg3Fill, TheBacktrackLimitEndsTheFillAndCountsTheStep) {
  Use({"BAT", "ORE", "WED", "BOW", "ARE", "TED", "CAT", "COT"}, Square3);
  TRecordingMainWindow Window;
  // CAT and COT offer letters that lead into dead ends; with a limit of 0
  // the first failing cell ends the fill.
  K->Header.BacktrackLimit = 0;
  ASSERT_TRUE(G->Prepare());
  K->Header.BacktrackCount = 0;
  Randomize(1);
  const bool Done = Fill();
  ASSERT_FALSE(Done) << "this seed leads into a dead end";
  EXPECT_EQ(+K->Header.BacktrackCount, 1);
  EXPECT_TRUE(Wait.HasLine("  > ERROR!: too many backtrack steps"));
  EXPECT_TRUE(Wait.HasLine("  > Backtrack steps:  1"));
  EXPECT_EQ(Window.Count("Log ERROR!: too many backtrack steps (1)"), 1);
  EXPECT_NE(K->GetState(), ksCompleted);
}

TEST_F(Alg3Fill, EveryEndOfAFailedFillLeavesThePlacedWordsWhole) {
  // The dead end's last letter completes a placed down word and an across
  // word without a term: the fill must not end with that letter gone.
  const struct {
    const char* Name;
    int Limit;
    int CancelAfter;  // -1 never
  } Ends[] = {
      {"insolvable", -1, -1},
      {"backtrack limit", 1, -1},
      // The question that follows the failed solve of the last cell.
      {"cancelled", -1, 52},
  };
  for (const TAlg3::TSourceKind Source : {TAlg3::TSourceKind::Index, TAlg3::TSourceKind::Sql}) {
    for (const auto& E : Ends) {
      SCOPED_TRACE(std::string(E.Name) + (Source == TAlg3::TSourceKind::Sql ? ", SQL" : ", index"));
      Use(DeadEndWords, Square2);
      G->UseCandidateSource(Source);
      K->Header.BacktrackLimit = E.Limit;
      Wait.CancelAfter = -1;
      Randomize(1);
      ASSERT_TRUE(G->Prepare());
      K->Header.BacktrackCount = 0;
      Wait.CancelQuestions = 0;
      Wait.CancelAfter = E.CancelAfter;
      EXPECT_FALSE(Fill());
      EXPECT_EQ(K->ZadaniaCount - K->ZadaniaNevyrieseneCount, 3);
      // As the final consolidation leaves it.
      G->RemoveStrayLetters();
      ExpectPlacedWordsWhole(*K);
    }
  }
}

TEST_F(Alg3Fill, CancellingLeavesThePlacedWordsAndNoCompletedState) {
  Use(SquareWords, Square3);
  // Cancelled during the pre-count of the preparation.
  Wait.CancelAfter = 1;
  EXPECT_TRUE(G->Prepare());
  EXPECT_TRUE(G->Cancelled);
  ASSERT_FALSE(Wait.Lines.empty());
  EXPECT_EQ(Wait.Lines.back().substr(Wait.Lines.back().size() - 7), " ERROR!");

  // Cancelled during the fill after some work.
  Wait.Lines.clear();
  Wait.CancelAfter = -1;
  ASSERT_TRUE(G->Prepare());
  EXPECT_FALSE(G->Cancelled);
  Wait.CancelQuestions = 0;
  Wait.CancelAfter = 8;
  EXPECT_FALSE(Fill());
  EXPECT_NE(K->GetState(), ksCompleted);
}

TEST_F(Alg3Fill, WordsAlreadyPlacedAreSynchronisedFirst) {
  Use(SquareWords, Square3);
  const int Across3 = SlotAt(*K, 3, 2, drAcross);
  ASSERT_TRUE(K->PlaceSolution(Across3, 1, "BAT", 10, 255));
  K->SetState(ksInProcess);
  ASSERT_TRUE(G->Prepare());
  EXPECT_TRUE(G->HasSyncCells);
  ASSERT_GE(Wait.Lines.size(), 2u);
  EXPECT_EQ(Wait.Lines[0], "- Synchronizing with already generated words ... OK");
  EXPECT_EQ(Wait.Lines[1], "");
  // The three letters of BAT were revalidated first, nearest to the first.
  EXPECT_EQ(+Cell(3, 3).Stamp, 1599);
  EXPECT_EQ(Cell(3, 4).Stamp + Cell(3, 5).Stamp, 1598 + 1597);
  EXPECT_TRUE(Cell(3, 3).Solved && Cell(3, 4).Solved && Cell(3, 5).Solved);
  EXPECT_EQ(GridLine(*K, 3, 3, drAcross, 3), "BAT");
  K->Header.BacktrackCount = 0;
  ASSERT_TRUE(Fill());
  EXPECT_EQ(K->GetState(), ksCompleted);
  EXPECT_EQ(GridLine(*K, 3, 3, drAcross, 3), "BAT");
  ExpectDictionaryWordsOnce(SquareWords);
}

TEST_F(Alg3Fill, ASynchronisingCellThatCannotStayIsDroppedWithItsWord) {
  // BOX fits no down word through its letters: the synchronising run resets
  // its cells and removes the word, and the main fill solves them anew.
  Use({"BAT", "ORE", "WED", "BOW", "ARE", "TED", "BOX"}, Square3);
  K->Header.FloatingClues = 1;
  const int Across3 = SlotAt(*K, 3, 2, drAcross);
  ASSERT_TRUE(K->PlaceSolution(Across3, 7, "BOX", 10, 255));
  K->SetState(ksInProcess);
  ASSERT_TRUE(G->Prepare());
  EXPECT_EQ(Wait.Lines[0], "- Synchronizing with already generated words ... OK");
  EXPECT_EQ(K->Slots[Across3].TermId, -1);
  EXPECT_EQ(+K->Cells[3][2].ClueCell.Across.StornoCount, 1);
  K->Header.BacktrackCount = 0;
  ASSERT_TRUE(Fill());
  ExpectDictionaryWordsOnce({"BAT", "ORE", "WED", "BOW", "ARE", "TED"});
}

TEST_F(Alg3Fill, ALetterCellWithBothWordsPlacedIsNeverVisited) {
  Use(SquareWords, Square3);
  ASSERT_TRUE(K->PlaceSolution(SlotAt(*K, 3, 2, drAcross), 1, "BAT", 10, 255));
  ASSERT_TRUE(K->PlaceSolution(SlotAt(*K, 2, 3, drDown), 4, "BOW", 10, 255));
  K->SetState(ksInProcess);
  G->InitCells();
  // BAT and BOW cross at (3, 3) with the same letter B. With both words placed the cell has
  // nothing left to solve, whereas (3, 4) belongs to BAT only and stays open for its down word.
  EXPECT_FALSE(Cell(3, 3).Open);
  EXPECT_TRUE(Cell(3, 3).Sync);
  EXPECT_TRUE(Cell(3, 4).Open);
  EXPECT_EQ(+Cell(3, 3).Visits, 1);
  EXPECT_EQ(+Cell(4, 4).Visits, 0);
}

TEST_F(Alg3Fill, LockedSecretLettersKeepTheirLetters) {
  // The middle cell is a secret letter "R" that the fill may not change.
  Use(SquareWords, {"####", "#...", "#.S.", "#..."});
  // R is the middle letter of both possible squares, ORE and ARE, so the fill can complete around
  // the fixed letter.
  Put(4, 4, "R");
  ASSERT_TRUE(Run());
  EXPECT_TRUE(Cell(4, 4).Locked);
  EXPECT_FALSE(Cell(4, 4).Sync);
  EXPECT_EQ(Letter(4, 4), "R");
  EXPECT_EQ(K->GetState(), ksCompleted);
}

TEST_F(Alg3Fill, ADigraphThatALockedCellHoldsIsKeptAndFilledThrough) {
  // A secret letter or a protected word holding a digraph code: the words
  // through it are those with that digraph there, from either source. The
  // generator itself writes only letters: a digraph of a word placed
  // without protection goes with that word when it cannot stay.
  enum THold { hSecret, hProtected, hPlaced };
  struct TCase {
    const char* Name;
    std::vector<std::string> Design;
    std::vector<std::string> Dict;
    THold Hold;
    TCellPos Held;
    const char* Code;
    const char* Kept;  // the held cell's letter after the fill
  };
  const TCase Cases[] = {
      {"secret CH", {"####", "#...", "#.S.", "#..."}, {"BAT", "O@E", "WED", "BOW", "A@E", "TED"}, hSecret, {4, 4},
       "@", "@"},
      {"secret DZ", {"####", "#S..", "#...", "#..."}, {"#AT", "ORE", "WED", "#OW", "ARE", "TED"}, hSecret, {3, 3},
       "#", "#"},
      // The bottom row's word WE$ placed and protected.
      {"protected DZ with caron", Square3, {"BAT", "ORE", "WE$", "BOW", "ARE", "TE$"}, hProtected, {5, 5}, "$", "$"},
      // The middle row's word O@E placed without protection.
      {"unprotected CH", Square3, {"BAT", "ORE", "WED", "BOW", "ARE", "TED", "O@E", "A@E"}, hPlaced, {4, 4}, "@",
       "R"},
  };
  for (const TCase& C : Cases) {
    std::vector<std::string> Filled;
    for (const TAlg3::TSourceKind Source : {TAlg3::TSourceKind::Index, TAlg3::TSourceKind::Sql}) {
      SCOPED_TRACE(std::string(C.Name) + (Source == TAlg3::TSourceKind::Sql ? ", SQL" : ", index"));
      Use(C.Dict, C.Design);
      G->UseCandidateSource(Source);
      if (C.Hold == hSecret) {
        Put(C.Held.Row, C.Held.Col, C.Code);
      } else {
        // The held cell's across word, with its dictionary id.
        const int Row = C.Held.Row;
        const std::string Word = Row == 5 ? "WE$" : "O@E";
        const int Id = int(std::find(C.Dict.begin(), C.Dict.end(), Word) - C.Dict.begin()) + 1;
        ASSERT_TRUE(K->PlaceSolution(SlotAt(*K, Row, 2, drAcross), Id, Word, 10, 255));
        if (C.Hold == hProtected) K->Cells[Row][2].ClueCell.Across.Protected = 1;
        K->SetState(ksInProcess);
      }
      Randomize(7);
      ASSERT_TRUE(Run());
      EXPECT_EQ(Cell(C.Held.Row, C.Held.Col).Locked, C.Hold != hPlaced);
      EXPECT_EQ(Letter(C.Held.Row, C.Held.Col), C.Kept);
      EXPECT_EQ(K->GetState(), ksCompleted);
      ExpectDictionaryWordsOnce(C.Dict);
      if (Filled.empty()) {
        Filled = Rows();
      } else {
        EXPECT_EQ(Rows(), Filled);
      }
    }
  }
}

TEST_F(Alg3Fill, StrayLettersAreClearedAfterTheRun) {
  Use(SquareWords, Square3);
  // Put writes a letter into the grid without giving any slot a term. That is what makes Q and B
  // stray, while the letters of WED belong to a placed word.
  Put(3, 3, "Q");
  Put(4, 4, "B");
  ASSERT_TRUE(K->PlaceSolution(SlotAt(*K, 5, 2, drAcross), 3, "WED", 10, 255));
  TRecordingMainWindow Window;
  G->RemoveStrayLetters();
  EXPECT_EQ(Letter(3, 3), "");
  EXPECT_EQ(Letter(4, 4), "");
  EXPECT_EQ(GridLine(*K, 5, 3, drAcross, 3), "WED");
  EXPECT_EQ(Window.Calls, (std::vector<std::string>{"DrawCell 3 3", "DrawCell 4 4"}));
}

TEST_F(Alg3Fill, ADamagedDictionaryRowDoesNotStopTheFill) {
  Use({"BAT", "ORE", "WED", "BOW", "ARE", "TED", "CAT"}, Square3);
  // Row 7 is CAT, which neither square needs. The other six words are enough to complete the grid
  // even when this row cannot be used.
  ASSERT_TRUE(Dictionary->Execute("UPDATE KrSlovnik3 SET KATEGORIA = 'abc' WHERE ID = 7"));
  ASSERT_TRUE(Run());
  ExpectDictionaryWordsOnce(SquareWords);
}

TEST_F(Alg3Fill, AMissingWordTableEndsTheFillInAnOrderlyWay) {
  Use(SquareWords, Square3);
  // The table goes only after the dictionary has been opened, so the failure appears when
  // candidates are read and is reported as a cell that cannot be solved.
  ASSERT_TRUE(Dictionary->Execute("DROP TABLE KrSlovnik3"));
  TRecordingMainWindow Window;
  EXPECT_FALSE(Run());
  EXPECT_EQ(Window.Count("Log ERROR!: cell"), 1);
  EXPECT_EQ(K->GetState(), ksReady);
}

}  // namespace
