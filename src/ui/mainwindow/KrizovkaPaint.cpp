// The grid painter of the main window: one drawing routine for the screen,
// paper and the export picture.
#include <QPainter>
#include <QProgressBar>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>

#include "generator/Alg3.h"
#include "model/Kriz.h"
#include "platform/Cursor.h"
#include "platform/Rounding.h"
#include "platform/Win1250.h"
#include "store/Settings.h"
#include "ui/common/CellPainter.h"
#include "ui/common/Images.h"
#include "ui/common/Startup.h"
#include "ui/mainwindow/Krizovka.h"
#include "ui/mainwindow/PaintBox.h"

using namespace GridColours;

namespace {

// Paints the crossword cell by cell: DrawGrid computes Layout, DrawCell chooses the letter, and
// DrawCellContent gathers the options and hands them to PaintCell. Screen drawing goes into the
// image of pboxPlocha, opened by BeginScreen and closed by EndScreen, and is then shown by an
// update or repaint of the box. While a screen grid is being drawn, screenPainter_ holds its
// painter, so nested drawing joins in instead of opening a second one. Layout is shared with the
// hit tests, so it has to be computed for the current size before cells are drawn or looked up.
int Nearest(double Value) { return static_cast<int>(RoundHalfEven(Value)); }
int Trunc(double Value) { return static_cast<int>(TruncToInteger(Value)); }

// The generator's marked cell, the one whose candidates it is counting.
TCellPos GeneratorMarkedCell() { return Alg3 ? Alg3->Marked : TCellPos{}; }

}  // namespace

// Layout is recomputed on every call, even without a canvas or a crossword, and dfGeometryOnly
// stops right after that. The remaining flags only choose what is painted.
void TfKrizovka::DrawGrid(int PixelHeight, int PixelWidth, QPainter* Canvas, TCanvasKind Kind, unsigned Flags) {
  // The cursor found is put back and the gauge hidden, also after a failure.
  struct TEnd {
    TfKrizovka* Window;
    TCursorShape Cursor;
    // A reference to the member screenPainter_, so that the destructor can write the earlier value
    // back. A nested call thus gives the outer one its painter again.
    QPainter*& Screen;
    QPainter* Previous;
    ~TEnd() {
      Screen = Previous;
      if (ScreenCursor() != Cursor) SetScreenCursor(Cursor);
      Window->HideProgress();
    }
  } End{this, ScreenCursor(), screenPainter_, screenPainter_};

  int Height = Kriz ? Kriz->GridHeight() : 0;
  int Width = Kriz ? Kriz->GridWidth() : 0;
  Layout = ComputeGridLayout(PixelHeight, PixelWidth, Kind, Height, Width, Settings.LegendLinesPerHalf);
  if (Flags & dfGeometryOnly) return;
  // With the list page in front the layout is still brought up to date, but nothing is painted.
  if (Kind == cvScreen && ListPageActive()) return;
  if (!Canvas || !Kriz) return;
  // From here on DrawCell(Row, Col) finds this painter through BeginScreen. Qt does not allow two
  // painters on one image at a time.
  if (Kind == cvScreen) screenPainter_ = Canvas;

  if (Flags & dfClearFirst) ClearGridBackground(*Canvas, Kind);
  if (Kind == cvPaper) {
    QPen Pen = Canvas->pen();
    QFont Font("Arial");
    Font.setPointSize(11);
    Canvas->setFont(Font);
    Canvas->setPen(Black);
    QString Line = QString::fromStdString(AppTitle() + ", ver. " + ProgramVersion + "  -  \"" + FileTitle + "\"  -  " +
                                          Kriz->StateText());
    // A heading wider than the page is replaced by the program's name and version alone. It is
    // then centred: a line of 400 on a width of 1000 starts at 300.
    if (Canvas->fontMetrics().horizontalAdvance(Line) > PixelWidth)
      Line = QString::fromStdString(AppTitle() + ", ver. " + ProgramVersion + "  -  ");
    TextOut(*Canvas, Nearest((PixelWidth - Canvas->fontMetrics().horizontalAdvance(Line)) * 0.5), Layout.TopMargin,
            Line);
    Canvas->setPen(Pen);
  }
  bool ProtectedLime = Flags & dfProtectedLime;
  for (int Row = 1; Row <= Height; ++Row)
    for (int Col = 1; Col <= Width; ++Col) {
      int Kind2 = Kriz->Cells[Row][Col].Kind;
      // Secret cells count as letter cells in the second filter. A cell must pass both filters, so
      // setting both flags would leave nothing to draw.
      if ((Flags & dfOnlyClueCells) && Kind2 != ckClue) continue;
      if ((Flags & dfOnlyLetterCells) && Kind2 != ckLetter && Kind2 != ckSecret) continue;
      DrawCell(*Canvas, Kind, Row, Col, Layout.TopMargin, ProtectedLime);
    }
}

