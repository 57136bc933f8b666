// The main window's word list page, the page change with the panels of the
// bottom bar, the word popup of the list and the grid, its commands and the
// word keys.
#include <QAction>
#include <QCursor>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

#include "model/Kriz.h"
#include "platform/Cursor.h"
#include "platform/Win1250.h"
#include "store/Settings.h"
#include "ui/common/Glyphs.h"
#include "ui/common/Message.h"
#include "ui/dialogs/DispersionDialog.h"
#include "ui/mainwindow/CellTypeSwitch.h"
#include "ui/mainwindow/ControlRules.h"
#include "ui/mainwindow/Krizovka.h"
#include "ui/mainwindow/PaintBox.h"
#include "ui/mainwindow/WordListPage.h"
#include "ui/mainwindow/WordListRows.h"
#include "ui/mainwindow/WordMenuRules.h"

namespace {

// Both counts read as 0 without a crossword, so the row arithmetic below can ask for them in any
// state.
int SecretCount() { return Kriz ? ClampedSecretCount(Kriz->Header.TajnickyCount) : 0; }
int WordCount() { return Kriz ? ClampedWordCount(Kriz->ZadaniaCount) : 0; }

}  // namespace

// Builds the list inside tsRiesenia and the word popup, and hooks up their handlers, each wrapped
// in Guarded. It has to run before anything here that uses dgRiesenia or popOVERENA, such as
// UpdateLists, since those pointers are first set here and are used without a check.
void TfKrizovka::CreateWordCommands() {
  auto* Column = new QVBoxLayout(tsRiesenia);
  Column->setContentsMargins(0, 0, 0, 0);
  dgRiesenia = new TWordListGrid(tsRiesenia);
  Column->addWidget(dgRiesenia);
  dgRiesenia->OnClick = [this] { Guarded([this] { dgRieseniaClick(); }); };
  dgRiesenia->OnDoubleClick = [this] { Guarded([this] { dgRieseniaDblClick(); }); };
  dgRiesenia->OnRightPress = [this](int Row, const QPoint& Global) {
    Guarded([&] { dgRieseniaRightPress(Row, Global); });
  };
  // The list's typed keys are the main window's keys.
  dgRiesenia->OnKeyPress = [this](QKeyEvent* E) {
    Guarded([&] {
      // A key is passed on only when its text is exactly one Windows-1250 byte. The letter č, two
      // bytes in UTF-8, becomes one and goes through; a key without text gives an empty string and
      // is dropped.
      const std::string Typed = Utf8ToWin1250(E->text().toStdString());
      if (Typed.size() == 1) FormKeyPress(Typed[0]);
    });
  };
  pboxPlocha->OnDoubleClick = [this](QMouseEvent* E) {
    Guarded([&] {
      pboxPlochaDblClick(E->button(), E->modifiers(), E->position().toPoint().x(), E->position().toPoint().y());
    });
  };
  // This fires on every change of the current page, including those made in code. UpdateLists and
  // Prepnutiedozoznamu51Click also call pcBasicChange directly, so it must stay harmless when it
  // runs twice for one change.
  connect(pcBasic, &QTabWidget::currentChanged, this, [this] { Guarded([this] { pcBasicChange(); }); });

  // The items run after the menu has closed (RunWordCommand), so they are
  // not connected to their triggers.
  popOVERENA = new QMenu(this);
  Premenovaniezadania1 = popOVERENA->addAction("Edit clue /1/");
  Zabetnovanierieenia1 = popOVERENA->addAction("&Protect word /2/");
  Vylenierieenia1 = popOVERENA->addMenu("Exclude word ...");
  preaktulnukrovku1 = Vylenierieenia1->addAction("from current crossword /3/");
  trvaleajprebudcekrovky1 = Vylenierieenia1->addAction("from future crosswords");
  popOVERENA->addSeparator();
  Vkladrieenia1 = popOVERENA->addAction("Insert word manually /4/");
  Prepnutiedozoznamu51 = popOVERENA->addAction("Search in &list /5/");
  N4 = popOVERENA->addSeparator();
  Prepnutietypu1 = popOVERENA->addAction("Switch to &word cell /6/");
  // The items get their states at each opening, so they match the word under the popup at that
  // moment. The list's right press has already called UpdateWordMenu once, to learn whether there
  // is anything to show.
  connect(popOVERENA, &QMenu::aboutToShow, this, [this] {
    Guarded([this] {
      PopupOpen = true;
      UpdateWordMenu();
    });
  });

  // The category restriction of the word selection window, enabled once
  // that window connects itself.
  spbutKategorie = new QToolButton(pHorny);
  spbutKategorie->setGeometry(322, 6, 25, 25);
  spbutKategorie->setIcon(QIcon(CategoryRestrictionGlyph()));
  spbutKategorie->setToolTip("Word category restriction");
  spbutKategorie->setFocusPolicy(Qt::NoFocus);
  spbutKategorie->setEnabled(false);
  connect(spbutKategorie, &QToolButton::clicked, this, [this] { Guarded([this] { spbutKategorieClick(); }); });
}

