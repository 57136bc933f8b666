// Design editing with the mouse: the grid's press and release, the painting
// step of the pointer tracking, the design popup, area fills and mirroring.
#include <QAction>
#include <QCursor>
#include <QFrame>
#include <QMenu>
#include <QToolButton>

#include "model/Kriz.h"
#include "platform/Cursor.h"
#include "store/Settings.h"
#include "ui/common/Message.h"
#include "ui/dialogs/SecretDialog.h"
#include "ui/mainwindow/ControlRules.h"
#include "ui/mainwindow/Krizovka.h"
#include "ui/mainwindow/PaintBox.h"
#include "ui/mainwindow/PopupMenu.h"

namespace {

// Lets the mouse edit the design grid. A left press sets LeftDown and is passed to
// pboxPlochaMouseMove, which calls PaintStep for the cell under the pointer; PaintStep gives that
// cell the current tool's kind and then mirrors it through the symmetry buttons. A right press
// opens a popup, whose tool commands replay a left press at MouseDownX and MouseDownY, the point
// stored by the last press. Changes go to the global Kriz and are followed by Recalculate and a
// redraw, in that order.
bool HasSecretPart(const TCell& Cell) {
  return Cell.Kind == ckClue && (Cell.ClueCell.Across.IsSecret || Cell.ClueCell.Down.IsSecret);
}

// Mirroring never overwrites a secret letter or a clue cell with a secret part.
bool MirrorProtected(const TCell& Cell) { return Cell.Kind == ckSecret || HasSecretPart(Cell); }

}  // namespace

void TfKrizovka::CreateDesignPopup() {
  popINICIALIZOVANA = new QMenu(this);
  // The tags 0 to 3 index the button array in MenuItem5Click, so they follow that array and not
  // the order of the menu.
  auto Tool = [this](const char* Caption, int Tag) {
    QAction* Item = popINICIALIZOVANA->addAction(Caption);
    Item->setCheckable(true);
    SetPopupCommand(Item, [this, Tag] { Guarded([this, Tag] { MenuItem5Click(Tag); }); });
    return Item;
  };
  MenuItem7 = Tool("Clue cell /1/", 2);
  MenuItem6 = Tool("Word cell /2/", 1);
  MenuItem5 = Tool("Dummy cell /3/", 0);
  MenuItem8 = Tool("Insert secret /4/", 3);
  popINICIALIZOVANA->addSeparator();
  Vyplnenieplochymimo1 = popINICIALIZOVANA->addAction("Fill in dummy cells");
  Vyplnenieplochyrieen1 = popINICIALIZOVANA->addAction("Fill in word cells");
  // The tag picks the kind of fill in Vyplnenieplochymimo1Click: 4 fills with ckOutside, 5 with
  // ckLetter.
  SetPopupCommand(Vyplnenieplochymimo1, [this] { Guarded([this] { Vyplnenieplochymimo1Click(4); }); });
  SetPopupCommand(Vyplnenieplochyrieen1, [this] { Guarded([this] { Vyplnenieplochymimo1Click(5); }); });
  popINICIALIZOVANA->addSeparator();
  Zrkadlenie1 = popINICIALIZOVANA->addMenu("Symmetrical layout");
  Horizontlnasymetria1 = Zrkadlenie1->addAction("Horizontal");
  Vertiklnasymetria1 = Zrkadlenie1->addAction("Vertical");
  Stredovsymetria1 = Zrkadlenie1->addAction("Central");
  // SymmetryItem returns the three actions created just above, so this loop cannot move before
  // them. Menu item and tool button of one mode are both connected here, but to different
  // handlers.
  for (int Mode = 0; Mode < 3; ++Mode) {
    QAction* Item = SymmetryItem(Mode);
    Item->setCheckable(true);
    SetPopupCommand(Item, [this, Mode] { Guarded([this, Mode] { SymmetryMenuClick(Mode); }); });
    QToolButton* Button = SymmetryButton(Mode);
    connect(Button, &QToolButton::clicked, this, [this, Mode] { Guarded([this, Mode] { SymmetryButtonClick(Mode); }); });
  }
  Rozptylzadan1 = popINICIALIZOVANA->addAction("Clue dispersion");
  SetPopupCommand(Rozptylzadan1, [this] { Guarded([this] { Rozptylzadan1Click(); }); });
  connect(popINICIALIZOVANA, &QMenu::aboutToShow, this, [this] { Guarded([this] { popINICIALIZOVANAPopup(); }); });
}

