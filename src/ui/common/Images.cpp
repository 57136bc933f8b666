/*
 * Paints the program's message icons, logo frames, pictograms, hatches, arrows and cursors in code
 * instead of loading them. The TfImages constructor runs the local painters once and keeps the
 * results in its members. Other code reaches the two hatches through NoWordHatchBrush and
 * BlindHatchBrush, which read them from the shared fImages pointer and fall back to a plain
 * pattern while it is null. Building the object needs a running GUI application, because it
 * creates pixmaps and cursors.
 */
#include "ui/common/Images.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QPolygon>
#include <QPolygonF>

#include "ui/common/CellPictures.h"

// The constructor does not set this pointer, so the pictures built inside it must get their
// hatches as arguments and not through the brush functions below.
TfImages* fImages = nullptr;

namespace {

QPixmap Blank(int W, int H) {
  QPixmap P(W, H);
  P.fill(Qt::transparent);
  return P;
}

QPixmap RoundIcon(QColor Fill, const QString& Sign) {
  QPixmap P = Blank(33, 33);
  QPainter G(&P);
  G.setRenderHint(QPainter::Antialiasing);
  G.setPen(QPen(Qt::black, 1));
  G.setBrush(Fill);
  G.drawEllipse(1, 1, 30, 30);
  QFont F("Arial");
  // A size in pixels keeps the sign in proportion to the fixed 33 pixel picture, whatever the
  // resolution of the screen.
  F.setPixelSize(20);
  F.setBold(true);
  G.setFont(F);
  G.setPen(Qt::white);
  G.drawText(QRect(0, 0, 33, 33), Qt::AlignCenter, Sign);
  return P;
}

QPixmap WarnIcon() {
  QPixmap P = Blank(33, 33);
  QPainter G(&P);
  G.setRenderHint(QPainter::Antialiasing);
  G.setPen(QPen(Qt::black, 1));
  G.setBrush(QColor(255, 210, 0));
  G.drawPolygon(QPolygon({QPoint(16, 2), QPoint(31, 30), QPoint(1, 30)}));
  QFont F("Arial");
  F.setPixelSize(18);
  F.setBold(true);
  G.setFont(F);
  // The text area starts 8 pixels down, which puts the sign at the height where the triangle is
  // wide enough for it. It is written with the black pen of the outline.
  G.drawText(QRect(0, 8, 33, 24), Qt::AlignCenter, "!");
  return P;
}

// The program's own picture: a small crossword grid.
QPixmap GridIcon(int Side) {
  QPixmap P = Blank(Side, Side);
  QPainter G(&P);
  // Whole pixels only: a Side that is not a multiple of 4 leaves a transparent strip at the right
  // and bottom. Side 32 gives cells of 8 and no strip.
  int Cell = Side / 4;
  for (int R = 0; R < 4; ++R)
    for (int C = 0; C < 4; ++C) {
      // Picks the diagonals where R + C is 0, 3 or 6, which makes six clue cells out of sixteen.
      bool Clue = (R + C) % 3 == 0;
      G.fillRect(C * Cell, R * Cell, Cell, Cell, Clue ? QColor(255, 255, 0) : QColor(255, 255, 255));
      G.setPen(Qt::black);
      // No brush is set, so the rectangle leaves the fill alone. Cell - 1 keeps the border inside
      // its own cell and, in the last row and column, inside the picture.
      G.drawRect(C * Cell, R * Cell, Cell - 1, Cell - 1);
    }
  return P;
}

QPixmap Logo(int Frame) {
  // Frame 1 is sharp; the higher frames are ever more blurred, as if the
  // logo came into focus.
  QPixmap P(256, 138);
  P.fill(Qt::white);
  QPainter G(&P);
  G.setRenderHint(QPainter::Antialiasing);
  QFont F("Times New Roman");
  F.setPixelSize(40);
  F.setBold(true);
  G.setFont(F);
  // Frame counts from 1. Frame 1 has spread 0 and a single opaque pass; frame 3 has spread 4 and
  // five translucent passes at -4, -2, 0, 2 and 4, each shifted down by half as much as sideways.
  // Below 1 no pass would run and the name would be missing.
  int Spread = (Frame - 1) * 2;
  for (int Pass = -Spread; Pass <= Spread; Pass += 2) {
    QColor Ink(0, 0, 128, Spread ? 60 : 255);
    G.setPen(Ink);
    G.drawText(QRect(Pass, 20 + Pass / 2, 256, 60), Qt::AlignCenter, "Tavelmirenox");
  }
  // Centred: (256 - 32) / 2 = 112.
  G.drawPixmap(112, 84, GridIcon(32));
  return P;
}

// The folder of a main category and the sheet of a subcategory; a disabled
// one is drawn pale and crossed out in red.
QPixmap CategoryPicture(bool Main, bool Disabled) {
  // The coordinates below are fixed and do not follow PictogramSize, so a change of that size
  // calls for new coordinates too.
  QPixmap P = Blank(TfImages::PictogramSize, TfImages::PictogramSize);
  QPainter G(&P);
  G.setRenderHint(QPainter::Antialiasing);
  QColor Ink = Disabled ? QColor(128, 128, 128) : QColor(110, 70, 0);
  if (Main) {
    G.setPen(QPen(Ink, 1));
    G.setBrush(Disabled ? QColor(225, 215, 190) : QColor(240, 190, 60));
    G.drawPolygon(QPolygonF({QPointF(0.5, 2.5), QPointF(5.5, 2.5), QPointF(6.5, 4.5), QPointF(13.5, 4.5),
                             QPointF(13.5, 12.5), QPointF(0.5, 12.5)}));
    G.drawLine(QPointF(0.5, 5.5), QPointF(13.5, 5.5));
  } else {
    G.setPen(QPen(Disabled ? QColor(128, 128, 128) : QColor(60, 60, 60), 1));
    G.setBrush(Qt::white);
    G.drawPolygon(QPolygonF({QPointF(2.5, 0.5), QPointF(8.5, 0.5), QPointF(11.5, 3.5), QPointF(11.5, 13.5),
                             QPointF(2.5, 13.5)}));
    G.setPen(QPen(Disabled ? QColor(170, 170, 170) : QColor(0, 90, 200), 1));
    // Four text lines, at 5.5, 7.5, 9.5 and 11.5; the half pixel keeps each of them one pixel
    // sharp.
    for (int Y = 5; Y <= 11; Y += 2) G.drawLine(QPointF(4.5, Y + 0.5), QPointF(9.5, Y + 0.5));
  }
  if (Disabled) {
    G.setPen(QPen(QColor(220, 0, 0), 2, Qt::SolidLine, Qt::RoundCap));
    G.drawLine(QPointF(2, 2), QPointF(12, 12));
    G.drawLine(QPointF(12, 2), QPointF(2, 12));
  }
  return P;
}

QPixmap Pictogram(int Index, const QBrush& NoWordHatch, const QBrush& BlindHatch) {
  // The range check makes the cast to TCellPicture valid. The numbers in the switch below must not
  // lie under CellPictureCount, or this return would take them first.
  if (Index >= 0 && Index < CellPictureCount)
    return CellPicture(TCellPicture(Index), TfImages::PictogramSize, NoWordHatch, BlindHatch);
  QPixmap P = Blank(TfImages::PictogramSize, TfImages::PictogramSize);
  QPainter G(&P);
  G.setRenderHint(QPainter::Antialiasing);
  G.setPen(QPen(Qt::black, 1));
  switch (Index) {
    case TfImages::PicDesign:  // a pencil stroke over a cell
      G.setBrush(QColor(255, 255, 0));
      G.drawRect(1, 1, 11, 11);
      G.setPen(QPen(QColor(0, 0, 255), 2));
      G.drawLine(3, 11, 11, 3);
      break;
    case TfImages::PicReady:  // a green light
      G.setBrush(QColor(0, 200, 0));
      G.drawEllipse(1, 1, 11, 11);
      break;
    case TfImages::PicComplete:  // a tick
      G.setPen(QPen(QColor(0, 128, 0), 3));
      G.drawLine(2, 7, 5, 11);
      G.drawLine(5, 11, 12, 2);
      break;
    case TfImages::PicMainCategory: return CategoryPicture(true, false);
    case TfImages::PicSubcategory: return CategoryPicture(false, false);
    case TfImages::PicMainCategoryDisabled: return CategoryPicture(true, true);
    case TfImages::PicSubcategoryDisabled: return CategoryPicture(false, true);
    case TfImages::PicDark:  // a dark place-holder
      G.setBrush(QColor(64, 64, 64));
      G.drawEllipse(2, 2, 9, 9);
      break;
    default: break;  // unused numbers stay empty
  }
  return P;
}

// One tile of a pattern that repeats without a seam: the diagonal leaves at the corner (7, 0) and
// goes on at (0, 7) of the tile diagonally above. The line ends are tied to the 8 pixel side and
// must change with it.
QPixmap Hatch(QColor Back, QColor Ink, bool Cross) {
  QPixmap P(8, 8);
  P.fill(Back);
  QPainter G(&P);
  G.setPen(Ink);
  G.drawLine(0, 7, 7, 0);
  if (Cross) G.drawLine(0, 0, 7, 7);
  return P;
}

QPixmap Triangle(bool Up, QColor Fill) {
  QPixmap P = Blank(16, 16);
  QPainter G(&P);
  G.setRenderHint(QPainter::Antialiasing);
  G.setPen(Qt::black);
  G.setBrush(Fill);
  if (Up)
    G.drawPolygon(QPolygon({QPoint(8, 2), QPoint(14, 13), QPoint(2, 13)}));
  else
    G.drawPolygon(QPolygon({QPoint(2, 3), QPoint(14, 3), QPoint(8, 14)}));
  return P;
}

// The open eye with its iris; the closed one a shut lid with lashes.
QPixmap Eye(bool Open) {
  QPixmap P = Blank(16, 16);
  QPainter G(&P);
  G.setRenderHint(QPainter::Antialiasing);
  G.setPen(QPen(Qt::black, 1));
  if (Open) {
    G.setBrush(Qt::white);
    G.drawEllipse(1, 4, 14, 8);
    G.setBrush(QColor(0, 0, 160));
    G.drawEllipse(5, 5, 6, 6);
  } else {
    G.setPen(QPen(Qt::black, 1.5, Qt::SolidLine, Qt::RoundCap));
    G.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from the right. Starting
    // at 180 degrees and spanning 180 runs from the left corner through the bottom, which lies at
    // (8, 10), where the middle lash begins.
    G.drawArc(QRectF(1.5, 2, 13, 8), 180 * 16, 180 * 16);  // the lower half: the shut lid
    G.drawLine(QPointF(4.5, 9), QPointF(3.5, 12));
    G.drawLine(QPointF(8, 10), QPointF(8, 13));
    G.drawLine(QPointF(11.5, 9), QPointF(12.5, 12));
  }
  return P;
}

// Right (0), down (1) or both ways (2), drawn over a white outline so that
// it shows on every fill.
QPixmap ArrowPicture(int Way, int Side) {
  QPixmap P = Blank(Side, Side);
  QPainter G(&P);
  G.setRenderHint(QPainter::Antialiasing);
  QPainterPath Path;
  int M = Side / 2;
  if (Way != 1) {
    Path.moveTo(2, M);
    // The tip stays 3 pixels from the edge, which leaves room for the 2 pixels that the white
    // stroke reaches beyond the line. With Side 16 the shaft runs from (2, 8) to (13, 8) and the
    // head spreads back to (8, 3) and (8, 13).
    Path.lineTo(Side - 3, M);
    Path.moveTo(Side - 8, M - 5);
    Path.lineTo(Side - 3, M);
    Path.lineTo(Side - 8, M + 5);
  }
  if (Way != 0) {
    Path.moveTo(M, 2);
    Path.lineTo(M, Side - 3);
    Path.moveTo(M - 5, Side - 8);
    Path.lineTo(M, Side - 3);
    Path.lineTo(M + 5, Side - 8);
  }
  // The path is open, but a brush would still fill the area between the head's strokes.
  G.setBrush(Qt::NoBrush);
  // White at width 4 under black at width 2 leaves a rim of one pixel. The whole path is stroked
  // in white first, so where two arrows cross no white covers the black.
  G.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  G.drawPath(Path);
  G.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  G.drawPath(Path);
  return P;
}

}  // namespace

