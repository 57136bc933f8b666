// The grid painter of the main window: one drawing routine for the screen,
// paper and the export picture.
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <QProgressBar>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>
#include <map>

#include "generator/Alg3.h"
#include "model/Kriz.h"
#include "platform/Cursor.h"
#include "platform/Rounding.h"
#include "platform/Win1250.h"
#include "store/Settings.h"
#include "ui/Images.h"
#include "ui/Krizovka.h"
#include "ui/PaintBox.h"
#include "ui/Startup.h"

namespace {

const QColor Silver(192, 192, 192), Yellow(255, 255, 0), Aqua(0, 255, 255), Blue(0, 0, 255), White(255, 255, 255),
    Lime(0, 255, 0), Grey(128, 128, 128), Red(255, 0, 0), Navy(0, 0, 128), Black(0, 0, 0);

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int Nearest(double Value) { return static_cast<int>(RoundHalfEven(Value)); }
int Trunc(double Value) { return static_cast<int>(TruncToInteger(Value)); }

// The generator's marked cell, the one whose candidates it is counting.
TCellPos GeneratorMarkedCell() { return Alg3 ? Alg3->Marked : TCellPos{}; }

// A font whose character cell (ascent plus descent) is Height pixels high at
// most, as the program's font heights are cell heights.
QFont FontOfCellHeight(const QString& Family, int Height, bool Bold) {
  // Cells ask for the same few fonts again and again, and finding the size measures the font
  // repeatedly, so each result is kept under family, height and weight until the program ends.
  static std::map<std::tuple<QString, int, bool>, QFont> Cache;
  auto Key = std::make_tuple(Family, Height, Bold);
  auto Found = Cache.find(Key);
  if (Found != Cache.end()) return Found->second;
  QFont Font(Family);
  Font.setBold(Bold);
  // A pixel size must be positive, so a height of 0 or less starts and ends at one pixel.
  int Pixels = std::max(1, Height);
  Font.setPixelSize(Pixels);
  while (Pixels > 1 && QFontMetrics(Font).height() > Height) Font.setPixelSize(--Pixels);
  Cache[Key] = Font;
  return Font;
}

QPolygon Corners(const TIntRect& R) {
  return QPolygon({QPoint(R.Left, R.Top), QPoint(R.Right, R.Top), QPoint(R.Right, R.Bottom), QPoint(R.Left, R.Bottom)});
}

// The hatch pictures come from fImages; without them, or with an empty picture, a diagonal pattern
// in the fallback colour takes their place.
QBrush Tile(const QPixmap& Picture, const QColor& Fallback) {
  return Picture.isNull() ? QBrush(Fallback, Qt::BDiagPattern) : QBrush(Picture);
}

QBrush NoWordHatch() { return Tile(fImages ? fImages->spbutBrushNeriesZad : QPixmap(), Yellow); }
QBrush BlindHatch() { return Tile(fImages ? fImages->spbutBrushSlepeZad : QPixmap(), Silver); }

// Part 0 is the across half and any other value the down half, the same numbering TextColor,
// LegendVisible and LegendText use.
const TClueHalf& HalfOf(const TCell& Cell, int Part) {
  return Part == 0 ? Cell.ClueCell.Across : Cell.ClueCell.Down;
}

// Text of a box at its top left corner.
void TextOut(QPainter& Canvas, int X, int Y, const QString& Text) {
  // Qt places text by its baseline, so the ascent is added to make Y the top of the box.
  Canvas.drawText(X, Y + Canvas.fontMetrics().ascent(), Text);
}

}  // namespace

