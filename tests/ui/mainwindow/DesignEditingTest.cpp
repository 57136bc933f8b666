/*
 * Sends mouse, menu and key input to the main window's grid and reads the resulting cell kinds
 * back from the crossword. A test first switches on a tool button, then presses, moves and
 * releases, and the window paints with whichever tool is down at that time. Questions and popups
 * hold up the call that opens them, so their answer is registered beforehand with WhenModalOpens.
 * Cell numbers include the frame throughout.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <string>

#include "model/Kriz.h"
#include "support/KrizSecretsSupport.h"
#include "support/RecordingCursorService.h"
#include "support/TestSettings.h"
#include "ui/common/Images.h"
#include "ui/common/Message.h"
#include "ui/mainwindow/Krizovka.h"
#include "ui/mainwindow/PaintBox.h"
#include "ui/mainwindow/PopupMenu.h"
#include "ui/support/UiTestSupport.h"

namespace {

// Designs a 5 x 5 crossword (7 x 7 with the frame: clue row and column 2,
// letters in rows and columns 3 to 6) by sending mouse events to the grid.
class DesignEditingTest : public TMainWindowTest {
 protected:
  void SetUp() override {
    TMainWindowTest::SetUp();
    // A question nobody has prepared an answer for would keep the test waiting, so the tests that
    // want one switch it on themselves.
    Settings.ConfirmDataLoss = false;
    Window->NewCrossword(5, 5);
    Window->DrawScreenGrid(dfProtectedLime);
  }
  void TearDown() override {
    TMainWindowTest::TearDown();
  }

  // In Qt a move has no button that caused it, hence NoButton first; the left button goes in as
  // the one held during the move.
  void Move(int Row, int Col) { Send(QEvent::MouseMove, Row, Col, Qt::NoButton, Qt::LeftButton); }
  int KindAt(int Row, int Col) const { return Kriz->Cells[Row][Col].Kind; }
  // setChecked sends no clicked signal, so this changes only the button's state, which the window
  // looks up when it paints.
  void Choose(QToolButton* Tool) { Tool->setChecked(true); }
  // Every cell's kind, row by row, as one letter each: c clue, w word, o
  // outside, s secret.
  std::string Kinds() const {
    std::string Text;
    for (int Row = 1; Row <= Kriz->Header.Height; ++Row) {
      // The kind is an index into the text: 1 gives o, 2 gives c, 4 gives s and 5 gives w. A new
      // kind above 5 would need a longer text here.
      for (int Col = 1; Col <= Kriz->Header.Width; ++Col) Text += " oc sw"[KindAt(Row, Col)];
      // The separator makes a row of 7 cells 8 characters long, which the index arithmetic of the
      // symmetry test depends on.
      Text += '/';
    }
    return Text;
  }

  // Both members exist before SetUp begins and last until TearDown is done, so the base class can
  // use them while it starts and closes the window.
  TFallbackSettings Fallbacks;
  TRecordingCursorService Cursors;
};

TEST_F(DesignEditingTest, EachToolPaintsTheClickedCell) {
  // The rows build on one another: (5,5) becomes an outside cell in the third and a word cell
  // again in the fourth. (2,4) shows that a clue cell of the first inner row can be repainted too.
  struct {
    QToolButton* TfKrizovka::*Tool;
    int Row, Col, Kind;
  } Cases[] = {
      {&TfKrizovka::spbutZadanie, 4, 4, ckClue},
      {&TfKrizovka::spbutRiesenie, 2, 4, ckLetter},
      {&TfKrizovka::spbutMimo, 5, 5, ckOutside},
      {&TfKrizovka::spbutRiesenie, 5, 5, ckLetter},
  };
  for (auto& C : Cases) {
    Choose(Window->*C.Tool);
    Click(C.Row, C.Col);
    EXPECT_EQ(KindAt(C.Row, C.Col), C.Kind) << C.Row << "," << C.Col;
    EXPECT_FALSE(Window->LeftDown);
  }
  EXPECT_TRUE(Kriz->IsModified());
}

TEST_F(DesignEditingTest, ADragPaintsEveryCellItPassesUntilTheRelease) {
  Choose(Window->spbutMimo);
  Press(3, 3);
  Move(3, 4);
  Move(4, 4);
  Move(4, 5);
  Release(4, 5);
  Move(5, 5);  // moving on without the button
  // The Move above still reports the left button as held, so (5,5) shows that the release itself
  // ended the drag. This event covers a move with no button reported.
  Send(QEvent::MouseMove, 5, 6, Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(KindAt(3, 3), ckOutside);
  EXPECT_EQ(KindAt(3, 4), ckOutside);
  EXPECT_EQ(KindAt(4, 4), ckOutside);
  EXPECT_EQ(KindAt(4, 5), ckOutside);
  EXPECT_EQ(KindAt(5, 5), ckLetter);
  EXPECT_EQ(KindAt(5, 6), ckLetter);
  // The path turned from (3,4) down to (4,4), so this neighbour was never under the pointer and
  // must stay as it was.
  EXPECT_EQ(KindAt(3, 5), ckLetter);
}

TEST_F(DesignEditingTest, TheFrameAndAClosedCrosswordAreNeverPainted) {
  Choose(Window->spbutZadanie);
  std::string Before = Kinds();
  Click(1, 4);
  Click(7, 7);
  // A press that starts on the frame must not begin a drag that paints further along it either.
  Press(1, 4);
  Move(1, 5);
  Release(1, 5);
  EXPECT_EQ(Kinds(), Before);
  // In the closed state even an inner cell is refused, and the press must not leave LeftDown set
  // for a later move.
  Kriz->SetState(ksClosed);
  Click(4, 4);
  EXPECT_EQ(KindAt(4, 4), ckLetter);
  EXPECT_FALSE(Window->LeftDown);
}

TEST_F(DesignEditingTest, PaintedCellsAreMirroredByEverySymmetryThatIsOn) {
  struct {
    bool H, V, S;
    int Row, Col;
    std::vector<TCellPos> Mirrors;
  } Cases[] = {
      {true, false, false, 3, 4, {{6, 4}}},
      {false, true, false, 3, 4, {{3, 5}}},
      {false, false, true, 3, 4, {{6, 5}}},
      {true, true, true, 3, 4, {{6, 4}, {3, 5}, {6, 5}}},
      {true, true, true, 2, 4, {}},  // the first inner row lies outside the mirror area
      {true, true, true, 4, 2, {}},  // and so does the first inner column
  };
  for (auto& C : Cases) {
    SCOPED_TRACE(testing::Message() << C.H << C.V << C.S << " at " << C.Row << "," << C.Col);
    // A new crossword for each row removes the cells painted by the row before, which would
    // otherwise hide a missing change.
    Window->NewCrossword(5, 5);
    Window->spbutHorizontal->setChecked(C.H);
    Window->spbutVertikal->setChecked(C.V);
    Window->spbutStred->setChecked(C.S);
    Choose(Window->spbutMimo);
    std::string Before = Kinds();
    Click(C.Row, C.Col);
    EXPECT_EQ(KindAt(C.Row, C.Col), ckOutside);
    int Changed = 0;
    for (int Row = 1; Row <= 7; ++Row)
      for (int Col = 1; Col <= 7; ++Col) Changed += Before[(Row - 1) * 8 + Col - 1] != Kinds()[(Row - 1) * 8 + Col - 1];
    EXPECT_EQ(Changed, 1 + static_cast<int>(C.Mirrors.size()));
    for (const TCellPos& M : C.Mirrors) EXPECT_EQ(KindAt(M.Row, M.Col), ckOutside) << M.Row << "," << M.Col;
  }
}

TEST_F(DesignEditingTest, AVerifiedDesignIsNeitherPaintedNorMirrored) {
  Kriz->SetState(ksReady);
  Window->spbutHorizontal->setChecked(true);
  Window->spbutStred->setChecked(true);
  Choose(Window->spbutMimo);
  std::string Before = Kinds();
  // Clearing the flag after the set-up means that only the drag below could set it again.
  Kriz->ClearModified();
  Press(3, 4);
  Move(4, 4);
  Release(4, 4);
  EXPECT_EQ(Kinds(), Before);
  EXPECT_FALSE(Kriz->IsModified());
}

TEST_F(DesignEditingTest, PaintingMirrorsWordCellsButNeverOverASecret) {
  Kriz->SetCellKind({6, 4}, ckOutside);
  Kriz->SetCellKind({6, 6}, ckOutside);
  LaySecret(*Kriz, 2, 3, drDown, 1, "ABCD");  // secret letters in column 3, rows 3 to 6
  Kriz->Recalculate(false);
  Window->spbutHorizontal->setChecked(true);
  Window->spbutVertikal->setChecked(true);
  Choose(Window->spbutRiesenie);
  // (3,4) and its mirror (6,4) are both set to outside cells, so each has to be written by the
  // click to end up as a letter.
  Kriz->SetCellKind({3, 4}, ckOutside);
  Click(3, 4);
  EXPECT_EQ(KindAt(3, 4), ckLetter);
  EXPECT_EQ(KindAt(6, 4), ckLetter);  // word cells are copied when painting
  Choose(Window->spbutMimo);
  // With both symmetries on, (4,6) mirrors to (4,3) and (5,6). The secret must block only its own
  // mirror and not the other one.
  Click(4, 6);
  EXPECT_EQ(KindAt(4, 6), ckOutside);
  EXPECT_EQ(KindAt(4, 3), ckSecret);  // its vertical mirror is a secret letter
  EXPECT_EQ(KindAt(5, 6), ckOutside);  // its horizontal mirror is not
}

TEST_F(DesignEditingTest, PaintingOverASecretAsksAndTheQuestionEndsThePress) {
  struct {
    bool Confirm;
    // Stays null in the row without a question, where no box appears and nothing reads it.
    QPushButton* TfMessage::*Answer;
    bool Removed, Asked;
  } Cases[] = {
      {true, &TfMessage::bbutNie, false, true},
      {true, &TfMessage::bbutAno, true, true},
      {false, nullptr, true, false},
  };
  for (auto& C : Cases) {
    SCOPED_TRACE(C.Confirm ? (C.Removed ? "yes" : "no") : "without question");
    Window->NewCrossword(5, 5);
    LaySecret(*Kriz, 2, 3, drDown, 1, "ABCD");
    Kriz->Recalculate(false);
    Settings.ConfirmDataLoss = C.Confirm;
    Choose(Window->spbutMimo);
    std::string Asked;
    // The reply has to be registered before the press, which returns only after the box is closed.
    // Without a question it is left out, since no box would come to use it up.
    if (C.Confirm)
      WhenModalOpens([&] {
        Asked = fMessage->memSprava->toPlainText().toStdString();
        (fMessage->*C.Answer)->click();
      });
    Press(4, 3);
    EXPECT_EQ(!Asked.empty(), C.Asked);
    if (C.Asked) {
      EXPECT_NE(Asked.find("This operation will remove the secret!"), std::string::npos) << Asked;
    }
    EXPECT_EQ(KindAt(4, 3), C.Removed ? ckOutside : ckSecret);
    // (5,3) was never pressed. It turns back into a word cell because removing one letter of the
    // secret removes the whole secret.
    EXPECT_EQ(KindAt(5, 3), C.Removed ? ckLetter : ckSecret);
    // The box took the release: moving on with the button still reported
    // held paints nothing while the question was asked.
    Move(4, 4);
    Move(4, 5);
    // Only the case without a question still has its press open, so only there does the drag go on
    // to paint (4,4).
    EXPECT_EQ(KindAt(4, 4), C.Asked ? ckLetter : ckOutside);
    Release(4, 5);
  }
}

TEST_F(DesignEditingTest, SymmetryFromTheMenuMirrorsTheWholeGridTheButtonOnlySwitches) {
  Kriz->SetCellKind({3, 4}, ckOutside);
  Kriz->SetCellKind({5, 3}, ckClue);
  Kriz->SetCellKind({4, 3}, ckOutside);  // a pair of two kinds: the first visited wins
  Kriz->SetCellKind({4, 6}, ckClue);
  Kriz->Recalculate(false);
  std::string Before = Kinds();
  // click() runs the button's handler, unlike setChecked, so the menu item has to follow while the
  // grid stays as it is.
  Window->spbutVertikal->click();
  EXPECT_TRUE(Window->Vertiklnasymetria1->isChecked());
  EXPECT_EQ(Kinds(), Before);
  Window->spbutVertikal->click();
  EXPECT_FALSE(Window->Vertiklnasymetria1->isChecked());

  Window->SymmetryMenuClick(1);
  EXPECT_TRUE(Window->spbutVertikal->isChecked());
  EXPECT_TRUE(Window->Vertiklnasymetria1->isChecked());
  // Rows 3 to 6 read: word cells are not copied, clue and dummy cells are.
  EXPECT_EQ(KindAt(3, 5), ckOutside);
  // Columns 3 to 6 mirror to 9 minus the column, so the clue at (5,3) arrives at (5,6) and the
  // outside cell at (3,4) arrives at (3,5).
  EXPECT_EQ(KindAt(5, 6), ckClue);
  // Of the unequal pair (4,3) and (4,6), the left cell is visited first, so its outside kind
  // overwrites the clue on the right.
  EXPECT_EQ(KindAt(4, 3), ckOutside);
  EXPECT_EQ(KindAt(4, 6), ckOutside);
  EXPECT_EQ(KindAt(6, 4), ckLetter);
  Window->SymmetryMenuClick(1);  // off again, and the grid is mirrored once more
  EXPECT_FALSE(Window->spbutVertikal->isChecked());
  EXPECT_FALSE(Window->Vertiklnasymetria1->isChecked());
  EXPECT_EQ(KindAt(3, 5), ckOutside);
}

TEST_F(DesignEditingTest, TheDesignPopupActsOnThePressedCell) {
  Choose(Window->spbutRiesenie);
  bool Seen = false;
  // The checks run inside the popup's own event loop, because the tick marks, the visible items
  // and the highlight have to be seen while it is open.
  WhenModalOpens([&] {
    QWidget* Popup = QApplication::activePopupWidget();
    Seen = Popup == Window->popINICIALIZOVANA;
    EXPECT_TRUE(Window->PopupOpen);
    EXPECT_TRUE(Window->MenuItem6->isChecked());
    EXPECT_FALSE(Window->MenuItem7->isChecked());
    EXPECT_TRUE(Window->Vyplnenieplochymimo1->isVisible());
    EXPECT_TRUE(Window->MenuItem8->isVisible());
    EXPECT_TRUE(Window->Rozptylzadan1->isVisible());
    EXPECT_EQ(Kriz->Cells[4][4].Highlight, 1);
    // The right press below doesn't return until the popup closes.
    if (Popup) Popup->close();
  });
  Press(4, 4, Qt::RightButton);
  EXPECT_TRUE(Seen);
  EXPECT_EQ(Kriz->Cells[4][4].Highlight, 0);

  // The popup's commands act where it was opened.
  Window->MenuItem5Click(0);
  EXPECT_EQ(KindAt(4, 4), ckOutside);
  EXPECT_TRUE(Window->spbutMimo->isChecked());
  EXPECT_FALSE(Window->LeftDown);
  Window->Vyplnenieplochymimo1Click(5);
  EXPECT_EQ(KindAt(4, 4), ckLetter);
  // This fill spreads from the pressed cell through connected word cells, so that cell had to be
  // turned back into a letter first.
  Window->Vyplnenieplochymimo1Click(4);  // all the connected word cells
  // These are opposite corners of the 4 x 4 block of word cells; the clue cell next to it at (2,3)
  // stops the fill.
  EXPECT_EQ(KindAt(3, 3), ckOutside);
  EXPECT_EQ(KindAt(6, 6), ckOutside);
  EXPECT_EQ(KindAt(2, 3), ckClue);
}

// Chooses Item in the popup that opens next, as the keyboard would.
void ChooseInNextPopup(QAction* Item) {
  // The pointer is captured by value because this function has returned long before the popup
  // opens.
  WhenModalOpens([Item] { ChooseInOpenPopup(Item); });
}

TEST_F(DesignEditingTest, APopupCommandRunsAfterTheMenusCleanUpAndKeepsTheHotFrame) {
  // The second row needs the first: it starts from the outside cell left at (4,4) and fills it
  // with a word cell again.
  const struct {
    QAction* TfKrizovka::*Item;
    int Kind;
  } Cases[] = {{&TfKrizovka::MenuItem5, ckOutside}, {&TfKrizovka::Vyplnenieplochyrieen1, ckLetter}};
  for (const auto& C : Cases) {
    ChooseInNextPopup(Window->*C.Item);
    Press(4, 4, Qt::RightButton);
    EXPECT_EQ(KindAt(4, 4), C.Kind);
    // The menu's clean-up came first, so the command's frame stays.
    EXPECT_EQ(Kriz->Cells[4][4].Highlight, 1);
    EXPECT_EQ(Window->HotCell, (TCellPos{4, 4}));
  }
}

TEST(PopupMenuTest, TheChosenCommandRunsAfterTheCleanUpAndAtOnceOutsideAPopup) {
  // Qt needs an application object before any widget exists, and this test has no window fixture
  // to provide one.
  TestApplication();
  QMenu Menu;
  QAction* Item = Menu.addAction("Item");
  QMenu* Sub = Menu.addMenu("Sub");
  QAction* Inner = Sub->addAction("Inner");
  std::string Order;
  SetPopupCommand(Item, [&] { Order += "item "; });
  SetPopupCommand(Inner, [&] { Order += "inner "; });
  // The choice is prepared first because ExecPopup returns only when the menu has closed. The
  // recorded order shows the clean-up running before the command, although the item was chosen
  // earlier.
  ChooseInNextPopup(Item);
  ExecPopup(Menu, QPoint(10, 10), [&] { Order += "clean "; });
  EXPECT_EQ(Order, "clean item ");
  // Closed without a choice: only the clean-up.
  Order.clear();
  WhenModalOpens([] { QApplication::activePopupWidget()->close(); });
  ExecPopup(Menu, QPoint(10, 10), [&] { Order += "clean "; });
  EXPECT_EQ(Order, "clean ");
  Order.clear();
  // No popup is running here, so the command has nothing to wait for and no clean-up is recorded.
  // The item sits in a submenu, which shows that commands work there too.
  Inner->trigger();
  EXPECT_EQ(Order, "inner ");
}

TEST_F(DesignEditingTest, ARightPressOnTheFrameOpensNoPopup) {
  EXPECT_FALSE(OpensAPopup([&] { Press(1, 3, Qt::RightButton); }));
  EXPECT_FALSE(Window->PopupOpen);
}

TEST_F(DesignEditingTest, ANumberKeyChoosesTheToolAndPaintsUnderThePointer) {
  QCursor::setPos(Window->pboxPlocha->mapToGlobal(Centre(4, 4).toPoint()));
  if (!Window->MouseOverGrid()) GTEST_SKIP() << "the platform does not move the pointer";
  // The handler is called by hand so that the window knows the cell under the pointer without
  // waiting for Qt to deliver a move event.
  Window->pboxPlochaMouseMove(Qt::NoModifier, Window->MouseX(), Window->MouseY());
  Window->FormKeyPress('3');
  EXPECT_TRUE(Window->spbutMimo->isChecked());
  EXPECT_EQ(KindAt(4, 4), ckOutside);
  // A key paints a single cell and must not leave a press behind, or the next move would go on
  // painting.
  EXPECT_FALSE(Window->LeftDown);
  Window->FormKeyPress('1');
  EXPECT_EQ(KindAt(4, 4), ckClue);
  Window->FormKeyPress(char(0xBE));  // "2" on a Slovak keyboard
  EXPECT_EQ(KindAt(4, 4), ckLetter);
}

}  // namespace