void TfKrizovka::DrawCell(QPainter& Canvas, TCanvasKind Kind, int Row, int Col, int TopMargin, bool ProtectedLime) {
  if (!Kriz || !Kriz->InGrid(Row, Col)) return;
  TCellPos Pos{Row, Col};
  // The border belongs to the grid's rows and columns but is not drawn, so DrawGrid may loop over
  // the full size.
  if (Kriz->IsOnBorder(Pos)) return;
  const TCell& Cell = Kriz->Cells[Row][Col];
  TCellPos Marked = GeneratorMarkedCell();
  std::string Text;
  // The generator's mark takes precedence over a letter already in the cell. Without a generator
  // the position is a default one, which the InGrid test has to sort out.
  if (Kriz->InGrid(Marked) && Marked == Pos)
    Text = "?";
  else if (Cell.Kind == ckLetter || Cell.Kind == ckSecret)
    Text = Cell.LetterCell.Letter.Str();
  DrawCellContent(Canvas, Kind, Row, Col, Text, ProtectedLime);

  int Height = Kriz->GridHeight(), Width = Kriz->GridWidth();
  // The footer lies over the right end of the last inner row, and repainting a cell there wipes
  // its part of the text, so it is drawn again with each of these cells. In a grid of 15 rows and
  // 20 columns that is row 14 from column 15 on.
  if (Row == Height - 1 && Col >= Width - 5 && !WebText.empty()) {
    QFont OldFont = Canvas.font();
    QPen OldPen = Canvas.pen();
    QBrush OldBrush = Canvas.brush();
    // For a cell size of 40 the font height is 8 and the text ends 2 pixels left of the last inner
    // cell's right edge. Below a size of 5 the height truncates to 0 and the footer is left out.
    int FontHeight = Trunc(Layout.CellSize * 0.2);
    if (FontHeight > 0) {
      Canvas.setFont(FontOfCellHeight("Arial", FontHeight, false));
      Canvas.setPen(Grey);
      Canvas.setBrush(Qt::NoBrush);
      QString Footer = QString::fromStdString(WebText);
      int TextWidth = Canvas.fontMetrics().horizontalAdvance(Footer);
      int X = Layout.GridRight - Trunc(Layout.CellSize) - TextWidth - Trunc(Layout.CellSize * 0.05);
      int Y = Layout.GridBottom + TopMargin - Trunc(Layout.CellSize) - FontHeight - Trunc(Layout.CellSize * 0.02);
      TextOut(Canvas, X, Y, Footer);
    }
    Canvas.setFont(OldFont);
    Canvas.setPen(OldPen);
    Canvas.setBrush(OldBrush);
  }
}

void TfKrizovka::DrawCellContent(QPainter& Canvas, TCanvasKind Kind, int Row, int Col, const std::string& Text,
                                 bool ProtectedLime) {
  if (!Kriz || !Kriz->InGrid(Row, Col)) return;
  TCellPos Pos{Row, Col};
  const TCell& Cell = Kriz->Cells[Row][Col];
  TCellPaintOptions Options;
  Options.Kind = Kind;
  Options.ProtectedLime = ProtectedLime;
  Options.ColourlessClues = Settings.ColourlessClues;
  Options.ShowWords = FShowWords;
  // Normally the frame needs the mouse over the grid; a blinking cell shows it regardless, since
  // BlinkCell is then a valid position.
  Options.HotFrame = Cell.Highlight == 1 && !Kriz->IsOnBorder(Pos) && (!MouseOutside || Kriz->InGrid(BlinkCell));
  Options.ErrorFrame = BlinkMode == 1;
  Options.NoWordHatch = NoWordHatchBrush();
  Options.BlindHatch = BlindHatchBrush();
  // The assignment inside the condition is intended: it stores the visibility, and the text is
  // fetched only for a legend that will be shown.
  if (Cell.Kind == ckClue)
    for (int Part = 0; Part < 2; ++Part)
      if ((Options.Legends[Part].Visible = LegendVisible(Kind, Pos, Part))) Options.Legends[Part].Text = LegendText(Pos, Part);
  PaintCell(Canvas, Cell, CellRect(Row, Col), Layout, Text, Options);
}

