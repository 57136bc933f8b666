/*
 * Paints the small square button pictures with QPainter, each call producing a fresh pixmap, so
 * nothing is cached or shared between calls. A glyph function starts from a transparent Blank
 * pixmap, lets helpers such as MiniGrid or Folder paint the base, and puts its mark on top. The
 * helpers work on the caller's painter and leave their pen, brush and antialiasing setting behind,
 * so the order of calls matters and a caller sets its own state again afterwards. The icon
 * functions hand a finished glyph to Qt's theme lookup as the fallback. The tool glyphs go through
 * CellPicture with the hatch brushes of Images.cpp.
 */
#include "ui/common/Glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "ui/common/CellPictures.h"
#include "ui/common/Images.h"

namespace {

const QColor Ink(40, 40, 40), ClueYellow(255, 255, 0), ProtectedLime(0, 255, 0), Tick(0, 150, 0),
    Cross(220, 0, 0), Paper(255, 255, 255);

// The fill is needed because a new QPixmap has undefined contents. QPixmap also needs a running
// GUI application, so no glyph may be made during static initialisation.
QPixmap Blank() {
  QPixmap P(GlyphSide, GlyphSide);
  P.fill(Qt::transparent);
  return P;
}

// A crossword of 3 x 3 cells of 5 pixels: the clue cell at the top left,
// word cells elsewhere, their letters as small marks.
void MiniGrid(QPainter& G, bool Letters, const QColor& Clue = ClueYellow) {
  // The grid lines lie on whole pixels and would blur with antialiasing. The setting stays off for
  // whoever paints next with G.
  G.setRenderHint(QPainter::Antialiasing, false);
  G.setPen(Ink);
  for (int Row = 0; Row < 3; ++Row)
    for (int Col = 0; Col < 3; ++Col) {
      bool IsClue = Row == 0 && Col == 0;
      G.setBrush(IsClue ? Clue : Paper);
      // With a one pixel pen drawRect covers one pixel more than its width, so neighbours share a
      // border line. The cells start at 0, 5 and 10 and the last border falls on pixel 15, which
      // fills the 16 pixels exactly.
      G.drawRect(Col * 5, Row * 5, 5, 5);
      if (Letters && !IsClue) G.fillRect(Col * 5 + 2, Row * 5 + 2, 2, 2, Ink);
    }
}

// The same path is stroked twice, wide in white and then narrow in green, which leaves a white rim
// of (4.5 - 2.2) / 2 = 1.15 pixels on either side. The rim keeps the tick readable on any base. A
// polyline is not filled, so a brush left by the base painter does no harm.
void DrawTick(QPainter& G) {
  G.setRenderHint(QPainter::Antialiasing);
  G.setPen(QPen(Qt::white, 4.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  QPolygonF Path({QPointF(6.5, 10.5), QPointF(9.5, 13.5), QPointF(15, 6)});
  G.drawPolyline(Path);
  G.setPen(QPen(Tick, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  G.drawPolyline(Path);
}

void DrawCross(QPainter& G, const QRectF& Area) {
  G.setRenderHint(QPainter::Antialiasing);
  // Both diagonals are drawn in white before either is drawn in red. Finishing one diagonal at a
  // time would let the white of the second cut through the red of the first.
  for (const QPen& Pen : {QPen(Qt::white, 4.5, Qt::SolidLine, Qt::RoundCap), QPen(Cross, 2.2, Qt::SolidLine, Qt::RoundCap)}) {
    G.setPen(Pen);
    G.drawLine(Area.topLeft(), Area.bottomRight());
    G.drawLine(Area.topRight(), Area.bottomLeft());
  }
}

// A lens with its handle, and a plus or a minus in it.
QPixmap Magnifier(bool Plus) {
  QPixmap P = Blank();
  QPainter G(&P);
  G.setRenderHint(QPainter::Antialiasing);
  G.setPen(QPen(Ink, 2.5, Qt::SolidLine, Qt::RoundCap));
  // The handle comes before the lens, whose opaque fill then covers the round inner end of the
  // stroke.
  G.drawLine(QPointF(10.5, 10.5), QPointF(14.5, 14.5));
  G.setPen(QPen(Ink, 1.5));
  G.setBrush(QColor(220, 235, 255));
  G.drawEllipse(QPointF(6.5, 6.5), 5, 5);
  G.setPen(QPen(Ink, 1.5));
  G.drawLine(QPointF(4, 6.5), QPointF(9, 6.5));
  if (Plus) G.drawLine(QPointF(6.5, 4), QPointF(6.5, 9));
  return P;
}

// A category folder in the upper left part of the glyph.
void Folder(QPainter& G) {
  G.setRenderHint(QPainter::Antialiasing);
  G.setPen(QColor(110, 70, 0));
  G.setBrush(QColor(240, 190, 60));
  // The corners lie on half pixels so that an antialiased one pixel line fills exactly one pixel
  // row or column. On whole coordinates it would smear over two.
  G.drawPolygon(QPolygonF({QPointF(0.5, 1.5), QPointF(5.5, 1.5), QPointF(6.5, 3.5), QPointF(13.5, 3.5),
                           QPointF(13.5, 11.5), QPointF(0.5, 11.5)}));
}

// A branch of the tree: a node with two children, and a box with a plus
// or a minus at the node, as tree views show it.
QPixmap TreeBranch(bool Plus) {
  QPixmap P = Blank();
  QPainter G(&P);
  G.setPen(QColor(120, 120, 120));
  G.drawLine(4, 9, 4, 13);
  G.drawLine(4, 13, 8, 13);
  // Both twigs end at x 8, directly before the children at x 9, and meet them in the middle: rows
  // 8 to 10 are met at 9, rows 12 to 14 at 13.
  G.drawLine(4, 9, 8, 9);
  G.fillRect(9, 8, 6, 3, QColor(240, 190, 60));
  G.fillRect(9, 12, 6, 3, QColor(240, 190, 60));
  G.setPen(Ink);
  G.setBrush(Paper);
  G.drawRect(0, 0, 8, 8);
  G.drawLine(2, 4, 6, 4);
  if (Plus) G.drawLine(4, 2, 4, 6);
  return P;
}

// The theme's icon of that name, or Own when the theme has none.
QIcon ThemedGlyph(const char* ThemeName, const QPixmap& Own) { return QIcon::fromTheme(ThemeName, QIcon(Own)); }

// The hatch brushes are fetched anew for each glyph. They use the tiles held by fImages once it is
// set and a plain diagonal pattern before that, so a glyph made too early keeps the plain pattern.
QPixmap ToolGlyph(TCellPicture Picture) {
  return CellPicture(Picture, GlyphSide, NoWordHatchBrush(), BlindHatchBrush(), false);
}

}  // namespace

QPixmap AboutGlyph() {
  QPixmap P = Blank();
  QPainter G(&P);
  G.setRenderHint(QPainter::Antialiasing);
  G.setPen(QPen(QColor(0, 60, 160), 1));
  G.setBrush(QColor(0, 90, 220));
  G.drawEllipse(QPointF(8, 8), 7, 7);
  // Without this the blue outline pen would also surround the small white dot and bar and eat into
  // their shape.
  G.setPen(Qt::NoPen);
  G.setBrush(Qt::white);
  G.drawEllipse(QPointF(8, 4.5), 1.3, 1.3);
  G.drawRect(QRectF(7, 6.8, 2, 5.7));
  return P;
}

// A key: three cell colours with their explanations beside them.
QPixmap PictogramsGlyph() {
  QPixmap P = Blank();
  QPainter G(&P);
  G.setPen(Ink);
  G.fillRect(0, 0, GlyphSide, GlyphSide, Paper);
  // One less than the side, as the pen adds a pixel; the frame then falls on pixels 0 and 15.
  G.drawRect(0, 0, GlyphSide - 1, GlyphSide - 1);
  const QColor Kinds[] = {ClueYellow, QColor(0, 255, 255), QColor(192, 192, 192)};
  for (int Row = 0; Row < 3; ++Row) {
    // Y becomes 2, 6 and 10. Each square covers four pixels with its border, so the last one ends
    // at 13 and stays clear of the frame at 15.
    int Y = 2 + Row * 4;
    G.setBrush(Kinds[Row]);
    G.drawRect(2, Y, 3, 3);
    G.fillRect(7, Y + 1, 7, 1, QColor(90, 90, 90));
  }
  return P;
}

QPixmap StatisticsGlyph() {
  QPixmap P = Blank();
  QPainter G(&P);
  const struct {
    int X, Height;
    QColor Colour;
  } Bars[] = {{2, 6, QColor(0, 90, 220)}, {6, 11, QColor(0, 160, 0)}, {10, 8, QColor(230, 120, 0)}};
  for (const auto& Bar : Bars) {
    G.setPen(Ink);
    G.setBrush(Bar.Colour);
    // Y grows downwards, so the top is counted back from 14 and all bars stand on the same line.
    // Height 11 gives a top at 3 and a bottom at 14, just above the base line at 15.
    G.drawRect(Bar.X, 14 - Bar.Height, 3, Bar.Height);
  }
  G.setPen(Ink);
  G.drawLine(0, 15, 15, 15);
  return P;
}

QPixmap NewGlyph() {
  QPixmap P = Blank();
  QPainter G(&P);
  G.setRenderHint(QPainter::Antialiasing);
  G.setPen(Ink);
  G.setBrush(Paper);
  G.drawPolygon(QPolygonF({QPointF(2.5, 0.5), QPointF(9.5, 0.5), QPointF(13.5, 4.5), QPointF(13.5, 15.5),
                           QPointF(2.5, 15.5)}));
  // The open polyline adds the two inner edges of the folded corner; its slanted edge is already
  // part of the sheet's outline.
  G.drawPolyline(QPolygonF({QPointF(9.5, 0.5), QPointF(9.5, 4.5), QPointF(13.5, 4.5)}));
  return P;
}

QPixmap OpenGlyph() {
  QPixmap P = Blank();
  QPainter G(&P);
  G.setRenderHint(QPainter::Antialiasing);
  G.setPen(QColor(110, 70, 0));
  G.setBrush(QColor(220, 170, 50));
  G.drawPolygon(QPolygonF({QPointF(0.5, 2.5), QPointF(5.5, 2.5), QPointF(6.5, 4.5), QPointF(13.5, 4.5),
                           QPointF(13.5, 13.5), QPointF(0.5, 13.5)}));
  G.setBrush(QColor(250, 210, 100));
  // The front flap is painted over the back panel and shares its bottom edge at 13.5, so the two
  // must be moved together.
  G.drawPolygon(QPolygonF({QPointF(3.5, 7.5), QPointF(15.5, 7.5), QPointF(13.5, 13.5), QPointF(0.5, 13.5)}));
  return P;
}

QPixmap SaveGlyph() {
  QPixmap P = Blank();
  QPainter G(&P);
  G.setPen(Ink);
  G.setBrush(QColor(40, 90, 180));
  G.drawRect(1, 1, 13, 13);
  G.fillRect(4, 2, 7, 4, Paper);
  G.fillRect(4, 9, 7, 5, QColor(200, 200, 200));
  return P;
}

QPixmap VerifyGlyph() {
  QPixmap P = Blank();
  QPainter G(&P);
  // The grid has to come first, since its cells are opaque. DrawTick turns antialiasing on again
  // after MiniGrid has turned it off.
  MiniGrid(G, false);
  DrawTick(G);
  return P;
}

// The grid filling with letters, and a start arrow.
QPixmap GenerateGlyph() {
  QPixmap P = Blank();
  QPainter G(&P);
  MiniGrid(G, true);
  // MiniGrid left antialiasing off, and the slanted edges of the arrow need it.
  G.setRenderHint(QPainter::Antialiasing);
  G.setPen(QPen(Qt::white, 1.5));
  G.setBrush(Tick);
  G.drawPolygon(QPolygonF({QPointF(7.5, 6.5), QPointF(15.5, 11), QPointF(7.5, 15.5)}));
  return P;
}

QPixmap DeleteContentGlyph() {
  QPixmap P = Blank();
  QPainter G(&P);
  MiniGrid(G, true);
  DrawCross(G, QRectF(3, 3, 10, 10));
  return P;
}

// The protected clue keeps its word; the rest goes.
QPixmap DeleteUnprotectedGlyph() {
  QPixmap P = Blank();
  QPainter G(&P);
  MiniGrid(G, true, ProtectedLime);
  // The cross starts at 7 so that even its white rim, 2.25 pixels from the line, stays off the
  // fill of the clue cell, which ends at coordinate 5.
  DrawCross(G, QRectF(7, 7, 7, 7));
  return P;
}

QPixmap ZoomInGlyph() { return Magnifier(true); }
QPixmap ZoomOutGlyph() { return Magnifier(false); }

// A cell and the runs of letter cells measured from it.
QPixmap MeteringGlyph() {
  QPixmap P = Blank();
  QPainter G(&P);
  G.setPen(Ink);
  G.setBrush(ClueYellow);
  G.drawRect(5, 5, 5, 5);
  G.setRenderHint(QPainter::Antialiasing);
  G.setPen(QPen(Ink, 1.2));
  G.setBrush(Ink);
  const double C = 7.5;
  const QPolygonF Head({QPointF(0, 0), QPointF(-2.5, 2.5), QPointF(2.5, 2.5)});
  for (int Turn = 0; Turn < 4; ++Turn) {
    // Each turn starts from the untouched coordinate system; without save and restore the shifts
    // and rotations would add up. The arrow is described pointing up. At Turn 1 the rotation by 90
    // degrees sends it right: the shaft runs from (11, 7.5) to (14, 7.5) and the tip lies at (15,
    // 7.5).
    G.save();
    G.translate(C, C);
    G.rotate(90 * Turn);
    G.drawLine(QPointF(0, -3.5), QPointF(0, -6.5));
    G.translate(0, -7.5);
    G.drawPolygon(Head);
    G.restore();
  }
  return P;
}

// A printer with its sheet.
QPixmap PrintGlyph() {
  QPixmap P = Blank();
  QPainter G(&P);
  G.setPen(Ink);
  G.setBrush(Paper);
  G.drawRect(4, 1, 7, 5);
  G.setBrush(QColor(150, 150, 150));
  // The body hides the lower edge of the sheet behind it, and the sheet coming out is painted over
  // the body, so these three steps keep their order.
  G.drawRect(1, 6, 13, 6);
  G.setBrush(Paper);
  G.drawRect(4, 10, 7, 5);
  G.fillRect(6, 12, 4, 1, Ink);
  return P;
}

// Three sliders.
QPixmap SettingsGlyph() {
  QPixmap P = Blank();
  QPainter G(&P);
  const int Knobs[] = {4, 10, 7};
  for (int Row = 0; Row < 3; ++Row) {
    int Y = 3 + Row * 5;
    G.fillRect(1, Y, 14, 1, QColor(90, 90, 90));
    G.setPen(Ink);
    G.setBrush(QColor(0, 90, 220));
    // The knob covers rows Y - 2 to Y + 2, centred on its groove. In the last row Y is 13, so it
    // ends at 15, the lowest pixel there is.
    G.drawRect(Knobs[Row] - 1, Y - 2, 3, 4);
  }
  return P;
}

// A category folder with a "no entry" mark: some categories are kept out.
QPixmap CategoryRestrictionGlyph() {
  QPixmap P = Blank();
  QPainter G(&P);
  Folder(G);
  G.setPen(QPen(Cross, 1.6));
  G.setBrush(Qt::white);
  // With half the pen the ring reaches 11 + 4 + 0.8 = 15.8, just inside the glyph. The slash ends
  // about 3.8 from the centre and so meets the ring.
  G.drawEllipse(QPointF(11, 11), 4, 4);
  G.drawLine(QPointF(8.3, 13.7), QPointF(13.7, 8.3));
  return P;
}

QPixmap EnableAllCategoriesGlyph() {
  QPixmap P = Blank();
  QPainter G(&P);
  Folder(G);
  DrawTick(G);
  return P;
}

QPixmap DisableAllCategoriesGlyph() {
  QPixmap P = Blank();
  QPainter G(&P);
  Folder(G);
  DrawCross(G, QRectF(8, 8, 6, 6));
  return P;
}

// A database drum: the root of every category.
QPixmap DatabaseRootGlyph() {
  QPixmap P = Blank();
  QPainter G(&P);
  G.setRenderHint(QPainter::Antialiasing);
  G.setPen(QPen(QColor(0, 50, 130), 1));
  G.setBrush(QColor(80, 140, 230));
  // The drum is built from overlapping shapes. The bottom ellipse hides the lower border of the
  // body, the rectangle without a pen ends at 13, the middle of that ellipse, and wipes out its
  // upper arc, and the lid finally covers the body's top border at 3.5.
  G.drawRect(QRectF(2.5, 3.5, 11, 10));
  G.drawEllipse(QRectF(2.5, 11, 11, 4));
  G.setPen(Qt::NoPen);
  G.drawRect(QRectF(3, 4, 10, 9));
  G.setPen(QPen(QColor(0, 50, 130), 1));
  G.setBrush(QColor(170, 205, 255));
  G.drawEllipse(QRectF(2.5, 1.5, 11, 4));
  return P;
}

// A person: the words of the user's own.
QPixmap UserWordsGlyph() {
  QPixmap P = Blank();
  QPainter G(&P);
  G.setRenderHint(QPainter::Antialiasing);
  G.setPen(QPen(QColor(0, 90, 0), 1));
  G.setBrush(QColor(60, 170, 60));
  G.drawEllipse(QPointF(8, 4.5), 3.5, 3.5);
  QPainterPath Shoulders;
  Shoulders.moveTo(1.5, 15.5);
  // The curve rises only to y 10.25, a quarter of 15.5 plus three quarters of 8.5, so a gap
  // remains below the head, which ends at 8.
  Shoulders.cubicTo(1.5, 8.5, 14.5, 8.5, 14.5, 15.5);
  Shoulders.closeSubpath();
  G.drawPath(Shoulders);
  return P;
}

QPixmap CollapseCategoriesGlyph() { return TreeBranch(false); }
QPixmap ExpandCategoriesGlyph() { return TreeBranch(true); }

// A pencil over a line of text.
QPixmap EditClueGlyph() {
  QPixmap P = Blank();
  QPainter G(&P);
  // The text line is drawn before the painter is shifted and turned, otherwise it would tilt with
  // the pencil.
  G.fillRect(1, 14, 9, 1, QColor(90, 90, 90));
  G.setRenderHint(QPainter::Antialiasing);
  G.translate(9, 8);
  G.rotate(45);
  G.setPen(QPen(Ink, 1));
  G.setBrush(QColor(240, 190, 60));
  G.drawRect(QRectF(-1.8, -7.5, 3.6, 10));
  G.setBrush(QColor(240, 210, 170));
  // The pencil is described upright with its tip at (0, 6). Turned by 45 degrees around (9, 8),
  // the tip lands near (4.8, 12.2), just above the text line at 14.
  G.drawPolygon(QPolygonF({QPointF(-1.8, 2.5), QPointF(1.8, 2.5), QPointF(0, 6)}));
  return P;
}

// The fallback glyph is painted on every call, even when the theme supplies the icon, because it
// is an argument of the lookup.
QIcon AboutIcon() { return ThemedGlyph("help-about", AboutGlyph()); }
QIcon NewIcon() { return ThemedGlyph("document-new", NewGlyph()); }
QIcon OpenIcon() { return ThemedGlyph("document-open", OpenGlyph()); }
QIcon SaveIcon() { return ThemedGlyph("document-save", SaveGlyph()); }
QIcon ZoomInIcon() { return ThemedGlyph("zoom-in", ZoomInGlyph()); }
QIcon ZoomOutIcon() { return ThemedGlyph("zoom-out", ZoomOutGlyph()); }
QIcon PrintIcon() { return ThemedGlyph("document-print", PrintGlyph()); }
QIcon SettingsIcon() { return ThemedGlyph("preferences-system", SettingsGlyph()); }

QPixmap ClueToolGlyph() { return ToolGlyph(cpClueWithoutWord); }
QPixmap WordToolGlyph() { return ToolGlyph(cpWordLetter); }
QPixmap DummyToolGlyph() { return ToolGlyph(cpOutside); }
QPixmap SecretToolGlyph() { return ToolGlyph(cpSecretLetter); }
