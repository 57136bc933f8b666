/*
 * Runs CheckSwitchToWordCell on small designs and compares the verdict and its reason text with
 * the expected ones. Calls made through the fixture's Try also prove that the check leaves no
 * trace, because a snapshot of the crossword and the cursor are compared afterwards. The last test
 * calls the check directly, under a cursor service that throws, to show the same clean-up on the
 * error path.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "support/KrizDesign.h"
#include "support/KrizSecretsSupport.h"
#include "support/RecordingCursorService.h"
#include "ui/mainwindow/CellTypeSwitch.h"

namespace {

// A 5 x 5 design with the secret part 1 "AB" across from (4,2), closed by
// the clue cell (4,5), and an outside cell at (6,6).
class CellTypeSwitch : public testing::Test {
 protected:
  void SetUp() override {
    // A cell number is the zero-based place in this text plus 2: the '#' at index 3 of the third
    // string is cell (4,5), and the 'x' is (6,6).
    K = MakeDesign({
        "#####",
        "#....",
        "#..#.",
        "#....",
        "#...x",
    });
    LaySecret(*K, 4, 2, drAcross, 1, "AB");
    K->Recalculate(false);
  }
  TSwitchVerdict Try(int Row, int Col, bool Crossed) {
    // The expectations here don't stop the test, so the verdict still reaches the caller after a
    // failed comparison.
    const auto Before = Snapshot(*K);
    const TSwitchVerdict Verdict = CheckSwitchToWordCell(*K, {Row, Col}, Crossed);
    // Whatever the answer, the crossword is exactly as it was.
    EXPECT_TRUE(Snapshot(*K) == Before);
    EXPECT_EQ(Cursors.Current, crDefault);
    return Verdict;
  }

  TRecordingCursorService Cursors;
  std::unique_ptr<TKriz> K;
};

TEST_F(CellTypeSwitch, EachCheckRefusesWithItsReason) {
  // All rows share one K, which works only because Try leaves it unchanged. The two rows on (3,2)
  // differ in Crossed alone.
  const struct {
    const char* What;
    int Row, Col;
    bool Crossed, Accepted;
    const char* Reason;
  } Cases[] = {
      {"the closing clue cell of the secret", 4, 5, true, false, "incorrect ending of secret."},
      {"the clue cell above the secret's last letter", 2, 4, true, false, "insolvable secret cell."},
      {"a first-column clue cell, crossing checked", 3, 2, true, false, "insolvable word cell."},
      {"the same cell, crossing not checked", 3, 2, false, true, ""},
      {"an outside cell in the corner", 6, 6, true, true, ""},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.What);
    const TSwitchVerdict V = Try(C.Row, C.Col, C.Crossed);
    EXPECT_EQ(V.Accepted, C.Accepted);
    EXPECT_EQ(V.Reason, C.Reason);
  }
  // Try sees only the final default cursor, which would also hold if the hourglass had never been
  // shown.
  EXPECT_NE(std::find(Cursors.History.begin(), Cursors.History.end(), crHourGlass), Cursors.History.end());
}

TEST_F(CellTypeSwitch, AClueCellOfACrosswordWithTwoWordsIsRefused) {
  K = MakeDesign({"##", "#.", "#x"});  // one across and one down word
  // The refusal tested below depends on this count, so the test stops here if the design yields
  // another one.
  ASSERT_EQ(K->ZadaniaCount, 2);
  const TSwitchVerdict Clue = Try(3, 2, false);
  EXPECT_FALSE(Clue.Accepted);
  EXPECT_EQ(Clue.Reason, "insufficient number of clues.");
  // The rule is about clue cells only.
  EXPECT_TRUE(Try(4, 3, false).Accepted);
}

// Fails the second time the hourglass is asked for: inside a check.
class TFailingCursors : public TCursorService {
 public:
  TFailingCursors() { SetCursorService(this); }
  ~TFailingCursors() override { SetCursorService(nullptr); }
  TCursorShape GetCursor() const override { return Current; }
  void SetCursor(TCursorShape Shape) override {
    // The throw comes before Current is assigned, so the failed request leaves the old shape.
    // Requests for other shapes aren't counted and still succeed, which lets the clean-up restore
    // the default.
    if (Shape == crHourGlass && ++Hourglasses == 2) throw std::runtime_error("no cursor");
    Current = Shape;
  }
  TCursorShape Current = crDefault;
  int Hourglasses = 0;
};

TEST_F(CellTypeSwitch, ACheckThatFailsWithAnErrorStillRestoresTheCellAndTheCursor) {
  SetCursorService(nullptr);
  TFailingCursors Failing;
  const auto Before = Snapshot(*K);
  EXPECT_THROW(CheckSwitchToWordCell(*K, {4, 5}, true), std::runtime_error);
  EXPECT_TRUE(Snapshot(*K) == Before);
  EXPECT_EQ(K->Cells[4][5].Kind, ckClue);
  EXPECT_EQ(Failing.Current, crDefault);
}

}  // namespace