// An empty function is allowed and disables the button. UpdateWordMenu looks at the same function
// to decide whether words can be inserted by hand. The button calls it with 1 and -1, the insert
// command with 0 and the selected word.
void TfKrizovka::ConnectWordSelection(std::function<void(int Mode, int Slot)> Show) {
  ShowManualWordSelection = std::move(Show);
  spbutKategorie->setEnabled(static_cast<bool>(ShowManualWordSelection));
}

void TfKrizovka::spbutKategorieClick() {
  if (!spbutKategorie->isEnabled() || !ShowManualWordSelection) return;
  ShowManualWordSelection(1, -1);
  RefreshHotCell();
}

// ---- the page and its refresh ----

void TfKrizovka::RefreshWordList() { dgRiesenia->viewport()->update(); }

// Brings the tabs, the counters and the list in line with the state of the crossword; the word
// commands call it after a change. A null Kriz counts as ksClosed and takes the first branch,
// which is why the other one may use Kriz without a check. That relies on ksClosed being ordered
// no higher than ksDesign.
void TfKrizovka::UpdateLists() {
  const int State = Kriz ? Kriz->GetState() : ksClosed;
  if (State == ksClosed) InvalidateGrid();
  if (State <= ksDesign) {
    // The grid page comes forward first, so the tab about to be hidden is not the current one.
    if (ListPageActive()) pcBasic->setCurrentWidget(tsKrizovka);
    pcBasic->setTabVisible(1, false);
    pcBasicChange();
  } else {
    const bool WasHidden = !pcBasic->isTabVisible(1);
    if (WasHidden) pcBasic->setTabVisible(1, true);
    dgRiesenia->SetViewRowCount(ViewRowCount(SecretCount(), WordCount()));
    // List rows count from 1, and 0 means that no row is selected. The first row is chosen when
    // the list has just appeared or has no selection; otherwise the user's row stays.
    if (WasHidden || dgRiesenia->SelectedListRow() == 0) dgRiesenia->SelectListRow(1);
    lPocetTajniciek->setNum(SecretCount());
    lPocetZadani->setText(QString::fromStdString(SolvedCounterText(WordCount(), Kriz->ZadaniaNevyrieseneCount)));
    RefreshWordList();
  }
  pboxStav->update();
}

// Sets the bottom panels, the tooltip and the keyboard focus for the page now in front. It does
// nothing while the generator runs.
void TfKrizovka::pcBasicChange() {
  if (GeneratorRunning) return;
  const int State = Kriz ? Kriz->GetState() : ksClosed;
  // A control that still holds the focus gives it up before one of the branches below hands it to
  // the main window or to the list.
  if (QWidget* Focused = focusWidget(); Focused && Focused != this) Focused->clearFocus();
  pPozicia->setText(QString(16, ' '));
  QWidget* ClueLines[] = {imgVpravo, lVpravoTxt, imgNadol, lNadolTxt};
  if (!ListPageActive()) {
    if (State == ksClosed) {
      pPozicia->setToolTip("");
    } else if (Settings.ShowMetering) {
      // Kriz is not null here, because a null one was read as ksClosed above. Two decimals are
      // shown, so an average of 5.4 appears as 5.40.
      char Average[32];
      std::snprintf(Average, sizeof Average, "%.2f", Kriz->Header.Statistiky.AvgRiesenieLen.ToDouble());
      pPozicia->setText(Average);
      pPozicia->setToolTip("Average word length");
    } else {
      pPozicia->setToolTip("Position of selected cell");
    }
    pKreslenie->setVisible(State == ksDesign);
    pSymetria->setVisible(State == ksDesign);
    // From ksInProcess on, the clue lines are left as they are, neither shown nor hidden here.
    if (State < ksInProcess)
      for (QWidget* Part : ClueLines) Part->hide();
    pRiesenia->hide();
    // The grid page's keys belong to the main window.
    setFocus();
  } else {
    pKreslenie->hide();
    pSymetria->hide();
    for (QWidget* Part : ClueLines) Part->hide();
    pPozicia->setToolTip("Position in the list");
    pRiesenia->show();
    // Replaces the blanks written above with the position of the selected row.
    dgRieseniaClick();
    dgRiesenia->setFocus();
  }
}