// Computes Layout, then draws the cells the flags let through, row by row. DrawCell and the legend
// drawing read Layout, so a cell drawn alone later uses the measures of the last call here,
// whichever canvas that was for.
void TfKrizovka::DrawGrid(int PixelHeight, int PixelWidth, QPainter* Canvas, TCanvasKind Kind, unsigned Flags) {
  // The cursor found is put back and the gauge hidden, also after a failure.
  struct TEnd {
    TfKrizovka* Window;
    TCursorShape Cursor;
    // A reference to screenPainter_ with a copy of its value on entry beside it. The destructor
    // writes the copy back, so a nested call leaves the outer painter in place.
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
  // This stands before the early returns, so the layout is renewed even when nothing is drawn.
  // Without a crossword it is computed for a grid of 0 by 0.
  Layout = ComputeGridLayout(PixelHeight, PixelWidth, Kind, Height, Width, Settings.LegendLinesPerHalf);
  if (Flags & dfGeometryOnly) return;
  if (Kind == cvScreen && ListPageActive()) return;
  if (!Canvas || !Kriz) return;
  // From here BeginScreen hands out this painter, so a cell drawn on the screen during the grid
  // does not open a second painter on the same image, which Qt does not allow.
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
    // A heading wider than the page loses the file title and the state and keeps only the
    // program's name and version.
    if (Canvas->fontMetrics().horizontalAdvance(Line) > PixelWidth)
      Line = QString::fromStdString(AppTitle() + ", ver. " + ProgramVersion + "  -  ");
    // Centres the heading: 400 pixels of text on a page 1000 wide start at 300.
    TextOut(*Canvas, Nearest((PixelWidth - Canvas->fontMetrics().horizontalAdvance(Line)) * 0.5), Layout.TopMargin,
            Line);
    Canvas->setPen(Pen);
  }
  bool ProtectedLime = Flags & dfProtectedLime;
  for (int Row = 1; Row <= Height; ++Row)
    for (int Col = 1; Col <= Width; ++Col) {
      int Kind2 = Kriz->Cells[Row][Col].Kind;
      if ((Flags & dfOnlyClueCells) && Kind2 != ckClue) continue;
      if ((Flags & dfOnlyLetterCells) && Kind2 != ckLetter && Kind2 != ckSecret) continue;
      DrawCell(*Canvas, Kind, Row, Col, Layout.TopMargin, ProtectedLime);
    }
}

// Chooses the cell's text, lets DrawCellContent paint it and then lays the footer over it. Border
// cells are left out, and the generator's marked cell shows "?" in place of its own letter.
void TfKrizovka::DrawCell(QPainter& Canvas, TCanvasKind Kind, int Row, int Col, int TopMargin, bool ProtectedLime) {
  if (!Kriz || !Kriz->InGrid(Row, Col)) return;
  TCellPos Pos{Row, Col};
  if (Kriz->IsOnBorder(Pos)) return;
  const TCell& Cell = Kriz->Cells[Row][Col];
  TCellPos Marked = GeneratorMarkedCell();
  std::string Text;
  if (Kriz->InGrid(Marked) && Marked == Pos)
    Text = "?";
  else if (Cell.Kind == ckLetter || Cell.Kind == ckSecret)
    Text = Cell.LetterCell.Letter.Str();
  DrawCellContent(Canvas, Kind, Row, Col, Text, ProtectedLime);

  int Height = Kriz->GridHeight(), Width = Kriz->GridWidth();
  // The footer runs across several cells, and filling a cell paints over its part of the text.
  // Each cell from Width - 5 on therefore draws the whole footer again; with a width of 20 that
  // begins at column 15.
  if (Row == Height - 1 && Col >= Width - 5 && !WebText.empty()) {
    QFont OldFont = Canvas.font();
    QPen OldPen = Canvas.pen();
    QBrush OldBrush = Canvas.brush();
    // A fifth of the cell: a cell size of 40 gives 8, and one below 5 gives 0, which leaves the
    // footer out.
    int FontHeight = Trunc(Layout.CellSize * 0.2);
    if (FontHeight > 0) {
      Canvas.setFont(FontOfCellHeight("Arial", FontHeight, false));
      Canvas.setPen(Grey);
      Canvas.setBrush(Qt::NoBrush);
      QString Footer = QString::fromStdString(WebText);
      int TextWidth = Canvas.fontMetrics().horizontalAdvance(Footer);
      // The text ends one cell and a twentieth of a cell before the grid's right edge. With an
      // edge at 800, cells of 40 and a text of 100 it starts at 800 - 40 - 100 - 2 = 658.
      int X = Layout.GridRight - Trunc(Layout.CellSize) - TextWidth - Trunc(Layout.CellSize * 0.05);
      int Y = Layout.GridBottom + TopMargin - Trunc(Layout.CellSize) - FontHeight - Trunc(Layout.CellSize * 0.02);
      TextOut(Canvas, X, Y, Footer);
    }
    // The next cell takes its line width from the pen it finds, so the footer must leave pen, font
    // and brush as they were.
    Canvas.setFont(OldFont);
    Canvas.setPen(OldPen);
    Canvas.setBrush(OldBrush);
  }
}

