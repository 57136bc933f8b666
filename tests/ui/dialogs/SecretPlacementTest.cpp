#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/KrizDesign.h"
#include "support/KrizSecretsSupport.h"
#include "ui/dialogs/SecretPlacement.h"

namespace {

// Kinds and letters of a run of cells: a letter per secret cell ("s" when
// empty), "." word cell, "|" clue cell, "x" outside cell.
std::string CellRun(const TKriz& K, int Row, int Col, int Dir, int Count) {
  std::string Text;
  for (int I = 0; I < Count; ++I) {
    const TCell& Cell = K.Cells[Row + (Dir == drDown ? I : 0)][Col + (Dir == drAcross ? I : 0)];
    switch (Cell.Kind) {
      case ckSecret: Text += Cell.LetterCell.Letter.Empty() ? "s" : Cell.LetterCell.Letter.Str(); break;
      case ckLetter: Text += '.'; break;
      case ckClue: Text += '|'; break;
      default: Text += 'x';
    }
  }
  return Text;
}

// One row of eight inner cells below the clue row, and a second row.
class SecretPlacement : public testing::Test {
 protected:
  std::unique_ptr<TKriz> K = MakeDesign({"#########", "#........", "#........"});
};

TEST_F(SecretPlacement, SpacesTakeNoCellAndEveryOtherCharacterTakesOne) {
  EXPECT_EQ(RemoveSpaces("  AB CD  "), "ABCD");
  const auto Needed = [&](const char* Text) { return CheckSecretText(*K, {3, 2}, drAcross, Text, 7).Needed; };
  EXPECT_EQ(Needed("AB CD"), 4);
  EXPECT_EQ(Needed("   "), 0);
  EXPECT_EQ(Needed("CH"), 2);  // a digraph typed as two letters takes two cells
  EXPECT_EQ(Needed("\xC3\x81" "B"), 2);  // a letter with a diacritic is one character
  EXPECT_EQ(SecretLengthText(4, 6), "4 / 6");
}

TEST_F(SecretPlacement, TheRoomEndsAtAClueOrOutsideCellOrKeepsTheLastCellForTheClosingClue) {
  // Three word cells, then a cell of a down part: the third cell is kept.
  LaySecret(*K, 2, 7, drDown, 1, "Q");  // (3,7)
  const struct {
    bool Cross;
    int Across;
  } Cases[] = {{false, 2}, {true, 7}};  // with crossing the walk runs on to the frame
  for (const auto& C : Cases) {
    const TSecretRoom Room = MeasureSecretRoom(*K, {3, 3}, drAcross, C.Cross);
    EXPECT_EQ(Room.Space[drAcross], C.Across) << C.Cross;
    EXPECT_EQ(Room.Space[drDown], 0) << "the preferred direction has room";
    EXPECT_EQ(Room.Number[drAcross], 2) << "the next free number";
  }
  // Down from (2,3) the run ends at the frame: two cells, none kept.
  const TSecretRoom Down = MeasureSecretRoom(*K, {2, 3}, drDown, false);
  EXPECT_EQ(Down.Space[drDown], 2);
  EXPECT_EQ(SecretDirection(Down), drDown);
  // A press in the upper half at a cell with no room across opens the dialog down.
  K->SetCellKind({2, 4}, ckOutside);
  const TSecretRoom NoAcross = MeasureSecretRoom(*K, {2, 3}, drAcross, false);
  EXPECT_EQ(NoAcross.Space[drAcross], 0);
  EXPECT_EQ(SecretDirection(NoAcross), drDown);
  // No room either way.
  const TSecretRoom None = MeasureSecretRoom(*K, {4, 10}, drAcross, false);
  EXPECT_EQ(SecretDirection(None), -1);
  EXPECT_EQ(None.Number[drAcross], -1);
}

TEST_F(SecretPlacement, AnExistingPartBringsItsLettersAndNumber) {
  LaySecret(*K, 3, 2, drAcross, 4, "@AB");
  K->SetCellKind({3, 6}, ckClue);
  const TSecretRoom Room = MeasureSecretRoom(*K, {3, 2}, drAcross, false);
  EXPECT_EQ(Room.Text[drAcross], "CHAB");
  EXPECT_EQ(Room.Number[drAcross], 4);
  EXPECT_EQ(Room.Space[drAcross], 3);
}

TEST_F(SecretPlacement, TheTextIsValidatedAgainstTheRunAndTheCrossingParts) {
  LaySecret(*K, 2, 5, drDown, 1, "K");  // (3,5) holds K, a cell of a crossing part
  const struct {
    const char* Text;
    bool TooLong, Invalid;
  } Cases[] = {
      {"AB", false, true},       // the closing clue cell would fall onto the crossing part
      {"ABK", false, false},     // the crossing letter is the same
      {"ABX", false, true},      // it differs
      {"ABKDEFG", false, false},
      {"AB KD EFGH", true, true},  // eight cells in seven
      {"AB1", false, true},
      {"\xC3\x81" "BK", false, true},  // a diacritic
      {"ab", false, true},               // small letters never reach the grid
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Text);
    const TSecretTextCheck Check = CheckSecretText(*K, {3, 2}, drAcross, C.Text, 7);
    EXPECT_EQ(Check.TooLong, C.TooLong);
    EXPECT_EQ(Check.Invalid, C.Invalid);
  }
  // An empty text puts the closing clue on the first cell of the run.
  EXPECT_FALSE(CheckSecretText(*K, {3, 2}, drAcross, "", 7).Invalid);
  EXPECT_TRUE(CheckSecretText(*K, {3, 4}, drAcross, "  ", 4).Invalid);
}