// ---- the list's handlers ----

void TfKrizovka::dgRieseniaClick() {
  // The list reports each change of its current row, also when UpdateLists selects a row while the
  // grid page is in front. Without this check the list position would overwrite what the panel
  // shows for the grid.
  if (!ListPageActive()) return;
  pPozicia->setText(
      QString::fromStdString(ListPositionText(dgRiesenia->SelectedListRow(), dgRiesenia->Model->rowCount())));
}

// The pressed row has to be selected before UpdateWordMenu runs, because the menu states are
// worked out from the selected list row, not from the pointer.
void TfKrizovka::dgRieseniaRightPress(int ListRow, const QPoint& Global) {
  dgRiesenia->SelectListRow(ListRow);
  dgRieseniaClick();
  RefreshWordList();
  UpdateWordMenu();
  // A row without a word has no cell for the popup: nothing to show.
  if (!Premenovaniezadania1->isVisible()) return;
  // The call returns once the menu has closed, with the chosen item, also one from the submenu, or
  // null when the menu was dismissed.
  QAction* Chosen = popOVERENA->exec(Global);
  if (Chosen) RunWordCommand(Chosen);
}

// Reached by a double click and by Enter in the list. It takes the word from the selected row
// itself and does not touch SelectedWord or the popup; a row that yields no word slot is ignored.
void TfKrizovka::dgRieseniaDblClick() {
  if (!Kriz) return;
  const int Slot = SelectedWordOfRow(dgRiesenia->SelectedListRow(), SecretCount(), WordCount());
  if (Slot <= 0) return;
  Kriz->EditWordClue(Slot, false);
  UpdateLists();
}

void TfKrizovka::pboxPlochaDblClick(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) {
  // Qt sends the double click in place of the second press; before the
  // design is verified, and for any other button, it is that press.
  if (Button != Qt::LeftButton || !Kriz || Kriz->GetState() < ksReady) {
    pboxPlochaMouseDown(Button, Shift, X, Y);
    return;
  }
  // Takes the same path as a typed 1, the key named in the caption of the clue command. The
  // pressed flag and the drag cursor are cleared afterwards, so that no drag is left over from the
  // double click.
  FormKeyPress('1');
  LeftDown = false;
  if (ScreenCursor() == crDrag) SetScreenCursor(crDefault);
}

// ---- the word popup ----

void TfKrizovka::UpdateWordMenu() {
  if (!Kriz) return;
  TWordMenuInput In;
  In.ListPage = ListPageActive();
  In.SelectedListRow = dgRiesenia->SelectedListRow();
  In.GridCell = CellAt(MouseDownX, MouseDownY);
  In.GridHalf = HalfAt(MouseDownX, MouseDownY);
  In.ClueEditorAvailable = static_cast<bool>(Kriz->ClueEditor);
  In.WordSelectionAvailable = static_cast<bool>(ShowManualWordSelection);
  const TWordMenuStates Out = WordMenuStatesFor(*Kriz, In);
  PopupCell = Out.PopupCell;
  // When the answer names no word, SelectedWord keeps its earlier value.
  if (Out.SelectedWordSet) SelectedWord = Out.SelectedWord;

  // Everything is disabled first and then enabled item by item below, so the order matters. The
  // loop reaches the submenu's entry but not the two items inside the submenu.
  for (QAction* Item : popOVERENA->actions()) {
    Item->setVisible(Out.ItemsVisible);
    Item->setEnabled(false);
  }
  N4->setVisible(Out.ItemsVisible && Out.SwitchVisible);
  Prepnutietypu1->setVisible(Out.ItemsVisible && Out.SwitchVisible);
  Premenovaniezadania1->setEnabled(Out.EditEnabled);
  Zabetnovanierieenia1->setEnabled(Out.ProtectEnabled);
  Vylenierieenia1->menuAction()->setEnabled(Out.ExcludeEnabled);
  Vkladrieenia1->setEnabled(Out.InsertEnabled);
  Prepnutiedozoznamu51->setEnabled(Out.JumpEnabled);
  Prepnutietypu1->setEnabled(Out.SwitchEnabled);
  Zabetnovanierieenia1->setText(QString::fromStdString(Out.ProtectCaption));
  Prepnutiedozoznamu51->setText(QString::fromStdString(Out.JumpCaption));
  // An empty caption leaves the previous text in place.
  if (!Out.SwitchCaption.empty()) Prepnutietypu1->setText(QString::fromStdString(Out.SwitchCaption));
}