// Paints in layers: the background with its outline, the highlight frame, the diagonal cross, and
// the text last so that nothing covers it. Text matters only for letter and secret cells; clue
// cells take their texts from the crossword.
void TfKrizovka::DrawCellContent(QPainter& Canvas, TCanvasKind Kind, int Row, int Col, const std::string& Text,
                                 bool ProtectedLime) {
  if (!Kriz || !Kriz->InGrid(Row, Col)) return;
  TCellPos Pos{Row, Col};
  const TCell& Cell = Kriz->Cells[Row][Col];
  TIntRect R = CellRect(Row, Col);
  QColor Protected = ProtectedLime ? Lime : Yellow;
  bool Colourless = Kind != cvScreen && Settings.ColourlessClues;
  bool IsClue = Cell.Kind == ckClue;
  // A clue cell not in use is blind. Halves is set only when both directions have text; with one
  // text the whole cell belongs to it.
  bool Blind = IsClue && Cell.ClueCell.InUse == 0;
  bool Halves = IsClue && !Blind && Cell.ClueCell.Across.HasText == 1 && Cell.ClueCell.Down.HasText == 1;

  QPen Pen = Canvas.pen();
  // A pen of width 0 is Qt's hairline, and doubling or tripling 0 would change nothing, so it
  // counts as 1.
  qreal EntryWidth = Pen.widthF() > 0 ? Pen.widthF() : 1;
  Pen.setColor(Black);
  Pen.setWidthF(EntryWidth);
  Canvas.setPen(Pen);
  // The pattern starts from one common origin, so the hatching runs on without a break from cell
  // to cell.
  Canvas.setBrushOrigin(0, 0);
  // Fills an area and outlines it with the current pen, then sets the entry width again so a
  // doubled outline does not carry over to the next shape.
  auto Fill = [&](const TIntRect& Area, const QBrush& Brush, bool DoublePen) {
    QPen P = Canvas.pen();
    P.setWidthF(DoublePen ? EntryWidth * 2 : EntryWidth);
    Canvas.setPen(P);
    Canvas.setBrush(Brush);
    Canvas.drawPolygon(Corners(Area));
    P.setWidthF(EntryWidth);
    Canvas.setPen(P);
  };
  // The order of the tests decides: colourless output is white, a half that is no secret and has
  // length 0 is hatched except on paper, and the protected colour goes only to a half that is no
  // secret, never on paper.
  auto HalfBrush = [&](const TClueHalf& Half) -> QBrush {
    if (Colourless) return QBrush(White);
    if (Half.IsSecret || Half.Length > 0 || Kind == cvPaper)
      return QBrush(!Half.IsSecret && Kind != cvPaper && Half.Protected ? Protected : CellColor(Kind, Pos));
    return NoWordHatch();
  };

  // On paper a blind cell falls through to the last branch, which gives it the plain colour of
  // CellColor; the diagonal cross further down marks it there.
  if (Blind && Kind != cvPaper) {
    Fill(R, Colourless ? QBrush(White) : BlindHatch(), Kind == cvPicture);
  } else if (Halves) {
    int Middle = CellMiddleY(R);
    bool DoublePen = Kind != cvScreen;
    Fill({R.Left, R.Top, R.Right, Middle}, HalfBrush(Cell.ClueCell.Across), DoublePen);
    Fill({R.Left, Middle, R.Right, R.Bottom}, HalfBrush(Cell.ClueCell.Down), DoublePen);
  } else if (IsClue && !Blind) {
    const TClueHalf& A = Cell.ClueCell.Across;
    const TClueHalf& D = Cell.ClueCell.Down;
    QBrush Brush;
    if (Colourless)
      Brush = QBrush(White);
    else if (A.Length > 0 || D.Length > 0 || Kind == cvPaper)
      Brush = QBrush(!A.IsSecret && !D.IsSecret && Kind != cvPaper && (A.Protected || D.Protected) ? Protected
                                                                                                    : CellColor(Kind, Pos));
    else
      Brush = NoWordHatch();
    Fill(R, Brush, Kind != cvScreen);
  } else {
    Fill(R, QBrush(CellColor(Kind, Pos)), false);
  }

  // The hot or blinking cell's frame.
  if (Cell.Highlight == 1 && !Kriz->IsOnBorder(Pos) && Kind == cvScreen &&
      (!MouseOutside || Kriz->InGrid(BlinkCell))) {
    // The frame is three times the entry width and lies one pixel inside the cell's edges.
    QPen Frame = Canvas.pen();
    Frame.setWidthF(EntryWidth * 3);
    Frame.setColor(BlinkMode == 1 ? Red : Black);
    Canvas.setPen(Frame);
    Canvas.setBrush(Qt::NoBrush);
    Canvas.drawPolygon(Corners({R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1}));
    // Brings back the black pen of entry width, which the text part below saves and restores.
    Canvas.setPen(Pen);
  }
  // Cells outside the crossword and blind cells are crossed out on paper and in the picture; the
  // screen shows them by colour or hatching alone.
  if (Kind != cvScreen && (Cell.Kind == ckOutside || Blind)) {
    Canvas.drawLine(R.Left, R.Top, R.Right, R.Bottom);
    Canvas.drawLine(R.Right, R.Top, R.Left, R.Bottom);
  }

  // Texts.
  QPen TextPen = Canvas.pen();
  Canvas.setBrush(Qt::NoBrush);
  if (IsClue) {
    // Writes one clue text into Area: the wrapped legend where LegendVisible allows it, otherwise
    // the short label centred. InHalf selects the smaller line limit of a divided cell.
    auto WriteHalf = [&](int Part, const TIntRect& Area, bool InHalf) {
      Canvas.setPen(TextColor(Kind, Pos, Part));
      if (LegendVisible(Kind, Pos, Part)) {
        Canvas.setFont(FontOfCellHeight("Arial", Layout.LegendFontHeight, false));
        std::string Legend = LegendText(Pos, Part);
        if (Legend.find("???") != std::string::npos) Canvas.setPen(Navy);
        DrawWrappedText(Canvas, LegendRect(Area, InHalf), InHalf ? Layout.LegendHalfLines : Layout.LegendMaxLines,
                        Legend);
      } else {
        Canvas.setFont(FontOfCellHeight("Arial", Layout.ClueLabelFontHeight, false));
        // The label is held in Windows-1250 and must become UTF-8 before Qt reads it.
        QString Label = QString::fromStdString(Win1250ToUtf8(HalfOf(Cell, Part).Legend.View()));
        QFontMetrics M = Canvas.fontMetrics();
        int X = 0, Y = 0;
        CenterInRect(X, Y, M.height(), M.horizontalAdvance(Label), Area);
        TextOut(Canvas, X, Y, Label);
      }
    };
    bool AcrossText = Cell.ClueCell.Across.HasText == 1, DownText = Cell.ClueCell.Down.HasText == 1;
    if (AcrossText && DownText) {
      int Middle = CellMiddleY(R);
      Canvas.setPen(Black);
      Canvas.drawLine(R.Left, Middle, R.Right, Middle);
      WriteHalf(0, {R.Left, R.Top, R.Right, Middle}, true);
      WriteHalf(1, {R.Left, Middle, R.Right, R.Bottom}, true);
    } else if (AcrossText) {
      WriteHalf(0, R, false);
    } else if (DownText) {
      WriteHalf(1, R, false);
    }
  } else if (Cell.Kind == ckLetter || Cell.Kind == ckSecret) {
    QString Shown = QString::fromStdString(TKriz::DecodeLetter(Text));
    // With the words hidden, only cells with SecretCross 1 show their letter. The question mark of
    // the marked cell obeys the same test.
    if (!Shown.isEmpty() && (FShowWords || Cell.LetterCell.SecretCross == 1)) {
      bool Question = Text == "?";
      Canvas.setFont(FontOfCellHeight("Courier New", Layout.LetterFontHeight, Question));
      Canvas.setPen(Question ? Red : TextColor(Kind, Pos, 2));
      QFontMetrics M = Canvas.fontMetrics();
      int X = 0, Y = 0;
      CenterInRect(X, Y, M.height(), M.horizontalAdvance(Shown), R);
      TextOut(Canvas, X, Y, Shown);
    }
  }
  Canvas.setPen(TextPen);
}