void TfKrizovka::ClearGridBackground(QPainter& Canvas, TCanvasKind Kind) {
  Canvas.fillRect(0, 0, pboxPlocha->width(), pboxPlocha->height(), Kind == cvPaper ? White : Grey);
}

QColor TfKrizovka::CellColor(TCanvasKind Kind, const TCellPos& Pos) const {
  if (!Kriz || !Kriz->InGrid(Pos)) return Black;
  return CellColorOf(Kind, Kriz->Cells[Pos.Row][Pos.Col], Settings.ColourlessClues);
}

QColor TfKrizovka::TextColor(TCanvasKind Kind, const TCellPos& Pos, int Part) const {
  if (!Kriz || !Kriz->InGrid(Pos)) return Black;
  return TextColorOf(Kind, Kriz->Cells[Pos.Row][Pos.Col], Part);
}

// Includes the test for a crossword, on which LegendVisible relies when it uses Kriz without
// testing it again.
bool TfKrizovka::LegendsEnabled() const {
  return !Busy && Settings.WriteLegends && Kriz && Kriz->GetState() >= ksReady;
}

bool TfKrizovka::LegendVisible(TCanvasKind Kind, const TCellPos& Pos, int Part) const {
  if (!LegendsEnabled() || !Kriz->InGrid(Pos)) return false;
  const TCell& Cell = Kriz->Cells[Pos.Row][Pos.Col];
  if (Cell.Kind != ckClue) return false;
  // Only the screen drops legends whose font is too small; paper and the export picture keep them
  // at any size.
  if (Kind == cvScreen && Layout.LegendFontHeight < 7) return false;
  const TClueHalf& Half = HalfOf(Cell, Part);
  return Half.IsSecret || Half.TermId != -1;
}

// The texts are kept in Windows-1250 and converted to UTF-8 here. With numbers switched on, a
// legend 12 gives "12: " before the text; a secret half gets no number.
std::string TfKrizovka::LegendText(const TCellPos& Pos, int Part) const {
  if (!Kriz || !Kriz->InGrid(Pos)) return {};
  const TCell& Cell = Kriz->Cells[Pos.Row][Pos.Col];
  const TClueHalf& Half = HalfOf(Cell, Part);
  std::string Result;
  if (!Half.IsSecret && Settings.LegendNumbers) Result = Win1250ToUtf8(Half.Legend.View()) + ": ";
  const TClueTexts& Texts = Kriz->ClueTexts[Pos.Row][Pos.Col];
  return Result + Win1250ToUtf8(TextOf(Texts, Part).View());
}

void TfKrizovka::DrawWrappedText(QPainter& Canvas, const TIntRect& R, int MaxLines, const std::string& Text) {
  PaintWrappedText(Canvas, R, Layout.LegendFontHeight, MaxLines, Text);
}

// The gauge takes the place of the position panel. DrawGrid hides it whenever it ends, so it is
// shown again here if needed, and repaint draws it at once, without waiting for the event loop.
void TfKrizovka::ShowProgress(double Done, double Total) {
  if (gaugSaveLoad->isHidden()) {
    gaugSaveLoad->show();
    pPozicia->hide();
  }
  gaugSaveLoad->setValue(ProgressValue(Done, Total, gaugSaveLoad->maximum()));
  gaugSaveLoad->repaint();
}

void TfKrizovka::HideProgress() {
  pPozicia->show();
  gaugSaveLoad->hide();
}

// At most one of the three pictograms is lit, as each depends on a different state. The middle one
// also follows HeartbeatLit and so flashes while timBlikanieStavuTimer runs it.
void TfKrizovka::pboxStavPaint(QPainter& Canvas) {
  if (!fImages) return;
  int State = Kriz ? Kriz->GetState() : ksClosed;
  int Left = TfImages::PicDark, Middle = TfImages::PicDark, Right = TfImages::PicDark;
  if (State == ksDesign) Left = TfImages::PicDesign;
  if ((State == ksReady || State == ksInProcess) && HeartbeatLit) Middle = TfImages::PicReady;
  if (State == ksCompleted) Right = TfImages::PicComplete;
  int Side = TfImages::PictogramSize;
  int X = 0, Y = 0;
  CenterInRect(X, Y, Side, Side, {0, 0, pboxStav->width(), pboxStav->height()});
  Canvas.drawPixmap(X - Side, Y, fImages->imlistObrazky[Left]);
  Canvas.drawPixmap(X, Y, fImages->imlistObrazky[Middle]);
  Canvas.drawPixmap(X + Side, Y, fImages->imlistObrazky[Right]);
}

