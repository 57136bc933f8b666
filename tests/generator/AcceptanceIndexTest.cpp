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

}  // namespace