void TfKrizovka::ClearGridBackground(QPainter& Canvas, TCanvasKind Kind) {
  Canvas.fillRect(0, 0, pboxPlocha->width(), pboxPlocha->height(), Kind == cvPaper ? White : Grey);
}

// The plain background by cell kind, black outside the grid. Hatching and the protected colour are
// not decided here but in DrawCellContent, which asks for this colour when neither applies.
QColor TfKrizovka::CellColor(TCanvasKind Kind, const TCellPos& Pos) const {
  if (!Kriz || !Kriz->InGrid(Pos)) return Black;
  const TCell& Cell = Kriz->Cells[Pos.Row][Pos.Col];
  bool Colourless = Kind != cvScreen && Settings.ColourlessClues;
  switch (Cell.Kind) {
    case ckOutside: return Colourless ? White : Silver;
    case ckClue: return Colourless ? White : (Cell.ClueCell.InUse ? Yellow : Silver);
    case ckSecret: return Kind != cvPaper && Cell.LetterCell.SecretCross == 1 ? Blue : Aqua;
    case ckLetter: return White;
    default: return Black;
  }
}

// Part 0 and 1 mean the halves of a clue cell, 2 the letter. The letter is tested first, because
// HalfOf would take 2 for the down half.
QColor TfKrizovka::TextColor(TCanvasKind Kind, const TCellPos& Pos, int Part) const {
  if (!Kriz || !Kriz->InGrid(Pos)) return Black;
  const TCell& Cell = Kriz->Cells[Pos.Row][Pos.Col];
  if (Part == 2) return (Cell.Kind == ckLetter || Cell.Kind == ckSecret) && Cell.LetterCell.SecretCross == 1 ? White : Black;
  if (Cell.Kind == ckClue && Kind != cvPaper && HalfOf(Cell, Part).IsSecret) return Red;
  return Black;
}

