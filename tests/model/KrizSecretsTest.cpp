#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/KrizDesign.h"
#include "support/KrizSecretsSupport.h"
#include "support/KrizTestSupport.h"
#include "support/RecordingMainWindow.h"

namespace {

// The numbers of the parts in scan order: "r,c A n" per half that starts one.
std::vector<std::string> Parts(const TKriz& K) {
  std::vector<std::string> Result;
  for (int Row = 1; Row <= K.Header.Height; ++Row) {
    for (int Col = 1; Col <= K.Header.Width; ++Col) {
      if (K.Cells[Row][Col].Kind != ckClue) continue;
      for (int Dir : {drAcross, drDown}) {
        const TClueHalf& Half = HalfAt(K, Row, Col, Dir);
        if (Half.IsSecret != 1) continue;
        Result.push_back(std::to_string(Row) + "," + std::to_string(Col) + (Dir == drAcross ? " A " : " D ") +
                         std::to_string(Half.SecretNo));
      }
    }
  }
  return Result;
}

void ExpectPartTexts(const TKriz& K, int Row, int Col, int Dir, int Number) {
  SCOPED_TRACE("part at " + std::to_string(Row) + "," + std::to_string(Col));
  EXPECT_EQ(HalfAt(K, Row, Col, Dir).Legend.Str(), "S " + std::to_string(Number));
  EXPECT_EQ(ClueTextAt(K, Row, Col, Dir), std::to_string(Number) + ". part of the secret");
}

void ExpectEmptyWordCell(const TKriz& K, int Row, int Col) {
  SCOPED_TRACE("cell " + std::to_string(Row) + "," + std::to_string(Col));
  const TCell& Cell = K.Cells[Row][Col];
  EXPECT_EQ(Cell.Kind, ckLetter);
  EXPECT_TRUE(Cell.LetterCell.Letter.Empty());
  EXPECT_EQ(+Cell.LetterCell.AcrossClue, -1);
  EXPECT_EQ(+Cell.LetterCell.DownClue, -1);
}

void ExpectNoPart(const TKriz& K, int Row, int Col, int Dir) {
  const TClueHalf& Half = HalfAt(K, Row, Col, Dir);
  EXPECT_EQ(+Half.IsSecret, 0);
  EXPECT_EQ(+Half.SecretNo, -1);
  EXPECT_EQ(+Half.Length, 0);
  EXPECT_EQ(+Half.HasText, 0);
  EXPECT_TRUE(Half.Legend.Empty());
  EXPECT_EQ(ClueTextAt(K, Row, Col, Dir), "");
}

// A 6 x 6 crossword: its row 2 and column 2 are clue cells.
class KrizSecrets : public testing::Test {
 protected:
  TRecordingMainWindow Window;
  std::unique_ptr<TKriz> K = MakeCrossword(6, 6);
};

TEST_F(KrizSecrets, RemovingAPartsClueCellFreesItsRunAndClosesTheGap) {
  // Parts 1 to 5 across, one per row, two letters each.
  for (int N = 1; N <= 5; ++N) LaySecret(*K, N + 2, 2, drAcross, N, "AB");
  K->Recalculate(false);
  K->ClearModified();

  K->RemoveSecret({5, 2});

  ExpectEmptyWordCell(*K, 5, 3);
  ExpectEmptyWordCell(*K, 5, 4);
  ExpectNoPart(*K, 5, 2, drAcross);
  EXPECT_EQ(Parts(*K), (std::vector<std::string>{"3,2 A 1", "4,2 A 2", "6,2 A 3", "7,2 A 4"}));
  for (int N = 1; N <= 4; ++N) ExpectPartTexts(*K, N < 3 ? N + 2 : N + 3, 2, drAcross, N);
  EXPECT_EQ(K->CountSecrets(), 4);
  EXPECT_TRUE(K->IsModified());  // through the cells that changed kind
}

// Seven parts: an across part at (4,2) over (4,3..5) and a down part at
// (2,4) over (3..5,4) cross in (4,4); the other five lie apart.
struct TCrossingCase {
  int AcrossNumber;
  int DownNumber;
};

class KrizSecretCrossing : public KrizSecrets, public testing::WithParamInterface<TCrossingCase> {
 protected:
  void SetUp() override {
    const TCrossingCase Case = GetParam();
    std::vector<int> Others;
    for (int N = 1; N <= 7; ++N)
      if (N != Case.AcrossNumber && N != Case.DownNumber) Others.push_back(N);
    LaySecret(*K, 4, 2, drAcross, Case.AcrossNumber, "XYZ");
    LaySecret(*K, 2, 4, drDown, Case.DownNumber, "PYQ");
    LaySecret(*K, 5, 2, drAcross, Others[0], "A");
    LaySecret(*K, 6, 2, drAcross, Others[1], "BCD");
    LaySecret(*K, 7, 2, drAcross, Others[2], "EF");
    LaySecret(*K, 2, 6, drDown, Others[3], "G");
    LaySecret(*K, 2, 7, drDown, Others[4], "HI");
    K->Recalculate(false);
  }
};

TEST_P(KrizSecretCrossing, RemovingTheCrossingRemovesBothPartsAndRenumbersTheRest) {
  ASSERT_EQ(K->Cells[4][4].LetterCell.SecretCross, 1);
  K->RemoveSecret({4, 4});

  for (const TCellPos& Pos : std::vector<TCellPos>{{4, 3}, {4, 4}, {4, 5}, {3, 4}, {5, 4}})
    ExpectEmptyWordCell(*K, Pos.Row, Pos.Col);
  ExpectNoPart(*K, 4, 2, drAcross);
  ExpectNoPart(*K, 2, 4, drDown);
  EXPECT_EQ(Parts(*K), (std::vector<std::string>{"2,6 D 4", "2,7 D 5", "5,2 A 1", "6,2 A 2", "7,2 A 3"}));
  ExpectPartTexts(*K, 7, 2, drAcross, 3);
  ExpectPartTexts(*K, 2, 7, drDown, 5);
}

TEST_P(KrizSecretCrossing, RemovingACellOfOnePartLeavesTheCrossingToTheOther) {
  const int DownNumber = GetParam().DownNumber;
  K->RemoveSecret({4, 3});

  ExpectEmptyWordCell(*K, 4, 3);
  ExpectEmptyWordCell(*K, 4, 5);
  ExpectNoPart(*K, 4, 2, drAcross);
  const TCell& Crossing = K->Cells[4][4];
  EXPECT_EQ(Crossing.Kind, ckSecret);
  EXPECT_EQ(Crossing.LetterCell.Letter.Str(), "Y");
  EXPECT_EQ(+Crossing.LetterCell.AcrossClue, -1);
  EXPECT_EQ(+Crossing.LetterCell.DownClue, CellId(*K, 2, 4));
  EXPECT_EQ(Crossing.LetterCell.SecretCross, 0);
  const int Expected = DownNumber > GetParam().AcrossNumber ? DownNumber - 1 : DownNumber;
  EXPECT_EQ(+HalfAt(*K, 2, 4, drDown).SecretNo, Expected);
  EXPECT_EQ(K->CountSecrets(), 6);
}

INSTANTIATE_TEST_SUITE_P(BothWays, KrizSecretCrossing,
                         testing::Values(TCrossingCase{3, 5}, TCrossingCase{5, 3}));

TEST_F(KrizSecrets, RemovingAClueCellsSecretAlsoClearsTheTextOfItsWordHalf) {
  // (3,2) starts an across part; with letter cells below it, its down half
  // starts a word.
  for (int Row = 4; Row <= 7; ++Row) K->SetCellKind({Row, 2}, ckLetter);
  LaySecret(*K, 3, 2, drAcross, 1, "AB");
  K->Recalculate(false);
  ASSERT_NE(SlotAt(*K, 3, 2, drDown), -1);
  K->SetClueText({3, 2}, drDown, "A river", "7");

  K->RemoveSecret({3, 2});

  ExpectNoPart(*K, 3, 2, drAcross);
  EXPECT_EQ(+HalfAt(*K, 3, 2, drDown).HasText, 0);
  EXPECT_TRUE(HalfAt(*K, 3, 2, drDown).Legend.Empty());
  EXPECT_EQ(ClueTextAt(*K, 3, 2, drDown), "");
}

TEST_F(KrizSecrets, AWordsReferenceInASecretCellIsNoPart) {
  // A down part through (3,4) and (4,4), and part 2 elsewhere. An across
  // word placed over row 3 has written its clue into (3,4)'s reference.
  LaySecret(*K, 2, 4, drDown, 1, "AB");
  LaySecret(*K, 2, 6, drDown, 2, "C");
  K->Recalculate(false);
  K->Cells[3][4].LetterCell.AcrossClue = CellId(*K, 3, 2);

  K->RemoveSecret({3, 4});

  ExpectEmptyWordCell(*K, 3, 4);
  ExpectEmptyWordCell(*K, 4, 4);
  EXPECT_EQ(Parts(*K), (std::vector<std::string>{"2,6 D 1"}));
  ExpectPartTexts(*K, 2, 6, drDown, 1);
  EXPECT_EQ(+HalfAt(*K, 3, 2, drAcross).SecretNo, -1);  // the word's half is left alone
}

TEST_F(KrizSecrets, ACellCrossedByAWordIsFreedWithItsPart) {
  // The across part's middle cell carries the clue of a down word.
  LaySecret(*K, 4, 2, drAcross, 1, "XYZ");
  K->Recalculate(false);
  K->Cells[4][4].LetterCell.DownClue = CellId(*K, 2, 4);

  K->RemoveSecret({4, 2});

  for (int Col = 3; Col <= 5; ++Col) ExpectEmptyWordCell(*K, 4, Col);
  EXPECT_TRUE(Parts(*K).empty());
}

TEST_F(KrizSecrets, ADamagedLengthEndsTheRunAtTheFrame) {
  for (int Length : {1000, -5}) {
    SCOPED_TRACE(Length);
    auto D = MakeCrossword(3, 3);  // letter cells in columns 3 and 4, the frame in 5
    LaySecret(*D, 3, 2, drAcross, 1, "AB");
    LaySecret(*D, 4, 2, drAcross, 2, "CD");
    D->Cells[3][2].ClueCell.Across.Length = Length;
    const std::vector<unsigned char> Before = Snapshot(*D);

    D->RemoveSecretPart({3, 2}, true, false);

    EXPECT_EQ(D->Cells[3][5].Kind, ckOutside);  // the frame
    for (int Col = 3; Col <= 4; ++Col) {
      // The next row's part is untouched, whatever the length said.
      EXPECT_EQ(D->Cells[4][Col].Kind, ckSecret);
      EXPECT_EQ(D->Cells[3][Col].Kind, Length > 0 ? ckLetter : ckSecret);
    }
    EXPECT_NE(Snapshot(*D), Before);  // the half itself is cleared in both cases
  }
}

TEST_F(KrizSecrets, NextNumberFollowsTheHighestPart) {
  EXPECT_EQ(K->NextSecretNumber(), 1);
  LaySecret(*K, 3, 2, drAcross, 1, "A");
  LaySecret(*K, 4, 2, drAcross, 2, "B");
  LaySecret(*K, 2, 6, drDown, 4, "C");
  EXPECT_EQ(K->NextSecretNumber(), 5);
  // A half that carries a number but starts no part does not count.
  K->Cells[5][2].ClueCell.Across.SecretNo = 9;
  EXPECT_EQ(K->NextSecretNumber(), 5);
}

TEST_F(KrizSecrets, FindingANumberSkipsTheExceptedCell) {
  LaySecret(*K, 3, 2, drAcross, 4, "A");
  TCellPos Found;
  K->FindSecretClue(4, {3, 2}, Found);
  EXPECT_EQ(Found, (TCellPos{-1, -1}));
  K->FindSecretClue(4, {-1, -1}, Found);
  EXPECT_EQ(Found, (TCellPos{3, 2}));

  // Both halves of one cell carry the number: still not found through it.
  K->Cells[3][2].ClueCell.Down.SecretNo = 4;
  K->FindSecretClue(4, {3, 2}, Found);
  EXPECT_EQ(Found, (TCellPos{-1, -1}));
  // The search looks at the number only: (2,2)'s halves carry -1.
  K->FindSecretClue(-1, {-1, -1}, Found);
  EXPECT_EQ(Found, (TCellPos{2, 2}));
}

TEST_F(KrizSecrets, RenumberingRewritesEveryPart) {
  LaySecret(*K, 3, 2, drAcross, 2, "A");
  LaySecret(*K, 4, 2, drAcross, 5, "B");
  LaySecret(*K, 5, 2, drAcross, 7, "C");
  K->SetClueText({3, 2}, drAcross, "edited", "zz");

  K->RenumberSecrets(3, 6);

  EXPECT_EQ(Parts(*K), (std::vector<std::string>{"3,2 A 2", "4,2 A 4", "5,2 A 5"}));
  ExpectPartTexts(*K, 3, 2, drAcross, 2);  // unchanged number, text rewritten
  ExpectPartTexts(*K, 5, 2, drAcross, 5);
}

TEST_F(KrizSecrets, RemovingAtAPositionOfNoPartChangesNoNumber) {
  LaySecret(*K, 3, 2, drAcross, 1, "A");
  LaySecret(*K, 4, 2, drAcross, 2, "B");
  for (const TCellPos& Pos : std::vector<TCellPos>{{-1, -1}, {5, 5}, {1, 1}, {2, 5}}) {
    K->RemoveSecret(Pos);
    EXPECT_EQ(Parts(*K), (std::vector<std::string>{"3,2 A 1", "4,2 A 2"}));
  }
}

}  // namespace
