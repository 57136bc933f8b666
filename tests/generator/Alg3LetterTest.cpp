#include <string>
#include <vector>

#include "GeneratorFixture.h"
#include "platform/Query.h"
#include "support/RecordingMainWindow.h"
#include "support/ScriptedRandom.h"

namespace {

TEST(Alg3Letters, TheLetterOrderNumbersTheLettersAndNothingElse) {
  const struct {
    char Letter;
    int Index;
  } Cases[] = {{'E', 1}, {'A', 2}, {'I', 3}, {'T', 7}, {'Q', 26}, {'X', 25},
               {'@', -1}, {'#', -1}, {'$', -1}, {'a', -1}, {'.', -1}, {'\0', -1}};
  for (const auto& C : Cases) EXPECT_EQ(TAlg3::LetterIndex(C.Letter), C.Index) << C.Letter;
  EXPECT_EQ(TAlg3::LetterIndex(std::string_view("EA")), -1);
  EXPECT_EQ(TAlg3::LetterIndex(std::string_view("")), -1);
  for (int I = 1; I <= 26; ++I) EXPECT_EQ(TAlg3::LetterIndex(TAlg3::LetterOf(I)), I);
}

TEST(Alg3Letters, TheMixingLevelsSetTheThreeProbabilities) {
  TFallbackSettings Defaults;
  const struct {
    int Level;
    double Tie, Chance, Range;
  } Cases[] = {{1, 0, 0, 0}, {2, 0.5, 0, 0}, {3, 0.5, 0.3, 0.2}, {4, 0.5, 0.6, 0.3}, {5, 0.5, 0.8, 0.6}};
  auto G = std::make_unique<TAlg3>();
  for (const auto& C : Cases) {
    Settings.WordMixing = C.Level;
    G->SetMixing();
    EXPECT_EQ(G->TieChance, C.Tie) << C.Level;
    EXPECT_EQ(G->NearBestChance, C.Chance) << C.Level;
    EXPECT_EQ(G->NearBestRange, C.Range) << C.Level;
  }
}

TEST(Alg3Letters, TheFirstVisitReadsAtMostARowLimitByWordLength) {
  const struct {
    int Length, Limit;
  } Cases[] = {{1, 3000}, {3, 3000}, {4, 2000}, {6, 2000}, {7, 4000}, {20, 4000}};
  for (const auto& C : Cases) EXPECT_EQ(TAlg3::SampleLimit(C.Length), C.Limit) << C.Length;
}

// Letter choice at the cell (4, 4) of the square, with statistics set by
// hand; the across word is done unless a case says otherwise.
class Alg3Choice : public GeneratorTest {
 protected:
  void SetUp() override {
    GeneratorTest::SetUp();
    Use(SquareWords, Square3);
    G->InitCells();
    G->Current = {4, 4};
  }
  void Total(char L, int Down, int Across = 0) {
    Cell(4, 4).Down[Index(L)].Total = Down;
    Cell(4, 4).Across[Index(L)].Total = Across;
  }
  std::string Choose(int Mixing, bool DoneAcross = true) {
    Settings.WordMixing = Mixing;
    G->SetMixing();
    return G->ChooseLetter(false, DoneAcross);
  }
  // A history entry that makes L at (4, 4) not new: the runs hold what the
  // grid holds now.
  void MakeOld(char L) {
    Put(4, 4, std::string(1, L));
    G->RememberCell({4, 4});
    Put(4, 4, "");
  }
};

TEST_F(Alg3Choice, TheMostCandidatesWinAndTiesGoToTheEarlierLetter) {
  TScriptedRandom Random({}, 0.0);  // every tie decision would say yes
  Total('A', 5);
  Total('E', 5);
  Total('T', 3);
  EXPECT_EQ(Choose(1), "E");
  EXPECT_EQ(+Cell(4, 4).Offered, 2);
  EXPECT_TRUE(Cell(4, 4).Down[Index('E')].Used && Cell(4, 4).Across[Index('E')].Used);
  EXPECT_TRUE(Cell(4, 4).Down[Index('E')].Tried && Cell(4, 4).Across[Index('E')].Tried);
}

TEST_F(Alg3Choice, LevelTwoBreaksTiesAtRandomInFavourOfLaterLetters) {
  Total('E', 5);
  Total('A', 5);
  {
    TScriptedRandom Random({0.4});  // below 0.5: A replaces E
    EXPECT_EQ(Choose(2), "A");
  }
  Cell(4, 4).Down[Index('A')].Used = Cell(4, 4).Across[Index('A')].Used = false;
  Cell(4, 4).Down[Index('A')].Tried = Cell(4, 4).Across[Index('A')].Tried = false;
  Cell(4, 4).Down[Index('E')].Tried = Cell(4, 4).Across[Index('E')].Tried = false;
  TScriptedRandom Random({0.6, 0.6});
  EXPECT_EQ(Choose(2), "E");
}

TEST_F(Alg3Choice, ScoresAddTheOpenDirections) {
  TScriptedRandom Random({}, 0.999);
  Total('E', 2, 1);
  Total('A', 1, 3);
  EXPECT_EQ(Choose(1, /*DoneAcross*/ false), "A");
  // A letter without candidates in an open direction is not eligible.
  Total('E', 9, 0);
  Total('A', 0, 9);
  Total('T', 1, 1);
  Cell(4, 4).Down[Index('A')].Used = false;
  Cell(4, 4).Across[Index('A')].Used = false;
  EXPECT_EQ(Choose(1, false), "T");
  EXPECT_EQ(+Cell(4, 4).Offered, 0);
}

TEST_F(Alg3Choice, UsedLettersAreNeverChosenAgain) {
  TScriptedRandom Random({}, 0.999);
  Total('E', 9);
  Total('A', 2);
  Cell(4, 4).Across[Index('E')].Used = true;
  EXPECT_EQ(Choose(1), "A");
  EXPECT_EQ(+Cell(4, 4).Offered, 0);
  // Nothing left: no letter and nothing offered.
  EXPECT_EQ(Choose(1), "");
  EXPECT_EQ(+Cell(4, 4).Offered, 0);
}

TEST_F(Alg3Choice, AnUntriedLetterBeatsATriedOneWhateverTheScores) {
  TScriptedRandom Random({}, 0.999);
  Total('E', 9);
  Total('A', 2);
  Total('T', 1);
  Cell(4, 4).Down[Index('E')].Tried = true;
  EXPECT_EQ(Choose(1), "A");
  EXPECT_EQ(+Cell(4, 4).Offered, 2);
}

TEST_F(Alg3Choice, ALetterThatIsNotNewScoresOne) {
  TScriptedRandom Random({}, 0.999);
  Total('E', 3);
  Total('A', 2);
  MakeOld('E');
  EXPECT_FALSE(G->LetterIsNew({4, 4}, "E"));
  EXPECT_TRUE(G->LetterIsNew({4, 4}, "A"));
  EXPECT_EQ(Choose(1), "A");
  // Against a new letter with one candidate, the earlier letter wins the tie.
  Cell(4, 4).Down[Index('A')] = TLetterStat{1, false, false};
  Cell(4, 4).Across[Index('A')] = TLetterStat{};
  EXPECT_EQ(Choose(1), "E");
}

TEST_F(Alg3Choice, TheSecondPassMayPickALetterNearTheBest) {
  Total('E', 10);
  Total('A', 9);
  Total('T', 7);  // below 10 - 0.2 x 10: never near enough at level 3
  // Pass 1 draws for no tie; pass 2 draws for E, A and T in order.
  TScriptedRandom Random({0.9, 0.1, 0.1});
  EXPECT_EQ(Choose(3), "A");
  EXPECT_EQ(Random.Draws(), 2u);  // T was not near enough to be drawn for
  // The pick goes before the untried rule: a tried pick gives way.
  Cell(4, 4).Down[Index('A')].Used = Cell(4, 4).Across[Index('A')].Used = false;
  Random.Script({0.9, 0.1});
  EXPECT_EQ(Choose(3), "E");
}

TEST_F(Alg3Choice, TheHistoryRingWrapsAfterAThousandEntries) {
  Put(3, 3, "B");
  for (int I = 0; I < 1000; ++I) G->RememberCell({3, 3});
  EXPECT_EQ(G->HistoryCount, 1000);
  EXPECT_FALSE(G->HistoryWrapped);
  Put(3, 4, "X");
  G->RememberCell({3, 4});
  EXPECT_EQ(G->HistoryCount, 1);
  EXPECT_TRUE(G->HistoryWrapped);
  EXPECT_EQ(+G->History[1].Col, 4);
  EXPECT_EQ(G->History[1].Letter.Str(), "X");
  // All 1000 entries count once wrapped: (3, 3) "B" is still found.
  Put(3, 3, "");
  Put(3, 4, "");
  EXPECT_FALSE(G->LetterIsNew({3, 3}, "B"));
  G->ResetHistory();
  EXPECT_TRUE(G->LetterIsNew({3, 3}, "B"));
}

TEST_F(Alg3Choice, AHistoryEntryRecordsBothRunsAndMatchesOnlyTheSameRuns) {
  Put(4, 3, "O");
  Put(4, 4, "R");
  Put(4, 5, "E");
  Put(3, 4, "A");
  G->RememberCell({4, 4});
  const THistoryEntry& E = G->History[1];
  EXPECT_EQ(+E.AcrossLen, 3);
  EXPECT_EQ(+E.PosInAcross, 2);
  EXPECT_EQ(+E.DownLen, 3);
  EXPECT_EQ(+E.PosInDown, 2);
  EXPECT_EQ(E.AcrossRun[1].Str() + E.AcrossRun[2].Str() + E.AcrossRun[3].Str(), "ORE");
  EXPECT_EQ(E.DownRun[1].Str() + E.DownRun[2].Str() + E.DownRun[3].Str(), "AR");
  Put(4, 4, "");
  EXPECT_TRUE(G->HistoryMatches(1, {4, 4}, "R"));
  EXPECT_FALSE(G->HistoryMatches(1, {4, 4}, "E"));
  EXPECT_FALSE(G->HistoryMatches(1, {4, 3}, "R"));
  Put(5, 4, "T");  // the down run changed
  EXPECT_FALSE(G->HistoryMatches(1, {4, 4}, "R"));
  // Secret cells and empty cells are not recorded.
  G->RememberCell({5, 5});
  EXPECT_EQ(G->HistoryCount, 1);
}

class Alg3Pick : public GeneratorTest {};

TEST_F(Alg3Pick, ACompleteWordGetsOneOfItsAcceptableTerms) {
  // Three terms with the letters of the across word of row 3.
  Use({"BAT", "BAT", "BAT", "ORE"}, Square3);
  const int Slot = SlotAt(*K, 3, 2, drAcross);
  Put(3, 3, "B");
  Put(3, 4, "A");
  Put(3, 5, "T");
  G->InitCells();
  // The term in another slot is not acceptable.
  ASSERT_TRUE(K->PlaceSolution(SlotAt(*K, 5, 2, drAcross), 1, "ORE", 10, 255));
  K->Slots[SlotAt(*K, 5, 2, drAcross)].TermId = 1;
  G->OpenSlotQuery(cqDown, Slot, false);
  // Rows 2 and 3 are left: the first taken, the last replaces it at 0.4.
  TScriptedRandom Random({0.4});
  Settings.CheckRepeatedWords = false;
  EXPECT_TRUE(G->PickWordForSlot(Slot, cqDown));
  EXPECT_EQ(K->Slots[Slot].TermId, 3);
  EXPECT_EQ(Random.Draws(), 1u);
  EXPECT_EQ(K->GetState(), ksInProcess);
  EXPECT_TRUE(Cell(3, 3).Solved && Cell(3, 5).Solved);
}

TEST_F(Alg3Pick, NoAcceptableTermPlacesNothing) {
  Use({"BAT"}, Square3);
  const int Slot = SlotAt(*K, 3, 2, drAcross);
  Put(3, 3, "C");
  Put(3, 4, "A");
  Put(3, 5, "T");
  G->InitCells();
  G->OpenSlotQuery(cqDown, Slot, false);
  EXPECT_FALSE(G->PickWordForSlot(Slot, cqDown));
  EXPECT_EQ(K->Slots[Slot].TermId, -1);
  // A rejected term is no candidate either.
  Put(3, 3, "B");
  K->AddRejected(1, 3);
  G->OpenSlotQuery(cqDown, Slot, false);
  EXPECT_FALSE(G->PickWordForSlot(Slot, cqDown));
  EXPECT_FALSE(G->PickWordForSlot(0, cqDown));
  EXPECT_EQ(K->GetState(), ksReady);
}

}  // namespace
