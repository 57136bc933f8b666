#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/KrizDesign.h"
#include "support/KrizSecretsSupport.h"
#include "support/RecordingMainWindow.h"

namespace {

// Both flags start true, so a row that left them alone would fail the tests that expect false.
struct TWordRow {
  std::string Legend, ClueText, Letters, LengthText, DirText, CategoryText;
  bool Solved = true;
  bool Protected = true;
};

TWordRow WordRowOf(const TKriz& K, int Slot) {
  TWordRow R;
  K.WordRow(Slot, R.Legend, R.ClueText, R.Letters, R.LengthText, R.DirText, R.CategoryText, R.Solved, R.Protected);
  return R;
}

// Non-empty starting values tell an output left alone from one that was cleared.
struct TSecretRow {
  std::string Legend = "L", ClueText = "C", Letters = "W", CountText = "N", DirText = "D";
};

TSecretRow SecretRowOf(const TKriz& K, int Number) {
  TSecretRow R;
  K.SecretRow(Number, R.Legend, R.ClueText, R.Letters, R.CountText, R.DirText);
  return R;
}

// Row 3 holds a five-letter across word, column 3 a four-letter down word.
class KrizRows : public testing::Test {
 protected:
  TRecordingMainWindow Window;
  // The first string is grid row 2 and its first character column 2, so the dots of the second
  // string are cells (3,3) to (3,7).
  std::unique_ptr<TKriz> K = MakeDesign({
      "######",
      "#.....",
      "#.xxxx",
      "#.xxxx",
      "#.xxxx",
  });
  // Both initialisers read K, so K has to be declared above them.
  int Across = SlotAt(*K, 3, 2, drAcross);
  int Down = SlotAt(*K, 2, 3, drDown);
};

TEST_F(KrizRows, AnUnsolvedWordShowsItsLegendDirectionAndLength) {
  ASSERT_NE(Across, -1);
  K->Cells[3][2].ClueCell.Across.Protected = 1;
  const TWordRow R = WordRowOf(*K, Across);
  EXPECT_EQ(R.Legend, std::to_string(Across));
  EXPECT_EQ(R.DirText, "across");
  EXPECT_EQ(R.LengthText, "5");
  EXPECT_TRUE(R.Protected);
  EXPECT_FALSE(R.Solved);
  EXPECT_EQ(R.ClueText, "");
  EXPECT_EQ(R.Letters, "");
  EXPECT_EQ(R.CategoryText, "");
  EXPECT_EQ(Window.Count("ShowWords"), 0);
}

TEST_F(KrizRows, ASolvedWordShowsItsCategoryWithoutSignInFourDigits) {
  // Four digits are a minimum: -37 loses its sign and is padded to 0037, while 12345 stays whole.
  struct {
    int Category;
    const char* Text;
  } const Cases[] = {{-37, "0037"}, {12345, "12345"}, {7, "0007"}};
  for (const auto& Case : Cases) {
    auto D = MakeDesign({"######", "#.....", "#.xxxx"});
    const int Slot = SlotAt(*D, 3, 2, drAcross);
    ASSERT_TRUE(D->PlaceSolution(Slot, 42, "HOUSE", Case.Category, 255));
    D->SetClueText({3, 2}, drAcross, "A building", "1");
    const TWordRow R = WordRowOf(*D, Slot);
    EXPECT_EQ(R.CategoryText, Case.Text);
    EXPECT_TRUE(R.Solved);
    EXPECT_FALSE(R.Protected);
    EXPECT_EQ(R.ClueText, "A building");
    EXPECT_EQ(R.Letters, "HOUSE");
  }
}

TEST_F(KrizRows, HiddenWordsShowAPlacePerCellAndShownOnesWriteDigraphsOut) {
  // One code fills one cell: @ is written out as CH, # as DZ and $ as DŽ, so four cells give seven
  // letters but only four places when hidden.
  ASSERT_TRUE(K->PlaceSolution(Down, 7, "@#$A", 10, 255));
  Window.ShowWordsAnswer = false;
  EXPECT_EQ(WordRowOf(*K, Down).Letters, "_ _ _ _ ");
  EXPECT_EQ(WordRowOf(*K, Down).DirText, "down");
  Window.ShowWordsAnswer = true;
  EXPECT_EQ(WordRowOf(*K, Down).Letters, "CHDZD\u017DA");
}

TEST_F(KrizRows, ASlotOutsideTheListGivesEmptyTexts) {
  // Slots count from 1; the last two values lie just past the slots in use and past MaxSlots.
  for (int Slot : {0, -1, K->ZadaniaCount + 1, MaxSlots + 1}) {
    const TWordRow R = WordRowOf(*K, Slot);
    EXPECT_EQ(R.Legend + R.ClueText + R.Letters + R.LengthText + R.CategoryText, "");
    EXPECT_FALSE(R.Solved);
    EXPECT_FALSE(R.Protected);
  }
}

// A three-cell down part whose middle cell crosses an across part.
class KrizSecretRows : public testing::Test {
 protected:
  TRecordingMainWindow Window;
  std::unique_ptr<TKriz> K = MakeCrossword(5, 5);

  void SetUp() override {
    // Both parts cover (4,4), so each has to lay the same code there, @.
    LaySecret(*K, 2, 4, drDown, 1, "A@B");
    LaySecret(*K, 4, 2, drAcross, 2, "X@");
    K->Recalculate(false);
    ASSERT_EQ(K->Cells[4][4].LetterCell.SecretCross, 1);
  }
};

TEST_F(KrizSecretRows, HiddenLettersKeepTwoPlacesPerCellAndCrossingsShow) {
  Window.ShowWordsAnswer = false;
  const TSecretRow R = SecretRowOf(*K, 1);
  // Each cell gives its mark and a space: "_ " for A, "CH " for the crossing, "_ " for B. The
  // count is of cells, so CH adds one.
  EXPECT_EQ(R.Letters, "_ CH _ ");
  EXPECT_EQ(R.CountText, "3");
  EXPECT_EQ(R.DirText, "down");
  EXPECT_EQ(R.Legend, "S 1");
  EXPECT_EQ(R.ClueText, "1. part of the secret");

  Window.ShowWordsAnswer = true;
  EXPECT_EQ(SecretRowOf(*K, 1).Letters, "ACHB");
  const TSecretRow Across = SecretRowOf(*K, 2);
  EXPECT_EQ(Across.DirText, "across");
  EXPECT_EQ(Across.Letters, "XCH");
  EXPECT_EQ(Across.CountText, "2");
}

TEST_F(KrizSecretRows, ANumberNoCellCarriesLeavesTheOutputs) {
  const TSecretRow R = SecretRowOf(*K, 3);
  EXPECT_EQ(R.Legend, "L");
  EXPECT_EQ(R.ClueText, "C");
  EXPECT_EQ(R.Letters, "W");
  EXPECT_EQ(R.CountText, "N");
  EXPECT_EQ(R.DirText, "D");
}

}  // namespace
