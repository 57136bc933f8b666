// The main window's view of the grid: hit tests, zoom and scrolling,
// panning, the direction cursor, the hot cell, metering, clue lines and
// blinking.
#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include "model/Kriz.h"
#include "platform/Cursor.h"
#include "platform/Rounding.h"
#include "platform/Win1250.h"
#include "store/Settings.h"
#include "ui/common/Images.h"
#include "ui/common/Sound.h"
#include "ui/mainwindow/Krizovka.h"
#include "ui/mainwindow/PaintBox.h"

namespace {

// Ties the pointer, the scroll area and the grid together. Mouse moves, both real and replayed
// ones, pass through pboxPlochaMouseMove, which pans, paints through PaintStep or moves the
// highlight from the old HotCell to the new cell and refreshes the texts. Scrolling and zooming
// replay a move at the pointer's place, because the grid shifts under a mouse that stands still. A
// timer notices when the pointer has left the grid, and it is stopped while a cell blinks, as both
// change highlights. Hit tests depend on Layout, so it must be current before a move is replayed.
int Nearest(double Value) { return static_cast<int>(RoundHalfEven(Value)); }

// The value is clamped on reading, so callers can compare it with 1.0 whatever the header holds;
// without a crossword it is MinZoom.
double CurrentZoom() { return Kriz ? ClampZoom(Kriz->Header.Zoom.ToDouble()) : MinZoom; }

bool IsOpen() { return Kriz && Kriz->GetState() != ksClosed; }

}  // namespace

TCellPos TfKrizovka::CellAt(int X, int Y) const {
  return CellAtPoint(Layout, IsOpen(), Kriz ? Kriz->GridHeight() : 0, Kriz ? Kriz->GridWidth() : 0, X, Y);
}

int TfKrizovka::HalfAt(int X, int Y) const { return HalfAtPoint(Layout, IsOpen(), X, Y); }

// Asks for the pointer's present place in the coordinates of the paint box, for moves that are
// replayed without a mouse event.
int TfKrizovka::MouseX() const { return pboxPlocha->mapFromGlobal(QCursor::pos()).x(); }
int TfKrizovka::MouseY() const { return pboxPlocha->mapFromGlobal(QCursor::pos()).y(); }

// Tests against the viewport and not the paint box, which reaches beyond the visible part when
// zoomed. The limits are inclusive on all sides.
bool TfKrizovka::MouseOverGrid() const {
  if (pcBasic->currentWidget() != tsKrizovka) return false;
  QWidget* Client = scrlbPlocha->viewport();
  QPoint Origin = Client->mapToGlobal(QPoint(0, 0));
  QPoint P = QCursor::pos();
  return Origin.x() <= P.x() && P.x() <= Origin.x() + Client->width() && Origin.y() <= P.y() &&
         P.y() <= Origin.y() + Client->height();
}

// Panning needs a held left button and a zoom above 1. From ksReady on a plain drag pans; in the
// design a plain drag paints, so Shift, Alt or Ctrl is needed there.
bool TfKrizovka::PanActive(Qt::KeyboardModifiers Shift) const {
  if (!LeftDown || !Kriz || CurrentZoom() <= 1.0) return false;
  int State = Kriz->GetState();
  return State >= ksReady ||
         (State == ksDesign && (Shift & (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier)));
}

void TfKrizovka::SetGridCursor(const TCellPos& Pos, int Half) {
  TCursorShape Shape = crDefault;
  if (Kriz && Kriz->IsValidPos(Pos) && !Kriz->IsOnBorder(Pos) && Half != 2) {
    bool A = Kriz->LetterFollows(Pos, drAcross), D = Kriz->LetterFollows(Pos, drDown);
    // The direction is worked out only in the design or on a clue cell; other cells show both
    // directions.
    bool ByRule = Kriz->GetState() == ksDesign || Kriz->Cells[Pos.Row][Pos.Col].Kind == ckClue;
    if (!ByRule)
      Shape = crBothDirections;
    else if ((Half == 0 && A) || (A && !D))
      Shape = crAcross;
    else if ((Half == 1 && D) || (D && !A))
      Shape = crDownward;
    else
      Shape = crBothDirections;
  }
  GridCursor = Shape;
  switch (Shape) {
    case crAcross: pboxPlocha->setCursor(fImages->CursorAcross); break;
    case crDownward: pboxPlocha->setCursor(fImages->CursorDown); break;
    case crBothDirections: pboxPlocha->setCursor(fImages->CursorBoth); break;
    default: pboxPlocha->unsetCursor();
  }
}

