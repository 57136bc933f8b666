// The painter of one grid cell, apart from the main window so that every
// picture of a cell (the grid, the legend, the tool glyphs) comes from it.
#include "ui/common/CellPainter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <map>
#include <tuple>

#include "model/Kriz.h"
#include "platform/Rounding.h"
#include "platform/Win1250.h"

using namespace GridColours;

namespace {

int Nearest(double Value) { return static_cast<int>(RoundHalfEven(Value)); }

// The outline runs through Right and Bottom themselves: they are the last coordinates drawn, not
// one past them.
QPolygon Corners(const TIntRect& R) {
  return QPolygon({QPoint(R.Left, R.Top), QPoint(R.Right, R.Top), QPoint(R.Right, R.Bottom), QPoint(R.Left, R.Bottom)});
}


}  // namespace

QFont FontOfCellHeight(const QString& Family, int Height, bool Bold) {
  // The key holds the height asked for, not the pixel size found, so the fitting below runs once
  // for a given family, height and weight.
  static std::map<std::tuple<QString, int, bool>, QFont> Cache;
  auto Key = std::make_tuple(Family, Height, Bold);
  auto Found = Cache.find(Key);
  if (Found != Cache.end()) return Found->second;
  QFont Font(Family);
  Font.setBold(Bold);
  // The search starts at the requested height and shrinks until ascent plus descent fits. A height
  // of zero or less ends at 1, since a pixel size must be positive.
  int Pixels = std::max(1, Height);
  Font.setPixelSize(Pixels);
  while (Pixels > 1 && QFontMetrics(Font).height() > Height) Font.setPixelSize(--Pixels);
  Cache[Key] = Font;
  return Font;
}

void TextOut(QPainter& Canvas, int X, int Y, const QString& Text) {
  // drawText expects the baseline, so the ascent is added to get there from the top edge.
  Canvas.drawText(X, Y + Canvas.fontMetrics().ascent(), Text);
}

QColor CellColorOf(TCanvasKind Kind, const TCell& Cell, bool ColourlessClues) {
  bool Colourless = Kind != cvScreen && ColourlessClues;
  switch (Cell.Kind) {
    case ckOutside: return Colourless ? White : Silver;
    case ckClue: return Colourless ? White : (Cell.ClueCell.InUse ? Yellow : Silver);
    // The colourless setting does not reach secret cells: they keep aqua or blue in every kind of
    // canvas.
    case ckSecret: return Kind != cvPaper && Cell.LetterCell.SecretCross == 1 ? Blue : Aqua;
    case ckLetter: return White;
    default: return Black;
  }
}

QColor TextColorOf(TCanvasKind Kind, const TCell& Cell, int Part) {
  // The letter is settled first, so that HalfOf below is asked only about clue parts.
  if (Part == 2)
    return (Cell.Kind == ckLetter || Cell.Kind == ckSecret) && Cell.LetterCell.SecretCross == 1 ? White : Black;
  if (Cell.Kind == ckClue && Kind != cvPaper && HalfOf(Cell, Part).IsSecret) return Red;
  return Black;
}

