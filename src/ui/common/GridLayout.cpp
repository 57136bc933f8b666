/*
 * Does the arithmetic of the grid view on plain numbers and strings: layout, hit tests, zoom,
 * scrolling, window placement and text wrapping. ComputeGridLayout fills a TGridLayout, which the
 * cell, hit test and legend functions then only read, so it has to run before them. A cell size of
 * 0 in it marks a grid that cannot be shown, and the hit tests check for it before they divide.
 * For legends, WrapLegend calls WrapLine repeatedly, and each call takes one line off the text
 * still to be set. No state is kept between calls.
 */
#include "ui/common/GridLayout.h"

#include <cmath>
#include <cstdio>

#include "platform/Real48.h"
#include "platform/Rounding.h"

namespace {

int Nearest(double Value) { return static_cast<int>(RoundHalfEven(Value)); }
int Trunc(double Value) { return static_cast<int>(TruncToInteger(Value)); }

// The cell side that fits Extent pixels over Cells cells of a framed grid;
// 0 when there are no inner cells to share the space.
double CellSide(double Ratio, int Extent, int Cells) {
  if (Cells - 2 <= 0) return 0;
  // Cells includes the frame, but only the inner cells share the space. An extent of 102 with 12
  // cells at ratio 1 gives 100 / 10 = 10.
  double Side = Real48Round(Ratio * (Extent - 2) / (Cells - 2));
  return Side > 0 ? Side : 0;
}

// The cast matters where char is signed: the bytes of a non-ASCII UTF-8 character would be
// negative there and count as blank.
bool IsBlank(char Ch) { return static_cast<unsigned char>(Ch) <= ' '; }

std::string Trim(const std::string& Text) {
  size_t First = 0;
  while (First < Text.size() && IsBlank(Text[First])) ++First;
  size_t Last = Text.size();
  while (Last > First && IsBlank(Text[Last - 1])) --Last;
  return Text.substr(First, Last - First);
}

bool IsContinuation(char Ch) { return (static_cast<unsigned char>(Ch) & 0xC0) == 0x80; }

// Characters, not bytes: the texts are UTF-8 and a split never cuts one.
size_t CharCount(const std::string& Text) {
  size_t Count = 0;
  for (char Ch : Text)
    if (!IsContinuation(Ch)) ++Count;
  return Count;
}

// The byte length of the first Chars characters, or of the whole text when it is shorter. The loop
// stops at the first byte of the next character, so the last one keeps all its bytes: with a two
// byte letter followed by "1", one character gives 2.
size_t BytesOfChars(const std::string& Text, size_t Chars) {
  size_t Pos = 0;
  for (size_t Seen = 0; Pos < Text.size(); ++Pos) {
    if (!IsContinuation(Text[Pos])) {
      if (Seen == Chars) break;
      ++Seen;
    }
  }
  return Pos;
}

}  // namespace

TGridLayout ComputeGridLayout(int PixelHeight, int PixelWidth, TCanvasKind Kind, int Height, int Width,
                              int LegendLinesPerHalf) {
  TGridLayout L;
  L.TopMargin = Kind == cvPaper ? Nearest(PixelHeight * 0.08) : 0;
  int UsableHeight = PixelHeight - L.TopMargin;
  double Ratio = Kind == cvPicture ? 1.0 : 0.8;
  double SizeX = CellSide(Ratio, PixelWidth, Width);
  double SizeY = CellSide(Ratio, UsableHeight, Height);
  // The smaller side wins, so the cells are square and fit in both directions.
  L.CellSize = SizeX < SizeY ? SizeX : SizeY;
  // At ratio 1 the frame cells fall outside the canvas and this is negative. With width 102, 12
  // columns and cell size 10 it is (102 - 120) / 2 = -9, so the first inner cell starts at 1.
  L.GridLeft = Nearest((PixelWidth - L.CellSize * Width) * 0.5);
  L.GridTop = Nearest((UsableHeight - L.CellSize * Height) * 0.5) + L.TopMargin;
  L.GridRight = PixelWidth - L.GridLeft;
  L.GridBottom = L.TopMargin + UsableHeight - L.GridTop;
  SetFontHeights(L, LegendLinesPerHalf);
  return L;
}

void SetFontHeights(TGridLayout& L, int LegendLinesPerHalf) {
  L.LetterFontHeight = Nearest(L.CellSize * 0.5);
  L.ClueLabelFontHeight = Nearest(L.CellSize * 0.4);
  L.LegendHalfLines = LegendLinesPerHalf;
  L.LegendMaxLines = 2 * LegendLinesPerHalf;
  // Truncated so that all lines together stay within 90 % of the cell. Cell size 41 with 3 lines
  // per half gives 36.9 / 6, hence 6.
  L.LegendFontHeight = L.LegendMaxLines > 0 ? Trunc(L.CellSize * 0.9 / L.LegendMaxLines) : 0;
}