void TfKrizovka::CenterOnCell(const TCellPos& Pos) {
  // At zoom 1 the box fills the scroll area, so there is nothing to scroll.
  if (!Kriz || !Kriz->IsValidPos(Pos) || Kriz->IsOnBorder(Pos) || CurrentZoom() == 1.0) return;
  int X = 0, Y = 0;
  CellCentre(Layout, Pos.Row, Pos.Col, X, Y);
  // A cell centre at 900 in a viewport 600 wide scrolls to 600. Near the edges the scroll bar
  // limits the value itself.
  scrlbPlocha->horizontalScrollBar()->setValue(Nearest(X - scrlbPlocha->viewport()->width() * 0.5));
  scrlbPlocha->verticalScrollBar()->setValue(Nearest(Y - scrlbPlocha->viewport()->height() * 0.5));
}

void TfKrizovka::MoveMouseToCell(const TCellPos& Pos, int Dir) {
  if (!Kriz || !Kriz->IsValidPos(Pos) || Kriz->IsOnBorder(Pos)) return;
  int X = 0, Y = 0;
  CellCentre(Layout, Pos.Row, Pos.Col, X, Y);
  const TCell& Cell = Kriz->Cells[Pos.Row][Pos.Col];
  // A clue cell with two texts has two targets: at a cell size of 40 the pointer goes 10 pixels
  // above the centre for across and 10 below it for down.
  if (Cell.Kind == ckClue && Cell.ClueCell.Across.HasText == 1 && Cell.ClueCell.Down.HasText == 1)
    Y += (Dir == drAcross ? -1 : 1) * Nearest(Layout.CellSize * 0.25);
  if (CurrentZoom() != 1.0) {
    scrlbPlocha->horizontalScrollBar()->setValue(Nearest(X - scrlbPlocha->viewport()->width() * 0.5));
    scrlbPlocha->verticalScrollBar()->setValue(Nearest(Y - scrlbPlocha->viewport()->height() * 0.5));
  }
  // Has to follow the scrolling, since the screen position of a point in the box depends on it.
  QCursor::setPos(pboxPlocha->mapToGlobal(QPoint(X, Y)));
  SetGridCursor(Pos, HalfAt(X, Y));
}

void TfKrizovka::spbutZoomInClick() {
  if (!spbutZoomIn->isEnabled() || !Kriz) return;
  Kriz->Header.Zoom = TReal48::FromDouble(ZoomedIn(CurrentZoom()));
  ApplyZoom();
  // Recomputes Layout for the new size without painting; the replayed move below needs it to find
  // the cell under the pointer.
  DrawScreenGrid(dfGeometryOnly | dfProtectedLime);
  pboxPlochaMouseMove(Qt::NoModifier, MouseX(), MouseY());
}

void TfKrizovka::spbutZoomOutClick() {
  if (!spbutZoomOut->isEnabled() || !Kriz) return;
  Kriz->Header.Zoom = TReal48::FromDouble(ZoomedOut(CurrentZoom()));
  ApplyZoom();
  DrawScreenGrid(dfGeometryOnly | dfProtectedLime);
  pboxPlochaMouseMove(Qt::NoModifier, MouseX(), MouseY());
}

void TfKrizovka::ApplyZoom() {
  if (!Kriz) return;
  // A zoom that came from a file is brought into the zoom's range first.
  double Zoom = CurrentZoom();
  Kriz->Header.Zoom = TReal48::FromDouble(Zoom);
  if (Zoom == 1.0) {
    // If the scroll area already sizes the box, its size does not change and the grid is redrawn
    // directly. Otherwise the area takes over the sizing and the box is invalidated.
    if (scrlbPlocha->widgetResizable()) {
      DrawScreenGrid(dfClearFirst | dfProtectedLime);
    } else {
      scrlbPlocha->setWidgetResizable(true);
      InvalidateGrid();
    }
  } else {
    scrlbPlocha->setWidgetResizable(false);
    QSize Size(ZoomedExtent(Zoom, scrlbPlocha->width()), ZoomedExtent(Zoom, scrlbPlocha->height()));
    // Resizing to the same size would bring no paint event, so the grid is drawn here instead.
    if (pboxPlocha->size() == Size) {
      DrawScreenGrid(dfClearFirst | dfProtectedLime);
    } else {
      // The order matters: the fractions are read against the old extent, and the scroll bars are
      // set from them only once the box has its new one.
      TakeScrollFractions();
      pboxPlocha->resize(Size);
      SetScrollFromFractions();
    }
  }
  UpdateControls();
}