void TfKrizovka::timBlikanieStavuTimer() {
  if (!Kriz || Kriz->GetState() < ksReady || !Busy) return;
  // Sets the length of the phase about to begin, hence before the flip: a lit lamp goes dark for
  // 100 ms, a dark one lights up for 1000 ms.
  timBlikanieStavu->setInterval(HeartbeatLit ? 100 : 1000);
  HeartbeatLit = !HeartbeatLit;
  pboxStav->repaint();
}

void TfKrizovka::pboxPlochaPaint() {
  if (SuppressPaint || Printing) return;
  ShowMetering(MeteringCell);
  if (!Kriz || Kriz->GetState() <= ksClosed) return;
  DrawScreenGrid(dfProtectedLime);
  TakeScrollFractions();
}

// ---- the screen's image ----

QPainter* TfKrizovka::BeginScreen(bool& Own) {
  Own = false;
  // A painter already at work is lent out with Own false; the borrower must neither end it nor
  // show the image.
  if (screenPainter_) return screenPainter_;
  // At least one pixel each way, because an image of size zero is null and cannot be painted on.
  QSize Size = pboxPlocha->size().expandedTo(QSize(1, 1));
  // A new size discards the old picture, so the box is plain grey until the cells are drawn again.
  if (pboxPlocha->Image.size() != Size) {
    pboxPlocha->Image = QImage(Size, QImage::Format_RGB32);
    pboxPlocha->Image.fill(Grey);
  }
  Own = true;
  return new QPainter(&pboxPlocha->Image);
}

void TfKrizovka::EndScreen(QPainter* Canvas, bool Own) {
  if (Own) {
    Canvas->end();
    delete Canvas;
  }
}

void TfKrizovka::DrawScreenGrid(unsigned Flags) {
  bool Own = false;
  QPainter* Canvas = BeginScreen(Own);
  try {
    // The paint box lies on the grey scroll box, which shows wherever the
    // grid does not paint; a repaint of only some cells keeps the others.
    if (Own && !(Flags & (dfGeometryOnly | dfOnlyClueCells | dfOnlyLetterCells)) && !ListPageActive())
      Canvas->fillRect(pboxPlocha->Image.rect(), Grey);
    DrawGrid(pboxPlocha->height(), pboxPlocha->width(), Canvas, cvScreen, Flags);
  } catch (...) {
    // The painter must be closed on failure too, otherwise it would leak and keep the image
    // occupied.
    EndScreen(Canvas, Own);
    throw;
  }
  EndScreen(Canvas, Own);
  // Only the outermost drawing asks for a paint, and a geometry pass has not changed the image.
  if (Own && !(Flags & dfGeometryOnly)) pboxPlocha->update();
}

void TfKrizovka::DrawCell(int Row, int Col) {
  if (!Kriz || Kriz->GetState() == ksClosed || !Kriz->InGrid(Row, Col)) return;
  bool Own = false;
  QPainter* Canvas = BeginScreen(Own);
  DrawCell(*Canvas, cvScreen, Row, Col, 0, true);
  EndScreen(Canvas, Own);
  // Inside a running grid drawing the outer call shows the result. Otherwise the painter is
  // already closed here, before the box is repainted.
  if (!Own) return;
  TIntRect R = CellRect(Row, Col);
  // Leaves two pixels round the cell for its frame: edges at 100 and 140 give a start of 98 and a
  // width of 45, so pixel 142 is the last.
  QRect Changed(R.Left - 2, R.Top - 2, R.Right - R.Left + 5, R.Bottom - R.Top + 5);
  // The footer may reach over the whole last row.
  if (Row == Kriz->GridHeight() - 1) Changed = Changed.united(QRect(0, R.Top - 2, pboxPlocha->width(), R.Bottom - R.Top + 5));
  ShowScreenRect(Changed);
}

void TfKrizovka::ShowScreenRect(const QRect& R) {
  // A visible box is painted immediately, so that the change can be seen even while long work
  // keeps the event loop waiting.
  if (pboxPlocha->isVisible())
    pboxPlocha->repaint(R);
  else
    pboxPlocha->update(R);
}