// While the program is busy no legend is shown, whatever the settings say, and the cells carry
// their short labels.
bool TfKrizovka::LegendsEnabled() const {
  return !Busy && Settings.WriteLegends && Kriz && Kriz->GetState() >= ksReady;
}

bool TfKrizovka::LegendVisible(TCanvasKind Kind, const TCellPos& Pos, int Part) const {
  if (!LegendsEnabled() || !Kriz->InGrid(Pos)) return false;
  const TCell& Cell = Kriz->Cells[Pos.Row][Pos.Col];
  if (Cell.Kind != ckClue) return false;
  // Below a font height of 7 the screen falls back to the label. Paper and picture have no such
  // limit.
  if (Kind == cvScreen && Layout.LegendFontHeight < 7) return false;
  const TClueHalf& Half = HalfOf(Cell, Part);
  // A TermId of -1 means that no term is assigned, so there is nothing to write; a secret counts
  // even without one.
  return Half.IsSecret || Half.TermId != -1;
}

std::string TfKrizovka::LegendText(const TCellPos& Pos, int Part) const {
  if (!Kriz || !Kriz->InGrid(Pos)) return {};
  const TClueHalf& Half = HalfOf(Kriz->Cells[Pos.Row][Pos.Col], Part);
  std::string Result;
  // With numbers switched on, label 5 and the text "River" give "5: River". A secret gets its text
  // alone.
  if (!Half.IsSecret && Settings.LegendNumbers) Result = Win1250ToUtf8(Half.Legend.View()) + ": ";
  const TClueTexts& Texts = Kriz->ClueTexts[Pos.Row][Pos.Col];
  return Result + Win1250ToUtf8(Part == 0 ? Texts.AcrossText.View() : Texts.DownText.View());
}

