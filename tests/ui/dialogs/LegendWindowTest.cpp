/*
 * Opens the legend window through ShowLegend and checks its place, its table and the pictures in
 * it. The handler given to WhenModalOpens is registered first, because ShowLegend returns only
 * after the window has been closed; the handler makes its checks and then clicks the close button.
 * The shared pointer fLeg is set while a window exists and is null again once ShowLegend returns.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

#include "ui/common/GridLayout.h"
#include "ui/common/Images.h"
#include "ui/common/Startup.h"
#include "ui/dialogs/LegendWindow.h"
#include "ui/support/UiTestSupport.h"

namespace {

class LegendWindowTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    TestApplication();
    // The pictures are made only if none exist yet, and stay in the global fImages for later
    // tests.
    if (!fImages) fImages = new TfImages();
  }
};

TEST_F(LegendWindowTest, EachShowingIsAFreshWindowAtThePlaceGiven) {
  const TScreenRect Bounds = LegendBounds();
  ASSERT_NE(fLeg, nullptr);
  EXPECT_EQ(Bounds.Right - Bounds.Left, fLeg->frameGeometry().width());
  EXPECT_GE(Bounds.Bottom - Bounds.Top, 364);
  // Seen proves that the handler ran; without it, expectations that were never reached would pass
  // unnoticed.
  bool Seen = false;
  WhenModalOpens([&] {
    ASSERT_NE(fLeg, nullptr);
    EXPECT_EQ(fLeg->windowTitle().toStdString(), CaptionPrefix() + "Pictograms");
    EXPECT_EQ(fLeg->pos(), QPoint(120, 80));
    EXPECT_EQ(fLeg->dgLegenda->rowCount(), 16);
    EXPECT_EQ(fLeg->dgLegenda->columnCount(), 2);
    EXPECT_EQ(fLeg->dgLegenda->columnWidth(0), 50);
    EXPECT_EQ(fLeg->dgLegenda->columnWidth(1), 1000);
    EXPECT_EQ(fLeg->dgLegenda->rowHeight(15), 18);
    // A vertical scroll bar only, though the text column runs past the view.
    EXPECT_TRUE(fLeg->dgLegenda->verticalScrollBar()->isVisible());
    EXPECT_FALSE(fLeg->dgLegenda->horizontalScrollBar()->isVisible());
    Seen = true;
    fLeg->bbutZatvor->click();
  });
  ShowLegend(120, 80);
  EXPECT_TRUE(Seen);
  EXPECT_EQ(fLeg, nullptr);

  // -10000 keeps the window where it stands.
  LegendBounds();
  fLeg->move(33, 44);
  const QPoint Made = fLeg->pos();
  WhenModalOpens([&] {
    EXPECT_EQ(fLeg->pos(), Made);
    fLeg->bbutZatvor->click();
  });
  // The -10000 in the first argument alone decides this: the 50 is not used as the new height
  // either.
  ShowLegend(-10000, 50);
  EXPECT_EQ(fLeg, nullptr);
}

TEST_F(LegendWindowTest, EveryRowShowsItsPictureCentredInTheFirstColumn) {
  // The loop below indexes the pictures by row, so there must be one for each of the 16 rows.
  ASSERT_EQ(fImages->imlistObrazky.size() >= 16, true);
  EXPECT_STREQ(LegendDescriptions[0], "Dummy cell - outside of crossword grid");
  EXPECT_STREQ(LegendDescriptions[15], "Disabled subcategory - respective words are rejected from generation");
  WhenModalOpens([&] {
    QTableWidget* Grid = fLeg->dgLegenda;
    const QImage Shot = Grid->viewport()->grab().toImage();
    // The rows that fit the view without scrolling.
    for (int Row = 0; Row < Grid->rowCount() && Row * 18 + 18 <= Grid->viewport()->height(); ++Row) {
      SCOPED_TRACE(Row);
      const QRect Cell = Grid->visualRect(Grid->model()->index(Row, 0));
      int X = 0, Y = 0;
      CenterInRect(X, Y, 14, 14, {Cell.left(), Cell.top(), Cell.left() + Cell.width() - 1, Cell.top() + Cell.height()});
      // The picture as drawn on the grid's white.
      QImage Picture(14, 14, QImage::Format_ARGB32_Premultiplied);
      Picture.fill(Qt::white);
      {
        QPainter Canvas(&Picture);
        Canvas.drawPixmap(0, 0, fImages->imlistObrazky[size_t(Row)]);
      }
      // Both pictures are brought to the same pixel format, so that equal colours give equal pixel
      // values.
      const QImage Drawn = Shot.copy(X, Y, 14, 14).convertToFormat(QImage::Format_ARGB32_Premultiplied);
      // Differences are summed over the 14 x 14 pixels, so a wrong picture gives one failure for
      // its row, not up to 196.
      int Different = 0;
      for (int PY = 0; PY < 14; ++PY)
        for (int PX = 0; PX < 14; ++PX) Different += Drawn.pixel(PX, PY) != Picture.pixel(PX, PY);
      EXPECT_EQ(Different, 0);
    }
    fLeg->bbutZatvor->click();
  });
  ShowLegend(0, 0);
}

}  // namespace
