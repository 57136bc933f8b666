// Whatever gets into a letter cell, by whichever way, the saved crossword
// opens again with the same cells: only cell codes ever reach the grid.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/Dm.h"
#include "support/KrizDesign.h"
#include "support/RecordingMainWindow.h"
#include "support/TempFolder.h"
#include "support/TestDictionary.h"
#include "support/TestSettings.h"

namespace {

// Every cell as its kind and letter, row by row.
std::string CellsText(const TKriz& K) {
  std::string Text;
  for (int Row = 1; Row <= K.GridHeight(); ++Row) {
    for (int Col = 1; Col <= K.GridWidth(); ++Col) {
      const TCell& Cell = K.Cells[Row][Col];
      Text += char('0' + Cell.Kind);
      if (Cell.Kind == ckLetter || Cell.Kind == ckSecret) Text += Cell.LetterCell.Letter.Str();
      Text += ' ';
    }
    Text += '\n';
  }
  return Text;
}

// Three across words of three cells (rows 3 to 5) and three down words.
const std::vector<std::string> Square3 = {"####", "#...", "#...", "#..."};

class KrizSavedCells : public testing::Test {
 protected:
  TRecordingMainWindow Window;
  TFallbackSettings Fallbacks;
  TTempFolder Files;
  // A dictionary edited by hand: a word in lower case and one with a digit.
  TTestDictionary Dictionary{{{.cells = "cat", .display = "CAT", .clue = "A pet", .id = 1},
                              {.cells = "C4T", .clue = "Damaged", .id = 2},
                              {.cells = "P@A", .display = "PCHA", .clue = "Push", .id = 3}},
                             TInstallDataWriter::OwnWordsCategories()};
  std::unique_ptr<TKriz> K = MakeDesign(Square3);

  void SetUp() override {
    ASSERT_TRUE(Dictionary.Ready());
    Kriz = K.get();
  }
  void TearDown() override { Kriz = nullptr; }

  int Across(int Row) const { return SlotAt(*K, Row, 2, drAcross); }

  // Saves K, opens the file into a crossword of its own and answers its cells.
  std::string SavedAndOpened() {
    const std::string Path = (Files / "saved.tvm").string();
    EXPECT_EQ(K->SaveToFile(Path), 0);
    auto L = MakeKriz();
    EXPECT_EQ(L->LoadFromFile(Path), 0);
    return CellsText(*L);
  }
};

TEST_F(KrizSavedCells, AWordOfOtherCharactersIsNeverPlaced) {
  const auto Before = Snapshot(*K);
  for (const char* Word : {"cat", "C4T", "C T", "C?T", "CA\xC1", "c@t"}) {
    SCOPED_TRACE(Word);
    EXPECT_FALSE(K->PlaceSolution(Across(3), 7, Word, 10, 255));
  }
  EXPECT_FALSE(K->PlaceSolution(Across(3), 7, std::string("C\0T", 3), 10, 255));
  EXPECT_TRUE(Snapshot(*K) == Before);
}

TEST_F(KrizSavedCells, EveryPlacementPathOpensAgainWithTheSameCells) {
  // Cell codes placed directly, digraph code included.
  ASSERT_TRUE(K->PlaceSolution(Across(3), 3, "P@A", 10, 255));
  // A dictionary row in lower case goes in as the same letters in upper case;
  // one with a digit does not go in.
  ASSERT_TRUE(K->PlaceDictionaryWord(Across(4), 1, 10, 255));
  EXPECT_EQ(GridLine(*K, 4, 3, drAcross, 3), "CAT");
  EXPECT_FALSE(K->PlaceDictionaryWord(Across(5), 2, 10, 255));
  // An own word typed in lower case is stored in cell codes and placed so.
  const int Own = dm->AddWord("owl", "A bird", 10);
  ASSERT_GT(Own, 0);
  ASSERT_TRUE(K->PlaceDictionaryWord(Across(5), Own, 10, 255));
  EXPECT_EQ(GridLine(*K, 5, 3, drAcross, 3), "OWL");

  EXPECT_EQ(SavedAndOpened(), CellsText(*K));
}

TEST_F(KrizSavedCells, OnlyTheFourCellKindsGoIntoTheGrid) {
  const auto Before = Snapshot(*K);
  for (int Kind : {0, 5, 255, -1, 258}) {
    SCOPED_TRACE(Kind);
    K->SetCellKind({3, 3}, Kind);
    K->FillArea({3, 3}, Kind, 0, 0);
    K->FillArea({3, 3}, Kind, ckClue, ckSecret);
  }
  EXPECT_TRUE(Snapshot(*K) == Before);
  K->FillArea({3, 3}, ckOutside, 0, 0);
  EXPECT_EQ(K->Cells[5][5].Kind, ckOutside);
  EXPECT_EQ(SavedAndOpened(), CellsText(*K));
}

}  // namespace