// Runs a word command from the keyboard under the same conditions as the popup: the menu states
// are worked out without showing the menu, and a disabled item makes the key do nothing.
void TfKrizovka::WordKey(int Action) {
  if (!Kriz) return;
  const bool GridPage = !ListPageActive();
  if (GridPage) {
    // On the grid the keys act where the pointer is, as a right press there would.
    if (MouseOutside || !MouseOverGrid()) return;
    // UpdateWordMenu finds the grid cell from these coordinates, and RunWordCommand later returns
    // the pointer to them.
    MouseDownX = MouseX();
    MouseDownY = MouseY();
  }
  UpdateWordMenu();
  QAction* Item = nullptr;
  switch (Action) {
    case kaEditClue: Item = Premenovaniezadania1; break;
    case kaProtect: Item = Zabetnovanierieenia1; break;
    case kaExclude:
      // UpdateWordMenu switches only the submenu's entry, so the item inside it would look enabled
      // even when excluding is not allowed.
      if (Vylenierieenia1->menuAction()->isEnabled()) Item = preaktulnukrovku1;
      break;
    case kaInsertWord: Item = Vkladrieenia1; break;
    case kaListGrid: Item = Prepnutiedozoznamu51; break;
    case kaSwitchCellType: Item = Prepnutietypu1; break;
    default: break;
  }
  if (Item && Item->isEnabled()) RunWordCommand(Item);
  if (!GridPage) RefreshWordList();
}

void TfKrizovka::RunWordCommand(QAction* Item) {
  if (!Kriz || !Item) return;
  // Read before the command runs, because a command can change the page.
  const bool GridPage = !ListPageActive();
  if (Item == Premenovaniezadania1)
    Premenovaniezadania1Click();
  else if (Item == Zabetnovanierieenia1)
    Zabetnovanierieenia1Click();
  else if (Item == preaktulnukrovku1)
    preaktulnukrovku1Click();
  else if (Item == trvaleajprebudcekrovky1)
    trvaleajprebudcekrovky1Click();
  else if (Item == Vkladrieenia1)
    Vkladrieenia1Click();
  else if (Item == Prepnutiedozoznamu51)
    Prepnutiedozoznamu51Click();
  else if (Item == Prepnutietypu1)
    Prepnutietypu1Click();
  // Moving through the menu moved the pointer; the jump moves it itself.
  if (GridPage && Item != Prepnutiedozoznamu51)
    QCursor::setPos(pboxPlocha->mapToGlobal(QPoint(MouseDownX, MouseDownY)));
}

// ---- the word commands ----

void TfKrizovka::Premenovaniezadania1Click() {
  const bool OnGrid = !ListPageActive();
  // The clue belongs to the word UpdateWordMenu selected, and its cell is PopupCell. Lists and
  // cell are refreshed only when the edit reports true.
  if (Kriz->EditWordClue(SelectedWord, OnGrid)) {
    UpdateLists();
    DrawCell(PopupCell.Row, PopupCell.Col);
  }
  // The mark of the clue cell goes, and the cursor watch runs again.
  if (OnGrid)
    StopBlink();
  else
    timWatchCursor->start();
}

void TfKrizovka::Zabetnovanierieenia1Click() {
  Kriz->ToggleProtect(SelectedWord);
  UpdateLists();
}

void TfKrizovka::preaktulnukrovku1Click() {
  Kriz->CancelSolution(SelectedWord, cmReject);
  UpdateLists();
}

