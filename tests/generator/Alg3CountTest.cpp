/*
 * Checks how the generator counts candidate letters for the cell (3, 3) from the down word that
 * starts at the clue cell (2, 3). The fixture opens a slot query and lets the count read its rows
 * into the cell's per-letter statistics. The tests then compare totals and completeness flags
 * under the first-visit limit, with a letter already in the cell, and under the pre-count limit.
 * The last test covers the numbering of cell stamps.
 */
#include <numeric>
#include <string>
#include <vector>

#include "GeneratorFixture.h"
#include "platform/Query.h"

namespace {

// 3100 three-letter words AAA, AAB, ... in order: more than the first-visit
// limit of 3000 rows.
std::vector<std::string> ManyWords() {
  std::vector<std::string> Result;
  for (int I = 0; I < 3100; ++I) {
    std::string W;
    W += char('A' + I / 676 % 26);
    W += char('A' + I / 26 % 26);
    W += char('A' + I % 26);
    Result.push_back(W);
  }
  return Result;
}

class Alg3Count : public GeneratorTest {
 protected:
  void SetUp() override {
    GeneratorTest::SetUp();
    Use(ManyWords(), Square3);
    G->InitCells();
    G->Current = {3, 3};
    Down = SlotAt(*K, 2, 3, drDown);
  }
  int Counted() {
    int Sum = 0;
    // Letter statistics are numbered from 1, so index 0 is left out of the sum.
    for (int I = 1; I <= LetterCount; ++I) Sum += Cell(3, 3).Down[I].Total;
    return Sum;
  }
  void Count(bool Holds) {
    G->OpenSlotQuery(cqDown, Down, false);
    G->CountDownLetters(Down, cqDown, 1, 3, Holds);
  }
  int Down = -1;
};

TEST_F(Alg3Count, AFirstVisitStopsAtTheRowLimitAndALaterOneReadsAll) {
  Cell(3, 3).Visits = 1;
  Count(false);
  EXPECT_EQ(Counted(), 3000);
  EXPECT_FALSE(Cell(3, 3).DownComplete);
  // The first letters of the first 3000 words: A to E.
  EXPECT_EQ(+Cell(3, 3).Down[Index('A')].Total, 676);
  // A to D take 4 * 676 = 2704 rows, which leaves 296 for E.
  EXPECT_EQ(+Cell(3, 3).Down[Index('E')].Total, 3000 - 4 * 676);

  Cell(3, 3).Visits = 2;
  Count(false);
  EXPECT_EQ(Counted(), 3100);
  EXPECT_TRUE(Cell(3, 3).DownComplete);
}

TEST_F(Alg3Count, ACellHoldingALetterCountsAtMostTwoRows) {
  Put(3, 3, "B");
  Cell(3, 3).Visits = 2;
  Count(true);
  EXPECT_EQ(+Cell(3, 3).Down[Index('B')].Total, 2);
  EXPECT_EQ(Counted(), 2);
  EXPECT_FALSE(Cell(3, 3).DownComplete);
  // Fewer than two acceptable rows: the rows run out, the count is complete.
  Put(3, 3, "Z");
  Count(true);
  EXPECT_EQ(Counted(), 0);
  EXPECT_TRUE(Cell(3, 3).DownComplete);
}

TEST_F(Alg3Count, UsedAndTriedFlagsSurviveACount) {
  // The stale total of 99 must be replaced by the new count, while both flags stay set.
  Cell(3, 3).Down[Index('A')] = TLetterStat{99, true, true};
  Cell(3, 3).Visits = 2;
  Count(false);
  EXPECT_EQ(+Cell(3, 3).Down[Index('A')].Total, 676);
  EXPECT_TRUE(Cell(3, 3).Down[Index('A')].Used && Cell(3, 3).Down[Index('A')].Tried);
}

TEST_F(Alg3Count, ThePrecountLimitCutsAScanShort) {
  Settings.PrecountWords = 100;
  bool Complete = true;
  G->ScanDownWord({3, 3}, true, Complete, cqDown);
  EXPECT_FALSE(Complete);
  // 100 rows reach AAA .. ADV: the first letter is A only.
  EXPECT_TRUE(Cell(3, 3).DownAllowed[Index('A')]);
  EXPECT_FALSE(Cell(3, 3).DownAllowed[Index('B')]);
  G->ScanDownWord({3, 3}, false, Complete, cqDown);
  EXPECT_TRUE(Complete);
  EXPECT_TRUE(Cell(3, 3).DownAllowed[Index('E')]);
}

TEST_F(Alg3Count, StampsCountUpForOrdinaryCellsAndDownSkippingZeroForSynchronisingOnes) {
  G->ResetStamps();
  EXPECT_EQ(G->NewStamp(false), 1601);
  EXPECT_EQ(G->NewStamp(false), 1602);
  EXPECT_EQ(G->NewStamp(true), 1599);
  // The next two synchronising stamps would be 1 and 0; the second becomes -1 instead.
  G->NextSyncStamp = 2;
  EXPECT_EQ(G->NewStamp(true), 1);
  EXPECT_EQ(G->NewStamp(true), -1);
}

}  // namespace