void TfKrizovka::TakeScrollFractions() {
  int Positions[2] = {scrlbPlocha->horizontalScrollBar()->value(), scrlbPlocha->verticalScrollBar()->value()};
  int Paint[2] = {pboxPlocha->width(), pboxPlocha->height()};
  int Client[2] = {scrlbPlocha->viewport()->width(), scrlbPlocha->viewport()->height()};
  double Taken[2] = {ScrollFracX, ScrollFracY};
  for (int Axis = 0; Axis < 2; ++Axis) {
    // An axis at position 0 keeps its last fraction, so a bar that has nothing to scroll does not
    // lose the place viewed before.
    if (Positions[Axis] == 0) continue;
    if (Paint[Axis] == Client[Axis]) {  // no extent to divide by: both start from the middle again
      ScrollFracX = ScrollFracY = 0.5;
      return;
    }
    Taken[Axis] = ScrollFraction(Positions[Axis], Paint[Axis], Client[Axis], Taken[Axis]);
  }
  ScrollFracX = Taken[0];
  ScrollFracY = Taken[1];
}

void TfKrizovka::SetScrollFromFractions() {
  scrlbPlocha->horizontalScrollBar()->setValue(
      ScrollPositionFor(ScrollFracX, pboxPlocha->width(), scrlbPlocha->viewport()->width()));
  scrlbPlocha->verticalScrollBar()->setValue(
      ScrollPositionFor(ScrollFracY, pboxPlocha->height(), scrlbPlocha->viewport()->height()));
}

void TfKrizovka::LayOutClueLines() {
  // Both lines reach to 5 pixels before the panel's right edge: a panel of 600 with the text at
  // 100 gives 495. In a very narrow panel the width stops at 0.
  int LineWidth = std::max(0, pSpodny->width() - lVpravoTxt->x() - 5);
  lVpravoTxt->resize(LineWidth, lVpravoTxt->height());
  lNadolTxt->resize(LineWidth, lNadolTxt->height());
}

void TfKrizovka::FormResize() {
  LayOutClueLines();
  // The flag skips one resize, but only after the clue lines have been fitted to the new width.
  if (SkipNextResize) {
    SkipNextResize = false;
    return;
  }
  double Zoom = CurrentZoom();
  // A box sized by the scroll area must not be resized here; with a fixed size it follows the
  // area's new extent.
  if (Zoom != 1.0 && !scrlbPlocha->widgetResizable())
    pboxPlocha->resize(ZoomedExtent(Zoom, scrlbPlocha->width()), ZoomedExtent(Zoom, scrlbPlocha->height()));
  SetScrollFromFractions();
}

// Returns true only when an arrow key has scrolled the grid, so that other keys, and arrows at
// zoom 1, remain for the caller to handle.
bool TfKrizovka::FormKeyDown(int Key) {
  if (pcBasic->currentWidget() != tsKrizovka || CurrentZoom() <= 1.0) return false;
  QScrollBar* H = scrlbPlocha->horizontalScrollBar();
  QScrollBar* V = scrlbPlocha->verticalScrollBar();
  int StepX = ArrowScrollStep(pboxPlocha->width()), StepY = ArrowScrollStep(pboxPlocha->height());
  switch (Key) {
    case Qt::Key_Up: V->setValue(V->value() - StepY); break;
    case Qt::Key_Down: V->setValue(V->value() + StepY); break;
    case Qt::Key_Left: H->setValue(H->value() - StepX); break;
    case Qt::Key_Right: H->setValue(H->value() + StepX); break;
    default: return false;
  }
  pboxPlochaMouseMove(Qt::NoModifier, MouseX(), MouseY());
  return true;
}

