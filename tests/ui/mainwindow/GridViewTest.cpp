#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <stdexcept>

#include "model/Kriz.h"
#include "support/RecordingCursorService.h"
#include "support/TestSettings.h"
#include "ui/common/Images.h"
#include "ui/common/Message.h"
#include "ui/mainwindow/Krizovka.h"
#include "ui/mainwindow/PaintBox.h"
#include "ui/support/UiTestSupport.h"

namespace {

class GridViewTest : public TMainWindowTest {
 protected:
  void SetUp() override {
    TMainWindowTest::SetUp();
    Window->NewCrossword(4, 4);  // clue row 2 and column 2, letters in rows and columns 3 to 5
    Window->DrawScreenGrid(dfProtectedLime);
  }
  void TearDown() override {
    TMainWindowTest::TearDown();
  }
  void CentreOf(int Row, int Col, int& X, int& Y, int Half = -1) {
    TIntRect R = Window->CellRect(Row, Col);
    X = (R.Left + R.Right) / 2;
    Y = Half < 0 ? (R.Top + R.Bottom) / 2 : Half == 0 ? R.Top + 3 : R.Bottom - 3;
  }

  TFallbackSettings Fallbacks;
  TRecordingCursorService Cursors;
};

TEST_F(GridViewTest, TheHotCellFollowsThePointer) {
  int X, Y;
  CentreOf(3, 3, X, Y);
  Window->pboxPlochaMouseMove(Qt::NoModifier, X, Y);
  EXPECT_EQ(Window->HotCell, (TCellPos{3, 3}));
  EXPECT_EQ(Kriz->Cells[3][3].Highlight, 1);
  CentreOf(3, 4, X, Y);
  Window->pboxPlochaMouseMove(Qt::NoModifier, X, Y);
  EXPECT_EQ(Window->HotCell, (TCellPos{3, 4}));
  EXPECT_EQ(Kriz->Cells[3][3].Highlight, 0);
  EXPECT_EQ(Kriz->Cells[3][4].Highlight, 1);
  // A point that is no cell keeps the hot cell.
  Window->pboxPlochaMouseMove(Qt::NoModifier, 0, 0);
  EXPECT_EQ(Window->HotCell, (TCellPos{3, 4}));
  // A popup forgets it, so that the next move redraws.
  Window->PopupOpen = true;
  Window->pboxPlochaMouseMove(Qt::NoModifier, 0, 0);
  EXPECT_EQ(Window->HotCell, TCellPos{});
  // While a file dialog is open nothing moves.
  Window->FileDialogOpen = true;
  CentreOf(3, 3, X, Y);
  Window->pboxPlochaMouseMove(Qt::NoModifier, X, Y);
  EXPECT_EQ(Window->HotCell, TCellPos{});
}

TEST_F(GridViewTest, TheCursorTellsTheClueDirection) {
  struct TCase {
    int State, Row, Col, Half;
    TCursorShape Shape;
  } Cases[] = {
      {ksDesign, 3, 3, 0, crAcross},          // letters right and below: the half decides
      {ksDesign, 3, 3, 1, crDownward},
      {ksDesign, 3, 5, 0, crDownward},        // a letter below only
      {ksDesign, 5, 3, 1, crAcross},          // a letter to the right only
      {ksDesign, 5, 5, 0, crBothDirections},  // none
      {ksDesign, 2, 3, 0, crDownward},        // the clue above a column of letters
      {ksDesign, 1, 3, 0, crDefault},         // the frame
      {ksDesign, 3, 3, 2, crDefault},         // outside the grid
      {ksReady, 3, 3, 0, crBothDirections},   // from state 2 letter cells show both
      {ksReady, 3, 2, 1, crAcross},           // clue cells keep the rule
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(testing::Message() << C.Row << "," << C.Col << " half " << C.Half);
    Kriz->Header.State = C.State;
    Window->SetGridCursor({C.Row, C.Col}, C.Half);
    EXPECT_EQ(Window->GridCursor, C.Shape);
  }
  Kriz->Header.State = ksClosed;
  Window->SetGridCursor({3, 3}, 0);
  EXPECT_EQ(Window->GridCursor, crDefault);
}

TEST_F(GridViewTest, PanningNeedsAZoomedGridAndTheRightState) {
  struct TCase {
    double Zoom;
    int State;
    bool LeftDown;
    Qt::KeyboardModifiers Shift;
    bool Pans;
  } Cases[] = {
      {1.0, ksReady, true, Qt::NoModifier, false},
      {2.0, ksReady, true, Qt::NoModifier, true},
      {2.0, ksReady, false, Qt::NoModifier, false},
      {2.0, ksDesign, true, Qt::NoModifier, false},  // a plain drag paints the design
      {2.0, ksDesign, true, Qt::ShiftModifier, true},
      {2.0, ksDesign, true, Qt::ControlModifier, true},
      {2.0, ksDesign, true, Qt::AltModifier, true},
  };
  for (const TCase& C : Cases) {
    Kriz->Header.Zoom = TReal48::FromDouble(C.Zoom);
    Kriz->Header.State = C.State;
    Window->LeftDown = C.LeftDown;
    EXPECT_EQ(Window->PanActive(C.Shift), C.Pans) << C.Zoom << " " << C.State;
  }
}

TEST_F(GridViewTest, ZoomingKeepsTheRelativeScrollPosition) {
  Window->resize(700, 600);
  QApplication::processEvents();
  Window->spbutZoomInClick();
  Window->spbutZoomInClick();  // 2.0
  QApplication::processEvents();
  ASSERT_DOUBLE_EQ(Kriz->Header.Zoom.ToDouble(), 2.0);
  QScrollBar* H = Window->scrlbPlocha->horizontalScrollBar();
  ASSERT_GT(H->maximum(), 0);
  // 0.5 at the start; the scroll bars taking their room moves it a little
  EXPECT_NEAR(H->value(), H->maximum() / 2, 10);
  H->setValue(H->maximum() / 4);
  Window->spbutZoomInClick();  // the fraction is taken before the size changes
  QApplication::processEvents();
  EXPECT_NEAR(Window->ScrollFracX, 0.25, 0.01);
  EXPECT_NEAR(H->value(), H->maximum() * 0.25, 2);
  // Through zoom 1.0 and back the fraction survives.
  for (int I = 0; I < 3; ++I) Window->spbutZoomOutClick();
  EXPECT_TRUE(Window->scrlbPlocha->widgetResizable());
  Window->spbutZoomInClick();
  QApplication::processEvents();
  EXPECT_NEAR(Window->ScrollFracX, 0.25, 0.01);
}

TEST_F(GridViewTest, MeteringShowsOnlyOverAnInnerCellWithTheSwitchOn) {
  struct TCase {
    bool Switch, Outside;
    TCellPos Pos;
    bool Shown;
  } Cases[] = {
      {true, false, {3, 3}, true},
      {false, false, {3, 3}, false},
      {true, true, {3, 3}, false},  // the pointer is away
      {true, false, {1, 3}, false},  // the frame
      {true, false, {-1, -1}, false},
  };
  for (const TCase& C : Cases) {
    Settings.ShowMetering = C.Switch;
    Window->MouseOutside = C.Outside;
    Window->ShowMetering(C.Pos);
    EXPECT_EQ(Window->pVzdialenosti->isVisibleTo(Window), C.Shown) << C.Pos.Row << "," << C.Pos.Col;
    EXPECT_EQ(Window->MeteringCell, C.Pos);
  }
  EXPECT_EQ(Window->pOkoliePozicia->text().toStdString(), Kriz->PosText({3, 3}));
}

TEST_F(GridViewTest, ClueLinesShowTheTextsOfTheCellUnderThePointer) {
  TClueHalf& Down = Kriz->Cells[2][3].ClueCell.Down;
  Down.HasText = 1;
  Down.TermId = 5;
  Down.Category = 5;
  Kriz->ClueTexts[2][3].DownText.Assign("???");
  Window->ShowClueTexts({2, 3});
  EXPECT_EQ(Window->lNadolTxt->text(), "???  /0005/");
  EXPECT_EQ(Window->lNadolTxt->palette().color(QPalette::WindowText), QColor(128, 128, 128));
  EXPECT_TRUE(Window->imgNadol->isVisibleTo(Window));
  EXPECT_FALSE(Window->lVpravoTxt->isVisibleTo(Window));  // the across half holds no word

  Kriz->ClueTexts[2][3].DownText.Assign("Big river");
  Window->ShowClueTexts({2, 3});
  EXPECT_NE(Window->lNadolTxt->palette().color(QPalette::WindowText), QColor(128, 128, 128));
  // A secret part shows its text without a category.
  Down.IsSecret = 1;
  Down.TermId = -1;
  Kriz->ClueTexts[2][3].DownText.Assign("1. part of the secret");
  Window->ShowClueTexts({2, 3});
  EXPECT_EQ(Window->lNadolTxt->text(), "1. part of the secret");
  // Any other cell empties both lines.
  Window->ShowClueTexts({3, 3});
  EXPECT_FALSE(Window->lNadolTxt->isVisibleTo(Window));
  EXPECT_TRUE(Window->lNadolTxt->text().isEmpty());
}

TEST_F(GridViewTest, TheClueLinesStretchToTheBarAndALongClueIsElided) {
  TClueHalf& Across = Kriz->Cells[3][2].ClueCell.Across;
  TClueHalf& Down = Kriz->Cells[3][2].ClueCell.Down;
  for (TClueHalf* Half : {&Across, &Down}) {
    Half->HasText = 1;
    Half->TermId = 7;
  }
  Kriz->ClueTexts[3][2].AcrossText.Assign(std::string(120, 'w'));
  Kriz->ClueTexts[3][2].DownText.Assign("Big river");
  // Shown without a resize of its own, the window has laid the lines out.
  for (int Width : {0, 700, 480}) {
    SCOPED_TRACE(Width);
    if (Width) {
      Window->resize(Width, Window->height());
      QApplication::processEvents();
    }
    Window->ShowClueTexts({3, 2});
    for (TClueLine* Line : {Window->lVpravoTxt, Window->lNadolTxt}) {
      EXPECT_EQ(Line->x(), 147);
      EXPECT_EQ(Line->geometry().right() + 1, Window->pSpodny->width() - 5);
      EXPECT_LE(Line->fontMetrics().horizontalAdvance(Line->ShownText()), Line->width());
    }
    EXPECT_LE(Window->lVpravoTxt->geometry().bottom(), Window->lNadolTxt->y());
    EXPECT_LE(Window->lNadolTxt->geometry().bottom(), Window->pSpodny->height());
    // The long clue ends in an ellipsis and keeps its whole text; the short one is whole.
    EXPECT_TRUE(Window->lVpravoTxt->ShownText().endsWith(QChar(0x2026)));
    EXPECT_TRUE(Window->lVpravoTxt->text().startsWith(QString(120, 'w')));
    EXPECT_EQ(Window->lNadolTxt->ShownText(), Window->lNadolTxt->text());
  }
}

TEST_F(GridViewTest, AnErrorInAHandlerBecomesAMessage) {
  std::string Shown;
  WhenModalOpens([&] {
    Shown = fMessage->memSprava->toPlainText().toStdString();
    fMessage->bbutZrus->click();
  });
  Window->Guarded([] { throw std::runtime_error("disk on fire"); });
  EXPECT_NE(Shown.find("disk on fire"), std::string::npos);
}

}  // namespace