QToolButton* TfKrizovka::SymmetryButton(int Mode) const {
  return Mode == 0 ? spbutHorizontal : Mode == 1 ? spbutVertikal : spbutStred;
}

QAction* TfKrizovka::SymmetryItem(int Mode) const {
  return Mode == 0 ? Horizontlnasymetria1 : Mode == 1 ? Vertiklnasymetria1 : Stredovsymetria1;
}

// A tool counts only while its panel is enabled and not hidden; the checked state of the buttons
// alone does not decide it.
int TfKrizovka::CurrentTool() const {
  return CurrentToolOf(!pKreslenie->isHidden() && pKreslenie->isEnabled(), spbutZadanie->isChecked(),
                       spbutRiesenie->isChecked(), spbutMimo->isChecked(), spbutTajnicka->isChecked());
}

void TfKrizovka::pboxPlochaMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) {
  // The flag swallows a single press. The stored press position stays as it was, so the popup
  // commands still refer to the earlier point.
  if (SkipNextMouseDown) {
    SkipNextMouseDown = false;
    return;
  }
  // Stored before the state test and for both buttons, since the popup's preparation and its
  // commands find their cell from this point.
  MouseDownX = X;
  MouseDownY = Y;
  if (!Kriz || Kriz->GetState() < ksDesign) return;
  TCellPos Pos = CellAt(X, Y);
  if (Button == Qt::LeftButton) {
    // Must be set before the next two calls: PanActive and PaintStep both treat a clear LeftDown
    // as no drag. The replayed move then paints the pressed cell at once, without waiting for the
    // mouse to move.
    LeftDown = true;
    if (PanActive(Shift)) SetScreenCursor(crDrag);
    pboxPlochaMouseMove(Shift, X, Y);
  } else if (Button == Qt::RightButton && Kriz->IsValidPos(Pos) && !Kriz->IsOnBorder(Pos)) {
    ShowGridPopup(Pos, X, Y);
  }
}

void TfKrizovka::ShowGridPopup(const TCellPos& Pos, int X, int Y) {
  const int State = Kriz->GetState();
  // A state that is neither ksDesign nor ksReady or above gets no menu; the mark set below is then
  // taken off again straight away.
  QMenu* Menu = State == ksDesign ? popINICIALIZOVANA : State >= ksReady ? popOVERENA : nullptr;
  HotCell = Pos;
  Kriz->SetCellHighlight(Pos, 1);
  DrawCell(Pos.Row, Pos.Col);
  // Pos is captured by value, and the crossword and the position are tested again, because the
  // clean-up runs after the menu has been open.
  auto Unmark = [this, Pos] {
    if (Kriz && Kriz->IsValidPos(Pos)) {
      Kriz->SetCellHighlight(Pos, 0);
      DrawCell(Pos.Row, Pos.Col);
    }
  };
  if (!Menu) {
    Unmark();
    return;
  }
  QAction* Chosen = ExecPopup(*Menu, pboxPlocha->mapToGlobal(QPoint(X, Y)), Unmark);
  // The word commands, too, run once the menu's clean-up is done, so that it
  // never undoes what they set.
  if (Chosen && Menu == popOVERENA) RunWordCommand(Chosen);
}

// Also called by PaintStep to stand in for a release that a dialog received. The cursor is reset
// only if it is the drag cursor, so another cursor stays.
void TfKrizovka::pboxPlochaMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers, int, int) {
  if (Button != Qt::LeftButton) return;
  LeftDown = false;
  if (ScreenCursor() == crDrag) SetScreenCursor(crDefault);
}