void TfKrizovka::trvaleajprebudcekrovky1Click() {
  // Words occupy slots 1 to WordCount(), so this check must come before the slot is read.
  if (SelectedWord < 1 || SelectedWord > WordCount()) return;
  const TSlot& Slot = Kriz->Slots[SelectedWord];
  // The question is placed by the cell behind ClueId, so an id of -1 cannot go further. A word
  // with TermId -1 is left alone too.
  if (Slot.ClueId == -1 || Slot.TermId == -1) return;
  // With this setting off, the word is excluded at once, without a question or a highlight.
  if (Settings.ConfirmDataLoss) {
    TCellPos Clue;
    Kriz->CellIdToPos(Slot.ClueId, Clue);
    Kriz->SetCellHighlight(Clue, 1);
    DrawCell(Clue.Row, Clue.Col);
    int Answer = mrNone;
    try {
      // The word's own letters, also while the eye shows underscores.
      Answer = AskNearCell(ExcludeForeverQuestion(Kriz->SlotWord(SelectedWord)), miConfirmation, mbYes | mbNo, Clue, 2);
    } catch (...) {
      // An error while asking counts as no answer: the highlight is still removed below, and the
      // word stays.
      Answer = mrNone;
    }
    Kriz->SetCellHighlight(Clue, 0);
    DrawCell(Clue.Row, Clue.Col);
    if (Answer != mrYes) return;
  }
  // Passing cmBlock is what separates this command from the exclusion from the current crossword,
  // which passes cmReject.
  Kriz->CancelSolution(SelectedWord, cmBlock);
  UpdateLists();
}

void TfKrizovka::Vkladrieenia1Click() {
  if (!ShowManualWordSelection) return;
  ShowManualWordSelection(0, SelectedWord);
  UpdateLists();
  timWatchCursor->start();
}

void TfKrizovka::Prepnutiedozoznamu51Click() {
  // UpdateLists hides the list's tab up to ksDesign, and then there is no page to jump to.
  if (!pcBasic->isTabVisible(0) || !pcBasic->isTabVisible(1)) return;
  if (!ListPageActive()) {
    // Secrets and words share one list, so the number of secrets is needed to turn a word number
    // into its row.
    dgRiesenia->SelectListRow(ListRowOfWord(SelectedWord, SecretCount()));
    pcBasic->setCurrentWidget(tsRiesenia);
  } else {
    // SelectedWord may lie outside the slots; across is then used instead of reading a slot that
    // does not exist.
    const bool Word = SelectedWord >= 1 && SelectedWord <= WordCount();
    const int Dir = Word ? int(Kriz->Slots[SelectedWord].Dir) : int(drAcross);
    // The grid is shown first, so that the pointer lands on its cell.
    pcBasic->setCurrentWidget(tsKrizovka);
    MoveMouseToCell(PopupCell, Dir);
  }
  pcBasicChange();
}

// Turns the popup's cell into a letter cell or back into a clue cell. Only the change to a letter
// is checked first and can be refused with a message; a letter becomes a clue without a check. Any
// other kind stays as it is, but the pointer is still put back.
void TfKrizovka::Prepnutietypu1Click() {
  if (ListPageActive() || !Kriz->IsValidPos(PopupCell)) return;
  const TCellPos Cell = PopupCell;
  const int Kind = Kriz->Cells[Cell.Row][Cell.Col].Kind;
  bool Switched = false;
  if (Kind == ckClue || Kind == ckOutside) {
    const TSwitchVerdict Verdict = CheckSwitchToWordCell(*Kriz, Cell, Settings.CheckCrossedCells);
    if (Verdict.Accepted) {
      Kriz->SetCellKind(Cell, ckLetter);
      Switched = true;
    } else {
      ShowMessageNearCell(SwitchRefusalText(Verdict.Reason), miError, Cell, 1);
    }
  } else if (Kind == ckLetter) {
    Kriz->SetCellKind(Cell, ckClue);
    Switched = true;
  }
  if (Switched) {
    // The crossword is recalculated before the grid is drawn and the lists are updated, since both
    // read their contents from it.
    Kriz->Recalculate(false);
    DrawScreenGrid(dfProtectedLime);
    UpdateLists();
  }
  QCursor::setPos(pboxPlocha->mapToGlobal(QPoint(MouseDownX, MouseDownY)));
  // The remembered cell is reset before the move handler is called by hand, so the handler does
  // not start from the cell as it was before the switch.
  HotCell = TCellPos{};
  pboxPlochaMouseMove(Qt::NoModifier, MouseDownX, MouseDownY);
}

// ---- clue dispersion from the design popup ----

void TfKrizovka::Rozptylzadan1Click() {
  // Works in the design state only, and leaves the crossword untouched when the dialog answers
  // false.
  if (!Kriz || Kriz->GetState() != ksDesign) return;
  if (!AskDispersion(Settings.DispersionMaxLength, Settings.DispersionCrossLength, Settings.DispersionMaxCrossCount))
    return;
  Kriz->ClueDispersion(Settings.DispersionMaxLength, Settings.DispersionCrossLength,
                       Settings.DispersionMaxCrossCount);
  DrawScreenGrid(dfProtectedLime);
}
