/*
 * Drives the dialog that lays, changes or deletes a part of a secret, against a real main window
 * and grid. A test prepares cells in Kriz, registers a handler with WhenModalOpens, and then
 * starts the dialog by a mouse press or by InsertSecret, which returns only when the dialog is
 * closed. The handler types and clicks as a user would; afterwards the cells and clue halves of
 * the grid are checked. Questions and notices appear in a second modal window, fMessage, which
 * needs a handler of its own.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <string>

#include "model/Kriz.h"
#include "support/KrizDesign.h"
#include "support/KrizSecretsSupport.h"
#include "support/TestSettings.h"
#include "ui/common/Startup.h"
#include "ui/dialogs/NewSizeDialog.h"
#include "ui/dialogs/SecretDialog.h"
#include "ui/support/UiTestSupport.h"

namespace {

bool ShownRed(const QWidget* Field) {
  return Field->palette().color(QPalette::Text) == QColor(Qt::red) && Field->font().bold();
}

// A 6 x 6 design: clue row 2 and column 2, letters elsewhere.
class SecretDialogTest : public TMainWindowTest {
 protected:
  void SetUp() override {
    // The base class goes first, since Window is used below; the settings are fixed before the
    // grid is made, so each test starts from the same state.
    TMainWindowTest::SetUp();
    Settings.ConfirmDataLoss = false;
    Settings.SecretsMayCross = false;
    Window->NewCrossword(6, 6);
    Window->DrawScreenGrid(dfProtectedLime);
  }
  TFallbackSettings Fallbacks;
};

TEST_F(SecretDialogTest, TheSecretToolLaysAPartThroughTheDialog) {
  Window->spbutTajnicka->setChecked(true);
  bool Seen = false;
  WhenModalOpens([&] {
    ASSERT_NE(fVkladT, nullptr);
    Seen = true;
    EXPECT_EQ(fVkladT->windowTitle().toStdString(), CaptionPrefix() + "Insert secret HORIZONTAL");
    EXPECT_FALSE(fVkladT->imgVpravo->isHidden());
    EXPECT_TRUE(fVkladT->imgNadol->isHidden());
    // The run goes from column 3 to column 7, the last inner column, which makes five cells.
    EXPECT_EQ(fVkladT->edDlzka->text(), "0 / 5");
    EXPECT_EQ(fVkladT->rxspinCislo->value(), 1);
    EXPECT_EQ(Kriz->Cells[3][2].Highlight, 1);  // the start cell is marked while the dialog is open
    // Typed small letters become capitals; a digit makes the text invalid.
    fVkladT->edText->setFocus();
    for (const char* Typed : {"a", "b", "1"}) PressKey(fVkladT->edText, 0, Typed);
    EXPECT_EQ(fVkladT->edText->text(), "AB1");
    EXPECT_TRUE(ShownRed(fVkladT->edText));
    EXPECT_FALSE(fVkladT->bbutOK->isEnabled());
    PressKey(fVkladT->edText, Qt::Key_Return);  // Enter does nothing while OK is disabled
    EXPECT_TRUE(fVkladT->isVisible());
    PressKey(fVkladT->edText, Qt::Key_Backspace);
    // The text is now "AB CDEF". The space takes no cell, so six letters stand against five cells;
    // removing the F makes it fit again.
    for (const char* Typed : {" ", "c", "d", "e", "f"}) PressKey(fVkladT->edText, 0, Typed);
    EXPECT_EQ(fVkladT->edDlzka->text(), "6 / 5");
    EXPECT_TRUE(ShownRed(fVkladT->edDlzka));
    PressKey(fVkladT->edText, Qt::Key_Backspace);
    EXPECT_FALSE(ShownRed(fVkladT->edText));
    EXPECT_FALSE(ShownRed(fVkladT->edDlzka));
    PressKey(fVkladT->edText, Qt::Key_Return);
  });
  Press(3, 2, Qt::LeftButton, 0);
  EXPECT_TRUE(Seen);
  EXPECT_EQ(fVkladT, nullptr);
  EXPECT_FALSE(Window->LeftDown);  // the dialog took the release
  EXPECT_EQ(Kriz->Cells[3][2].Highlight, 1);  // now only as the hot cell
  EXPECT_EQ(GridLine(*Kriz, 3, 3, drAcross, 5), "ABCDE");
  // The unary plus hands over the promoted value, so it is compared and printed as a number.
  EXPECT_EQ(+HalfAt(*Kriz, 3, 2, drAcross).SecretNo, 1);
  EXPECT_TRUE(Kriz->IsModified());
}

TEST_F(SecretDialogTest, NoRoomShowsAMessageAtTheCellAndChangesNothing) {
  // The clue cell blocks the run across at its first cell and the outside cell blocks the run
  // down, so neither direction has room.
  Kriz->SetCellKind({3, 3}, ckClue);
  Kriz->SetCellKind({4, 2}, ckOutside);
  Kriz->Recalculate(false);
  const auto Before = Kriz->Cells[3][2];
  std::string Shown;
  int Mode = 0;
  WhenModalOpens([&] {
    Shown = fMessage->memSprava->toPlainText().toStdString();
    Mode = Window->BlinkMode;
    fMessage->bbutZrus->click();
  });
  EXPECT_FALSE(InsertSecret(*Window, {3, 2}, 0));
  EXPECT_EQ(Shown, "Space limitation - secret can not be inserted into the selected cell " + Kriz->PosText({3, 2}));
  // Unlike fVkladT, the message window can still be read after it has closed.
  EXPECT_EQ(fMessage->windowTitle().toStdString(), CaptionPrefix() + "Information");
  EXPECT_EQ(Mode, 1);
  EXPECT_EQ(Kriz->Cells[3][2].Kind, Before.Kind);
  EXPECT_EQ(fVkladT, nullptr);
}

TEST_F(SecretDialogTest, WithoutRoomAcrossTheUpperHalfOpensTheDialogDown) {
  // The outside cell directly right of the start leaves no room across, while rows 3 to 7 below it
  // give five cells.
  Kriz->SetCellKind({2, 4}, ckOutside);
  std::string Title;
  WhenModalOpens([&] {
    Title = fVkladT->windowTitle().toStdString();
    EXPECT_FALSE(fVkladT->imgNadol->isHidden());
    EXPECT_EQ(fVkladT->edDlzka->text(), "0 / 5");
    // The field holds far more than the five cells, so a text that is too long can be typed and is
    // marked instead of being cut off.
    EXPECT_EQ(fVkladT->edText->maxLength(), 40);
    fVkladT->bbutCancel->click();
  });
  EXPECT_FALSE(InsertSecret(*Window, {2, 3}, 0));
  EXPECT_EQ(Title, CaptionPrefix() + "Insert secret VERTICAL");
  EXPECT_EQ(Kriz->Cells[2][3].Highlight, 0);
}

TEST_F(SecretDialogTest, ANumberThatAnotherPartCarriesIsAskedAboutAtThatCell) {
  LaySecret(*Kriz, 3, 2, drAcross, 1, "AB");
  // This is the closing clue cell of the part: A and B fill columns 3 and 4.
  Kriz->SetCellKind({3, 5}, ckClue);
  Kriz->Recalculate(false);
  int Questions = 0;
  WhenModalOpens([&] {
    EXPECT_EQ(fVkladT->rxspinCislo->value(), 2);  // the next free number
    fVkladT->edText->setText("XY");
    fVkladT->rxspinCislo->setValue(1);
    // The first OK is answered with No and the second with Yes. The member pointers are applied to
    // fMessage only when the question is open.
    for (QPushButton* TfMessage::*Answer : {&TfMessage::bbutNie, &TfMessage::bbutAno}) {
      // This inner handler must be registered before the click on OK, because that click does not
      // return until the question is answered.
      WhenModalOpens([&, Answer] {
        ++Questions;
        // The question is built with carriage returns between its paragraphs, but toPlainText
        // gives them back as line feeds.
        EXPECT_EQ(fMessage->memSprava->toPlainText().toStdString(),
                  "Number of secret (1) has already been assigned to cell " + Kriz->PosText({3, 2}) +
                      "!\n\nIf you want to use this number, you need to renumber the conflicting cell.\n\nDo you "
                      "still want to use this number?");
        EXPECT_EQ(Window->BlinkCell, (TCellPos{3, 2}));
        EXPECT_EQ(Window->BlinkMode, 1);
        (fMessage->*Answer)->click();
      });
      fVkladT->bbutOK->click();
      // Only No leaves the dialog open for another try; after Yes it may be gone, so it is not
      // looked at.
      if (Answer == &TfMessage::bbutNie) {
        EXPECT_TRUE(fVkladT && fVkladT->isVisible());
      }
    }
  });
  EXPECT_TRUE(InsertSecret(*Window, {4, 2}, 0));
  EXPECT_EQ(Questions, 2);
  EXPECT_EQ(+HalfAt(*Kriz, 4, 2, drAcross).SecretNo, 1);  // Yes keeps the duplicate
  EXPECT_EQ(GridLine(*Kriz, 4, 3, drAcross, 3), "XY|");
}

TEST_F(SecretDialogTest, EnterInTheNumberFieldWaitsForANumberWithinTheGrid) {
  WhenModalOpens([&] {
    fVkladT->edText->setText("AB");
    // The number field accepts 37 and only marks it; the largest valid number is 6 * 6 = 36.
    fVkladT->rxspinCislo->setValue(37);  // 6 x 6 inner cells
    EXPECT_TRUE(ShownRed(fVkladT->rxspinCislo));
    EXPECT_FALSE(fVkladT->bbutOK->isEnabled());
    PressKey(fVkladT->rxspinCislo, Qt::Key_Return);
    EXPECT_TRUE(fVkladT->isVisible());
    fVkladT->rxspinCislo->setValue(36);
    EXPECT_TRUE(fVkladT->bbutOK->isEnabled());
    PressKey(fVkladT->rxspinCislo, Qt::Key_Return);
  });
  EXPECT_TRUE(InsertSecret(*Window, {3, 2}, 0));
  EXPECT_EQ(+HalfAt(*Kriz, 3, 2, drAcross).SecretNo, 36);
}

TEST_F(SecretDialogTest, AnExistingPartIsChangedAndAnEmptiedTextDeletesIt) {
  LaySecret(*Kriz, 3, 2, drAcross, 1, "ABC");
  // ABC fills columns 3 to 5, and this clue cell closes the run, hence the "3 / 3" below.
  Kriz->SetCellKind({3, 6}, ckClue);
  LaySecret(*Kriz, 4, 2, drAcross, 2, "DE");
  Kriz->SetCellKind({4, 5}, ckClue);
  Kriz->Recalculate(false);
  WhenModalOpens([&] {
    EXPECT_EQ(fVkladT->edText->text(), "ABC");
    EXPECT_EQ(fVkladT->rxspinCislo->value(), 1);
    EXPECT_EQ(fVkladT->edDlzka->text(), "3 / 3");
    // Spaces take no cell, so three of them count as an empty text.
    fVkladT->edText->setText("   ");
    fVkladT->bbutOK->click();
  });
  EXPECT_TRUE(InsertSecret(*Window, {3, 2}, 0));
  EXPECT_EQ(+HalfAt(*Kriz, 3, 2, drAcross).IsSecret, 0);
  // The three letter cells turn back into word cells, but the closing clue cell in column 6 stays.
  EXPECT_EQ(GridLine(*Kriz, 3, 3, drAcross, 4), "...|");
  // With part 1 gone, the former part 2 moves up to number 1, and its clue text follows.
  EXPECT_EQ(+HalfAt(*Kriz, 4, 2, drAcross).SecretNo, 1);
  EXPECT_EQ(ClueTextAt(*Kriz, 4, 2, drAcross), "1. part of the secret");
}

}  // namespace