void TfKrizovka::DrawWrappedText(QPainter& Canvas, const TIntRect& R, int MaxLines, const std::string& Text) {
  // The rectangle's edges both count as inside, hence the 1: from 10 to 49 is 40 pixels. L is the
  // height of one line.
  int W = R.Right - R.Left + 1, H = R.Bottom - R.Top + 1, L = Layout.LegendFontHeight;
  if (L > H) return;
  // The widths come from the font set on the canvas, so the caller must set the legend font before
  // the call.
  QFontMetrics M = Canvas.fontMetrics();
  auto Measure = [&M](const std::string& S) { return M.horizontalAdvance(QString::fromStdString(S)); };
  bool Cut = false;
  std::vector<std::string> Lines = WrapLegend(Measure, W, MaxLines, Text, Cut);
  if (Cut) Canvas.setPen(Navy);
  int N = static_cast<int>(Lines.size());
  for (int I = 0; I < N; ++I) {
    // The block of lines is centred as a whole: two lines of 10 in a height of 40 start 10 and 20
    // pixels below the top.
    int Y = R.Top + Nearest((H - L * N) * 0.5) + I * L;
    int X = R.Left + Nearest((W - Measure(Lines[I])) * 0.5);
    TextOut(Canvas, X, Y, QString::fromStdString(Lines[I]));
  }
}

// The first call swaps the position panel for the gauge; later calls only move it. HideProgress
// swaps them back.
void TfKrizovka::ShowProgress(double Done, double Total) {
  if (gaugSaveLoad->isHidden()) {
    gaugSaveLoad->show();
    pPozicia->hide();
  }
  gaugSaveLoad->setValue(ProgressValue(Done, Total, gaugSaveLoad->maximum()));
  // Painted at once, since a long operation may not return to the event loop in time to show an
  // ordinary update.
  gaugSaveLoad->repaint();
}

void TfKrizovka::HideProgress() {
  pPozicia->show();
  gaugSaveLoad->hide();
}

// Draws three pictures side by side, of which at most one is lit, because the state has one value
// at a time. The middle one also goes dark in the unlit phase of the heartbeat.
void TfKrizovka::pboxStavPaint(QPainter& Canvas) {
  if (!fImages) return;
  int State = Kriz ? Kriz->GetState() : ksClosed;
  int Left = TfImages::PicDark, Middle = TfImages::PicDark, Right = TfImages::PicDark;
  if (State == ksDesign) Left = TfImages::PicDesign;
  if ((State == ksReady || State == ksInProcess) && HeartbeatLit) Middle = TfImages::PicReady;
  if (State == ksCompleted) Right = TfImages::PicComplete;
  int Side = TfImages::PictogramSize;
  int X = 0, Y = 0;
  // Only the middle picture is centred; the outer two stand one picture's width to its left and
  // right.
  CenterInRect(X, Y, Side, Side, {0, 0, pboxStav->width(), pboxStav->height()});
  Canvas.drawPixmap(X - Side, Y, fImages->imlistObrazky[Left]);
  Canvas.drawPixmap(X, Y, fImages->imlistObrazky[Middle]);
  Canvas.drawPixmap(X + Side, Y, fImages->imlistObrazky[Right]);
}