TEST_F(SecretPlacement, LayingWritesTheHalfTheLettersAndTheClosingClueCell) {
  K->SetCellKind({3, 2}, ckLetter);  // the start need not be a clue cell yet
  LaySecretPart(*K, {3, 2}, drAcross, "AB CD", 3);
  const TCell& Start = K->Cells[3][2];
  EXPECT_EQ(Start.Kind, ckClue);
  EXPECT_EQ(+Start.ClueCell.Fixed, 1);
  EXPECT_EQ(+Start.ClueCell.InUse, 1);
  const TClueHalf& Half = HalfAt(*K, 3, 2, drAcross);
  EXPECT_EQ(+Half.Length, 4);
  EXPECT_EQ(+Half.IsSecret, 1);
  EXPECT_EQ(+Half.SecretNo, 3);
  EXPECT_EQ(Half.Legend.Str(), "S 3");
  EXPECT_EQ(ClueTextAt(*K, 3, 2, drAcross), "3. part of the secret");
  EXPECT_EQ(CellRun(*K, 3, 2, drAcross, 8), "|ABCD|..");
  for (int Col = 3; Col <= 6; ++Col) EXPECT_EQ(+K->Cells[3][Col].LetterCell.AcrossClue, +Start.Id);
}

TEST_F(SecretPlacement, AcrossAPartOfTheOtherDirectionTheCellBecomesACrossing) {
  LaySecret(*K, 2, 4, drDown, 1, "B");  // (3,4)
  LaySecretPart(*K, {3, 2}, drAcross, "AB", 2);
  const TCell& Cross = K->Cells[3][4];
  EXPECT_EQ(Cross.Kind, ckSecret);
  EXPECT_EQ(+Cross.LetterCell.SecretCross, 1);
  EXPECT_EQ(+Cross.LetterCell.DownClue, CellId(*K, 2, 4));
  EXPECT_EQ(+Cross.LetterCell.AcrossClue, CellId(*K, 3, 2));
}

TEST_F(SecretPlacement, ReLayingShorterKeepsTheOldClosingClueCell) {
  LaySecretPart(*K, {3, 2}, drAcross, "ABCDE", 1);
  EXPECT_EQ(CellRun(*K, 3, 2, drAcross, 8), "|ABCDE|.");
  LaySecretPart(*K, {3, 2}, drAcross, "XY", 1);
  EXPECT_EQ(CellRun(*K, 3, 2, drAcross, 8), "|XY|..|.");
  EXPECT_EQ(+HalfAt(*K, 3, 2, drAcross).Length, 2);
  for (int Col = 6; Col <= 7; ++Col) EXPECT_EQ(+K->Cells[3][Col].LetterCell.AcrossClue, -1);
}

TEST_F(SecretPlacement, ClearingAPartWithADigraphWalksOnlyItsOwnCells) {
  // "@A" fills two cells, though its text reads "CHA": clearing three cells
  // would turn the closing clue cell into a word cell.
  LaySecretPart(*K, {3, 2}, drAcross, "XA", 1);
  K->Cells[3][3].LetterCell.Letter.Assign("@");
  EXPECT_EQ(CellRun(*K, 3, 2, drAcross, 5), "|@A|.");
  const TSecretRoom Room = MeasureSecretRoom(*K, {3, 2}, drAcross, false);
  ASSERT_EQ(Room.Text[drAcross], "CHA");
  LaySecretPart(*K, {3, 2}, drAcross, "Z", 1);
  EXPECT_EQ(CellRun(*K, 3, 2, drAcross, 5), "|Z||.");
}

TEST_F(SecretPlacement, AnEmptyTextDeletesThePartAndRenumbersTheOthers) {
  K = MakeDesign({"######", "#.....", "#.....", "#.....", "#....."});
  LaySecretPart(*K, {3, 2}, drAcross, "AB", 1);
  LaySecretPart(*K, {4, 2}, drAcross, "CD", 2);
  LaySecretPart(*K, {5, 2}, drAcross, "EF", 3);
  LaySecretPart(*K, {4, 2}, drAcross, "   ", 2);
  EXPECT_EQ(CellRun(*K, 4, 2, drAcross, 5), "|..|.");
  EXPECT_EQ(+HalfAt(*K, 4, 2, drAcross).IsSecret, 0);
  EXPECT_EQ(+HalfAt(*K, 4, 2, drAcross).SecretNo, -1);
  EXPECT_EQ(ClueTextAt(*K, 4, 2, drAcross), "");
  EXPECT_EQ(+HalfAt(*K, 5, 2, drAcross).SecretNo, 2);
  EXPECT_EQ(HalfAt(*K, 5, 2, drAcross).Legend.Str(), "S 2");
  EXPECT_EQ(ClueTextAt(*K, 5, 2, drAcross), "2. part of the secret");
  EXPECT_EQ(+HalfAt(*K, 3, 2, drAcross).SecretNo, 1);
  // A start cell without a part stays as it is.
  const auto Before = Snapshot(*K);
  LaySecretPart(*K, {6, 2}, drAcross, "", 5);
  EXPECT_TRUE(Snapshot(*K) == Before);
}

TEST_F(SecretPlacement, TheNumbersAndMessages) {
  EXPECT_EQ(MaxSecretNumber(*K), 3 * 9);
  EXPECT_EQ(NoSecretRoomMessage("[1, 2]"), "Space limitation - secret can not be inserted into the selected cell [1, 2]");
  EXPECT_EQ(DuplicateSecretNumberQuestion(3, "[2, 1]"),
            "Number of secret (3) has already been assigned to cell [2, 1]!\r\rIf you want to use this number, you "
            "need to renumber the conflicting cell.\r\rDo you still want to use this number?");
}

}  // namespace
