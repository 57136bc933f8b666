#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QString>
#include <string>

#include "model/KrizRecords.h"
#include "ui/common/GridLayout.h"

class QPainter;

// The grid's colours.
namespace GridColours {
inline const QColor Silver(192, 192, 192), Yellow(255, 255, 0), Aqua(0, 255, 255), Blue(0, 0, 255),
    White(255, 255, 255), Lime(0, 255, 0), Grey(128, 128, 128), Red(255, 0, 0), Navy(0, 0, 128), Black(0, 0, 0);
}

// A clue part's legend as the cell shows it: whether it is written at all,
// and its text.
struct TCellLegend {
  bool Visible = false;
  std::string Text;
};

// Everything besides the cell itself that decides how one cell looks: the
// canvas it goes to, the settings and the window's state. The main window
// fills it for the grid; the legend pictures and the tool glyphs fill it for
// cells of their own, so that they look exactly as the grid draws them.
struct TCellPaintOptions {
  TCanvasKind Kind = cvScreen;
  bool ProtectedLime = true;
  bool ColourlessClues = false;
  bool ShowWords = true;
  bool HotFrame = false;    // the hot or blinking cell's frame
  bool ErrorFrame = false;  // that frame in red
  QBrush NoWordHatch{GridColours::Yellow, Qt::BDiagPattern};
  QBrush BlindHatch{GridColours::Silver, Qt::BDiagPattern};
  TCellLegend Legends[2];  // across and down
};

// Fill colour of a cell; black for an unknown kind.
QColor CellColorOf(TCanvasKind Kind, const TCell& Cell, bool ColourlessClues);
// Text colour of a clue part (0 across, 1 down) or the letter (2).
QColor TextColorOf(TCanvasKind Kind, const TCell& Cell, int Part);

// Fill, frame, cross marks and text of one cell in R with the font heights
// of Layout; Text is the character a letter cell shows ("?" for the
// generator's mark).
void PaintCell(QPainter& Canvas, const TCell& Cell, const TIntRect& R, const TGridLayout& Layout, const std::string& Text,
               const TCellPaintOptions& Options);

// Word-wrapped text centred in R, at most MaxLines lines LinePitch apart;
// text cut short ends with "..." in navy.
void PaintWrappedText(QPainter& Canvas, const TIntRect& R, int LinePitch, int MaxLines, const std::string& Text);

// A font whose character cell (ascent plus descent) is at most Height pixels
// high: the program's font heights are cell heights.
QFont FontOfCellHeight(const QString& Family, int Height, bool Bold);

// Text whose box has its top left corner at (X, Y).
void TextOut(QPainter& Canvas, int X, int Y, const QString& Text);
