/*
 * Lays out small crosswords, runs one TKriz check or grid operation on each and compares the
 * message, the reported cell or the resulting cell kinds with fixed values. The checks share one
 * signature, so RunCheck calls them through a member pointer, and ExpectPassed adds what a pass
 * looks like. Grids are drawn as text through MakeDesign, or built by MakeCrossword and changed
 * cell by cell; Kinds turns them back into text. Rows and columns count from 1 with the frame
 * included, so inner cells start at (2,2), while messages print both numbers less one: cell (4,2)
 * appears as [3, 1].
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "store/Settings.h"
#include "support/KrizDesign.h"
#include "support/KrizSecretsSupport.h"
#include "support/RecordingCursorService.h"
#include "support/RecordingMainWindow.h"
#include "support/TestSettings.h"

namespace {

using TCheck = void (TKriz::*)(std::string&, TCellPos&);

struct TOutcome {
  std::string Msg;
  TCellPos ErrPos;
};

// Both outputs start with values that no expectation uses. A check that left one of them unwritten
// would hand back "stale" or (7,7) and fail the comparison, so a pass has to clear them itself.
TOutcome RunCheck(TKriz& K, TCheck Check) {
  TOutcome Result{"stale", {7, 7}};
  (K.*Check)(Result.Msg, Result.ErrPos);
  return Result;
}

void ExpectPassed(TKriz& K, TCheck Check) {
  const TOutcome Result = RunCheck(K, Check);
  EXPECT_EQ(Result.Msg, "");
  EXPECT_EQ(Result.ErrPos, (TCellPos{-1, -1}));
}

// Closes each message about uncrossed cells. Its line breaks are bare carriage returns, and one
// falls inside the quoted option name; the comparison is exact, so they must stay.
const std::string Advice =
    "    correct the error or uncheck the \"Checking if word cells\r    are crossed\" option in the Settings dialog";

// The kinds of the inner cells as MakeDesign draws them, row by row; 'S'
// for a secret letter cell.
std::vector<std::string> Kinds(const TKriz& K) {
  std::vector<std::string> Rows;
  // Height and Width count the frame, so running from 2 to one before them covers just the inner
  // cells. The result compares directly with a design of the same size.
  for (int Row = 2; Row < K.Header.Height; ++Row) {
    std::string Line;
    for (int Col = 2; Col < K.Header.Width; ++Col) {
      switch (K.Cells[Row][Col].Kind) {
        case ckClue: Line += '#'; break;
        case ckSecret: Line += 'S'; break;
        case ckLetter: Line += '.'; break;
        default: Line += 'x'; break;
      }
    }
    Rows.push_back(Line);
  }
  return Rows;
}

// GoogleTest builds a new fixture object for each test, so the recorded cursor shapes and window
// calls of one test never reach the next.
class KrizChecks : public testing::Test {
 protected:
  TRecordingMainWindow Window;
  TRecordingCursorService Cursor;
  TFallbackSettings Fallbacks;
};

// ---------------------------------------------------------------------------
// Secret numbers

TEST_F(KrizChecks, ADuplicateNumberNamesBothCellsInTheLanguageOfItsHalf) {
  struct {
    const char* Name;
    bool DownFirst;
    std::string Msg;
    TCellPos ErrPos;
  } const Cases[] = {
      {"across first", false, "duplicita pri číslovaní tajničiek:\r    [3, 1] <-> [4, 1]", {5, 2}},
      {"down first", true, "duplicity in numbering of secrets:\r    [1, 3] <-> [3, 1]", {4, 2}},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    auto K = MakeCrossword(6, 6);
    LaySecret(*K, 3, 2, drAcross, 1, "A");
    LaySecret(*K, 4, 2, drAcross, 2, "B");
    if (Case.DownFirst) {
      LaySecret(*K, 2, 4, drDown, 2, "C");
    } else {
      LaySecret(*K, 5, 2, drAcross, 2, "C");
    }
    const TOutcome Result = RunCheck(*K, &TKriz::CheckSecretNumbers);
    EXPECT_EQ(Result.Msg, Case.Msg);
    EXPECT_EQ(Result.ErrPos, Case.ErrPos);
    // The unary plus yields a promoted copy, so the macro binds its reference to a temporary
    // instead of the field, and a small integer prints as a number. The check recounts the parts
    // even when it reports an error.
    EXPECT_EQ(+K->Header.TajnickyCount, 3);
  }
}

// The upper limit is the number of parts, not a fixed maximum: two parts allow 1 and 2, so the 3
// at (4,2) is refused although it is unique.
TEST_F(KrizChecks, ANumberBeyondTheCountIsOutOfRange) {
  auto K = MakeCrossword(6, 6);
  LaySecret(*K, 3, 2, drAcross, 1, "A");
  LaySecret(*K, 4, 2, drAcross, 3, "B");
  const TOutcome Result = RunCheck(*K, &TKriz::CheckSecretNumbers);
  EXPECT_EQ(Result.Msg, "number of secret [3, 1] has to be within (1..2)");
  EXPECT_EQ(Result.ErrPos, (TCellPos{4, 2}));
}

TEST_F(KrizChecks, ACellWhoseHalvesShareANumberIsNoDuplicate) {
  auto K = MakeCrossword(6, 6);
  K->SetCellKind({3, 3}, ckClue);
  LaySecret(*K, 3, 3, drAcross, 1, "A");
  LaySecret(*K, 3, 3, drDown, 1, "B");
  // A wrong count is planted on purpose. If the check trusted it, the range would be empty and
  // number 1 would be refused; the expected 2 shows that the parts are counted afresh.
  K->Header.TajnickyCount = 0;
  const TOutcome Result = RunCheck(*K, &TKriz::CheckSecretNumbers);
  // Two parts, so 1 is in range; the duplicate lies in the cell itself.
  EXPECT_EQ(Result.Msg, "");
  EXPECT_EQ(+K->Header.TajnickyCount, 2);
}

// The planted count of 9 must drop to 0. Each of the three checks also has to set the hourglass
// and put the default cursor back by itself, which is why the history holds three pairs.
TEST_F(KrizChecks, ACrosswordWithoutSecretsPassesTheSecretChecks) {
  auto K = MakeCrossword(5, 5);
  K->Header.TajnickyCount = 9;
  // Cleared after the grid is built, so that the history compared below can hold only what the
  // checks do.
  Cursor.History.clear();
  for (TCheck Check : {&TKriz::CheckSecretNumbers, &TKriz::CheckSecretEnds, &TKriz::CheckSecretSolvable})
    ExpectPassed(*K, Check);
  EXPECT_EQ(+K->Header.TajnickyCount, 0);
  EXPECT_EQ(Cursor.History, (std::vector<TCursorShape>{crHourGlass, crDefault, crHourGlass, crDefault,
                                                         crHourGlass, crDefault}));
}

// ---------------------------------------------------------------------------
// Secret ends

TEST_F(KrizChecks, APartMustEndAtAClueOrOutsideCell) {
  struct {
    int After;  // the kind of the cell after the run
    std::string Msg;
  } const Cases[] = {
      {ckLetter, "secret [2, 1] is terminated by a word cell"},
      {ckSecret, "secret [2, 1] is terminated by another secret cell"},
      {ckClue, ""},
      {ckOutside, ""},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.After);
    auto K = MakeCrossword(6, 6);
    LaySecret(*K, 3, 2, drAcross, 1, "ABC");
    K->SetCellKind({3, 6}, Case.After);
    const TOutcome Result = RunCheck(*K, &TKriz::CheckSecretEnds);
    EXPECT_EQ(Result.Msg, Case.Msg);
    EXPECT_EQ(Result.ErrPos, Case.Msg.empty() ? (TCellPos{-1, -1}) : (TCellPos{3, 2}));
  }
}

TEST_F(KrizChecks, ARunReachingPastTheFrameIsMeasuredAgainstIt) {
  for (int Length : {5, 6, 1000, 2147483647, -3}) {
    SCOPED_TRACE(Length);
    auto K = MakeCrossword(6, 6);
    LaySecret(*K, 3, 2, drAcross, 1, "ABC");
    // The length is written straight into the clue cell, so it no longer agrees with the three
    // letters laid. The largest int would overflow if it were simply added to the column, so the
    // check has to limit it first.
    K->Cells[3][2].ClueCell.Across.Length = Length;
    // 5 reaches (3,8), the frame; beyond it the run ends as at the frame;
    // -3 looks at the cell right after the clue cell, a secret cell.
    const TOutcome Result = RunCheck(*K, &TKriz::CheckSecretEnds);
    EXPECT_EQ(Result.Msg, Length < 0 ? "secret [2, 1] is terminated by another secret cell" : "");
  }
}

// ---------------------------------------------------------------------------
// Secret solvability

TEST_F(KrizChecks, ASecretCellNeedsAClueToItsLeftAndAbove) {
  auto K = MakeDesign({"#x##", "#...", "#..."});
  K->SetCellKind({3, 3}, ckSecret);  // clue to the left, an outside cell above
  K->SetCellKind({3, 4}, ckSecret);  // reaches both through letter cells
  EXPECT_FALSE(K->IsSecretCellSolvable({3, 3}));
  EXPECT_TRUE(K->IsSecretCellSolvable({3, 4}));
  EXPECT_FALSE(K->IsSecretCellSolvable({3, 5}));  // a word cell
  EXPECT_FALSE(K->IsSecretCellSolvable({-1, -1}));

  const TOutcome Result = RunCheck(*K, &TKriz::CheckSecretSolvable);
  EXPECT_EQ(Result.Msg, "secret cell [2, 2] is insolvable\r    (missing corresponding clue)");
  EXPECT_EQ(Result.ErrPos, (TCellPos{3, 3}));

  K->Cells[3][3].LetterCell.SecretCross = 1;  // a crossing of two parts always passes
  EXPECT_TRUE(K->IsSecretCellSolvable({3, 3}));
  ExpectPassed(*K, &TKriz::CheckSecretSolvable);
}

// ---------------------------------------------------------------------------
// Crossed word cells

TEST_F(KrizChecks, ALetterAfterAnOutsideCellOrTheFrameIsReported) {
  struct {
    const char* Name;
    std::vector<std::string> Design;
    std::string Msg;
    TCellPos ErrPos;
  } const Cases[] = {
      {"outside cell", {"####", "#x..", "#..."},
       "cell [2, 2] causes insolvability of other cells,\r    direction: across and down\r" + Advice, {3, 3}},
      {"outside cell, below only", {"####", "#x##", "#..."},
       "cell [2, 2] causes insolvability of other cells,\r    direction: down\r" + Advice, {3, 3}},
      {"frame on the left", {"####", "....", "#..."},
       "grid border causes insolvability of other cells,\r    direction: across\r" + Advice, {3, 2}},
      {"frame above", {"#.##", "#...", "#..."},
       "grid border causes insolvability of other cells,\r    direction: down\r" + Advice, {2, 3}},
      {"a secret letter counts", {"####", "#xS#", "#..."},
       "cell [2, 2] causes insolvability of other cells,\r    direction: across and down\r" + Advice, {3, 3}},
      {"no fault", {"####", "#...", "#..."}, "", {-1, -1}},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    auto K = MakeDesign(Case.Design);
    const TOutcome Result = RunCheck(*K, &TKriz::CheckWordCellsCrossed);
    EXPECT_EQ(Result.Msg, Case.Msg);
    EXPECT_EQ(Result.ErrPos, Case.ErrPos);
  }
}

// ---------------------------------------------------------------------------
// Word lengths

TEST_F(KrizChecks, SlotsMustLieWithinTheLengthLimits) {
  // Slot 1 is the across word of row 2, slot 2 the two-letter word of row 3.
  const auto Design = [](int Length) {
    // Length must be at least 2, since a negative count would turn into a huge string size. The
    // second row is filled up with outside cells so that both rows have the same width.
    return std::vector<std::string>{"#" + std::string(Length, '.'), "#.." + std::string(Length - 2, 'x')};
  };
  struct {
    int Length;
    int MinLength;
    std::string Msg;
    TCellPos ErrPos;
  } const Cases[] = {
      {21, 3, "The solution of clue no. 1 is too long (max. 20)", {2, 2}},
      {20, 3, "The solution of clue no. 2 is too short (min. 3)", {3, 2}},
      {20, 2, "", {-1, -1}},
      {3, 1, "", {-1, -1}},  // 1 turns the test off: (2,4)'s one-letter down word passes
      {3, 0, "", {-1, -1}},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(std::to_string(Case.Length) + " min " + std::to_string(Case.MinLength));
    Settings.MinWordLength = Case.MinLength;
    auto K = MakeDesign(Design(Case.Length));
    const TOutcome Result = RunCheck(*K, &TKriz::CheckWordLengths);
    EXPECT_EQ(Result.Msg, Case.Msg);
    EXPECT_EQ(Result.ErrPos, Case.ErrPos);
  }
}

// ---------------------------------------------------------------------------
// Insolvable areas

TEST_F(KrizChecks, OrphanLettersAreSetAsideAndComeBackEmpty) {
  auto K = MakeDesign({
      "#####",
      "#....",
      "#xxxx",
      "#x..x",
      "#xx.x",
  });
  // A letter is planted so that the restored cell can be seen to come back without it: the kind
  // returns, the contents do not.
  K->Cells[5][4].LetterCell.Letter.Assign("Q");
  const std::vector<std::string> Before = Kinds(*K);
  EXPECT_TRUE(K->IsOrphanLetter({5, 4}));
  EXPECT_FALSE(K->IsOrphanLetter({3, 4}));
  EXPECT_FALSE(K->IsOrphanLetter({2, 2}));

  EXPECT_EQ(K->RemoveInsolvableAreas(), 3);
  EXPECT_EQ(Kinds(*K), (std::vector<std::string>{"#####", "#....", "#xxxx", "#xxxx", "#xxxx"}));
  for (const TCellPos& Pos : std::vector<TCellPos>{{5, 4}, {5, 5}, {6, 5}})
    EXPECT_EQ(+K->Cells[Pos.Row][Pos.Col].Mark, 2);
  EXPECT_EQ(+K->Cells[4][4].Mark, 0);

  EXPECT_EQ(K->RestoreInsolvableAreas(), 3);
  EXPECT_EQ(Kinds(*K), Before);
  EXPECT_TRUE(K->Cells[5][4].LetterCell.Letter.Empty());
  EXPECT_EQ(+K->Cells[5][4].Mark, 0);
  // The first restore took the marks away, so a second one finds nothing.
  EXPECT_EQ(K->RestoreInsolvableAreas(), 0);
}

// ---------------------------------------------------------------------------
// Area fill

class KrizFill : public KrizChecks {
 protected:
  // (3,6) is the letter of a one-cell down part that starts at (2,6).
  std::unique_ptr<TKriz> K = MakeDesign({
      "######",
      "#.....",
      "#.#...",
      "#.....",
  });
  // Makes (3,6) a secret letter and (2,6) the clue cell that owns it; the fill tests use both as
  // obstacles.
  void SetUp() override { LaySecret(*K, 2, 6, drDown, 1, "Q"); }
};

// The fill goes around obstacles: (3,7) lies behind the secret (3,6) and is still reached through
// row 4. The clue at (4,4) and the secret's letter are left alone.
TEST_F(KrizFill, OutsideCellsFillALetterAreaAroundSecretsAndClues) {
  K->FillArea({3, 3}, ckOutside, 0, 0);
  EXPECT_EQ(Kinds(*K), (std::vector<std::string>{"######", "#xxxSx", "#x#xxx", "#xxxxx"}));
  EXPECT_EQ(K->Cells[3][6].LetterCell.Letter.Str(), "Q");
}

// The clue cells of the top row and the left column form one area through (2,2). The secret's clue
// cell (2,6) cuts it, so (2,7) keeps its kind, and (4,4) is not connected.
TEST_F(KrizFill, AClueAreaStopsAtTheClueCellOfASecret) {
  K->FillArea({2, 3}, ckOutside, 0, 0);
  EXPECT_EQ(Kinds(*K), (std::vector<std::string>{"xxxx##", "x...S.", "x.#...", "x....."}));
}

TEST_F(KrizFill, FillsThatFindNothingToChangeChangeNothing) {
  const std::vector<unsigned char> Before = Snapshot(*K);
  K->FillArea({1, 3}, ckLetter, 0, 0);   // the frame
  K->FillArea({3, 3}, ckLetter, 0, 0);   // already that kind
  K->FillArea({3, 6}, ckOutside, 0, 0);  // a secret letter cell
  K->FillArea({-1, -1}, ckOutside, 0, 0);
  K->FillArea({9, 9}, ckOutside, 0, 0);
  EXPECT_EQ(Snapshot(*K), Before);
}

// With stop kinds given, the fill passes through anything else, even cells that are outside
// already. That is how it gets from the letters onto the frame and round to (1,1).
TEST_F(KrizFill, TheMarkedFillStopsAtItsKindsAndMarksWhatItVisits) {
  K->FillArea({3, 3}, ckOutside, ckClue, ckSecret);
  EXPECT_EQ(Kinds(*K), (std::vector<std::string>{"######", "#xxxSx", "#x#xxx", "#xxxxx"}));
  EXPECT_EQ(+K->Cells[4][5].Mark, 1);
  EXPECT_EQ(+K->Cells[1][1].Mark, 1);  // the frame is outside cells too
  EXPECT_EQ(+K->Cells[4][4].Mark, 0);  // a clue cell
  EXPECT_EQ(+K->Cells[3][6].Mark, 0);  // the secret
}

// The inner grid runs from 2 to 41, its first row and column being clue cells, which leaves 39 x
// 39 letters. The second fill starts among outside cells that touch the frame, and the frame is of
// that kind too; counting from 1 to 42 shows that no frame cell became a letter.
TEST_F(KrizChecks, AFillCanCoverTheLargestGrid) {
  auto K = MakeCrossword(40, 40);
  K->FillArea({3, 3}, ckOutside, 0, 0);
  EXPECT_EQ(K->Cells[41][41].Kind, ckOutside);
  K->FillArea({41, 41}, ckLetter, 0, 0);
  int Letters = 0;
  for (int Row = 1; Row <= 42; ++Row)
    for (int Col = 1; Col <= 42; ++Col) Letters += K->Cells[Row][Col].Kind == ckLetter;
  EXPECT_EQ(Letters, 39 * 39);
}

TEST_F(KrizChecks, NeighboursLieInEightDirectionsInsideTheGrid) {
  auto K = MakeCrossword(3, 3);
  // Directions 0 to 3 are up, down, right and left; 4 to 7 are the diagonals up-left, up-right,
  // down-left and down-right.
  const TCellPos Expected[8] = {{2, 3}, {4, 3}, {3, 4}, {3, 2}, {2, 2}, {2, 4}, {4, 2}, {4, 4}};
  for (int Direction = 0; Direction < 8; ++Direction) {
    TCellPos Result;
    K->Neighbour({3, 3}, Direction, Result);
    EXPECT_EQ(Result, Expected[Direction]) << Direction;
  }
  for (const auto& [Pos, Direction] : std::vector<std::pair<TCellPos, int>>{
           {{1, 1}, 0}, {{1, 1}, 3}, {{1, 1}, 4}, {{5, 5}, 7}, {{3, 3}, 8}, {{3, 3}, -1}, {{0, 3}, 1}}) {
    // Preset to a valid cell, so that a call which left the result untouched would be noticed. The
    // last pair starts at row 0: its neighbour (1,3) is in the grid, but a start outside gives
    // (-1,-1) all the same.
    TCellPos Result{3, 3};
    K->Neighbour(Pos, Direction, Result);
    EXPECT_EQ(Result, (TCellPos{-1, -1}));
  }
}

}  // namespace
