#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/Real48.h"
#include "ui/common/GridLayout.h"

namespace {

struct TLayoutCase {
  int PixelHeight, PixelWidth;
  TCanvasKind Kind;
  int Height, Width, LinesPerHalf;
  double CellSize;
  int GridLeft, GridTop, GridRight, GridBottom, LegendFontHeight;
};

TEST(GridLayoutTest, LaysOutTheFramedGridForEachCanvas) {
  const TLayoutCase Cases[] = {
      // The smallest grid on the screen: 0.8 x 98 / 2 over the smaller axis,
      // the bordered grid centred (its frame partly off the canvas).
      {100, 100, cvScreen, 4, 4, 2, Real48Round(39.2), -28, -28, 128, 128, 8},
      // The narrower axis decides.
      {300, 102, cvScreen, 4, 4, 2, Real48Round(40.0), -29, 70, 131, 230, 9},
      // The picture has no margin: the inner cells fill it, x.5 goes to even.
      {400, 400, cvPicture, 6, 6, 3, 99.5, -98, -98, 498, 498, 14},
      // Paper keeps 8 % of the height for its header line.
      {1000, 1000, cvPaper, 12, 12, 2, Real48Round(0.8 * 918 / 10), 59, 99, 941, 901, 16},
  };
  for (const TLayoutCase& C : Cases) {
    TGridLayout L = ComputeGridLayout(C.PixelHeight, C.PixelWidth, C.Kind, C.Height, C.Width, C.LinesPerHalf);
    SCOPED_TRACE(testing::Message() << C.PixelHeight << "x" << C.PixelWidth << " kind " << C.Kind);
    EXPECT_DOUBLE_EQ(L.CellSize, C.CellSize);
    EXPECT_EQ(L.GridLeft, C.GridLeft);
    EXPECT_EQ(L.GridTop, C.GridTop);
    EXPECT_EQ(L.GridRight, C.GridRight);
    EXPECT_EQ(L.GridBottom, C.GridBottom);
    EXPECT_EQ(L.LegendFontHeight, C.LegendFontHeight);
    EXPECT_EQ(L.LegendMaxLines, 2 * C.LinesPerHalf);
  }
}

TEST(GridLayoutTest, NoInnerCellsOrNoLegendLinesNeverDivideByZero) {
  // A closed crossword (size 0), a damaged size of 2 and settings not loaded
  // yet (0 lines) give an empty layout that hit tests answer "no cell" for.
  for (int Size : {0, 1, 2}) {
    TGridLayout L = ComputeGridLayout(500, 500, cvScreen, Size, Size, 0);
    EXPECT_EQ(L.CellSize, 0);
    EXPECT_EQ(L.LegendFontHeight, 0);
    EXPECT_EQ(CellAtPoint(L, true, Size, Size, 250, 250), TCellPos{});
    EXPECT_EQ(HalfAtPoint(L, true, 250, 250), 2);
  }
  // A canvas smaller than its margins.
  TGridLayout Tiny = ComputeGridLayout(1, 1, cvScreen, 10, 10, 2);
  EXPECT_EQ(Tiny.CellSize, 0);
}

TEST(GridLayoutTest, CellRectanglesAndFontHeightsRoundHalvesToEven) {
  TGridLayout L;
  L.CellSize = 12.5;
  L.GridLeft = 3;
  L.GridTop = 0;
  // 12.5 x 1 + 3 = 15.5 -> 16; 12.5 x 2 + 3 = 28; 12.5 -> 12.
  EXPECT_EQ(CellRectOf(L, 2, 2), (TIntRect{16, 12, 28, 25}));
  EXPECT_EQ(CellRectOf(L, 1, 1), (TIntRect{3, 0, 16, 12}));
  TGridLayout F = ComputeGridLayout(100, 100, cvPicture, 4, 4, 2);  // cell 49
  EXPECT_EQ(F.LetterFontHeight, 24);                                // 24.5 -> 24
  EXPECT_EQ(F.ClueLabelFontHeight, 20);                             // 19.6
}

TEST(GridLayoutTest, HitTestsFindCellsAndHalves) {
  TGridLayout L;
  L.CellSize = 10;
  L.GridLeft = 5;
  L.GridTop = 20;
  L.GridRight = 45;   // 4 columns
  L.GridBottom = 50;  // 3 rows
  struct TCase {
    int X, Y;
    TCellPos Cell;
    int Half;
  } Cases[] = {
      {5, 20, {1, 1}, 0},     // the top left corner is inside
      {14, 24, {1, 1}, 0},    // upper half
      {14, 26, {1, 1}, 1},    // lower half, fraction above 0.5
      {14, 25, {1, 1}, 0},    // exactly half way is the upper half
      {44, 49, {3, 4}, 1},
      {45, 50, {-1, -1}, 0},  // the far edge is inside the area but beyond the last cell
      {4, 30, {-1, -1}, 2},   // left of the grid: both coordinates go
      {20, 51, {-1, -1}, 2},  // below the grid
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(testing::Message() << C.X << "," << C.Y);
    EXPECT_EQ(CellAtPoint(L, true, 3, 4, C.X, C.Y), C.Cell);
    EXPECT_EQ(HalfAtPoint(L, true, C.X, C.Y), C.Half);
  }
  // Nothing is under the pointer while no crossword is open.
  EXPECT_EQ(CellAtPoint(L, false, 3, 4, 14, 24), TCellPos{});
  EXPECT_EQ(HalfAtPoint(L, false, 14, 24), 2);
}

TEST(GridLayoutTest, LegendRectanglesAndCentres) {
  TGridLayout L;
  L.CellSize = 40;
  L.GridLeft = 0;
  L.GridTop = 0;
  EXPECT_EQ(LegendRectOf(L, {0, 0, 40, 40}, false), (TIntRect{4, 2, 36, 38}));
  EXPECT_EQ(LegendRectOf(L, {0, 0, 40, 20}, true), (TIntRect{4, 1, 36, 19}));
  int X = 0, Y = 0;
  CellCentre(L, 2, 3, X, Y);
  EXPECT_EQ(X, 100);
  EXPECT_EQ(Y, 60);
  CenterInRect(X, Y, 10, 20, {0, 0, 101, 51});
  EXPECT_EQ(X, 40);
  EXPECT_EQ(Y, 20);
  CenterInRect(X, Y, 80, 120, {0, 0, 100, 50});  // a larger box starts left of and above R
  EXPECT_EQ(X, -10);
  EXPECT_EQ(Y, -15);
  EXPECT_EQ(CellMiddleY({0, 3, 10, 8}), 6);  // 5.5 -> 6
}

TEST(GridLayoutTest, ZoomStaysWithinItsRange) {
  const double NaN = std::numeric_limits<double>::quiet_NaN();
  struct TCase {
    double Zoom, Clamped, In, Out;
  } Cases[] = {
      {1.0, 1.0, 1.5, 1.0},  {1.5, 1.5, 2.0, 1.0},  {9.5, 9.5, 10.0, 9.0},
      {10.0, 10.0, 10.0, 9.5}, {0.0, 1.0, 1.5, 1.0}, {-4, 1.0, 1.5, 1.0},
      {NaN, 1.0, 1.5, 1.0},  {25.0, 10.0, 10.0, 9.5}, {9.8, Real48Round(9.8), 10.0, Real48Round(9.3)},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Zoom);
    EXPECT_DOUBLE_EQ(ClampZoom(C.Zoom), C.Clamped);
    EXPECT_DOUBLE_EQ(ZoomedIn(C.Zoom), C.In);
    EXPECT_DOUBLE_EQ(ZoomedOut(C.Zoom), C.Out);
  }
  EXPECT_EQ(ZoomText(1.5), "150%");
  EXPECT_EQ(ZoomText(10.0), "1000%");
  EXPECT_EQ(ZoomedExtent(1.5, 401), 602);  // 601.5 -> 602
  EXPECT_EQ(ZoomedExtent(2.5, 401), 1002);  // 1002.5 -> 1002
}