void TfKrizovka::timBlikanieStavuTimer() {
  if (!Kriz || Kriz->GetState() < ksReady || !Busy) return;
  // The interval is for the phase about to begin, since the flag turns on the next line: a lit
  // picture goes dark for 100 ms, a dark one lights up for 1000 ms.
  timBlikanieStavu->setInterval(HeartbeatLit ? 100 : 1000);
  HeartbeatLit = !HeartbeatLit;
  pboxStav->repaint();
}

void TfKrizovka::pboxPlochaPaint() {
  if (SuppressPaint || Printing) return;
  // Comes before the state test, so it also runs when no crossword is open.
  ShowMetering(MeteringCell);
  if (!Kriz || Kriz->GetState() <= ksClosed) return;
  DrawScreenGrid(dfProtectedLime);
  TakeScrollFractions();
}

// ---- the screen's image ----

QPainter* TfKrizovka::BeginScreen(bool& Own) {
  Own = false;
  // Inside DrawGrid the painter already at work is shared and Own stays false, so EndScreen leaves
  // it alone.
  if (screenPainter_) return screenPainter_;
  // An image of size 0 cannot be painted on, so a collapsed paint box still gets one pixel.
  QSize Size = pboxPlocha->size().expandedTo(QSize(1, 1));
  if (pboxPlocha->Image.size() != Size) {
    // A change of size drops the old picture; the new one is grey until the grid is drawn again.
    pboxPlocha->Image = QImage(Size, QImage::Format_RGB32);
    pboxPlocha->Image.fill(Grey);
  }
  Own = true;
  // The caller owns this painter and must pass it to EndScreen with the same Own, also after a
  // failure.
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
    // The painter has to be closed before the error travels on, or it would leak and stay active
    // on the image.
    EndScreen(Canvas, Own);
    throw;
  }
  EndScreen(Canvas, Own);
  // With a shared painter the outer call shows the result, and a geometry-only run has changed no
  // pixel.
  if (Own && !(Flags & dfGeometryOnly)) pboxPlocha->update();
}

// Redraws one cell on the screen's image and shows just that part, with the layout left by the
// last DrawGrid.
void TfKrizovka::DrawCell(int Row, int Col) {
  if (!Kriz || !Kriz->InGrid(Row, Col)) return;
  bool Own = false;
  QPainter* Canvas = BeginScreen(Own);
  DrawCell(*Canvas, cvScreen, Row, Col, 0, true);
  EndScreen(Canvas, Own);
  if (!Own) return;
  TIntRect R = CellRect(Row, Col);
  // Two pixels are added on every side for outlines that reach over the cell's edge: from 100 to
  // 140 the strip starts at 98, is 45 wide and ends at 142.
  QRect Changed(R.Left - 2, R.Top - 2, R.Right - R.Left + 5, R.Bottom - R.Top + 5);
  // The footer may reach over the whole last row.
  if (Row == Kriz->GridHeight() - 1) Changed = Changed.united(QRect(0, R.Top - 2, pboxPlocha->width(), R.Bottom - R.Top + 5));
  ShowScreenRect(Changed);
}

// A visible box is painted before the call returns, so single cells change on the screen even
// while a long operation keeps the event loop waiting.
void TfKrizovka::ShowScreenRect(const QRect& R) {
  if (pboxPlocha->isVisible())
    pboxPlocha->repaint(R);
  else
    pboxPlocha->update(R);
}