namespace {

QBrush Tile(const QPixmap* Picture, const QColor& Fallback) {
  // A pixmap that exists but is still null counts as missing too, as it would give a brush without
  // a pattern.
  return Picture && !Picture->isNull() ? QBrush(*Picture) : QBrush(Fallback, Qt::BDiagPattern);
}

}  // namespace

// The null test comes before the member is touched, so the brush can be asked for at any time. Its
// fallback colour is the background colour of the real tile.
QBrush NoWordHatchBrush() { return Tile(fImages ? &fImages->spbutBrushNeriesZad : nullptr, QColor(255, 255, 0)); }
QBrush BlindHatchBrush() { return Tile(fImages ? &fImages->spbutBrushSlepeZad : nullptr, QColor(192, 192, 192)); }

TfImages::TfImages() {
  imWarn = WarnIcon();
  imError = RoundIcon(QColor(220, 0, 0), "X");
  imInform = RoundIcon(QColor(0, 90, 220), "i");
  imConfirm = RoundIcon(QColor(0, 150, 0), "?");
  imKrizovka = GridIcon(32);
  // Frames are stored under their own numbers, 1 to 8; index 0 is not written here.
  for (int Frame = 1; Frame <= 8; ++Frame) imMBlurLogo[Frame] = Logo(Frame);
  // The hatches first: the cell pictograms are painted with them.
  spbutBrushNeriesZad = Hatch(QColor(255, 255, 0), QColor(160, 160, 0), false);
  spbutBrushSlepeZad = Hatch(QColor(192, 192, 192), QColor(96, 96, 96), true);
  // The pictures are appended in order, so the position in the list equals the pictogram number.
  // Unused numbers still add an empty picture; skipping one would shift all later pictograms.
  for (int Index = 0; Index <= 20; ++Index)
    imlistObrazky.push_back(Pictogram(Index, QBrush(spbutBrushNeriesZad), QBrush(spbutBrushSlepeZad)));
  spbutNadPovol = Triangle(true, QColor(0, 200, 0));
  spbutPodPovol = Triangle(false, QColor(0, 200, 0));
  spbutNadZakaz = Triangle(true, QColor(220, 0, 0));
  spbutPodZakaz = Triangle(false, QColor(220, 0, 0));
  spbutOko = Eye(true);
  spbutOkoZavrete = Eye(false);
  ArrowAcross = ArrowPicture(0, 16);
  ArrowDown = ArrowPicture(1, 16);
  // The hot spot (12, 12) is the middle of the 24 pixel picture, where the shafts of the two-way
  // arrow cross. It has to follow a change of the size.
  CursorAcross = QCursor(ArrowPicture(0, 24), 12, 12);
  CursorDown = QCursor(ArrowPicture(1, 24), 12, 12);
  CursorBoth = QCursor(ArrowPicture(2, 24), 12, 12);
}
