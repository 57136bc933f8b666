/*
 * Checks the print and export rules as plain functions: numbers, flags and names go in, and a
 * picture size, a slider value, control states or a message text come out. The tests share no
 * state and can run in any order. Texts are compared in full, line breaks included, except for the
 * two printer messages, where a fragment is enough.
 */
#include <gtest/gtest.h>

#include "ui/output/PrintRules.h"

namespace {

// The frame takes two cells from the width and two from the height, so 17 x 12 leaves 15 x 10: at
// 175 dots that is 2625 x 1750. If the longer side would pass 6000, the dots drop for both sides:
// 40 x 175 = 7000, so 6000 / 40 = 150.
TEST(PrintRulesTest, ThePictureStaysWithinSixThousandPixels) {
  struct {
    const char* Name;
    int Width, Height, Dots;  // Width and Height count the frame
    TPictureSize Expected;
  } const Cases[] = {
      {"fits", 17, 12, 175, {175, 2625, 1750}},
      {"40 x 40 at 175", 42, 42, 175, {150, 6000, 6000}},
      {"30 wide, 40 high at 300", 32, 42, 300, {150, 4500, 6000}},
      {"42 rows and 12 columns at 300", 12, 42, 300, {150, 1500, 6000}},
      {"exactly 6000", 42, 22, 150, {150, 6000, 3000}},
      {"a stored size far beyond the slider", 42, 42, 100000000, {150, 6000, 6000}},
      {"no inner cells", 2, 2, 175, {0, 0, 0}},
  };
  // The stored size 100000000 times 40 cells is 4000000000, more than a 32-bit int holds, so the
  // limit must not depend on such an int product.
  for (const auto& C : Cases) EXPECT_EQ(ExportPictureSize(C.Width, C.Height, C.Dots), C.Expected) << C.Name;
}

TEST(PrintRulesTest, TheQualitySliderShowsTheSizeAndItsMovesLandOnSteps) {
  // size -> shown, nearest step, next step up, next step down
  const struct {
    // From 180, between two steps, a move lands on the neighbour, 200 or 175, not on 205 or 155.
    // Sizes outside 50 to 300 count as the nearer end, so 1000 steps down to 275.
    int Dots, Shown, Nearest, Up, Down;
  } Cases[] = {
      {175, 175, 175, 200, 150}, {180, 180, 175, 200, 175}, {190, 190, 200, 200, 175},
      {50, 50, 50, 75, 50},      {300, 300, 300, 300, 275}, {1000, 300, 300, 300, 275},
      {10, 50, 50, 75, 50},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Dots);
    EXPECT_EQ(QualitySliderValue(C.Dots), C.Shown);
    EXPECT_EQ(NearestQualityStep(C.Dots), C.Nearest);
    EXPECT_EQ(NextQualityStep(C.Dots, +1), C.Up);
    EXPECT_EQ(NextQualityStep(C.Dots, -1), C.Down);
  }
}

TEST(PrintRulesTest, OkNeedsPrintOrExportAndTheCaptionCountsTheFiles) {
  EXPECT_FALSE(PrintDialogStatesFor(false, false, false).OkEnabled);
  EXPECT_TRUE(PrintDialogStatesFor(true, false, false).OkEnabled);
  EXPECT_TRUE(PrintDialogStatesFor(false, true, true).OkEnabled);
  // The third flag adds a second file, and the count decides between "file" and "files".
  EXPECT_EQ(PrintDialogStatesFor(false, true, false).FileCount, 1);
  EXPECT_EQ(PrintDialogStatesFor(false, true, false).ExportCaption, "Export crossword to &file");
  EXPECT_EQ(PrintDialogStatesFor(false, true, true).FileCount, 2);
  EXPECT_EQ(PrintDialogStatesFor(false, true, true).ExportCaption, "Export crossword to &files");
  // Only a strictly greater second number gives landscape; equal sides do not.
  EXPECT_TRUE(PrintLandscape(12, 17));
  EXPECT_FALSE(PrintLandscape(17, 12));
  EXPECT_FALSE(PrintLandscape(12, 12));
}

TEST(PrintRulesTest, TheReportNamesTheFolderAndEachFile) {
  EXPECT_EQ(ExportReportText("/home/u/sample/", {"abc.bmp"}),
            "Vyexportovaný súbor: \r\r/home/u/sample/...\rabc.bmp\r");
  EXPECT_EQ(ExportReportText("/home/u/sample/", {"abc.bmp", "abc.csv"}),
            "Vyexportované súbory: \r\r/home/u/sample/...\rabc.bmp\rabc.csv\r");
}

TEST(PrintRulesTest, TheUndefinedCluesQuestion) {
  // A count of 1 has its own wording without a number; the flag picks the last word.
  EXPECT_EQ(UndefinedCluesQuestion(1, true), "One clue is not defined!\r\rChcete napriek tomu tabuľku export?");
  EXPECT_EQ(UndefinedCluesQuestion(3, true), "Some clues (3) are not defined!\r\rChcete napriek tomu tabuľku export?");
  EXPECT_EQ(UndefinedCluesQuestion(2, false), "Some clues (2) are not defined!\r\rChcete napriek tomu tabuľku print?");
}

TEST(PrintRulesTest, FailuresNameTheFileOrPrinter) {
  EXPECT_EQ(PictureWriteErrorText("/x/abc.bmp", "Permission denied"),
            "The crossword picture could not be written to the file:\r\r/x/abc.bmp\r\r(Permission denied)");
  // An empty reason drops the whole bracketed paragraph.
  EXPECT_EQ(WordListWriteErrorText("/x/abc.csv", ""), "The word list could not be written to the file:\r\r/x/abc.csv");
  EXPECT_NE(PrintErrorText("Office").find("Office"), std::string::npos);
  EXPECT_NE(NoPrinterText().find("not printed"), std::string::npos);
}

}  // namespace