TEST(GridLayoutTest, ScrollFractionsSurviveZeroExtents) {
  EXPECT_DOUBLE_EQ(ScrollFraction(0, 800, 400, 0.3), 0.3);  // position 0 keeps the fraction
  EXPECT_DOUBLE_EQ(ScrollFraction(100, 800, 400, 0.3), 0.25);
  EXPECT_DOUBLE_EQ(ScrollFraction(100, 400, 400, 0.3), 0.5);  // nothing to scroll
  EXPECT_EQ(ScrollPositionFor(0.25, 800, 400), 100);
  EXPECT_EQ(ScrollPositionFor(0.5, 401, 400), 0);  // 0.5 -> 0
  EXPECT_EQ(ScrollPositionFor(0.5, 400, 400), 0);
  EXPECT_EQ(ArrowScrollStep(1000), 25);
  EXPECT_EQ(ArrowScrollStep(100), 2);  // 2.5 -> 2
}

TEST(GridLayoutTest, ProgressOfAZeroTotalIsEmpty) {
  const double Inf = std::numeric_limits<double>::infinity();
  struct TCase {
    double Done, Total;
    int Value;
  } Cases[] = {{1, 2, 50}, {0, 0, 0}, {5, 0, 0}, {1, Inf, 0}, {3, 2, 100}, {-1, 2, 0}, {1, 8, 12}};
  for (const TCase& C : Cases) EXPECT_EQ(ProgressValue(C.Done, C.Total, 100), C.Value) << C.Done << "/" << C.Total;
}

