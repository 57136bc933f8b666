#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generator/AcceptanceIndex.h"
#include "support/KrizDesign.h"
#include "support/TestSettings.h"

namespace {

// The index answers what the model's three tests answer, for every slot
// (also none and out of range) and a table of candidate rows, with the
// repetition check on and off and at several minimum lengths.
TEST(AcceptanceIndex, AnswersWhatTheModelAnswers) {
  TFallbackSettings Defaults;
  auto K = MakeDesign({"#####", "#....", "#....", "#...."});
  ASSERT_TRUE(K->PlaceSolution(SlotAt(*K, 3, 2, drAcross), 11, "BATS", 10, 255));
  ASSERT_TRUE(K->PlaceSolution(SlotAt(*K, 2, 3, drDown), 12, "BOW", 10, 255));
  ASSERT_TRUE(K->PlaceSolution(SlotAt(*K, 5, 2, drAcross), 11, "WEDS", 10, 255));  // same id, same length
  // A letter the grid holds besides the words: "ORE" is not a placed word.
  K->Cells[4][3].LetterCell.Letter.Assign("O");
  K->Cells[4][4].LetterCell.Letter.Assign("R");
  K->Cells[4][5].LetterCell.Letter.Assign("E");
  K->AddRejected(40, 3);
  K->AddRejected(41, 4);
  K->DisabledCategories = {101, 205};

  const struct {
    int TermId, Length;
    const char* Word;
    int Category;
  } Rows[] = {{11, 4, "BATS", 10}, {11, 4, "ABCD", 10}, {11, 3, "BATS", 10}, {12, 3, "BOW", 10},
              {13, 3, "BOW", 10},  {13, 4, "WEDS", 10}, {14, 3, "ORE", 10},  {40, 3, "XYZ", 10},
              {40, 4, "XYZW", 10}, {41, 4, "QQQQ", 10}, {15, 3, "ABC", 101}, {15, 3, "ABC", -5},
              {15, 3, "ABC", 205}, {15, 3, "ABC", 0},   {16, 1, "B", 10},    {17, 0, "", 10}};

  TAcceptanceIndex Index;
  Index.Refresh(*K);
  for (const bool Check : {true, false}) {
    for (const int MinLength : {0, 3, 4, 5}) {
      Settings.CheckRepeatedWords = Check;
      Settings.RepeatCheckMinLength = MinLength;
      for (int Slot = -1; Slot <= K->ZadaniaCount + 1; ++Slot) {
        for (const auto& R : Rows) {
          const auto Context = ::testing::Message() << "slot " << Slot << " row " << R.TermId << "/" << R.Length
                                                    << " " << R.Word << " check " << Check << " min " << MinLength;
          EXPECT_EQ(Index.IsSolutionUsed(Slot, R.TermId, R.Length, R.Word),
                    K->IsSolutionUsed(Slot, R.TermId, R.Length, R.Word))
              << Context;
          EXPECT_EQ(Index.IsRejected(R.TermId, R.Length), K->IsRejected(R.TermId, R.Length)) << Context;
          EXPECT_EQ(Index.IsCategoryDisabled(R.Category), K->IsCategoryDisabled(R.Category)) << Context;
        }
      }
    }
  }
}

TEST(AcceptanceIndex, FollowsTheCrosswordAtEveryRefresh) {
  TFallbackSettings Defaults;
  auto K = MakeDesign({"####", "#...", "#...", "#..."});
  const int Slot = SlotAt(*K, 3, 2, drAcross);
  TAcceptanceIndex Index;
  Index.Refresh(*K);
  EXPECT_FALSE(Index.IsSolutionUsed(-1, 7, 3, "CAT"));
  EXPECT_FALSE(Index.IsRejected(7, 3));
  EXPECT_FALSE(Index.IsCategoryDisabled(30));

  ASSERT_TRUE(K->PlaceSolution(Slot, 7, "CAT", 10, 255));
  K->AddRejected(7, 3);
  K->DisabledCategories = {30};
  Index.Refresh(*K);
  EXPECT_TRUE(Index.IsSolutionUsed(-1, 7, 3, "DOG"));
  EXPECT_TRUE(Index.IsSolutionUsed(-1, 8, 3, "CAT"));
  EXPECT_FALSE(Index.IsSolutionUsed(Slot, 7, 3, "CAT"));  // its own slot
  EXPECT_TRUE(Index.IsRejected(7, 3));
  EXPECT_TRUE(Index.IsCategoryDisabled(30));

  ASSERT_TRUE(K->CancelSolution(Slot, 0));
  K->ClearRejected();
  K->DisabledCategories.clear();
  Index.Refresh(*K);
  EXPECT_FALSE(Index.IsSolutionUsed(-1, 7, 3, "CAT"));
  EXPECT_FALSE(Index.IsRejected(7, 3));
  EXPECT_FALSE(Index.IsCategoryDisabled(30));
}

// Refreshing only the slots that changed answers what a whole refresh
// answers, and the versions tell a bulk test when to look again.
TEST(AcceptanceIndex, ASlotRefreshEqualsAWholeOne) {
  TFallbackSettings Defaults;
  auto K = MakeDesign({"#####", "#....", "#....", "#...."});
  const int Top = SlotAt(*K, 3, 2, drAcross);
  const int Bottom = SlotAt(*K, 5, 2, drAcross);
  const int Left = SlotAt(*K, 2, 3, drDown);
  ASSERT_TRUE(K->PlaceSolution(Top, 11, "BATS", 10, 255));
  ASSERT_TRUE(K->PlaceSolution(Left, 12, "BOW", 10, 255));
  TAcceptanceIndex Index;
  Index.Refresh(*K);
  const uint64_t Solved = Index.SolvedVersion();
  const uint64_t Filter = Index.FilterVersion();

  // Nothing changed: no new version.
  Index.RefreshSlot(*K, Top);
  EXPECT_EQ(Index.SolvedVersion(), Solved);
  // A word placed, a word cancelled, a letter of a placed word cleared.
  ASSERT_TRUE(K->PlaceSolution(Bottom, 13, "WEDS", 10, 255));
  ASSERT_TRUE(K->CancelSolution(Top, 0));
  K->Cells[4][3].LetterCell.Letter.Clear();
  for (const int Slot : {Top, Bottom, Left}) Index.RefreshSlot(*K, Slot);
  EXPECT_GT(Index.SolvedVersion(), Solved);
  K->AddRejected(40, 3);
  Index.RefreshFilters(*K);
  EXPECT_GT(Index.FilterVersion(), Filter);

  TAcceptanceIndex Whole;
  Whole.Refresh(*K);
  const struct {
    int TermId, Length;
    const char* Word;
  } Rows[] = {{11, 4, "BATS"}, {12, 3, "BOW"}, {12, 3, "BXW"}, {13, 4, "WEDS"}, {14, 4, "WEDS"}, {40, 3, "ABC"}};
  for (int Slot = -1; Slot <= K->ZadaniaCount + 1; ++Slot) {
    EXPECT_EQ(Index.SlotSolved(Slot), Whole.SlotSolved(Slot)) << Slot;
    for (const auto& R : Rows) {
      EXPECT_EQ(Index.IsSolutionUsed(Slot, R.TermId, R.Length, R.Word),
                Whole.IsSolutionUsed(Slot, R.TermId, R.Length, R.Word))
          << "slot " << Slot << " " << R.Word;
      EXPECT_EQ(Index.IsRejected(R.TermId, R.Length), Whole.IsRejected(R.TermId, R.Length));
    }
  }
  std::vector<std::string> Words;
  Index.ForEachSolved([&](int, int, std::string_view Word) { Words.emplace_back(Word); });
  // The down word lost a letter; the bottom word comes later in reading order.
  EXPECT_EQ(Words, (std::vector<std::string>{"", "WEDS"}));
}

}  // namespace
