#include <gtest/gtest.h>

#include <string>

#include "support/KrizDesign.h"
#include "support/KrizSecretsSupport.h"
#include "ui/mainwindow/WordListRows.h"

namespace {

TEST(WordListRows, SecretsComeFirstThenTheWordsAndNothingElseMapsToASlot) {
  struct {
    int Secrets, Words, Rows;
    std::vector<std::pair<int, TWordListRow>> Expected;  // list row -> content
  } Cases[] = {
      {3, 10, 14, {{1, {wrSecret, 1}}, {3, {wrSecret, 3}}, {4, {wrWord, 1}}, {13, {wrWord, 10}}, {14, {}}, {0, {}}}},
      // Without words the grid keeps one empty row, which maps to nothing.
      {0, 0, 2, {{1, {}}, {2, {}}}},
      {2, 0, 4, {{2, {wrSecret, 2}}, {3, {}}}},
      {0, 1, 2, {{1, {wrWord, 1}}, {2, {}}}},
      // A damaged file's counts are brought inside what a grid can hold.
      {-5, -1, 2, {{1, {}}}},
      {1 << 30, 5, 3200 + 5 + 1, {{3200, {wrSecret, 3200}}, {3201, {wrWord, 1}}}},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(testing::Message() << "S " << C.Secrets << ", W " << C.Words);
    EXPECT_EQ(WordListRowCount(C.Secrets, C.Words), C.Rows);
    EXPECT_EQ(ViewRowCount(C.Secrets, C.Words), C.Rows - 1);
    for (const auto& [Row, Want] : C.Expected) {
      const TWordListRow Got = WordListRowAt(Row, C.Secrets, C.Words);
      EXPECT_EQ(Got.Kind, Want.Kind) << "row " << Row;
      EXPECT_EQ(Got.Index, Want.Index) << "row " << Row;
      EXPECT_EQ(SelectedWordOfRow(Row, C.Secrets, C.Words), Want.Kind == wrWord ? Want.Index : 0) << "row " << Row;
    }
  }
  // The view has no header row: its row 3 is list row 4, word 1 after 3 secrets.
  EXPECT_EQ(ListRowOfViewRow(3), 4);
  EXPECT_EQ(ViewRowOfListRow(4), 3);
  EXPECT_EQ(ListRowOfWord(1, 3), 4);
}

TEST(WordListRows, ColumnWidthsAreSharesOfTheClientWidth) {
  EXPECT_EQ(WordListColumnWidths(1000), (std::array<int, 5>{90, 90, 480, 240, 100}));
  // To the nearest pixel, halves to the even one: 4.5 -> 4, 24 -> 24, 12, 5.
  EXPECT_EQ(WordListColumnWidths(50), (std::array<int, 5>{4, 4, 24, 12, 5}));
  EXPECT_EQ(WordListColumnWidths(-3), (std::array<int, 5>{0, 0, 0, 0, 0}));
  EXPECT_TRUE(WordListHeaderCentred(0));
  EXPECT_TRUE(WordListHeaderCentred(1));
  EXPECT_FALSE(WordListHeaderCentred(2));
  EXPECT_STREQ(WordListHeaders[4], "Categ.");
}

TEST(WordListRows, RowTextsComeFromTheModelAndAMissingSecretShowsNothing) {
  auto K = MakeDesign({"####", "#...", "#...", "#..."});
  LaySecret(*K, 3, 2, drAcross, 1, "AB");
  K->Recalculate(false);
  // The count still claims two parts, as after a file that lost one.
  K->Header.TajnickyCount = 2;
  const int Slot = SlotAt(*K, 2, 5, drDown);
  ASSERT_GE(Slot, 1);
  ASSERT_TRUE(K->PlaceSolution(Slot, 7, "@AB", 37, 255));

  const TWordListRowTexts Secret = WordListRowTexts(*K, 1);
  EXPECT_EQ(Secret.Row.Kind, wrSecret);
  EXPECT_EQ(Secret.Cells[0], "S 1");
  EXPECT_EQ(Secret.Cells[1], "2");
  EXPECT_EQ(Secret.Cells[2], "1. part of the secret");
  EXPECT_EQ(Secret.Cells[3], "AB");
  EXPECT_EQ(Secret.Cells[4], "");

  const TWordListRowTexts Missing = WordListRowTexts(*K, 2);
  EXPECT_EQ(Missing.Row.Kind, wrSecret);
  for (const std::string& Text : Missing.Cells) EXPECT_EQ(Text, "");

  const TWordListRowTexts Word = WordListRowTexts(*K, 2 + Slot);
  EXPECT_EQ(Word.Row.Kind, wrWord);
  EXPECT_TRUE(Word.Solved);
  EXPECT_FALSE(Word.Protected);
  EXPECT_EQ(Word.Cells[1], "3");
  EXPECT_EQ(Word.Cells[3], "CHAB");
  EXPECT_EQ(Word.Cells[4], "0037");

  const TWordListRowTexts Beyond = WordListRowTexts(*K, 2 + K->ZadaniaCount + 1);
  EXPECT_EQ(Beyond.Row.Kind, wrNone);
  for (const std::string& Text : Beyond.Cells) EXPECT_EQ(Text, "");
}

TEST(WordListRows, CluesStillToBeWrittenAndCategoryStylesAndCounters) {
  EXPECT_TRUE(ClueNeedsAttention("???"));
  EXPECT_TRUE(ClueNeedsAttention("a ??? b"));
  EXPECT_FALSE(ClueNeedsAttention("?? a ?"));
  // Every category is in class 1: regular, also when selected; a code that
  // is no number is regular too.
  for (const char* Code : {"0037", "12345", "", "x1"}) {
    const TCategoryStyle Style = CategoryStyleOf(Code, true);
    EXPECT_FALSE(Style.Bold) << Code;
    EXPECT_EQ(Style.Ink, ciDefault) << Code;
  }
  EXPECT_EQ(SolvedCounterText(10, 4), "6 / 10");
  EXPECT_EQ(SolvedCounterText(0, 0), "0 / 0");
  EXPECT_EQ(ListPositionText(4, 13), "4 / 13");
}

}  // namespace