void PaintCell(QPainter& Canvas, const TCell& Cell, const TIntRect& R, const TGridLayout& Layout, const std::string& Text,
               const TCellPaintOptions& Options) {
  const TCanvasKind Kind = Options.Kind;
  QColor Protected = Options.ProtectedLime ? Lime : Yellow;
  bool Colourless = Kind != cvScreen && Options.ColourlessClues;
  bool IsClue = Cell.Kind == ckClue;
  bool Blind = IsClue && Cell.ClueCell.InUse == 0;
  bool Halves = IsClue && !Blind && Cell.ClueCell.Across.HasText == 1 && Cell.ClueCell.Down.HasText == 1;
  QColor Fill = CellColorOf(Kind, Cell, Options.ColourlessClues);

  QPen Pen = Canvas.pen();
  // A pen of width 0 counts as 1, because the width is multiplied below: the outline is then 1 or
  // 2 wide and the hot frame 3.
  qreal EntryWidth = Pen.widthF() > 0 ? Pen.widthF() : 1;
  Pen.setColor(Black);
  Pen.setWidthF(EntryWidth);
  Canvas.setPen(Pen);
  // Hatches are anchored to the canvas and not to the cell, so their lines run on from one cell to
  // the next.
  Canvas.setBrushOrigin(0, 0);
  // Fills and outlines in one call, then puts the single width back so that the lines drawn later
  // are not doubled.
  auto FillArea = [&](const TIntRect& Area, const QBrush& Brush, bool DoublePen) {
    QPen P = Canvas.pen();
    P.setWidthF(DoublePen ? EntryWidth * 2 : EntryWidth);
    Canvas.setPen(P);
    Canvas.setBrush(Brush);
    Canvas.drawPolygon(Corners(Area));
    P.setWidthF(EntryWidth);
    Canvas.setPen(P);
  };
  auto HalfBrush = [&](const TClueHalf& Half) -> QBrush {
    if (Colourless) return QBrush(White);
    // The hatch marks a half that has no word and is not secret. Paper gets the plain fill
    // instead, and shows no protected colour either.
    if (Half.IsSecret || Half.Length > 0 || Kind == cvPaper)
      return QBrush(!Half.IsSecret && Kind != cvPaper && Half.Protected ? Protected : Fill);
    return Options.NoWordHatch;
  };

  // A blind clue on paper fails this test and the next two, so it ends in the last branch with the
  // plain fill of CellColorOf.
  if (Blind && Kind != cvPaper) {
    FillArea(R, Colourless ? QBrush(White) : Options.BlindHatch, Kind == cvPicture);
  } else if (Halves) {
    int Middle = CellMiddleY(R);
    bool DoublePen = Kind != cvScreen;
    FillArea({R.Left, R.Top, R.Right, Middle}, HalfBrush(Cell.ClueCell.Across), DoublePen);
    FillArea({R.Left, Middle, R.Right, R.Bottom}, HalfBrush(Cell.ClueCell.Down), DoublePen);
  } else if (IsClue && !Blind) {
    const TClueHalf& A = Cell.ClueCell.Across;
    const TClueHalf& D = Cell.ClueCell.Down;
    // An undivided clue is judged by both parts together: a word in either one prevents the hatch,
    // and a secret part in either one rules out the protected colour.
    QBrush Brush;
    if (Colourless)
      Brush = QBrush(White);
    else if (A.Length > 0 || D.Length > 0 || Kind == cvPaper)
      Brush = QBrush(!A.IsSecret && !D.IsSecret && Kind != cvPaper && (A.Protected || D.Protected) ? Protected : Fill);
    else
      Brush = Options.NoWordHatch;
    FillArea(R, Brush, Kind != cvScreen);
  } else {
    FillArea(R, QBrush(Fill), false);
  }

  if (Options.HotFrame && Kind == cvScreen) {
    // The frame lies one pixel inside the cell. Pen is set again afterwards, so the thick or red
    // pen does not carry over to the steps below.
    QPen Frame = Canvas.pen();
    Frame.setWidthF(EntryWidth * 3);
    Frame.setColor(Options.ErrorFrame ? Red : Black);
    Canvas.setPen(Frame);
    Canvas.setBrush(Qt::NoBrush);
    Canvas.drawPolygon(Corners({R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1}));
    Canvas.setPen(Pen);
  }
  if (Kind != cvScreen && (Cell.Kind == ckOutside || Blind)) {
    Canvas.drawLine(R.Left, R.Top, R.Right, R.Bottom);
    Canvas.drawLine(R.Right, R.Top, R.Left, R.Bottom);
  }

  // Saved after the outline pen was set: the caller gets back a black pen of its entry width, not
  // the colour it came with.
  QPen TextPen = Canvas.pen();
  Canvas.setBrush(Qt::NoBrush);
  if (IsClue) {
    auto WriteHalf = [&](int Part, const TIntRect& Area, bool InHalf) {
      Canvas.setPen(TextColorOf(Kind, Cell, Part));
      const TCellLegend& Legend = Options.Legends[Part];
      if (Legend.Visible) {
        Canvas.setFont(FontOfCellHeight("Arial", Layout.LegendFontHeight, false));
        if (Legend.Text.find("???") != std::string::npos) Canvas.setPen(Navy);
        PaintWrappedText(Canvas, LegendRectOf(Layout, Area, InHalf), Layout.LegendFontHeight,
                         InHalf ? Layout.LegendHalfLines : Layout.LegendMaxLines, Legend.Text);
      } else {
        // A part whose legend is not visible shows its own label instead, converted from
        // Windows-1250 to UTF-8 for Qt.
        Canvas.setFont(FontOfCellHeight("Arial", Layout.ClueLabelFontHeight, false));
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
    // A letter with SecretCross set to 1 is written even while ShowWords is off.
    if (!Shown.isEmpty() && (Options.ShowWords || Cell.LetterCell.SecretCross == 1)) {
      // Compares the text as passed in, before decoding; the mark is drawn bold and red.
      bool Question = Text == "?";
      QFont OldFont = Canvas.font();
      Canvas.setFont(FontOfCellHeight("Courier New", Layout.LetterFontHeight, Question));
      Canvas.setPen(Question ? Red : TextColorOf(Kind, Cell, 2));
      QFontMetrics M = Canvas.fontMetrics();
      int X = 0, Y = 0;
      CenterInRect(X, Y, M.height(), M.horizontalAdvance(Shown), R);
      TextOut(Canvas, X, Y, Shown);
      Canvas.setFont(OldFont);
    }
  }
  Canvas.setPen(TextPen);
}

void PaintWrappedText(QPainter& Canvas, const TIntRect& R, int LinePitch, int MaxLines, const std::string& Text) {
  // Both edges belong to the area, hence the + 1: Left 0 and Right 39 make a width of 40.
  int W = R.Right - R.Left + 1, H = R.Bottom - R.Top + 1, L = LinePitch;
  // Not even one line would fit, so nothing is written.
  if (L > H) return;
  // Lines are measured with the font already set on the canvas, so the caller must choose it
  // before the call.
  QFontMetrics M = Canvas.fontMetrics();
  auto Measure = [&M](const std::string& S) { return M.horizontalAdvance(QString::fromStdString(S)); };
  bool Cut = false;
  std::vector<std::string> Lines = WrapLegend(Measure, W, MaxLines, Text, Cut);
  if (Cut) Canvas.setPen(Navy);
  int N = static_cast<int>(Lines.size());
  for (int I = 0; I < N; ++I) {
    // Centres the block of lines as a whole: with H 40, L 10 and two lines the offset is 10, so
    // they start at Top + 10 and Top + 20. Each line is then centred sideways by its own width.
    int Y = R.Top + Nearest((H - L * N) * 0.5) + I * L;
    int X = R.Left + Nearest((W - Measure(Lines[I])) * 0.5);
    TextOut(Canvas, X, Y, QString::fromStdString(Lines[I]));
  }
}