// Rows and columns count from 1. Each edge is rounded from its full product, so neighbours share
// an edge and rounding errors do not add up. With cell size 10.3 and GridLeft 0 the columns are 0
// to 10, 10 to 21 and 21 to 31.
TIntRect CellRectOf(const TGridLayout& L, int Row, int Col) {
  return {Nearest(L.CellSize * (Col - 1) + L.GridLeft), Nearest(L.CellSize * (Row - 1) + L.GridTop),
          Nearest(L.CellSize * Col + L.GridLeft), Nearest(L.CellSize * Row + L.GridTop)};
}

TCellPos CellAtPoint(const TGridLayout& L, bool Open, int Height, int Width, int X, int Y) {
  TCellPos Pos;
  if (!Open || L.CellSize <= 0) return Pos;
  // The bounds are tested before the division because Trunc goes toward zero: a point 3 pixels
  // above the grid at cell size 10 would give -0.3, then 0, and so row 1.
  int Row = (Y < L.GridTop || Y > L.GridBottom) ? -1 : Trunc((Y - L.GridTop) / L.CellSize) + 1;
  int Col = (X < L.GridLeft || X > L.GridRight) ? -1 : Trunc((X - L.GridLeft) / L.CellSize) + 1;
  // A point on the far edge passes the bounds test but can yield Height + 1 or Width + 1, which is
  // refused here.
  if (Row < 1 || Row > Height || Col < 1 || Col > Width) return Pos;
  Pos.Row = Row;
  Pos.Col = Col;
  return Pos;
}

int HalfAtPoint(const TGridLayout& L, bool Open, int X, int Y) {
  if (!Open || L.CellSize <= 0) return 2;
  if (X < L.GridLeft || X > L.GridRight || Y < L.GridTop || Y > L.GridBottom) return 2;
  // The fraction tells the position within the cell, and the exact middle belongs to the upper
  // half. At cell size 20, 30 pixels down is 1.5 and upper, 31 is 1.55 and lower.
  double Rows = (Y - L.GridTop) / L.CellSize;
  return Rows - std::trunc(Rows) > 0.5 ? 1 : 0;
}

TIntRect LegendRectOf(const TGridLayout& L, const TIntRect& R, bool Half) {
  double Side = Half ? Real48Round(L.CellSize * 0.5) : L.CellSize;
  int InsetX = Nearest(Real48Round(L.CellSize * 0.1));
  // Only the vertical inset depends on Half. Cell size 40 gives 4 pixels at the sides and 2 above
  // and below, or 1 in a half cell.
  int InsetY = Nearest(Real48Round(Side * 0.05));
  return {R.Left + InsetX, R.Top + InsetY, R.Right - InsetX, R.Bottom - InsetY};
}

int CellMiddleY(const TIntRect& R) { return Nearest(R.Top + (R.Bottom - R.Top) * 0.5); }

void CellCentre(const TGridLayout& L, int Row, int Col, int& X, int& Y) {
  X = Nearest(L.CellSize * Col) + L.GridLeft - Nearest(L.CellSize * 0.5);
  Y = Nearest(L.CellSize * Row) + L.GridTop - Nearest(L.CellSize * 0.5);
}

void CenterInRect(int& X, int& Y, int Height, int Width, const TIntRect& R) {
  X = R.Left + (R.Right - R.Left - Width) / 2;
  Y = R.Top + (R.Bottom - R.Top - Height) / 2;
}

double ClampZoom(double Zoom) {
  if (!(Zoom >= MinZoom)) return MinZoom;  // NaN as well
  if (Zoom > MaxZoom) return MaxZoom;
  return Real48Round(Zoom);
}

// The inner clamp brings a stray value into range before the step, so zooming out from 20 gives
// 9.5; the outer one holds the result at the ends.
double ZoomedIn(double Zoom) { return ClampZoom(ClampZoom(Zoom) + ZoomStep); }
double ZoomedOut(double Zoom) { return ClampZoom(ClampZoom(Zoom) - ZoomStep); }

std::string ZoomText(double Zoom) {
  char Buffer[40];
  // Ten digits hide binary rounding and %g drops trailing zeros, so 1.1 gives "110%".
  std::snprintf(Buffer, sizeof Buffer, "%.10g%%", Zoom * 100);
  return Buffer;
}

int ZoomedExtent(double Zoom, int ScrollBoxExtent) { return Nearest(Zoom * ScrollBoxExtent); }

double ScrollFraction(int Position, int PaintExtent, int ClientExtent, double Previous) {
  if (Position == 0) return Previous;
  int Scrollable = PaintExtent - ClientExtent;
  if (Scrollable == 0) return 0.5;
  return Real48Round(static_cast<double>(Position) / Scrollable);
}

