/*
 * Turns small crossword designs into lists of word slots and checks what follows from them:
 * numbering, priorities and their order, statistics, counters, the backtrack limit and the clue
 * and word texts. A typical test builds a grid, calls Recalculate and reads the slots, clue cells
 * and header. Row 1 and column 1 are frame, so a design starts at cell (2,2) and its first letter
 * is at (3,3). Window, cursor, settings, random numbers and dictionary are test doubles, and the
 * point where each is created or cleared decides which calls it counts.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <climits>
#include <string>
#include <vector>

#include "platform/Win1250.h"
#include "support/KrizDesign.h"
#include "support/RecordingCursorService.h"
#include "support/RecordingMainWindow.h"
#include "support/ScriptedRandom.h"
#include "support/TestDictionary.h"
#include "support/TestSettings.h"

namespace {

std::string Legend(const TClueHalf& Half) { return Half.Legend.Str(); }

// Clue texts are held in Windows-1250, so they are converted before being compared with UTF-8
// literals.
std::string Across(const TKriz& K, int Row, int Col) { return Win1250ToUtf8(K.ClueTexts[Row][Col].AcrossText.View()); }

// ---------------------------------------------------------------------------
// The slot list of the default design

struct TExpectedSlot {
  // Row and Col name the clue cell that opens the word, not its first letter: the down word of
  // (2,3) starts at (3,3).
  int Row;
  int Col;
  int Dir;
  int Length;
  int Priority;
};

// The 10 by 15 design includes its clue row and clue column, which leaves letters in rows 3 to 11
// and columns 3 to 16: 14 down words of 9 letters and 9 across words of 14.
TEST(KrizRecalculate, TheDefaultDesignHasTwentyThreeSlotsInReadingOrder) {
  TFallbackSettings Defaults;
  TRecordingMainWindow Window;
  auto K = MakeCrossword(10, 15);
  Window.Clear();
  K->Recalculate(true);

  // The down words of the clue row come first, then the across words of the
  // clue column, row by row.
  std::vector<TExpectedSlot> Expected;
  for (int Col = 3; Col <= 16; ++Col) Expected.push_back({2, Col, drDown, 9, 9});
  for (int Row = 3; Row <= 11; ++Row) Expected.push_back({Row, 2, drAcross, 14, 14});
  ASSERT_EQ(K->ZadaniaCount, 23);
  for (int I = 1; I <= 23; ++I) {
    SCOPED_TRACE("slot " + std::to_string(I));
    // Slots count from 1 and the vector from 0, so slot 15, the first across word, is compared
    // with Expected[14].
    const TSlot& Slot = K->Slots[I];
    const TExpectedSlot& E = Expected[I - 1];
    EXPECT_EQ(Slot.ClueId, CellId(*K, E.Row, E.Col));
    EXPECT_EQ(Slot.Dir, E.Dir);
    EXPECT_EQ(Slot.Number, I);
    EXPECT_EQ(Slot.Length, E.Length);
    EXPECT_EQ(Slot.Priority, E.Priority);
    EXPECT_EQ(Slot.SecretLetters, 0);
    EXPECT_EQ(Slot.TermId, -1);
    const TClueCellData& Clue = K->Cells[E.Row][E.Col].ClueCell;
    const TClueHalf& Half = E.Dir == drAcross ? Clue.Across : Clue.Down;
    EXPECT_EQ(Legend(Half), std::to_string(I));
    EXPECT_EQ(Half.HasText, 1);
  }
  // The corner opens no word in either direction.
  EXPECT_EQ(K->Cells[2][2].ClueCell.InUse, 0);
  EXPECT_EQ(K->Cells[2][3].ClueCell.InUse, 1);
  EXPECT_EQ(Legend(K->Cells[2][3].ClueCell.Across), "");

  EXPECT_EQ(K->ZadaniaNevyrieseneCount, 23);
  EXPECT_EQ(K->ProtectedCount, 0);
  EXPECT_EQ(+K->Header.LetterCellCount, 126);
  EXPECT_EQ(+K->Header.SecretCellCount, 0);
  EXPECT_EQ(+K->Header.Statistiky.MinWordLen, 9);
  EXPECT_EQ(+K->Header.Statistiky.MaxWordLen, 14);
  // Every letter belongs to two words: 14 words of 9 plus 9 words of 14 make 252 letters over 23
  // slots, about 10.957, which the panel rounds to 10.96.
  EXPECT_NEAR(K->Header.Statistiky.AvgRiesenieLen.ToDouble(), 252.0 / 23.0, 1e-9);
  EXPECT_EQ(K->Header.Statistiky.Complexity.ToDouble(), 126.0);

  // Every inner clue cell is repainted (the clue row's 15 and the clue
  // column's 9), then the panel shows the average.
  EXPECT_EQ(Window.Count("DrawCell"), 24);
  ASSERT_FALSE(Window.Calls.empty());
  EXPECT_EQ(Window.Calls.back(), "SetPositionText 10.96");

  // The across words (priority 14) come before the down words (9).
  for (int I = 1; I <= 23; ++I) EXPECT_EQ(K->Slots[K->SlotOrder[I]].Priority, I <= 9 ? 14 : 9) << I;
}

TEST(KrizRecalculate, WithoutPaintOrMeteringTheWindowIsNotCalled) {
  TFallbackSettings Defaults;
  // Passing false is not enough for silence: with metering on, Recalculate(false) still sends the
  // position text, as the test without slots shows.
  Settings.ShowMetering = false;
  TRecordingMainWindow Window;
  auto K = MakeCrossword(10, 15);
  Window.Clear();
  K->Recalculate(false);
  EXPECT_EQ(K->ZadaniaCount, 23);
  EXPECT_TRUE(Window.Calls.empty());
}

// Two slots mean one comparison and one draw. A draw near 1 leaves the pair in slot order, a draw
// of 0 swaps it.
TEST(KrizRecalculate, TiesAreOrderedByChance) {
  TFallbackSettings Defaults;
  // (2,3) down and (3,2) across, one letter each: equal priorities.
  for (const auto& [Draw, Order] : {std::pair{0.999, std::vector<int>{1, 2}}, std::pair{0.0, std::vector<int>{2, 1}}}) {
    auto K = MakeCrossword(2, 2);
    TScriptedRandom Random({}, Draw);
    K->Recalculate(false);
    ASSERT_EQ(K->ZadaniaCount, 2);
    EXPECT_EQ(std::vector<int>(K->SlotOrder + 1, K->SlotOrder + 3), Order) << Draw;
    EXPECT_EQ(Random.Draws(), 1u);
  }
}

TEST(KrizRecalculate, OnlyEqualPrioritiesDraw) {
  TFallbackSettings Defaults;
  auto K = MakeDesign({"####", "#..."});  // three down words of 1 letter, then an across word of 3
  TScriptedRandom Random({}, 0.0);        // every tie swaps
  K->Recalculate(false);
  ASSERT_EQ(K->ZadaniaCount, 4);
  // Comparing position 1 with 2, 3 and 4, then 2 with 3 and 4, then 3 with 4 gives these numbers:
  // 1 2 3 4 becomes 2 1 3 4, then 3 1 2 4, then 4 1 2 3 without a draw. The three ties left lead
  // to 4 2 1 3, 4 3 1 2 and 4 3 2 1.
  EXPECT_EQ(std::vector<int>(K->SlotOrder + 1, K->SlotOrder + 5), (std::vector<int>{4, 3, 2, 1}));
  // Six comparisons; the one between unequal priorities draws nothing.
  EXPECT_EQ(Random.Draws(), 5u);
}

TEST(KrizRecalculate, SecretLettersAndProtectedCrossingsRaiseThePriority) {
  TFallbackSettings Defaults;
  // One row of nine letters between two clue rows: every down word has a single letter, so its
  // priority shows directly whether that letter counts as fixed (5) or not (1).
  auto K = MakeDesign({"##########", "#.S.......", "##########"});
  const int Across = CellId(*K, 3, 2);
  // The down word through (3,5) is protected; the across word is protected
  // and runs through (3,7).
  K->Cells[2][5].ClueCell.Down.Protected = 1;
  K->Cells[3][5].LetterCell.DownClue = CellId(*K, 2, 5);
  K->Cells[3][2].ClueCell.Across.Protected = 1;
  K->Cells[3][7].LetterCell.AcrossClue = Across;
  K->Recalculate(false);

  const int Word = SlotAt(*K, 3, 2, drAcross);
  ASSERT_NE(Word, -1);
  EXPECT_EQ(K->Slots[Word].Length, 9);
  EXPECT_EQ(K->Slots[Word].SecretLetters, 1);
  // Two of the nine letters are fixed, the secret one at (3,4) and the protected crossing at
  // (3,5). Each counts the cell weight 5 instead of 1, and a word this long with a fixed letter
  // gets 30 on top.
  EXPECT_EQ(K->Slots[Word].Priority, 47);  // 9 - 2 + 10 + 30
  // A down word counts a protected across crossing like an across word
  // counts a protected down one.
  EXPECT_EQ(K->Slots[SlotAt(*K, 2, 7, drDown)].Priority, 5);
  EXPECT_EQ(K->Slots[SlotAt(*K, 2, 4, drDown)].Priority, 5);  // its one letter is secret
  // This word also crosses the protected across word, but AcrossClue was set only at (3,7). The
  // crossing is found through that link in the letter cell.
  EXPECT_EQ(K->Slots[SlotAt(*K, 2, 6, drDown)].Priority, 1);
  EXPECT_EQ(K->ProtectedCount, 2);
  EXPECT_EQ(+K->Header.SecretCellCount, 1);
  EXPECT_EQ(K->Header.Statistiky.Complexity.ToDouble(), 3.0 + 8.0);

  // The outputs start at 7 to prove that MeasureWord overwrites them instead of adding to them,
  // even for a position outside the grid.
  int Secret = 7;
  int Protected = 7;
  EXPECT_EQ(K->MeasureWord({3, 2}, drAcross, Secret, Protected), 9);
  EXPECT_EQ(Secret, 1);
  EXPECT_EQ(Protected, 1);
  Secret = Protected = 7;
  EXPECT_EQ(K->MeasureWord({-1, -1}, drAcross, Secret, Protected), 0);
  EXPECT_EQ(Secret, 0);
  EXPECT_EQ(Protected, 0);
}

TEST(KrizRecalculate, WithoutSlotsTheStatisticsShowNoWordAndKeepTheComplexity) {
  TFallbackSettings Defaults;
  TRecordingMainWindow Window;
  auto K = MakeDesign({"##", "##"});
  K->Header.Statistiky.Complexity = TReal48::FromDouble(77.0);
  Window.Clear();
  K->Recalculate(false);
  EXPECT_EQ(K->ZadaniaCount, 0);
  // With no word to lower it the minimum stays at 10000, and the average is 0 rather than the
  // result of a division by zero slots.
  EXPECT_EQ(+K->Header.Statistiky.MinWordLen, 10000);
  EXPECT_EQ(+K->Header.Statistiky.MaxWordLen, 0);
  EXPECT_EQ(K->Header.Statistiky.AvgRiesenieLen.ToDouble(), 0.0);
  EXPECT_EQ(K->Header.Statistiky.Complexity.ToDouble(), 77.0);
  EXPECT_EQ(Window.Calls, std::vector<std::string>{"SetPositionText 0.00"});
}

TEST(KrizRecalculate, TheAverageIsWrittenWithAPointInEveryLocale) {
  TFallbackSettings Defaults;
  // setlocale returns a pointer to storage that its next call may overwrite, so the name is copied
  // before others are tried.
  const std::string Previous = std::setlocale(LC_ALL, nullptr);
  const char* Found = nullptr;
  for (const char* Name : {"de_DE.UTF-8", "sk_SK.UTF-8", "fr_FR.UTF-8", "de_DE", "sk_SK"})
    if (std::setlocale(LC_ALL, Name) != nullptr) {
      Found = Name;
      break;
    }
  if (Found == nullptr) GTEST_SKIP() << "no locale with a decimal comma is installed";
  TRecordingMainWindow Window;
  auto K = MakeCrossword(10, 15);
  Window.Clear();
  K->Recalculate(false);
  // The locale belongs to the whole process, so it is put back before the check and later tests do
  // not run with a decimal comma.
  std::setlocale(LC_ALL, Previous.c_str());
  EXPECT_EQ(Window.Calls.back(), "SetPositionText 10.96") << Found;
}

TEST(KrizRecalculate, AHalfThatLostItsSlotKeepsItsProtectionAndLegend) {
  TFallbackSettings Defaults;
  auto K = MakeDesign({"###", "#SS"});
  // Marked by hand as the clue of a secret word: Recalculate must keep its length and must not
  // write a slot number over the legend.
  TClueHalf& Secret = K->Cells[3][2].ClueCell.Across;
  Secret.IsSecret = 1;
  Secret.SecretNo = 1;
  Secret.Length = 2;
  Secret.Legend.Assign("S 1");
  TClueHalf& Down = K->Cells[3][2].ClueCell.Down;  // the frame lies below
  Down.Length = 3;
  Down.TermId = 7;
  Down.HasText = 1;
  Down.Category = 5;
  Down.Protected = 1;
  Down.Legend.Assign("9");
  K->Recalculate(false);

  EXPECT_EQ(K->Cells[3][2].ClueCell.InUse, 1);
  EXPECT_EQ(+Secret.Length, 2);
  EXPECT_EQ(Legend(Secret), "S 1");
  // The link to the old word is wiped back to its empty values, while the protection and the
  // legend survive.
  EXPECT_EQ(+Down.Length, 0);
  EXPECT_EQ(+Down.TermId, -1);
  EXPECT_EQ(Down.HasText, 0);
  EXPECT_EQ(+Down.Category, -1);
  EXPECT_EQ(Down.TermFlag, 255);
  EXPECT_EQ(Down.Protected, 1);
  EXPECT_EQ(Legend(Down), "9");
}

TEST(KrizRecalculate, ClearsTheStructureChangedFlag) {
  TFallbackSettings Defaults;
  auto K = MakeCrossword(3, 3);
  K->StructureChanged = 1;
  K->Recalculate(false);
  EXPECT_EQ(K->StructureChanged, 0);
}

// ---------------------------------------------------------------------------
// Priorities

TEST(KrizWordPriority, FollowsTheRuleAndCannotOverflow) {
  TFallbackSettings Defaults;
  struct TCase {
    int Weight;
    int L;
    int K;
    int Priority;
  };
  // With L letters of which K are fixed, the result is L - K + K * Weight, plus 30 if L is at
  // least 8 and K is not 0. So 5, 5, 2 gives 5 - 2 + 10 = 13, while 5, 8, 0 stays at 8. In the
  // last row 5 - 1 + INT_MAX would not fit an int, so the result is held at INT_MAX.
  const TCase Cases[] = {
      {5, 5, 0, 5},   {5, 5, 2, 13},  {5, 8, 2, 46},  {5, 8, 0, 8},  {5, 9, 2, 47},
      {5, 7, 1, 11},  // seven letters get no bonus
      {INT_MAX, 20, 20, INT_MAX},
      {INT_MAX, 5, 1, INT_MAX},
  };
  for (const TCase& C : Cases) {
    Settings.FixedCellWeight = C.Weight;
    EXPECT_EQ(TKriz::WordPriority(C.L, C.K), C.Priority) << C.Weight << " " << C.L << " " << C.K;
  }
}

// ---------------------------------------------------------------------------
// Backtrack limit

TEST(KrizBacktrackLimit, ByStateSwitchAndRatio) {
  TFallbackSettings Defaults;
  struct TCase {
    int State;
    bool Limit;
    double Ratio;
    int Slots;
    int Expected;
  };
  // The limit is slots times ratio, with halves rounded to the even number: 41 * 2.5 = 102.5 gives
  // 102, 2.5 gives 2 and 3.5 gives 4. The answer -1 means no limit; it comes from the design
  // state, a switched-off limit or a negative ratio. A ratio of 0 is a real limit of 0, and a
  // product too large for an int is held at INT_MAX.
  const TCase Cases[] = {
      {ksDesign, true, 2.5, 41, -1},    {ksReady, false, 2.5, 41, -1}, {ksReady, true, 2.5, 41, 102},
      {ksInProcess, true, 2.5, 1, 2},   {ksReady, true, 3.5, 1, 4},    {ksReady, true, 0.0, 41, 0},
      {ksReady, true, -1.0, 41, -1},  // the fallback ratio means no limit
      {ksReady, true, -0.5, 41, -1},    {ksCompleted, true, 1e12, 1600, INT_MAX},
  };
  for (const TCase& C : Cases) {
    auto K = MakeKriz();
    K->Header.State = C.State;
    K->ZadaniaCount = C.Slots;
    Settings.LimitBacktracks = C.Limit;
    Settings.BacktrackRatio = C.Ratio;
    EXPECT_EQ(K->ComputeBacktrackLimit(), C.Expected) << C.State << " " << C.Limit << " " << C.Ratio;
  }
}

// ---------------------------------------------------------------------------
// Counters

struct TCounterCase {
  const char* Name;
  void (TKriz::*Operation)();
  // Solved words are Slots minus Unsolved, so 5 and 2 mean three solved words.
  int Slots;
  int Unsolved;
  int Protected;
  bool ResetShown;
  int UnsolvedAfter;
  int ProtectedAfter;
  std::vector<std::string> Calls;
};

TEST(KrizCounters, TellTheMainWindowWhenItsCommandMayChange) {
  const std::string Update = "UpdateControls";
  const std::string Asked = "ResetUnprotectedShown";
  // A changed protected count updates the controls when it reaches or leaves 0, or when it reaches
  // or drops below the solved count: with three words solved, going from 2 to 3 protects them all.
  // A changed unsolved count asks the window first. Losing a solved word asks if the protected
  // words now cover all solved ones, and updates on true; solving one asks if a word is protected,
  // and updates on false.
  const TCounterCase Cases[] = {
      {"first protected", &TKriz::IncProtectedCount, 5, 2, 0, false, 2, 1, {Update}},
      {"more protected", &TKriz::IncProtectedCount, 5, 2, 1, false, 2, 2, {}},
      {"all solved protected", &TKriz::IncProtectedCount, 5, 2, 2, false, 2, 3, {Update}},
      {"last unprotected", &TKriz::DecProtectedCount, 5, 2, 1, false, 2, 0, {Update}},
      {"below the solved", &TKriz::DecProtectedCount, 5, 2, 3, false, 2, 2, {Update}},
      {"still all solved", &TKriz::DecProtectedCount, 5, 3, 3, false, 3, 2, {}},
      {"unsolved, shown", &TKriz::IncUnsolvedCount, 5, 2, 2, true, 3, 2, {Asked, Update}},
      {"unsolved, hidden", &TKriz::IncUnsolvedCount, 5, 2, 2, false, 3, 2, {Asked}},
      {"unsolved, others", &TKriz::IncUnsolvedCount, 5, 2, 1, true, 3, 1, {}},
      {"solved, hidden", &TKriz::DecUnsolvedCount, 5, 2, 1, false, 1, 1, {Asked, Update}},
      {"solved, shown", &TKriz::DecUnsolvedCount, 5, 2, 1, true, 1, 1, {Asked}},
      {"solved, none protected", &TKriz::DecUnsolvedCount, 5, 2, 0, false, 1, 0, {}},
  };
  for (const TCounterCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TRecordingMainWindow Window;
    Window.ResetUnprotectedShownAnswer = C.ResetShown;
    auto K = MakeKriz();
    K->ZadaniaCount = C.Slots;
    K->ZadaniaNevyrieseneCount = C.Unsolved;
    K->ProtectedCount = C.Protected;
    ((*K).*C.Operation)();
    EXPECT_EQ(K->ZadaniaNevyrieseneCount, C.UnsolvedAfter);
    EXPECT_EQ(K->ProtectedCount, C.ProtectedAfter);
    EXPECT_EQ(Window.Calls, C.Calls);
  }
}

// ---------------------------------------------------------------------------
// Clue texts and word texts

TEST(KrizClueTexts, SetAndClearOnClueCellsOnly) {
  auto K = MakeCrossword(3, 3);
  const std::string Long(200, 'x');
  // Text that is too long is cut, not refused: 200 characters become 125 and the legend loses its
  // sixth digit.
  ASSERT_TRUE(K->SetClueText({3, 2}, drAcross, Long, "123456"));
  EXPECT_EQ(K->ClueTexts[3][2].AcrossText.Str(), std::string(125, 'x'));
  EXPECT_EQ(Legend(K->Cells[3][2].ClueCell.Across), "12345");
  EXPECT_EQ(K->Cells[3][2].ClueCell.Across.HasText, 1);
  EXPECT_EQ(+K->ClueTexts[3][2].Id, CellId(*K, 3, 2));

  ASSERT_TRUE(K->SetClueText({3, 2}, drDown, "Rieka na Slovensku: Váh", "7"));
  EXPECT_EQ(Win1250ToUtf8(K->ClueTexts[3][2].DownText.View()), "Rieka na Slovensku: Váh");
  EXPECT_EQ(K->ClueTexts[3][2].AcrossText.Str(), std::string(125, 'x'));

  const auto Before = Snapshot(*K);
  EXPECT_FALSE(K->SetClueText({3, 3}, drAcross, "letter cell", "1"));
  EXPECT_FALSE(K->SetClueText({1, 1}, drAcross, "frame", "1"));
  EXPECT_FALSE(K->SetClueText({3, 2}, drAny, "no direction", "1"));
  EXPECT_FALSE(K->ClearClueText({3, 3}, drAcross));
  EXPECT_TRUE(Snapshot(*K) == Before);

  ASSERT_TRUE(K->ClearClueText({3, 2}, drAcross));
  EXPECT_EQ(K->Cells[3][2].ClueCell.Across.HasText, 0);
  EXPECT_TRUE(K->ClueTexts[3][2].AcrossText.Empty());
  EXPECT_TRUE(K->Cells[3][2].ClueCell.Across.Legend.Empty());
  EXPECT_FALSE(K->ClueTexts[3][2].DownText.Empty());
}

TEST(KrizWordTexts, RefreshWritesTheWordsAsShownOrHidden) {
  TFallbackSettings Defaults;
  TRecordingMainWindow Window;
  auto K = MakeDesign({"####", "#..."});
  const int Word = SlotAt(*K, 3, 2, drAcross);
  // A cell code is one character per cell, even where the cell shows two letters: A@$ fills three
  // cells and reads as A, CH, DŽ.
  ASSERT_TRUE(K->PlaceSolution(Word, 1, "A@$", 5, 255));
  EXPECT_EQ(K->Slots[Word].Text.Str(), "A@$");  // as placed, in cell codes

  K->RefreshWordTexts();
  EXPECT_EQ(K->SlotLetters(Word), "ACHDŽ");
  EXPECT_EQ(Win1250ToUtf8(K->Slots[Word].Text.View()), "ACHDŽ");
  EXPECT_EQ(K->Slots[SlotAt(*K, 2, 3, drDown)].Text.Str(), "");  // solved only through the crossing

  Window.ShowWordsAnswer = false;
  K->RefreshWordTexts();
  // Each cell gives an underscore and a blank, so the hidden text has six characters however many
  // letters the three cells spell.
  EXPECT_EQ(K->Slots[Word].Text.Str(), "_ _ _ ");
  EXPECT_EQ(K->SlotWord(Word), "A@$");  // the grid keeps the codes
}

// ---------------------------------------------------------------------------
// Reloading the clue texts

class KrizReloadClues : public testing::Test {
 protected:
  // Members are built from top to bottom and destroyed in reverse, so the settings, cursor and
  // dictionary exist before the model and outlive it.
  TFallbackSettings Defaults;
  TRecordingCursorService Cursor;
  TTestDictionary Dictionary{{{.cells = "CAT", .clue = "Feline", .id = 1},
                              {.cells = "DOG", .clue = "Canine", .userClue = "  Barker ", .id = 2},
                              {.cells = "EMU", .clue = "??", .id = 3}},
                             TInstallDataWriter::OwnWordsCategories()};
  // Row 3 across, row 4 across, row 5 across, and three down words.
  std::unique_ptr<TKriz> K = MakeCrossword(4, 4);

  void SetUp() override {
    ASSERT_TRUE(Dictionary.Ready());
    K->Recalculate(false);
  }
};

// Words are looked up by term id: 1 has only the dictionary clue, 2 also has a user clue, which is
// trimmed of its blanks, and 99 is not in the dictionary.
TEST_F(KrizReloadClues, TheUserClueWinsAndAMissingTermGetsQuestionMarks) {
  TRecordingMainWindow Window;
  ASSERT_TRUE(K->PlaceSolution(SlotAt(*K, 3, 2, drAcross), 1, "CAT", 10, 255));
  ASSERT_TRUE(K->PlaceSolution(SlotAt(*K, 4, 2, drAcross), 2, "DOG", 10, 255));
  ASSERT_TRUE(K->PlaceSolution(SlotAt(*K, 5, 2, drAcross), 99, "XYZ", 10, 255));
  ASSERT_TRUE(K->SetClueText({2, 3}, drDown, "kept", "x"));  // an unsolved word's text stays

  Window.Clear();
  Cursor.History.clear();
  EXPECT_TRUE(K->ReloadClueTexts());
  EXPECT_EQ(Across(*K, 3, 2), "Feline");
  EXPECT_EQ(Across(*K, 4, 2), "Barker");
  EXPECT_EQ(Across(*K, 5, 2), "???");
  EXPECT_EQ(Legend(K->Cells[4][2].ClueCell.Across), std::to_string(SlotAt(*K, 4, 2, drAcross)));
  EXPECT_EQ(K->ClueTexts[2][3].DownText.Str(), "kept");
  EXPECT_EQ(Window.Count("ShowProgress"), 0);  // fewer than ten slots
  EXPECT_FALSE(dm->tKrRZxy.Active());
  EXPECT_EQ(Cursor.Current, crDefault);
  EXPECT_EQ(Cursor.History.front(), crHourGlass);
}

// The renamed column makes the lookup of CAT fail. The data set must still be closed and the
// cursor restored when false comes back.
TEST_F(KrizReloadClues, ADictionaryFailureAnswersFalseAfterTheCleanUp) {
  ASSERT_TRUE(Dictionary.Execute("ALTER TABLE KrRZ3 RENAME COLUMN ZADANIE TO BROKEN"));
  ASSERT_TRUE(K->PlaceSolution(SlotAt(*K, 3, 2, drAcross), 1, "CAT", 10, 255));
  EXPECT_FALSE(K->ReloadClueTexts());
  EXPECT_TRUE(K->ClueTexts[3][2].AcrossText.Empty());
  EXPECT_FALSE(dm->tKrRZxy.Active());
  EXPECT_EQ(Cursor.Current, crDefault);
}

TEST_F(KrizReloadClues, TheGaugeMovesEveryTenthSlot) {
  TRecordingMainWindow Window;
  auto Big = MakeCrossword(12, 15);  // 14 down and 11 across words
  Big->Recalculate(false);
  ASSERT_EQ(Big->ZadaniaCount, 25);
  Window.Clear();
  EXPECT_TRUE(Big->ReloadClueTexts());
  // Progress goes by slot number, whether or not a word is placed, and there is no closing call at
  // 25.
  EXPECT_EQ(Window.Calls, (std::vector<std::string>{"ShowProgress 10 25", "ShowProgress 20 25"}));
}

// Needs a suite name of its own, because the fixture above sets up a dictionary and GoogleTest
// does not allow TEST and TEST_F in one suite.
TEST(KrizReloadCluesWithoutDictionary, AnswersFalse) {
  ASSERT_EQ(dm, nullptr);
  auto K = MakeCrossword(3, 3);
  EXPECT_FALSE(K->ReloadClueTexts());
}

}  // namespace
