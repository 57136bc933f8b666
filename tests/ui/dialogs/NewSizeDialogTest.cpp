/*
 * Checks the dialog that asks for the rows and columns of a new grid, mostly through AskNewSize,
 * which blocks until the dialog closes. Each handler is therefore registered with WhenModalOpens
 * before the call, and must end the dialog itself. AskNewSize takes both sizes by reference and
 * changes them only on OK. One test builds the dialog directly to measure its labels, and another
 * checks the font names by themselves.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "ui/common/Fonts.h"
#include "ui/common/Startup.h"
#include "ui/dialogs/NewSizeDialog.h"
#include "ui/support/UiTestSupport.h"

namespace {

// The warning look needs both signs, red text and bold type; one of them alone does not count.
bool ShownRed(const QSpinBox* Field) {
  return Field->palette().color(QPalette::Text) == QColor(Qt::red) && Field->font().bold();
}

class NewSizeDialogTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { TestApplication(); }
};

TEST_F(NewSizeDialogTest, FieldsOutsideTwoToFortyTurnRedAndDisableOk) {
  struct TCase {
    int Rows, Cols;
    bool RowsRed, ColsRed;
  };
  // Both ends of the range, 2 and 40, are valid; 1 and 41 are the nearest values that are not.
  const TCase Cases[] = {
      {2, 40, false, false}, {1, 10, true, false},  {41, 10, true, false},
      {10, 1, false, true},  {50, 10, true, false},  // a stored size beyond the range
      {0, 41, true, true},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(std::to_string(C.Rows) + " x " + std::to_string(C.Cols));
    // AskNewSize may write to its arguments, so it gets copies and the case keeps the values to
    // compare with.
    int Rows = C.Rows, Cols = C.Cols;
    bool Seen = false;
    WhenModalOpens([&] {
      ASSERT_NE(fVklad, nullptr);
      EXPECT_EQ(fVklad->windowTitle().toStdString(), CaptionPrefix() + "New");
      EXPECT_EQ(fVklad->rxedRiadkov->value(), C.Rows);
      EXPECT_EQ(ShownRed(fVklad->rxedRiadkov), C.RowsRed);
      EXPECT_EQ(ShownRed(fVklad->rxedStlpcov), C.ColsRed);
      EXPECT_EQ(fVklad->bbutOK->isEnabled(), !C.RowsRed && !C.ColsRed);
      // Enter in the columns field presses OK only while it is enabled.
      PressKey(fVklad->rxedStlpcov, Qt::Key_Return);
      Seen = true;
      // With valid sizes Enter has already closed the dialog. With a red field it is still open,
      // and Escape must end it or AskNewSize would not return.
      if (fVklad && fVklad->isVisible()) {
        EXPECT_TRUE(C.RowsRed || C.ColsRed);
        PressKey(fVklad, Qt::Key_Escape);
      }
    });
    const bool Answer = AskNewSize(Rows, Cols);
    EXPECT_TRUE(Seen);
    EXPECT_EQ(Answer, !C.RowsRed && !C.ColsRed);
    EXPECT_EQ(Rows, C.Rows);
    EXPECT_EQ(Cols, C.Cols);
    EXPECT_EQ(fVklad, nullptr);
  }
}

TEST_F(NewSizeDialogTest, TheLabelsShowTheirWholeTextBesideTheFields) {
  TfVklad Dialog;
  // The design's "Arial CE" is taken as the face fontconfig knows.
  EXPECT_EQ(Dialog.font().family(), "Arial");
  for (const auto& [Label, Field] : {std::pair<QLabel*, QSpinBox*>{Dialog.lRiadkov, Dialog.rxedRiadkov},
                                     {Dialog.lStlpcov, Dialog.rxedStlpcov}}) {
    SCOPED_TRACE(Label->text().toStdString());
    EXPECT_GE(Label->width(), Label->fontMetrics().horizontalAdvance(Label->text()));
    // QRect's right edge is the last pixel inside, so a label at 10 with width 50 ends at 59 and
    // the field may start at 60.
    EXPECT_LT(Label->geometry().right(), Field->x());
  }
  EXPECT_EQ(Dialog.lStlpcov->text(), "Columns:");
}

// The lookup ignores case and drops the ending " CE", while a name such as "Courier New" passes
// unchanged.
TEST(FontsTest, DesignNamesMapToTheFacesThemselves) {
  const std::pair<const char*, const char*> Cases[] = {
      {"Arial CE", "Arial"}, {"arial", "Arial"}, {"Arial", "Arial"}, {"Courier New", "Courier New"},
      {"Times New Roman CE", "Times New Roman"}};
  for (const auto& [Design, Face] : Cases) EXPECT_EQ(FontFamily(Design), Face) << Design;
  EXPECT_EQ(ProgramFont("Arial CE", 13).pixelSize(), 13);
}

TEST_F(NewSizeDialogTest, FixingAValueEnablesOkAndOkWritesTheValuesBack) {
  // 41 rows are one too many, so the dialog opens with OK disabled and the handler has to repair
  // the value first.
  int Rows = 41, Cols = 15;
  WhenModalOpens([&] {
    EXPECT_FALSE(fVklad->bbutOK->isEnabled());
    fVklad->rxedRiadkov->setValue(12);
    EXPECT_FALSE(ShownRed(fVklad->rxedRiadkov));
    EXPECT_TRUE(fVklad->bbutOK->isEnabled());
    fVklad->rxedStlpcov->setValue(20);
    // Enter in the rows field only moves on.
    PressKey(fVklad->rxedRiadkov, Qt::Key_Return);
    EXPECT_TRUE(fVklad->isVisible());
    fVklad->bbutOK->click();
  });
  EXPECT_TRUE(AskNewSize(Rows, Cols));
  EXPECT_EQ(Rows, 12);
  EXPECT_EQ(Cols, 20);
}

TEST_F(NewSizeDialogTest, EnterOnAFocusedButtonPressesIt) {
  // Tab to OK, then Enter (or the keypad's Enter); Enter on Cancel cancels.
  const struct {
    int Key;
    bool Ok, Answer;
  } Cases[] = {{Qt::Key_Return, true, true}, {Qt::Key_Enter, true, true}, {Qt::Key_Return, false, false}};
  for (const auto& C : Cases) {
    int Rows = 10, Cols = 15;
    WhenModalOpens([&] {
      // The changed value tells the two outcomes apart: 12 comes back after OK, 10 remains after
      // Cancel.
      fVklad->rxedRiadkov->setValue(12);
      QPushButton* Button = C.Ok ? fVklad->bbutOK : fVklad->bbutCancel;
      Button->setFocus();
      PressKey(Button, C.Key);
      // A dialog that ignored the key is rejected here, so the test fails instead of hanging.
      if (fVklad->isVisible()) {
        ADD_FAILURE() << "Enter on the button did not press it";
        fVklad->reject();
      }
    });
    EXPECT_EQ(AskNewSize(Rows, Cols), C.Answer);
    EXPECT_EQ(Rows, C.Answer ? 12 : 10);
  }
}

TEST_F(NewSizeDialogTest, EscapeLeavesTheValuesAndTheArrowsKeepToTheLimits) {
  int Rows = 10, Cols = 15;
  WhenModalOpens([&] {
    fVklad->rxedRiadkov->setValue(40);
    // The fields take values beyond the range from setValue, such as the 41 in the tests above, so
    // what is tested here is that stepping stops at the limits.
    fVklad->rxedRiadkov->stepBy(1);
    EXPECT_EQ(fVklad->rxedRiadkov->value(), 40);
    fVklad->rxedStlpcov->setValue(2);
    fVklad->rxedStlpcov->stepBy(-3);
    EXPECT_EQ(fVklad->rxedStlpcov->value(), 2);
    PressKey(fVklad, Qt::Key_Escape);
  });
  EXPECT_FALSE(AskNewSize(Rows, Cols));
  EXPECT_EQ(Rows, 10);
  EXPECT_EQ(Cols, 15);
}

}  // namespace
