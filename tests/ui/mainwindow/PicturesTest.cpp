/*
 * Reads single pixels of the pictures the program shows in its legend and on its buttons and
 * compares them with the colours the crossword grid uses. The cell pictograms come out of one
 * image list by index, and their expected colours partly from the painter's own functions, so
 * pictogram and grid cannot drift apart unnoticed. The other tests check that no two legend
 * pictures are alike and that the buttons of the main window carry an icon and a hint instead of a
 * text.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QToolButton>
#include <set>

#include "ui/common/CellPainter.h"
#include "ui/common/CellPictures.h"
#include "ui/common/Glyphs.h"
#include "ui/common/Images.h"
#include "ui/dialogs/LegendWindow.h"
#include "ui/mainwindow/Krizovka.h"
#include "ui/support/UiTestSupport.h"

namespace {

using namespace GridColours;

class PicturesTest : public TMainWindowTest {
 protected:
  // The cell picture kinds and the TfImages::Pic constants index the same list, so both can be
  // passed here.
  static QImage Picture(int Index) { return fImages->imlistObrazky[size_t(Index)].toImage(); }
  // The cases below read the pictogram at the same point (4, 3), so they hold only while the
  // pictogram lays its tile from the same origin.
  static QColor HatchInk(const QPixmap& Tile) { return Tile.toImage().pixelColor(4, 3); }  // on the tile's diagonal
};

TEST_F(PicturesTest, EveryCellPictogramShowsTheGridPaintersColoursForItsKind) {
  const int Side = TfImages::PictogramSize;
  // The painter's own function gives the height of the dividing line, so the expected black pixel
  // moves along when the picture size changes.
  const int Middle = CellMiddleY({0, 0, Side - 1, Side - 1});
  // The fill of each kind as the grid painter colours it on the screen; the
  // hatched kinds show their tile's background at (3, 2) and its ink at (4, 3).
  const struct {
    int Row;
    QPoint At;
    QColor Expected;
  } Cases[] = {
      {cpOutside, {3, 3}, Silver},
      {cpOutside, {0, 0}, Black},  // the outline
      {cpClueWithoutWord, {3, 2}, Yellow},
      {cpClueWithoutWord, {4, 3}, HatchInk(fImages->spbutBrushNeriesZad)},
      {cpClueWithWord, {3, 3}, Yellow},
      {cpProtectedClue, {3, 3}, Lime},
      {cpCombinedClue, {3, 3}, Yellow},
      {cpCombinedClue, {3, Middle}, Black},  // the line between across and down
      {cpCombinedClue, {3, Middle + 3}, Yellow},
      {cpBlindClue, {3, 2}, Silver},
      {cpBlindClue, {4, 3}, HatchInk(fImages->spbutBrushSlepeZad)},
      {cpWordLetter, {1, 1}, White},
      {cpSecretLetter, {1, 1}, Aqua},
      {cpSecretCross, {1, 1}, Blue},
  };
  for (const auto& C : Cases) {
    // Row picks both the picture and its legend text, so the two have to keep the same order for a
    // failure to name the right kind.
    SCOPED_TRACE(LegendDescriptions[size_t(C.Row)]);
    EXPECT_EQ(Picture(C.Row).pixelColor(C.At), C.Expected);
  }
  // The fills are the painter's own colours for the sample cells.
  for (int Row : {cpOutside, cpClueWithWord, cpWordLetter, cpSecretLetter, cpSecretCross})
    EXPECT_EQ(Picture(Row).pixelColor(1, 1), CellColorOf(cvScreen, SampleCell(TCellPicture(Row)), false)) << Row;

  // The letter cells hold their letter in the letter's colour: dark on white
  // and aqua, light on the blue of a crossing.
  auto Count = [](const QImage& Image, auto Predicate) {
    // A border of two pixels stays out of the count, since a black outline would pass for dark ink
    // and spoil the zero expected of the clue cell.
    int N = 0;
    for (int Y = 2; Y < Image.height() - 2; ++Y)
      for (int X = 2; X < Image.width() - 2; ++X) N += Predicate(Image.pixelColor(X, Y));
    return N;
  };
  // Limits instead of exact colours let the blended edge pixels of a letter count. A ground of (0,
  // 0, 255) meets neither test: its blue is not below 100 and its red not above 150.
  auto Dark = [](QColor C) { return C.red() < 100 && C.green() < 100 && C.blue() < 100; };
  auto Light = [](QColor C) { return C.red() > 150 && C.green() > 150 && C.blue() > 200; };
  EXPECT_GT(Count(Picture(cpWordLetter), Dark), 3);
  EXPECT_GT(Count(Picture(cpSecretLetter), Dark), 3);
  EXPECT_GT(Count(Picture(cpSecretCross), Light), 3);
  EXPECT_EQ(Count(Picture(cpClueWithWord), Dark), 0);
}

TEST_F(PicturesTest, EveryLegendRowHasAPictureOfItsOwn) {
  std::set<QByteArray> Seen;
  for (int Row = 0; Row <= TfImages::PicDark; ++Row) {
    // Beyond PicSubcategoryDisabled just PicDark is looked at; the indexes between the two are
    // passed over.
    if (Row > TfImages::PicSubcategoryDisabled && Row != TfImages::PicDark) continue;
    SCOPED_TRACE(Row);
    // One common format with four bytes a pixel leaves no padding in the lines, so equal pictures
    // give equal bytes in the set.
    QImage Image = Picture(Row).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(Image.size(), QSize(TfImages::PictogramSize, TfImages::PictogramSize));
    int Opaque = 0;
    for (int Y = 0; Y < Image.height(); ++Y)
      for (int X = 0; X < Image.width(); ++X) Opaque += Image.pixelColor(X, Y).alpha() == 255;
    EXPECT_GT(Opaque, 20);
    // QByteArray copies the pixels, so the entry outlives Image; the insertion reports false when
    // an earlier row had the same picture.
    EXPECT_TRUE(Seen.insert(QByteArray(reinterpret_cast<const char*>(Image.constBits()), Image.sizeInBytes())).second);
  }
  // A disabled category is crossed out in red.
  QImage Disabled = Picture(TfImages::PicSubcategoryDisabled);
  EXPECT_EQ(Disabled.pixelColor(7, 7).red(), 220);
  EXPECT_EQ(Disabled.pixelColor(7, 7).green(), 0);
}

TEST_F(PicturesTest, TheButtonsShowGlyphsAndKeepTheirHints) {
  QToolButton* Buttons[] = {
      Window->spbutAbout, Window->spbutLegenda, Window->spbutStatistiky, Window->spbutNew,
      Window->spbutOpen, Window->spbutSave, Window->spbutOver, Window->spbutGeneruj,
      Window->spbutSoftReset, Window->spbutResetNeblok, Window->spbutPrint, Window->spbutNastavenia,
      Window->spbutKategorie,
      Window->spbutZoomIn, Window->spbutZoomOut, Window->spbutOkolie, Window->spbutVRiesenia,
      Window->spbutZadanie, Window->spbutRiesenie, Window->spbutMimo, Window->spbutTajnicka};
  for (QToolButton* Button : Buttons) {
    SCOPED_TRACE(Button->toolTip().toStdString());
    EXPECT_FALSE(Button->icon().isNull());
    EXPECT_TRUE(Button->text().isEmpty());
    EXPECT_FALSE(Button->toolTip().isEmpty());
  }
  EXPECT_EQ(Window->spbutGeneruj->toolTip().toStdString(), "Verify design and generate crossword content");

  // The design tools are the cells they paint, as the grid paints them.
  const struct {
    QToolButton* Tool;
    QColor Fill;
  } Tools[] = {{Window->spbutZadanie, Yellow}, {Window->spbutRiesenie, White}, {Window->spbutMimo, Silver},
               {Window->spbutTajnicka, Aqua}};
  for (const auto& T : Tools) {
    // Asking for the glyph at GlyphSide keeps the points in place: (3, 2) lies in the fill and (0,
    // 0) on the outline.
    QImage Glyph = T.Tool->icon().pixmap(GlyphSide, GlyphSide).toImage();
    EXPECT_EQ(Glyph.pixelColor(3, 2), T.Fill) << T.Tool->toolTip().toStdString();
    EXPECT_EQ(Glyph.pixelColor(0, 0), Black);
  }
}

}  // namespace