void TfKrizovka::pboxPlochaMouseMove(Qt::KeyboardModifiers Shift, int X, int Y) {
  if (FileDialogOpen || !Kriz) return;
  // The first move after a popup empties HotCell, so the cell under the pointer counts as new and
  // is marked again.
  if (PopupOpen) {
    PopupOpen = false;
    HotCell = TCellPos{};
  }
  MouseOutside = !MouseOverGrid();
  if (PanActive(Shift)) {
    // X and Y are relative to the box, which moves as it scrolls, so PanX and PanY stay fixed
    // during the drag. From 200 to 185 the bar advances by 15, which brings the pointer back to
    // 200 in the box. Shifts of up to 10 pixels are ignored.
    if (std::abs(PanX - X) > 10 || std::abs(PanY - Y) > 10) {
      QScrollBar* H = scrlbPlocha->horizontalScrollBar();
      QScrollBar* V = scrlbPlocha->verticalScrollBar();
      H->setValue(H->value() + PanX - X);
      V->setValue(V->value() + PanY - Y);
    }
    return;
  }
  // The last move before a pan leaves its position here as the anchor of the drag.
  PanX = X;
  PanY = Y;
  TCellPos Pos = CellAt(X, Y);
  SetGridCursor(Pos, HalfAt(X, Y));
  if (!PaintStep(Shift, X, Y, Pos)) return;
  // A stale hot cell has lost its highlight though the position is unchanged, so it must be
  // treated like a new one.
  if (!(Pos == HotCell) || HotCellStale) {
    if (Kriz->IsValidPos(HotCell)) {
      Kriz->SetCellHighlight(HotCell, 0);
      DrawCell(HotCell.Row, HotCell.Col);
    }
    // Outside the grid the old mark is removed but HotCell keeps its value; only a valid position
    // replaces it.
    if (Kriz->IsValidPos(Pos)) {
      Kriz->SetCellHighlight(Pos, 1);
      if (!Kriz->IsOnBorder(Pos)) DrawCell(Pos.Row, Pos.Col);
      HotCell = Pos;
      HotCellStale = false;
    }
    ShowMetering(Pos);
  }
  ShowClueTexts(Pos);
  if (!Settings.ShowMetering && !MouseOutside) pPozicia->setText(QString::fromStdString(Kriz->PosText(Pos)));
}

void TfKrizovka::RefreshHotCell() { pboxPlochaMouseMove(Qt::NoModifier, MouseX(), MouseY()); }

// Leaving the grid may bring no mouse move, so this timer looks at the pointer itself. It also
// catches a cell that has changed under a resting pointer, but only while the window is active.
void TfKrizovka::timWatchCursorTimer() {
  if (PopupOpen || !Kriz) return;
  if (MouseOverGrid() && ScreenCursor() != crDrag) {
    MouseOutside = false;
    if (!(CellAt(MouseX(), MouseY()) == HotCell) && isActiveWindow())
      pboxPlochaMouseMove(Qt::NoModifier, MouseX(), MouseY());
  } else if (!MouseOutside) {
    if (Kriz->IsValidPos(HotCell)) {
      Kriz->SetCellHighlight(HotCell, 0);
      if (!Printing) DrawCell(HotCell.Row, HotCell.Col);
    }
    // HotCell is kept although its mark is gone; this flag makes a return to the same cell mark it
    // again.
    HotCellStale = true;
    if (Settings.ShowMetering)
      pVzdialenosti->hide();
    else if (pcBasic->currentWidget() == tsKrizovka)
      pPozicia->setText(QString(16, ' '));
    ShowClueTexts(TCellPos{});
    // Set last in the branch, so the clearing is done once and not at each further tick while the
    // pointer stays away.
    MouseOutside = true;
  }
}

void TfKrizovka::ShowClosedView() {
  // Positions from the closed crossword must not be carried over to the next one.
  HotCell = MeteringCell = TCellPos{};
  pVzdialenosti->hide();
  ShowClueTexts(TCellPos{});
  pPozicia->setText(QString(16, ' '));
  InvalidateGrid();
}

