/*
 * Drives the commands on a single word of the crossword, from the popup on the grid, from the word
 * list page and from the keyboard, and reads the outcome from the model and the widgets. A test
 * draws a design with Make and moves it to the ready state with Verify, which brings the list page
 * into view. A press position or a selected list row then decides the word: UpdateWordMenu puts it
 * into SelectedWord and sets the menu items, and RunWordCommand carries one of them out. The
 * editor and message windows are answered by callbacks that have to be installed before the
 * command starts.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <string>
#include <vector>

#include "model/Kriz.h"
#include "support/KrizDesign.h"
#include "support/KrizSecretsSupport.h"
#include "support/TestSettings.h"
#include "ui/common/Startup.h"
#include "ui/mainwindow/WordListPage.h"
#include "ui/mainwindow/WordListRows.h"
#include "ui/support/UiTestSupport.h"

namespace {

// Five rows of six inner cells; (4,5) is a combined clue cell with a
// two-letter word across and one down, (6,7) an outside cell.
const std::vector<std::string> Words = {
    "######",
    "#.....",
    "#..#..",
    "#.....",
    "#....x",
};

class WordCommandsTest : public TMainWindowTest {
 protected:
  void SetUp() override {
    TMainWindowTest::SetUp();
    // Without the question the excluding commands act at once, and without metering the position
    // panel shows a position instead of the average word length. Tests that need the other
    // behaviour switch it on themselves.
    Settings.ConfirmDataLoss = false;
    Settings.ShowMetering = false;
  }
  // Rows must not be empty, and its first string sets the number of columns. The inner cells start
  // at row 2 and column 2, so the character at Rows[r][c] becomes cell (r + 2, c + 2): the \"#\"
  // at Words[2][3] is the clue cell (4, 5).
  void Make(const std::vector<std::string>& Rows) {
    Window->NewCrossword(static_cast<int>(Rows.size()), static_cast<int>(Rows.front().size()));
    DrawDesign(*Kriz, Rows);
    Window->DrawScreenGrid(dfProtectedLime);
  }
  // As a verification leaves it: the parts counted, ready for generation.
  void Verify() {
    // The count goes into the header before the state changes, so that whatever is refreshed by
    // the new state already finds the number of secret parts.
    Kriz->Header.TajnickyCount = Kriz->CountSecrets();
    Kriz->SetState(ksReady);
  }
  // Slots count from 1, and 0 means no word. In the list a word's row is its slot plus the number
  // of secret parts, so without secrets the two numbers are equal.
  int Slot(int Row, int Col, int Dir) const { return SlotAt(*Kriz, Row, Col, Dir); }
  // The word popup's rules as a press at that half of the cell sets them.
  void PopupAt(int Row, int Col, int Half) {
    // In a combined clue cell half 0 gives the word across and half 1 the word down. No menu opens
    // here: the press position is stored and the items are updated from it, which needs the grid
    // page to be the current one.
    const QPointF P = Centre(Row, Col, Half);
    Window->MouseDownX = static_cast<int>(P.x());
    Window->MouseDownY = static_cast<int>(P.y());
    Window->UpdateWordMenu();
  }
  // Call Verify first, since the tab of this page is hidden while the crossword is in the design
  // state.
  void ShowList() { Window->pcBasic->setCurrentWidget(Window->tsRiesenia); }
  QString Cell(int ListRow, int Column) const {
    // List rows count from 1 because row 0 stands for the header, which the view does not have;
    // list row 4 is therefore row 3 of the model.
    return Window->dgRiesenia->Model->index(ViewRowOfListRow(ListRow), Column).data().toString();
  }
  // Chooses an item of the popup that is open.
  static void Choose(QAction* Item) { ChooseInOpenPopup(Item); }
  // A clue editor that stores the text it is given and writes down its calls.
  void FakeClueEditor(const std::string& Answer) {
    // The editor is called long after this function has returned, so Answer is captured by value.
    Kriz->ClueEditor = [this, Answer](const TCellPos& Pos, int, int, const std::string&, const std::string& Word,
                                      int&, int Dir, int Mode, std::string& NewText) {
      // An entry reads word, direction, mode: \"AB 0 1\" is the word AB across, edited from the
      // grid, and \"CD 1 0\" the word CD down, edited from the list.
      EditorCalls.push_back(Word + " " + std::to_string(Dir) + " " + std::to_string(Mode));
      EditorSawPopup = QApplication::activePopupWidget() != nullptr;
      // The mark has to be read during the call, because it is taken off the cell again once the
      // editor is done.
      EditorSawHighlight = Kriz->Cells[Pos.Row][Pos.Col].Highlight;
      NewText = Answer;
    };
  }

  TFallbackSettings Fallbacks;
  std::vector<std::string> EditorCalls;
  // This and the next field start with values that the tests do not expect, so an editor that
  // never ran cannot pass for one that saw the right state.
  bool EditorSawPopup = true;
  int EditorSawHighlight = -1;
};

TEST_F(WordCommandsTest, AVerifiedCrosswordWithoutWordsShowsOneEmptyRowThatEnablesNothing) {
  Make({"xx", "xx"});
  Verify();
  EXPECT_TRUE(Window->pcBasic->isTabVisible(1));
  // WordListRowCount(0, 0) is 2 with the header, which leaves the view 2 - 1 = 1 row although
  // there is no word to fill it.
  EXPECT_EQ(Window->dgRiesenia->Model->rowCount(), 1);
  EXPECT_EQ(Window->lPocetTajniciek->text(), "0");
  EXPECT_EQ(Window->lPocetZadani->text(), "0 / 0");
  ShowList();
  EXPECT_EQ(Window->dgRiesenia->SelectedListRow(), 1);
  EXPECT_EQ(Window->pPozicia->text(), "1 / 1");
  for (int Column = 0; Column < WordListColumns; ++Column) EXPECT_EQ(Cell(1, Column), "");
  Window->UpdateWordMenu();
  EXPECT_EQ(Window->SelectedWord, 0);
  for (QAction* Item : Window->popOVERENA->actions()) EXPECT_FALSE(Item->isEnabled()) << Item->text().toStdString();
  // The right press opens nothing on a row without a word.
  EXPECT_FALSE(OpensAPopup([&] { Window->dgRieseniaRightPress(1, QPoint(100, 100)); }));
}

TEST_F(WordCommandsTest, SecretsComeFirstAndTheJumpFindsTheWordOnBothPages) {
  Make(Words);
  // Column 3 gets part 1 with the letter A, column 4 part 2 with B and column 5 part 3 with C, so
  // a row's letter tells which part it shows.
  for (int Col : {3, 4, 5}) LaySecret(*Kriz, 2, Col, drDown, Col - 2, std::string(1, char('A' + Col - 3)));
  Kriz->Recalculate(false);
  Verify();
  ASSERT_EQ(Kriz->Header.TajnickyCount, 3);
  const int W = Kriz->ZadaniaCount;
  EXPECT_EQ(Window->dgRiesenia->Model->rowCount(), 3 + W);
  EXPECT_EQ(Cell(1, 0), "S 1");
  EXPECT_EQ(Cell(3, 3), "C");
  EXPECT_EQ(Cell(4, 0), "1");  // word 1 is row 4
  EXPECT_EQ(Cell(4, 1), QString::number(Kriz->Slots[1].Length));

  // List to grid: the clue cell of the selected row's word.
  ShowList();
  Window->dgRiesenia->SelectListRow(4);
  Window->UpdateWordMenu();
  ASSERT_TRUE(Window->Prepnutiedozoznamu51->isEnabled());
  // One action serves both directions and changes its text with the page. The number between the
  // slashes is the key that FormKeyPress takes for the same command.
  EXPECT_EQ(Window->Prepnutiedozoznamu51->text(), "Search on &grid /5/");
  TCellPos Clue;
  // The slot holds its clue cell as an id, which has to be turned into a position before it can be
  // compared with PopupCell.
  Kriz->CellIdToPos(Kriz->Slots[1].ClueId, Clue);
  Window->RunWordCommand(Window->Prepnutiedozoznamu51);
  EXPECT_EQ(Window->pcBasic->currentWidget(), Window->tsKrizovka);
  EXPECT_EQ(Window->PopupCell, Clue);

  // Grid to list: the row of the word under the press.
  PopupAt(4, 5, 1);
  EXPECT_EQ(Window->Prepnutiedozoznamu51->text(), "Search in &list /5/");
  Window->RunWordCommand(Window->Prepnutiedozoznamu51);
  EXPECT_EQ(Window->pcBasic->currentWidget(), Window->tsRiesenia);
  // Three secret parts come before the words, so the word of slot n stands in row 3 + n.
  EXPECT_EQ(Window->dgRiesenia->SelectedListRow(), 3 + Slot(4, 5, drDown));
  // A secret row enables nothing, and its keys do nothing.
  Window->dgRiesenia->SelectListRow(2);
  Window->UpdateWordMenu();
  EXPECT_FALSE(Window->Prepnutiedozoznamu51->isEnabled());
  Window->FormKeyPress('5');
  EXPECT_EQ(Window->pcBasic->currentWidget(), Window->tsRiesenia);
}

TEST_F(WordCommandsTest, ThePageChangeShowsThePanelsOfThePage) {
  Make(Words);
  Verify();
  ShowList();
  EXPECT_FALSE(Window->pRiesenia->isHidden());
  EXPECT_TRUE(Window->pKreslenie->isHidden());
  EXPECT_EQ(Window->pPozicia->toolTip(), "Position in the list");
  // Without secrets the list has as many rows as there are words, so the word count is also the
  // total shown here.
  EXPECT_EQ(Window->pPozicia->text().toStdString(), ListPositionText(1, Kriz->ZadaniaCount));
  // The setting changes while the list is shown and takes effect with the page change that the
  // space key brings about.
  Settings.ShowMetering = true;
  Window->FormKeyPress(' ');
  EXPECT_EQ(Window->pcBasic->currentWidget(), Window->tsKrizovka);
  EXPECT_TRUE(Window->pRiesenia->isHidden());
  EXPECT_EQ(Window->pPozicia->toolTip(), "Average word length");
  EXPECT_EQ(Window->pPozicia->text(), QString::asprintf("%.2f", Kriz->Header.Statistiky.AvgRiesenieLen.ToDouble()));
  // Back in the design the list page goes away, also while it is shown.
  ShowList();
  // No page is chosen here: the change of state alone has to leave the list page before its tab is
  // hidden.
  Kriz->SetState(ksDesign);
  EXPECT_EQ(Window->pcBasic->currentWidget(), Window->tsKrizovka);
  EXPECT_FALSE(Window->pcBasic->isTabVisible(1));
  EXPECT_FALSE(Window->pKreslenie->isHidden());
}

TEST_F(WordCommandsTest, WithoutMeteringTheGridPageNamesThePositionAndARunKeepsThePageAsItIs) {
  Make(Words);
  Verify();
  ShowList();
  ASSERT_EQ(Window->pPozicia->toolTip(), "Position in the list");
  Window->pcBasic->setCurrentWidget(Window->tsKrizovka);
  EXPECT_EQ(Window->pPozicia->toolTip(), "Position of selected cell");
  // Sixteen blanks hold the place of the position as long as no cell has been pointed at.
  EXPECT_EQ(Window->pPozicia->text(), QString(16, ' '));
  EXPECT_TRUE(Window->pRiesenia->isHidden());

  // While the generator runs the page change leaves the bottom bar alone.
  Window->pPozicia->setText("3:4");
  // The flag is up just for the page change. The text set before it serves as a marker: had the
  // bar been filled anew, \"3:4\" would be gone.
  Window->GeneratorRunning = true;
  ShowList();
  Window->GeneratorRunning = false;
  EXPECT_EQ(Window->pPozicia->toolTip(), "Position of selected cell");
  EXPECT_EQ(Window->pPozicia->text(), "3:4");
  EXPECT_TRUE(Window->pRiesenia->isHidden());
}

TEST_F(WordCommandsTest, DraggedWidthsStayUntilTheListChangesSizeThenTheColumnsTakeTheirShares) {
  Make(Words);
  Verify();
  ShowList();
  Window->resize(1100, 600);
  // The pending resize has to be handled before the widths are set, or its new shares would
  // overwrite the dragged ones.
  QApplication::processEvents();
  Window->dgRiesenia->setColumnWidth(0, 200);  // dragged by the user
  Window->dgRiesenia->setColumnWidth(2, 150);
  std::vector<int> Dragged;
  // The widths are read back for all columns, so the ones that were not dragged are held to their
  // values too.
  for (int Column = 0; Column < WordListColumns; ++Column) Dragged.push_back(Window->dgRiesenia->columnWidth(Column));
  // A change of the row count keeps them.
  const int Rows = Window->dgRiesenia->Model->rowCount();
  Kriz->SetCellKind({5, 4}, ckClue);  // one word more
  Kriz->Recalculate(false);
  Window->UpdateLists();
  // If the number of rows had stayed the same, the comparison of the widths below would prove
  // nothing.
  ASSERT_NE(Window->dgRiesenia->Model->rowCount(), Rows);
  for (int Column = 0; Column < WordListColumns; ++Column)
    EXPECT_EQ(Window->dgRiesenia->columnWidth(Column), Dragged[size_t(Column)]) << Column;
  Window->resize(900, 600);
  QApplication::processEvents();
  // The expected shares come from the viewport as it is after the resize; a width of 1000 would
  // give 90, 90, 480, 240 and 100.
  const auto Widths = WordListColumnWidths(Window->dgRiesenia->viewport()->width());
  for (int Column = 0; Column < WordListColumns; ++Column)
    EXPECT_EQ(Window->dgRiesenia->columnWidth(Column), Widths[Column]) << Column;
}

TEST_F(WordCommandsTest, ProtectingAndExcludingFromTheGridPopup) {
  Make(Words);
  Verify();
  const int Across = Slot(4, 5, drAcross);
  // The term number 11 comes back below as the slot's TermId and, together with the word length 2,
  // as the key of the rejected terms.
  ASSERT_TRUE(Kriz->PlaceSolution(Across, 11, "AB", 5, 255));
  PopupAt(4, 5, 0);
  EXPECT_EQ(Window->SelectedWord, Across);
  EXPECT_EQ(Window->Zabetnovanierieenia1->text(), "&Protect word /2/");
  EXPECT_FALSE(Window->Premenovaniezadania1->isEnabled());  // no clue editor yet
  EXPECT_TRUE(Window->Premenovaniezadania1->isVisible());
  EXPECT_TRUE(Window->Prepnutietypu1->isVisible());
  EXPECT_FALSE(Window->Prepnutietypu1->isEnabled());
  Window->RunWordCommand(Window->Zabetnovanierieenia1);
  EXPECT_TRUE(Kriz->IsWordProtected(Across));
  EXPECT_EQ(Kriz->ProtectedCount, 1);
  PopupAt(4, 5, 0);
  EXPECT_EQ(Window->Zabetnovanierieenia1->text(), "&Unprotect word /2/");
  // The word is still protected at this point. Excluding it empties the slot, puts the term on the
  // rejected list and takes the word out of the protected count as well.
  Window->RunWordCommand(Window->preaktulnukrovku1);
  EXPECT_EQ(Kriz->Slots[Across].TermId, -1);
  EXPECT_TRUE(Kriz->IsRejected(11, 2));
  EXPECT_EQ(Kriz->ProtectedCount, 0);
  // The second argument is the number of open words and the text shows the solved ones: 10 words
  // with 4 open read \"6 / 10\". With all words open it starts with 0.
  EXPECT_EQ(Window->lPocetZadani->text().toStdString(), SolvedCounterText(Kriz->ZadaniaCount, Kriz->ZadaniaCount));
}

TEST_F(WordCommandsTest, ExcludingForEverAsksWithTheWordWrittenOut) {
  Make(Words);
  Verify();
  const int Across = Slot(3, 2, drAcross);
  ASSERT_TRUE(Kriz->PlaceSolution(Across, 21, "@ATA$", 5, 255));
  Settings.ConfirmDataLoss = true;
  // The question names the letters also while the words are hidden.
  const struct {
    bool Hidden, Yes;
  } Cases[] = {{false, false}, {true, false}, {true, true}};
  // The case answered with yes comes last, because it empties the slot and the other two need the
  // word in place.
  for (const auto& C : Cases) {
    const bool Yes = C.Yes;
    SCOPED_TRACE(std::string(C.Hidden ? "hidden, " : "shown, ") + (Yes ? "yes" : "no"));
    // The button is a switch, so it is clicked only when the present state is the wrong one. The
    // second case hides the words and the third finds them hidden already.
    if (Window->ShowWords() == C.Hidden) Window->spbutVRieseniaClick();
    PopupAt(3, 2, 0);
    std::string Asked;
    int Highlight = -1;
    // The command does not return while the question is open, so the answer is installed
    // beforehand. The highlight is noted inside, since it is gone after the command.
    WhenModalOpens([&] {
      Asked = fMessage->memSprava->toPlainText().toStdString();
      Highlight = Kriz->Cells[3][2].Highlight;
      (Yes ? fMessage->bbutAno : fMessage->bbutNie)->click();
    });
    Window->RunWordCommand(Window->trvaleajprebudcekrovky1);
    EXPECT_NE(Asked.find("Permanently exclude the word \"CHATAD\u017D\" from the content"), std::string::npos)
        << Asked;
    EXPECT_EQ(Highlight, 1);
    EXPECT_EQ(Kriz->Cells[3][2].Highlight, 0);
    EXPECT_EQ(Kriz->Slots[Across].TermId, Yes ? -1 : 21);
  }
}

TEST_F(WordCommandsTest, WithoutTheDataLossQuestionExcludingForEverActsAtOnce) {
  Make(Words);
  Verify();
  const int Across = Slot(3, 2, drAcross);
  ASSERT_TRUE(Kriz->PlaceSolution(Across, 21, "KARTA", 5, 255));
  ASSERT_FALSE(Settings.ConfirmDataLoss);
  // A question that opens all the same is noted and answered No.
  const TScopedMessageAnswer No(&TfMessage::bbutNie);
  PopupAt(3, 2, 0);
  ASSERT_TRUE(Window->Vylenierieenia1->menuAction()->isEnabled());
  Window->RunWordCommand(Window->trvaleajprebudcekrovky1);
  EXPECT_EQ(No.Count, 0) << No.Text;
  EXPECT_EQ(Kriz->Slots[Across].TermId, -1);
  EXPECT_EQ(Kriz->Cells[3][2].Highlight, 0);
  EXPECT_EQ(Window->lPocetZadani->text().toStdString(), SolvedCounterText(Kriz->ZadaniaCount, Kriz->ZadaniaCount));
}

TEST_F(WordCommandsTest, TheGridPopupRunsTheChosenCommandAfterItsCleanUp) {
  Make(Words);
  Verify();
  const int Across = Slot(4, 5, drAcross);
  ASSERT_TRUE(Kriz->PlaceSolution(Across, 11, "AB", 5, 255));
  FakeClueEditor("two letters");
  // The right press below stays in the popup until an item is chosen, so the choice has to be
  // prepared first.
  WhenModalOpens([&] {
    EXPECT_TRUE(Window->PopupOpen);
    EXPECT_TRUE(Window->Premenovaniezadania1->isEnabled());
    Choose(Window->Premenovaniezadania1);
  });
  Press(4, 5, Qt::RightButton, 0);
  // The checks after this one read what the editor noted, so the test stops here if the editor was
  // not called exactly once.
  ASSERT_EQ(EditorCalls, (std::vector<std::string>{"AB 0 1"}));
  // The menu was gone and its clean-up done: the editor's own mark stood.
  EXPECT_FALSE(EditorSawPopup);
  // Had the popup's clean-up come after the command, it would have taken this mark away and the
  // editor would have been called with the menu still up.
  EXPECT_EQ(EditorSawHighlight, 1);
  EXPECT_EQ(ClueTextAt(*Kriz, 4, 5, drAcross), "two letters");
  EXPECT_EQ(Kriz->Cells[4][5].Highlight, 0);
}

TEST_F(WordCommandsTest, DoubleClickAndEnterOnTheListEditTheClueOfAWordRowOnly) {
  Make(Words);
  LaySecret(*Kriz, 2, 3, drDown, 1, "A");
  Kriz->Recalculate(false);
  Verify();
  const int Down = Slot(4, 5, drDown);
  ASSERT_TRUE(Kriz->PlaceSolution(Down, 12, "CD", 5, 255));
  FakeClueEditor("new");
  ShowList();
  Window->dgRiesenia->SelectListRow(1);  // the secret
  Window->dgRieseniaDblClick();
  EXPECT_TRUE(EditorCalls.empty());
  // One secret part stands before the words, hence the 1 added to the slot.
  Window->dgRiesenia->SelectListRow(1 + Down);
  PressKey(Window->dgRiesenia, Qt::Key_Return);
  EXPECT_EQ(EditorCalls, (std::vector<std::string>{"CD 1 0"}));
  EXPECT_EQ(Cell(1 + Down, 2), "new");
}

TEST_F(WordCommandsTest, WordKeysOnTheListActOnTheSelectedRow) {
  Make(Words);
  Verify();
  const int Down = Slot(4, 5, drDown);
  ASSERT_TRUE(Kriz->PlaceSolution(Down, 12, "CD", 5, 255));
  ShowList();
  // This design has no secrets, so the slot number is the list row.
  Window->dgRiesenia->SelectListRow(Down);
  Window->FormKeyPress('2');
  EXPECT_TRUE(Kriz->IsWordProtected(Down));
  Window->FormKeyPress(char(0xBE));  // "2" on a Slovak keyboard
  EXPECT_FALSE(Kriz->IsWordProtected(Down));
  Window->FormKeyPress('3');
  EXPECT_TRUE(Kriz->IsRejected(12, 2));
  // The key of the switch does nothing on the list.
  Window->FormKeyPress('6');
  EXPECT_EQ(Window->pcBasic->currentWidget(), Window->tsRiesenia);
}

TEST_F(WordCommandsTest, SwitchingTheCellTypeChecksTheDesignAndRestoresARefusedCell) {
  Make(Words);
  Verify();
  // An empty word cell becomes a clue cell, and the outside cell a word cell.
  PopupAt(5, 4, 0);
  ASSERT_TRUE(Window->Prepnutietypu1->isEnabled());
  EXPECT_EQ(Window->Prepnutietypu1->text(), "Switch to &clue cell /6/");
  // Turning a letter cell into a clue cell must add words, so the old count is kept to show that
  // the words were counted again.
  const int Before = Kriz->ZadaniaCount;
  Window->RunWordCommand(Window->Prepnutietypu1);
  EXPECT_EQ(Kriz->Cells[5][4].Kind, ckClue);
  EXPECT_GT(Kriz->ZadaniaCount, Before);
  PopupAt(6, 7, 0);
  EXPECT_EQ(Window->Prepnutietypu1->text(), "Switch to &word cell /6/");
  Window->RunWordCommand(Window->Prepnutietypu1);
  EXPECT_EQ(Kriz->Cells[6][7].Kind, ckLetter);
  // The pointer tracking ran again at the press: the cell is the hot one.
  EXPECT_EQ(Window->HotCell, (TCellPos{6, 7}));

  // With two words a clue cell is refused, next to the blinking cell.
  Make({"##", "#.", "#x"});
  Verify();
  ASSERT_EQ(Kriz->ZadaniaCount, 2);
  PopupAt(3, 2, 0);
  ASSERT_TRUE(Window->Prepnutietypu1->isEnabled());
  std::string Shown;
  int Mode = 0;
  TCellPos Blinking;
  WhenModalOpens([&] {
    Shown = fMessage->memSprava->toPlainText().toStdString();
    // Blinking is looked at while the message is open, next to the text that explains it.
    Mode = Window->BlinkMode;
    Blinking = Window->BlinkCell;
    fMessage->bbutZrus->click();
  });
  Window->RunWordCommand(Window->Prepnutietypu1);
  EXPECT_EQ(Shown,
            "Selected cell can not be switched!\n\nThe crossword would be incorrect - \ninsufficient number of clues.");
  EXPECT_EQ(fMessage->windowTitle().toStdString(), CaptionPrefix() + "Error");
  EXPECT_EQ(Mode, 1);
  EXPECT_EQ(Blinking, (TCellPos{3, 2}));
  EXPECT_EQ(Kriz->Cells[3][2].Kind, ckClue);
  // The refusal restores the word count together with the cell, not just the cell's kind.
  EXPECT_EQ(Kriz->ZadaniaCount, 2);
}

TEST_F(WordCommandsTest, ADoubleClickOnTheGridEditsTheClueUnderThePointer) {
  Make(Words);
  Verify();
  ASSERT_TRUE(Kriz->PlaceSolution(Slot(4, 5, drDown), 12, "CD", 5, 255));
  FakeClueEditor("");
  // The real pointer is moved because the window asks for its position itself; the event sent
  // below would not be enough.
  QCursor::setPos(Window->pboxPlocha->mapToGlobal(Centre(4, 5, 1).toPoint()));
  if (!Window->MouseOverGrid()) GTEST_SKIP() << "the platform does not move the pointer";
  // The pointer tracking is run by hand, so that the window knows the cell under the pointer
  // before the double click arrives.
  Window->pboxPlochaMouseMove(Qt::NoModifier, Window->MouseX(), Window->MouseY());
  Send(QEvent::MouseButtonDblClick, 4, 5, Qt::LeftButton, Qt::LeftButton, 1);
  EXPECT_EQ(EditorCalls, (std::vector<std::string>{"CD 1 1"}));
  EXPECT_FALSE(Window->LeftDown);
  // The next press is an ordinary one.
  EXPECT_FALSE(Window->SkipNextMouseDown);
}

TEST_F(WordCommandsTest, TheWordSelectionCommandsWaitForTheirWindow) {
  Make(Words);
  Verify();
  EXPECT_FALSE(Window->spbutKategorie->isHidden());
  EXPECT_FALSE(Window->spbutKategorie->isEnabled());
  PopupAt(4, 5, 1);
  EXPECT_TRUE(Window->Vkladrieenia1->isVisible());
  EXPECT_FALSE(Window->Vkladrieenia1->isEnabled());
  std::vector<std::pair<int, int>> Calls;
  Window->ConnectWordSelection([&](int Mode, int Slot) { Calls.push_back({Mode, Slot}); });
  EXPECT_TRUE(Window->spbutKategorie->isEnabled());
  Window->spbutKategorie->click();
  // The button is enabled on connecting, but the menu item gets its state when the menu is
  // updated, so the popup is prepared a second time.
  PopupAt(4, 5, 1);
  ASSERT_TRUE(Window->Vkladrieenia1->isEnabled());
  Window->RunWordCommand(Window->Vkladrieenia1);
  // The button asks for no particular word and passes mode 1 with slot -1; the menu item passes
  // mode 0 with the slot under the press.
  EXPECT_EQ(Calls, (std::vector<std::pair<int, int>>{{1, -1}, {0, Slot(4, 5, drDown)}}));
}

}  // namespace