// The inverse of ScrollFraction: with extents 300 and 100, position 50 is fraction 0.25, which
// leads back to 50.
int ScrollPositionFor(double Fraction, int PaintExtent, int ClientExtent) {
  return Nearest((PaintExtent - ClientExtent) * Fraction);
}

int ArrowScrollStep(int Range) { return Nearest(Range * 0.025); }

int ProgressValue(double Done, double Total, int Maximum) {
  if (Total == 0 || !std::isfinite(Total) || !std::isfinite(Done)) return 0;
  double Value = Done / Total * Maximum;
  if (!(Value > 0)) return 0;
  // Limited before the conversion to int, which a huge value would overflow.
  if (Value > Maximum) return Maximum;
  return Nearest(Value);
}

void PlaceBesideCell(int& X, int& Y, const TIntRect& Cell, int OriginX, int OriginY, int W, int H, int ScreenW,
                     int ScreenH) {
  X = OriginX + Cell.Right + 2;
  Y = OriginY + Cell.Bottom + 2;
  // When the right side has no room the window flips to the left of the cell. The limit at 0 comes
  // last, so the top left corner stays visible even if neither side fits.
  if (X + W > ScreenW) X = OriginX + Cell.Left - W - 2;
  if (X < 0) X = 0;
  if (Y + H > ScreenH - 30) Y = OriginY + Cell.Top - H - 2;
  if (Y < 0) Y = 0;
}

void PlaceCentred(int& X, int& Y, const TIntRect& Main, int W, int H, int ScreenW, int ScreenH) {
  X = Main.Left + Nearest((Main.Right - Main.Left - W) * 0.5);
  Y = Main.Top + Nearest((Main.Bottom - Main.Top - H) * 0.5);
  if (X < 0) X = 0;
  if (Y < 0) Y = 0;
  if (X + W > ScreenW) X = ScreenW - W;
  if (Y + H > ScreenH - 30) Y = ScreenH - H - 30;
}

std::vector<std::string> MessageLines(const std::string& Text) {
  std::vector<std::string> Lines;
  std::string Rest = Text;
  for (size_t Cr; (Cr = Rest.find('\r')) != std::string::npos;) {
    Lines.push_back(Rest.substr(0, Cr));
    std::string After = Rest.substr(Cr + 1);
    // The limit applies anew after each carriage return, and the text before the first one is not
    // limited. A line feed after a carriage return stays at the start of the next line.
    Rest = After.substr(0, BytesOfChars(After, 10000));
  }
  Lines.push_back(Rest);
  return Lines;
}

std::string WrapLine(const TTextWidth& Measure, int Width, std::string& Rest) {
  std::string Candidate;
  std::string Remainder = Rest;
  std::string Line;
  bool Stop = false;
  // Each pass accepts the candidate of the pass before, stores what follows it in Rest, and tries
  // one more word. When the new candidate is too wide the loop ends, with Line and Rest still at
  // the last state that fitted.
  while (!Stop && Measure(Candidate) <= Width) {
    Line = Candidate;
    Rest = Trim(Remainder);
    if (Remainder.empty()) break;
    size_t Blank = Remainder.find(' ');
    size_t Consumed = Blank == std::string::npos ? Remainder.size() : Blank + 1;
    std::string Word = Trim(Remainder.substr(0, Consumed));
    if (Measure(Word) > Width) {
      size_t Length = CharCount(Word);
      size_t K = 1;
      while (K <= Length && Measure(Candidate + " " + Word.substr(0, BytesOfChars(Word, K)) + "-") <= Width) ++K;
      // K stopped at the first length that no longer fits together with the hyphen, so K - 1
      // characters are taken.
      Consumed = BytesOfChars(Word, K - 1);
      Word = Trim(Word.substr(0, Consumed) + "-");
      if (K == 1) Stop = true;
    }
    Candidate = Trim(Candidate + " " + Word);
    Remainder = Trim(Remainder.substr(std::min(Consumed, Remainder.size())));
  }
  return Line;
}

std::vector<std::string> WrapLegend(const TTextWidth& Measure, int Width, int MaxLines, const std::string& Text,
                                    bool& Cut) {
  std::vector<std::string> Lines;
  std::string Rest = Trim(Text);
  // MaxLines also ends the loop when not even one character fits, since WrapLine then returns an
  // empty line and leaves Rest as it was.
  while (!Rest.empty() && static_cast<int>(Lines.size()) < MaxLines) {
    if (Measure(Rest) <= Width) {
      Lines.push_back(Rest);
      Rest.clear();
    } else {
      Lines.push_back(WrapLine(Measure, Width, Rest));
    }
  }
  // With MaxLines 0 Cut stays false although text is left, as there is no line to carry the dots.
  Cut = !Rest.empty() && !Lines.empty();
  if (Cut) Lines.back() += "...";
  return Lines;
}
