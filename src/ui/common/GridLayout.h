#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/KrizRecords.h"

// The grid view's pixel arithmetic, kept apart from the widgets so that it is
// tested without a screen. nearest() rounds halves to even, trunc() drops the
// fraction toward zero; cell sizes, insets and the zoom pass through 6-byte
// reals as the program's arithmetic has always done.

// The three targets of the one grid painter; rules that differ between them
// ask for the kind.
enum TCanvasKind { cvScreen, cvPaper, cvPicture };

struct TIntRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  bool operator==(const TIntRect&) const = default;
};

struct TGridLayout {
  double CellSize = 0;  // a 6-byte real value
  int GridLeft = 0;
  int GridTop = 0;      // the printer's top margin included
  int GridRight = 0;
  int GridBottom = 0;   // less the printer's top margin
  int TopMargin = 0;
  int LetterFontHeight = 0;
  int ClueLabelFontHeight = 0;
  int LegendHalfLines = 0;
  int LegendMaxLines = 0;
  int LegendFontHeight = 0;
};

// The layout of a framed grid of Height x Width cells on a canvas of the
// given pixel size. A grid without inner cells (state 0, a failed open) or a
// canvas too small gives cell size 0, never a division by zero.
TGridLayout ComputeGridLayout(int PixelHeight, int PixelWidth, TCanvasKind Kind, int Height, int Width,
                              int LegendLinesPerHalf);

// The font heights and legend lines that follow from L's cell size.
void SetFontHeights(TGridLayout& L, int LegendLinesPerHalf);

TIntRect CellRectOf(const TGridLayout& L, int Row, int Col);

// The cell under a point, (-1, -1) when none; Open is False while no
// crossword is open. Frame cells are answered like any other.
TCellPos CellAtPoint(const TGridLayout& L, bool Open, int Height, int Width, int X, int Y);
// 0 upper half, 1 lower half, 2 outside the grid (or nothing open).
int HalfAtPoint(const TGridLayout& L, bool Open, int X, int Y);

// The text area of a legend in a whole cell or in half of one.
TIntRect LegendRectOf(const TGridLayout& L, const TIntRect& R, bool Half);

// The upper half of a clue cell split in two ends at this line.
int CellMiddleY(const TIntRect& R);

// The centre of a cell in paint box pixels.
void CellCentre(const TGridLayout& L, int Row, int Col, int& X, int& Y);

// The top left corner of a Width x Height box centred in R; halves truncated.
void CenterInRect(int& X, int& Y, int Height, int Width, const TIntRect& R);

// The zoom's range and step; a zoom from a file or a step beyond the ends is
// brought back inside.
inline constexpr double MinZoom = 1.0;
inline constexpr double MaxZoom = 10.0;
inline constexpr double ZoomStep = 0.5;
double ClampZoom(double Zoom);
double ZoomedIn(double Zoom);
double ZoomedOut(double Zoom);
// "150%" at 1.5.
std::string ZoomText(double Zoom);
// The paint box side for a scroll box side at the zoom.
int ZoomedExtent(double Zoom, int ScrollBoxExtent);

// The fraction of the scrollable extent that a scroll position stands at. A
// position of 0 keeps Previous; no scrollable extent gives 0.5.
double ScrollFraction(int Position, int PaintExtent, int ClientExtent, double Previous);
int ScrollPositionFor(double Fraction, int PaintExtent, int ClientExtent);
// The arrow keys' step: 2.5 % of the scroll range.
int ArrowScrollStep(int Range);

// The gauge's value for Done of Total; 0 for a zero or invalid total.
int ProgressValue(double Done, double Total, int Maximum);

// Where a window of W x H goes beside a cell whose rectangle, in paint box
// pixels, is Cell, with the paint box's top left at (OriginX, OriginY) on a
// screen of ScreenW x ScreenH.
void PlaceBesideCell(int& X, int& Y, const TIntRect& Cell, int OriginX, int OriginY, int W, int H, int ScreenW,
                     int ScreenH);
// Centred over the main window's bounds, kept on the screen.
void PlaceCentred(int& X, int& Y, const TIntRect& Main, int W, int H, int ScreenW, int ScreenH);

// The lines of a message: every carriage return ends a line; of what follows
// a carriage return at most 10000 characters remain.
std::vector<std::string> MessageLines(const std::string& Text);

// Legend wrapping over a text width measure, so it runs without a screen.
using TTextWidth = std::function<int(const std::string&)>;
// The first line of Rest that fits Width; Rest keeps the remainder. Words too
// wide for a line are split with "-".
std::string WrapLine(const TTextWidth& Measure, int Width, std::string& Rest);
// Up to MaxLines lines of Text; Cut is set when text was left over, and the
// last line then ends with "...". The table grows to MaxLines, whatever the
// setting of lines per half asks for.
std::vector<std::string> WrapLegend(const TTextWidth& Measure, int Width, int MaxLines, const std::string& Text,
                                    bool& Cut);