TEST(GridLayoutTest, WindowsBesideACellStayOnTheScreen) {
  struct TCase {
    TIntRect Cell;
    int X, Y;
  } Cases[] = {
      {{100, 100, 120, 120}, 122, 122},  // below and to the right
      {{950, 100, 970, 120}, 848, 122},  // too far right: left of the cell
      {{100, 700, 120, 720}, 122, 598},  // too low (30 pixels kept free): above the cell
      {{50, 50, 70, 70}, 72, 72},
      {{10, 700, 1020, 720}, 0, 598},    // left of the cell would be off the screen
  };
  for (const TCase& C : Cases) {
    int X = 0, Y = 0;
    PlaceBesideCell(X, Y, C.Cell, 0, 0, 100, 100, 1024, 768);
    EXPECT_EQ(X, C.X);
    EXPECT_EQ(Y, C.Y);
  }
  int X = 0, Y = 0;
  PlaceBesideCell(X, Y, {10, 10, 20, 20}, 5, 7, 100, 100, 1024, 768);  // the paint box's origin counts
  EXPECT_EQ(X, 27);
  EXPECT_EQ(Y, 29);
  PlaceCentred(X, Y, {100, 100, 601, 401}, 100, 50, 1024, 768);  // 200.5 -> 200, 125.5 -> 126
  EXPECT_EQ(X, 300);
  EXPECT_EQ(Y, 226);
  PlaceCentred(X, Y, {-500, -500, -300, -300}, 100, 50, 1024, 768);
  EXPECT_EQ(X, 0);
  EXPECT_EQ(Y, 0);
  PlaceCentred(X, Y, {900, 700, 1100, 800}, 300, 200, 1024, 768);
  EXPECT_EQ(X, 724);
  EXPECT_EQ(Y, 538);
}

TEST(GridLayoutTest, MessageLinesBreakAtCarriageReturns) {
  using V = std::vector<std::string>;
  EXPECT_EQ(MessageLines(""), V{""});
  EXPECT_EQ(MessageLines("a\r"), (V{"a", ""}));
  EXPECT_EQ(MessageLines("a\r\rb"), (V{"a", "", "b"}));
  EXPECT_EQ(MessageLines("a\nb"), V{"a\nb"});
  EXPECT_EQ(MessageLines("x\r" + std::string(10005, 'y')).back().size(), 10000u);
}

// Every character one unit wide, so widths are character counts.
int Chars(const std::string& S) { return static_cast<int>(S.size()); }

TEST(GridLayoutTest, WrapLineBreaksAtWordsAndSplitsLongWords) {
  struct TCase {
    int Width;
    std::string Text, Line, Rest;
  } Cases[] = {
      {7, "hello world", "hello", "world"},
      {11, "hello world", "hello world", ""},
      {5, "abcdefghij", "abc-", "defghij"},       // " abc-" is the widest split that fits
      {8, "ab cdefghij", "ab", "cdefghij"},      // a word that fits a line of its own moves on
      {8, "ab cdefghijk", "ab cdef-", "ghijk"},   // a wider one is split to fill the line
      {1, "abc", "", "abc"},                      // not one character fits
      {6, "ab   cd  ef", "ab cd", "ef"},          // runs of blanks count as one
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Text + " in " + std::to_string(C.Width));
    std::string Rest = C.Text;
    EXPECT_EQ(WrapLine(Chars, C.Width, Rest), C.Line);
    EXPECT_EQ(Rest, C.Rest);
  }
}

TEST(GridLayoutTest, WrapLegendCutsWithDotsAndHoldsEveryLineAsked) {
  bool Cut = false;
  EXPECT_EQ(WrapLegend(Chars, 5, 2, "  one two three  ", Cut), (std::vector<std::string>{"one", "two..."}));
  EXPECT_TRUE(Cut);
  EXPECT_EQ(WrapLegend(Chars, 20, 2, "short", Cut), std::vector<std::string>{"short"});
  EXPECT_FALSE(Cut);
  // Nothing fits: empty lines, the last one "...".
  EXPECT_EQ(WrapLegend(Chars, 1, 3, "abc", Cut), (std::vector<std::string>{"", "", "..."}));
  // Six lines per half give twelve in a whole cell, more than ten.
  std::vector<std::string> Twelve = WrapLegend(Chars, 2, 12, "a b c d e f g h i j k l", Cut);
  ASSERT_EQ(Twelve.size(), 12u);
  EXPECT_EQ(Twelve[11], "l");
  EXPECT_FALSE(Cut);
  // UTF-8 characters are never cut in two.
  std::string Rest = "\xC3\xA1\xC3\xA1\xC3\xA1\xC3\xA1\xC3\xA1";  // five a-acute, two bytes each
  auto Glyphs = [](const std::string& S) {
    int N = 0;
    for (char Ch : S) N += (static_cast<unsigned char>(Ch) & 0xC0) != 0x80;
    return N;
  };
  EXPECT_EQ(WrapLine(Glyphs, 4, Rest), "\xC3\xA1\xC3\xA1-");
  EXPECT_EQ(Rest, "\xC3\xA1\xC3\xA1\xC3\xA1");
}

}  // namespace