// Returns whether pboxPlochaMouseMove may go on to update the hot cell and the clue lines. Only a
// border cell met while painting gives false, and the previous hot cell then stays marked; a move
// without the button, a pan or a refused question gives true.
bool TfKrizovka::PaintStep(Qt::KeyboardModifiers Shift, int X, int Y, const TCellPos& Pos) {
  if (!LeftDown || !Kriz) return true;
  int State = Kriz->GetState();
  if ((State != ksDesign && State != ksReady) || !Kriz->IsValidPos(Pos) || PanActive(Shift)) return true;
  if (Kriz->IsOnBorder(Pos)) return false;
  int Tool = CurrentTool();
  const TCell& Cell = Kriz->Cells[Pos.Row][Pos.Col];
  // A secret letter must be removed before any tool can work on it. A clue cell with a secret half
  // is left alone under the secret tool, so that InsertSecret is reached without the question.
  if (Cell.Kind == ckSecret || (HasSecretPart(Cell) && Tool != dtSecret)) {
    // Tells the question whether two secrets are at stake: a letter where SecretCross is 1, or a
    // clue cell with both halves secret. A clue cell with only its across half secret gives false.
    bool Both = Cell.Kind == ckSecret ? Cell.LetterCell.SecretCross == 1
                                      : (Cell.ClueCell.Across.IsSecret && Cell.ClueCell.Down.IsSecret);
    // The question takes the button's release, so later moves do not paint.
    if (Settings.ConfirmDataLoss &&
        AskNearCell(SecretRemovalQuestion(Both), miConfirmation, mbYes | mbNo, Pos, 2) != mrYes)
      return true;
    Kriz->RemoveSecret(Pos);
    Kriz->Recalculate(false);
    DrawScreenGrid(dfProtectedLime);
  }
  if (ScreenCursor() != crDrag) {
    switch (Tool) {
      case dtClue: Kriz->SetCellKind(Pos, ckClue); break;
      case dtWord: Kriz->SetCellKind(Pos, ckLetter); break;
      case dtDummy: Kriz->SetCellKind(Pos, ckOutside); break;
      case dtSecret: {
        const bool Laid = InsertSecret(*this, Pos, HalfAt(X, Y));
        // The dialog took the button's release.
        pboxPlochaMouseUp(Qt::LeftButton, Qt::NoModifier, X, Y);
        // The mark is taken off for the full redraw after a laid secret; the common code after the
        // switch sets it again.
        Kriz->SetCellHighlight(Pos, 0);
        if (Laid) {
          Kriz->Recalculate(false);
          DrawScreenGrid(dfProtectedLime);
        }
        // The pointer was moved to work the dialog, so it is put back on the point of the press.
        QCursor::setPos(pboxPlocha->mapToGlobal(QPoint(MouseDownX, MouseDownY)));
        break;
      }
      default: break;
    }
    Kriz->SetCellHighlight(Pos, 1);
    Kriz->Recalculate(true);
    DrawCell(Pos.Row, Pos.Col);
  }
  // Outside the design there is no tool, and mirroring would reset cells.
  if (Tool != dtSecret && State == ksDesign) {
    // Runs after the switch because MirrorCell reads the kind just painted at Pos. With several
    // buttons on, each call starts from Pos again, so an image is not itself mirrored.
    if (spbutStred->isChecked()) MirrorCell(Pos, 2);
    if (spbutHorizontal->isChecked()) MirrorCell(Pos, 0);
    if (spbutVertikal->isChecked()) MirrorCell(Pos, 1);
  }
  return true;
}

// Copies the kind of one cell to its image. Word cells are copied too, unlike in MirrorAll, so
// painting a word cell over a clue also clears the clue's image. The recalculation and redraw run
// even if nothing was copied.
void TfKrizovka::MirrorCell(const TCellPos& Pos, int Mode) {
  if (!Kriz) return;
  int H = Kriz->Header.Height, W = Kriz->Header.Width;
  if (Kriz->IsValidPos(Pos) && InMirrorArea(Pos, H, W)) {
    int Kind = Kriz->Cells[Pos.Row][Pos.Col].Kind;
    TCellPos Mirror = MirrorOf(Pos, Mode, H, W);
    if ((Kind == ckClue || Kind == ckOutside || Kind == ckLetter) && Kriz->IsValidPos(Mirror) &&
        !MirrorProtected(Kriz->Cells[Mirror.Row][Mirror.Col]))
      Kriz->SetCellKind(Mirror, Kind);
  }
  Kriz->Recalculate(false);
  DrawScreenGrid(dfProtectedLime);
}

// Reads and writes the same grid in row order, so of two cells that mirror each other the one met
// first wins. With a clue at the first and a dummy at the second, the second becomes a clue and
// later copies that clue back. With a word cell first and a clue second, the word cell is skipped
// and then overwritten by the clue.
void TfKrizovka::MirrorAll(int Mode) {
  if (!Kriz) return;
  int H = Kriz->Header.Height, W = Kriz->Header.Width;
  for (int Row = 3; Row <= H - 1; ++Row)
    for (int Col = 3; Col <= W - 1; ++Col) {
      TCellPos Pos{Row, Col};
      if (!Kriz->IsValidPos(Pos)) continue;
      int Kind = Kriz->Cells[Row][Col].Kind;
      if (Kind != ckClue && Kind != ckOutside) continue;  // word cells are not copied here
      TCellPos Mirror = MirrorOf(Pos, Mode, H, W);
      if (Kriz->IsValidPos(Mirror) && !MirrorProtected(Kriz->Cells[Mirror.Row][Mirror.Col]))
        Kriz->SetCellKind(Mirror, Kind);
    }
  Kriz->Recalculate(false);
  DrawScreenGrid(dfProtectedLime);
}