void TfKrizovka::ShowMetering(const TCellPos& Pos) {
  // Kept even if the panel ends up hidden, because pboxPlochaPaint calls this again with the
  // stored cell.
  MeteringCell = Pos;
  int Left = 0, Right = 0, Up = 0, Down = 0;
  // LetterRuns comes last so that it is asked only about a valid inner cell. It fills the four
  // counts, and a negative result hides the panel.
  if (Kriz && Kriz->IsValidPos(Pos) && !Kriz->IsOnBorder(Pos) && Settings.ShowMetering && !MouseOutside &&
      !Printing && ScreenCursor() != crDrag && Kriz->LetterRuns(Pos, Left, Right, Up, Down) >= 0) {
    pVzdialenosti->show();
    pOkoliePozicia->setText(QString::fromStdString(Kriz->PosText(Pos)));
    pOkolieVlavo->setNum(Left);
    pOkolieVpravo->setNum(Right);
    pOkolieNahor->setNum(Up);
    pOkolieNadol->setNum(Down);
  } else {
    pVzdialenosti->hide();
  }
}

// A position that is not a clue cell, such as the default one, clears and hides both lines.
void TfKrizovka::ShowClueTexts(const TCellPos& Pos) {
  TClueLine* Lines[2] = {lVpravoTxt, lNadolTxt};
  QLabel* Arrows[2] = {imgVpravo, imgNadol};
  bool Clue = Kriz && Kriz->IsValidPos(Pos) && Kriz->Cells[Pos.Row][Pos.Col].Kind == ckClue;
  for (int Part = 0; Part < 2; ++Part) {
    const TClueHalf* Half = nullptr;
    if (Clue) {
      const TCell& Cell = Kriz->Cells[Pos.Row][Pos.Col];
      Half = &HalfOf(Cell, Part);
      // A secret half is shown even without a text; an ordinary one needs both a text and a term.
      if (!((Half->HasText == 1 && Half->TermId != -1) || Half->IsSecret)) Half = nullptr;
    }
    if (!Half) {
      Lines[Part]->clear();
      Lines[Part]->hide();
      Arrows[Part]->hide();
      continue;
    }
    const TClueTexts& Texts = Kriz->ClueTexts[Pos.Row][Pos.Col];
    QString Text = QString::fromStdString(Win1250ToUtf8(TextOf(Texts, Part).View()));
    QPalette Colours = Lines[Part]->palette();
    bool Pale = Text.trimmed().isEmpty() || Text == "???";
    Colours.setColor(QPalette::WindowText, Pale ? QColor(128, 128, 128) : palette().color(QPalette::WindowText));
    Lines[Part]->setPalette(Colours);
    if (!Text.trimmed().isEmpty() && !Half->IsSecret)
      Text += QString::fromStdString("  /" + TKriz::PadCode4(std::to_string(int(Half->Category))) + "/");
    Lines[Part]->setText(Text);
    Arrows[Part]->setVisible(!Text.isEmpty());
    Lines[Part]->show();
  }
}

void TfKrizovka::StartBlink(const TCellPos& Pos, int Mode) {
  if (!Kriz || !Kriz->IsValidPos(Pos)) return;
  // The watching timer would otherwise take highlights away during the blinking; StopBlink starts
  // it again.
  timWatchCursor->stop();
  // Cell and mode are stored before anything is drawn, as DrawCellContent reads both to choose the
  // frame.
  BlinkCell = Pos;
  BlinkPhase = true;
  BlinkMode = Mode;
  timBlikanie->setInterval(80);
  // Mode 2 draws the cell once, without scrolling, sound or blinking; the state lasts until
  // StopBlink.
  if (Mode == 2) {
    DrawCell(Pos.Row, Pos.Col);
    return;
  }
  CenterOnCell(Pos);
  PlaySoundFile("uh_oh.wav");
  timBlikanie->start();
}

void TfKrizovka::timBlikanieTimer() {
  if (!Kriz || !Kriz->IsValidPos(BlinkCell)) return;
  // The phase is flipped after drawing, so the first tick shows the highlight, which then
  // alternates every 80 ms.
  Kriz->SetCellHighlight(BlinkCell, BlinkPhase ? 1 : 0);
  DrawCell(BlinkCell.Row, BlinkCell.Col);
  BlinkPhase = !BlinkPhase;
}

void TfKrizovka::StopBlink() {
  timBlikanie->stop();
  // Reset before the last drawing, so that the cell is repainted without the error frame.
  // BlinkCell is emptied only afterwards, since it still names the cell to restore.
  BlinkMode = 0;
  if (Kriz && Kriz->IsValidPos(BlinkCell)) {
    Kriz->SetCellHighlight(BlinkCell, 0);
    DrawCell(BlinkCell.Row, BlinkCell.Col);
  }
  BlinkCell = TCellPos{};
  timWatchCursor->start();
}
