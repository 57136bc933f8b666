#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "support/KrizDesign.h"
#include "support/RecordingMainWindow.h"
#include "support/ScriptedRandom.h"
#include "support/TestSettings.h"

namespace {

// A 12-letter across word in row 3 (columns 3 to 14) with three down runs
// below it: two letters under column 5, four under column 9 and three under
// column 12. With the default weights the cells of the word score 11 plus
// the run below them: 13, 15 and 14 there, 11 elsewhere; the second and the
// eleventh cell would leave a single letter.
const std::vector<std::string> LongWordDesign = {
    "#############",
    "#............",
    "xxx.xxx.xx.xx",
    "xxx.xxx.xx.xx",
    "xxxxxxx.xx.xx",
    "xxxxxxx.xxxxx",
};

struct TSplitCase {
  const char* Name;
  std::function<void(TKriz&)> Prepare;
  std::vector<double> Script;
  double After;
  int Col;  // of the chosen cell in row 3, -1 none
  size_t Draws;
};

TEST(KrizChooseSplitCell, TheBestScoreWinsByChance) {
  const auto Nothing = [](TKriz&) {};
  const TSplitCase Cases[] = {
      // Each better cell is taken; worse ones draw nothing.
      {"every draw succeeds", Nothing, {}, 0.0, 9, 5},
      {"every draw fails", Nothing, {}, 0.9, -1, 10},
      // The first cell is taken; the last one scores the same and wins the
      // second draw; nothing better is taken after.
      {"an equal cell on the second draw", Nothing, {0.0, 0.85, 0.3}, 0.9, 14, 16},
      {"the cancel count weighs twice",
       [](TKriz& K) { K.Cells[2][6].ClueCell.Down.StornoCount = 3; }, {}, 0.0, 6, 5},
      {"without weights every cell is equal",
       [](TKriz&) {
         Settings.FreeAreaWeight = 0;
         Settings.CancelCountWeight = 0;
       },
       {}, 0.0, 9, 10},
      {"letters and secret cells are skipped",
       [](TKriz& K) {
         K.Cells[3][9].LetterCell.Letter.Assign("A");
         K.Cells[3][12].Kind = ckSecret;
       },
       {}, 0.0, 5, 3},
  };
  for (const TSplitCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TFallbackSettings Defaults;
    auto K = MakeDesign(LongWordDesign);
    C.Prepare(*K);
    TScriptedRandom Random(C.Script, C.After);
    TCellPos Cell{7, 7};
    K->ChooseSplitCell({3, 2}, drAcross, Cell);
    EXPECT_EQ(Cell, (C.Col == -1 ? TCellPos{-1, -1} : TCellPos{3, C.Col}));
    EXPECT_EQ(Random.Draws(), C.Draws);
  }
}

TEST(KrizChooseSplitCell, TheEndsAreVisitedFirstThenInwards) {
  // Five letters: the second and fourth would leave a single letter, so the
  // visits take positions 1, 5 and 3; without weights all score the same.
  struct TCase {
    std::vector<double> Script;
    int Col;
  };
  const TCase Cases[] = {
      {{0.0}, 3},       // only the first visit succeeds
      {{0.9, 0.0}, 7},  // only the second
      {{}, 5},          // every visit: the last one stays
  };
  for (const TCase& C : Cases) {
    TFallbackSettings Defaults;
    Settings.FreeAreaWeight = 0;
    Settings.CancelCountWeight = 0;
    auto K = MakeDesign({"######", "#....."});
    TScriptedRandom Random(C.Script, C.Script.empty() ? 0.0 : 0.9);
    TCellPos Cell;
    K->ChooseSplitCell({3, 2}, drAcross, Cell);
    EXPECT_EQ(Cell, (TCellPos{3, C.Col}));
  }
}

TEST(KrizChooseSplitCell, AOneLetterWordIsSplitOnlyAtAFreeCell) {
  struct TCase {
    const char* Name;
    std::vector<std::string> Design;
    std::function<void(TKriz&)> Prepare;
    bool Taken;
  };
  const auto Nothing = [](TKriz&) {};
  const TCase Cases[] = {
      {"empty", {"##", "#."}, Nothing, true},
      {"with a letter", {"##", "#."}, [](TKriz& K) { K.Cells[3][3].LetterCell.Letter.Assign("Q"); }, false},
      {"secret", {"##", "#S"}, Nothing, false},
      {"leaving one letter below", {"###", "#.#", "#.#"}, Nothing, false},
  };
  for (const TCase& C : Cases) {
    TFallbackSettings Defaults;
    auto K = MakeDesign(C.Design);
    C.Prepare(*K);
    TScriptedRandom Random({}, 0.9);  // no draw is needed
    TCellPos Cell;
    K->ChooseSplitCell({3, 2}, drAcross, Cell);
    EXPECT_EQ(Cell, (C.Taken ? TCellPos{3, 3} : TCellPos{-1, -1})) << C.Name;
    EXPECT_EQ(Random.Draws(), 0u) << C.Name;
  }
}

TEST(KrizChooseSplitCell, NoWordNoCell) {
  TFallbackSettings Defaults;
  auto K = MakeDesign({"##", "##"});
  TCellPos Cell{3, 3};
  K->ChooseSplitCell({3, 2}, drAcross, Cell);
  EXPECT_EQ(Cell, (TCellPos{-1, -1}));
  Cell = {3, 3};
  K->ChooseSplitCell({-1, -1}, drAcross, Cell);
  EXPECT_EQ(Cell, (TCellPos{-1, -1}));
}

// ---------------------------------------------------------------------------
// Dispersion

TEST(KrizClueDispersion, SplitsTheTwelveLetterWordWhereTheScoringPoints) {
  TFallbackSettings Defaults;
  TRecordingMainWindow Window;
  auto K = MakeDesign(LongWordDesign);
  TScriptedRandom Random({}, 0.0);
  Window.Clear();
  EXPECT_EQ(K->ClueDispersion(8, 5, 3), 1);

  EXPECT_EQ(K->Cells[3][9].Kind, ckClue);
  EXPECT_EQ(K->Cells[3][9].ClueCell.Fixed, 1);
  EXPECT_EQ(K->Slots[SlotAt(*K, 3, 2, drAcross)].Length, 6);
  EXPECT_EQ(K->Slots[SlotAt(*K, 3, 9, drAcross)].Length, 5);
  EXPECT_EQ(K->Slots[SlotAt(*K, 3, 9, drDown)].Length, 4);
  EXPECT_EQ(SlotAt(*K, 2, 9, drDown), -1);
  EXPECT_EQ(+K->Header.Statistiky.MaxWordLen, 6);
  EXPECT_EQ(Window.Count("ProcessMessages"), 1);
  // The last rebuild paints every inner clue cell: the clue row's 13, the
  // clue at (3,2) and the new one.
  EXPECT_EQ(Window.Count("DrawCell"), 15);
}

TEST(KrizClueDispersion, AGridWithinTheLimitsIsLeftAsItIs) {
  TFallbackSettings Defaults;
  TRecordingMainWindow Window;
  auto K = MakeCrossword(10, 15);
  K->Recalculate(false);
  Window.Clear();
  EXPECT_EQ(K->ClueDispersion(14, 9, 14), 0);
  EXPECT_EQ(K->ZadaniaCount, 23);
  EXPECT_EQ(Window.Count("DrawCell"), 24);
  EXPECT_EQ(Window.Count("ProcessMessages"), 0);
}

TEST(KrizClueDispersion, AWordThatCannotBeSplitIsPassedOver) {
  TFallbackSettings Defaults;
  // Row 3 is all secret letters; row 5 is free.
  auto K = MakeDesign({"##########", "#SSSSSSSSS", "xxxxxxxxxx", "#........."});
  TScriptedRandom Random({}, 0.0);
  EXPECT_EQ(K->ClueDispersion(8, 5, 3), 1);
  // All free cells score the same, so the last one visited, the middle, wins.
  EXPECT_EQ(K->Cells[5][7].Kind, ckClue);
  EXPECT_EQ(K->Slots[SlotAt(*K, 3, 2, drAcross)].Length, 9);
  EXPECT_EQ(K->Slots[SlotAt(*K, 5, 2, drAcross)].Length, 4);
  EXPECT_EQ(K->Slots[SlotAt(*K, 5, 7, drAcross)].Length, 4);
}

TEST(KrizClueDispersion, AWordCrossedByTooManyLongWordsIsSplit) {
  TFallbackSettings Defaults;
  auto K = MakeCrossword(7, 5);  // across words of 4, each crossed by four down words of 6
  K->Recalculate(false);
  TScriptedRandom Random({}, 0.0);
  EXPECT_FALSE(K->SplitCrossedWord(5, 4));
  EXPECT_FALSE(K->SplitCrossedWord(6, 3));
  ASSERT_TRUE(K->SplitCrossedWord(5, 3));
  // Both ends of the first across word score 8; the later one wins.
  EXPECT_EQ(K->Cells[3][6].Kind, ckClue);
  EXPECT_EQ(K->Slots[SlotAt(*K, 3, 2, drAcross)].Length, 3);
}

// ---------------------------------------------------------------------------
// Inserting a clue cell

TEST(KrizInsertClueCell, OnlyAnEmptyWordLetterCellBecomesAClue) {
  TFallbackSettings Defaults;
  auto K = MakeDesign({"####", "#.S.", "#..."});
  K->Cells[4][3].LetterCell.Letter.Assign("A");
  K->Cells[3][2].ClueCell.Across.StornoCount = 4;
  const auto Before = Snapshot(*K);
  for (const TCellPos& Pos : {TCellPos{-1, -1}, TCellPos{1, 1}, TCellPos{3, 2}, TCellPos{3, 4}, TCellPos{4, 3}})
    EXPECT_FALSE(K->InsertClueCell(Pos, false, false)) << Pos.Row << "," << Pos.Col;
  EXPECT_TRUE(Snapshot(*K) == Before);

  ASSERT_TRUE(K->InsertClueCell({3, 5}, true, false));
  EXPECT_EQ(K->Cells[3][5].Kind, ckClue);
  EXPECT_EQ(K->Cells[3][5].ClueCell.Fixed, 0);
  EXPECT_EQ(+K->Cells[3][2].ClueCell.Across.StornoCount, 0);  // the word through it is new
  EXPECT_NE(SlotAt(*K, 3, 5, drDown), -1);  // the slot list is rebuilt
  EXPECT_EQ(K->Slots[SlotAt(*K, 3, 2, drAcross)].Length, 2);
}

// ---------------------------------------------------------------------------
// Grid lookups

TEST(KrizLetterRuns, CountsTheLetterCellsOnEachSide) {
  auto K = MakeDesign({"#####", "#...#", "#.#.."});
  int Left = 42, Right = 42, Up = 42, Down = 42;
  EXPECT_EQ(K->LetterRuns({3, 6}, Left, Right, Up, Down), 4);
  EXPECT_EQ(Left, 3);
  EXPECT_EQ(Right, 0);
  EXPECT_EQ(Up, 0);
  EXPECT_EQ(Down, 1);
  EXPECT_TRUE(K->LeavesSingleLetter({3, 6}));
  EXPECT_FALSE(K->LeavesSingleLetter({2, 2}));

  Left = Right = Up = Down = 42;
  EXPECT_EQ(K->LetterRuns({-1, -1}, Left, Right, Up, Down), -1);
  EXPECT_EQ(Left + Right + Up + Down, 4 * 42);
}

TEST(KrizWordLookups, CancelCountAndLengthOfTheWordThroughACell) {
  auto K = MakeDesign({"####", "x..."});
  K->Cells[2][3].ClueCell.Down.StornoCount = 4;
  K->Recalculate(false);
  struct TCase {
    TCellPos Pos;
    int Dir;
    int Storno;
    int Length;
  };
  const TCase Cases[] = {
      {{3, 3}, drDown, 4, 1},
      {{3, 4}, drAcross, -1, -1},  // the run starts at an outside cell
      {{3, 2}, drAcross, -1, -1},  // not a letter cell
      {{2, 3}, drDown, -1, -1},
      {{-1, -1}, drDown, -1, -1},
      {{3, 3}, drAny, -1, -1},
  };
  for (const TCase& C : Cases) {
    EXPECT_EQ(K->StornoCountAt(C.Pos, C.Dir), C.Storno) << C.Pos.Row << "," << C.Pos.Col << " " << C.Dir;
    EXPECT_EQ(K->WordLengthAt(C.Pos, C.Dir), C.Length) << C.Pos.Row << "," << C.Pos.Col << " " << C.Dir;
  }
}

TEST(KrizOtherDirection, SwapsAcrossAndDownOnly) {
  EXPECT_EQ(TKriz::OtherDirection(drAcross), drDown);
  EXPECT_EQ(TKriz::OtherDirection(drDown), drAcross);
  EXPECT_EQ(TKriz::OtherDirection(drAny), drAny);
  EXPECT_EQ(TKriz::OtherDirection(7), 7);
}

// ---------------------------------------------------------------------------
// Floating clue cells

TEST(KrizNeedlessFloatingClue, OnlyAnUnusedFloatingClueWithNoWordEndingAtIt) {
  struct TCase {
    const char* Name;
    std::function<void(TKriz&)> Prepare;
    TCellPos Pos;
    bool Needless;
  };
  const auto Nothing = [](TKriz&) {};
  const TCase Cases[] = {
      {"unused", Nothing, {4, 4}, true},
      {"the option is off", [](TKriz& K) { K.Header.RemoveNeedlessClues = 0; }, {4, 4}, false},
      {"fixed", [](TKriz& K) { K.Cells[4][4].ClueCell.Fixed = 1; }, {4, 4}, false},
      {"a word starts there", [](TKriz& K) { K.Cells[4][4].ClueCell.Across.Length = 2; }, {4, 4}, false},
      {"a secret starts there",
       [](TKriz& K) {
         K.Cells[4][4].ClueCell.Down.IsSecret = 1;
         K.Cells[4][4].ClueCell.Down.Length = 1;
       },
       {4, 4}, false},
      {"an across word ends there",
       [](TKriz& K) { K.Cells[4][3].LetterCell.AcrossClue = CellId(K, 4, 2); },
       {4, 4},
       false},
      {"a down word ends there", [](TKriz& K) { K.Cells[3][4].LetterCell.DownClue = CellId(K, 2, 4); }, {4, 4}, false},
      {"a letter cell", Nothing, {4, 3}, false},
      {"no position", Nothing, {-1, -1}, false},
  };
  for (const TCase& C : Cases) {
    auto K = MakeDesign({"#####", "#....", "#.f.."});
    K->Header.RemoveNeedlessClues = 1;
    C.Prepare(*K);
    EXPECT_EQ(K->IsNeedlessFloatingClue(C.Pos), C.Needless) << C.Name;
  }
}

TEST(KrizResetNeighbourStornoCounts, ResetsTheWordsThroughTheCell) {
  struct TCase {
    bool Crosswise;
    std::vector<std::pair<TCellPos, int>> Reset;  // clue cell and half
  };
  const TCase Cases[] = {
      {false, {{{4, 2}, drAcross}, {{2, 4}, drDown}}},
      {true,
       {{{3, 2}, drAcross},
        {{4, 2}, drAcross},
        {{5, 2}, drAcross},
        {{2, 3}, drDown},
        {{2, 4}, drDown},
        {{2, 5}, drDown}}},
  };
  for (const TCase& C : Cases) {
    auto K = MakeCrossword(4, 4);
    for (int I = 2; I <= 5; ++I) {
      K->Cells[I][2].ClueCell.Across.StornoCount = 5;
      K->Cells[2][I].ClueCell.Down.StornoCount = 5;
    }
    K->Header.ResetStornoCrosswise = C.Crosswise ? 1 : 0;
    K->ResetNeighbourStornoCounts({4, 4});
    for (int I = 3; I <= 5; ++I) {
      for (const auto& [Pos, Dir] : std::vector<std::pair<TCellPos, int>>{{{I, 2}, drAcross}, {{2, I}, drDown}}) {
        bool Expected = false;
        for (const auto& R : C.Reset) Expected = Expected || (R.first == Pos && R.second == Dir);
        const TClueHalf& Half = Dir == drAcross ? K->Cells[Pos.Row][Pos.Col].ClueCell.Across
                                                : K->Cells[Pos.Row][Pos.Col].ClueCell.Down;
        EXPECT_EQ(+Half.StornoCount, Expected ? 0 : 5) << C.Crosswise << " " << Pos.Row << "," << Pos.Col;
      }
    }
  }
}

TEST(KrizFixFloatingClues, OnlyOnceWordsArePlaced) {
  for (const auto& [State, Fixed] : {std::pair{ksDesign, 0}, std::pair{ksReady, 0}, std::pair{ksInProcess, 1},
                                     std::pair{ksCompleted, 1}}) {
    auto K = MakeDesign({"###", "#f."});
    K->Header.State = State;
    K->ClearModified();
    K->FixFloatingClues();
    EXPECT_EQ(K->Cells[3][3].ClueCell.Fixed, Fixed) << State;
    EXPECT_FALSE(K->IsModified());
  }
}

}  // namespace