void TfKrizovka::SymmetryMenuClick(int Mode) {
  // The button holds the mode's state, since PaintStep reads the buttons. The item is set
  // explicitly because a checkable action has already toggled itself when triggered; setChecked
  // does not emit clicked, so SymmetryButtonClick is not run.
  bool On = !SymmetryButton(Mode)->isChecked();
  SymmetryButton(Mode)->setChecked(On);
  SymmetryItem(Mode)->setChecked(On);
  MirrorAll(Mode);
}

// Only brings the menu item into step. Existing cells stay as they are and the mode applies to
// what is painted next.
void TfKrizovka::SymmetryButtonClick(int Mode) { SymmetryItem(Mode)->setChecked(SymmetryButton(Mode)->isChecked()); }

void TfKrizovka::popINICIALIZOVANAPopup() {
  // Holds back timWatchCursorTimer while the menu is up, and makes the next mouse move forget the
  // hot cell.
  PopupOpen = true;
  TCellPos Cell = CellAt(MouseDownX, MouseDownY);
  TDesignPopupInput In;
  In.InnerCell = Kriz && Kriz->IsValidPos(Cell) && !Kriz->IsOnBorder(Cell);
  In.Height = Kriz ? Kriz->Header.Height : 0;
  In.Width = Kriz ? Kriz->Header.Width : 0;
  In.WordCount = Kriz ? Kriz->ZadaniaCount : 0;
  In.Tool = CurrentTool();
  // InnerCell comes first because it implies that Kriz exists and the indices are valid.
  In.SecretCell = In.InnerCell && (Kriz->Cells[Cell.Row][Cell.Col].Kind == ckSecret ||
                                   HasSecretPart(Kriz->Cells[Cell.Row][Cell.Col]));
  TDesignPopupStates Out = DesignPopupStatesFor(In);
  // Resets the top-level entries before the lines below restrict them. The symmetry items belong
  // to the submenu, so their check marks survive.
  for (QAction* Item : popINICIALIZOVANA->actions()) {
    Item->setVisible(Out.ItemsVisible);
    Item->setEnabled(true);
    Item->setChecked(false);
  }
  Zrkadlenie1->menuAction()->setEnabled(Out.SymmetryEnabled);
  Rozptylzadan1->setEnabled(Out.DispersionEnabled);
  // Indexed by the dt value of the tool, with slot 0 left empty; the order must match those
  // constants.
  QAction* ToolItems[] = {nullptr, MenuItem7, MenuItem6, MenuItem5, MenuItem8};
  if (Out.CheckedTool >= dtClue && Out.CheckedTool <= dtSecret) ToolItems[Out.CheckedTool]->setChecked(true);
  Vyplnenieplochymimo1->setEnabled(Out.FillsEnabled);
  Vyplnenieplochyrieen1->setEnabled(Out.FillsEnabled);
}

void TfKrizovka::MenuItem5Click(int Tag) {
  QToolButton* Buttons[] = {spbutMimo, spbutRiesenie, spbutZadanie, spbutTajnicka};
  if (Tag < 0 || Tag > 3) return;
  Buttons[Tag]->setChecked(true);
  // The real pointer has to return too, as pboxPlochaMouseMove asks MouseOverGrid where it is.
  QCursor::setPos(pboxPlocha->mapToGlobal(QPoint(MouseDownX, MouseDownY)));
  // PaintStep does nothing without a pressed button, so a press is simulated for one move. It is
  // cleared on failure as well, or later moves would go on painting.
  LeftDown = true;
  try {
    pboxPlochaMouseMove(Qt::NoModifier, MouseDownX, MouseDownY);
  } catch (...) {
    LeftDown = false;
    throw;
  }
  LeftDown = false;
}

void TfKrizovka::Vyplnenieplochymimo1Click(int Tag) {
  if (!Kriz) return;
  TCellPos Cell = CellAt(MouseDownX, MouseDownY);
  QCursor::setPos(pboxPlocha->mapToGlobal(QPoint(MouseDownX, MouseDownY)));
  if (!Kriz->IsValidPos(Cell)) return;
  Kriz->FillArea(Cell, Tag == 4 ? ckOutside : ckLetter, 0, 0);
  Kriz->SetCellHighlight(Cell, 1);
  Kriz->Recalculate(false);
  DrawScreenGrid(dfProtectedLime);
}
