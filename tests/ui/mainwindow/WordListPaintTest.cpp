/*
 * Checks how the word list is painted by grabbing its viewport into an image and looking at the
 * pixels of single cells. SetUp builds a ready crossword with one secret part and shows the list
 * page; a test then changes words or clues in the model, moves the selection to a row it does not
 * examine and calls Grab. The helpers that read colours work on the image of the last Grab, so it
 * has to follow the last change.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTabWidget>
#include <set>
#include <string>
#include <vector>

#include "model/Kriz.h"
#include "support/KrizDesign.h"
#include "support/KrizSecretsSupport.h"
#include "ui/common/Fonts.h"
#include "ui/mainwindow/WordListPage.h"
#include "ui/mainwindow/WordListRows.h"
#include "ui/support/UiTestSupport.h"

namespace {

// qRgb also sets the alpha byte, so the comparisons mask both sides with 0xFFFFFF and look at the
// colour alone.
const QRgb Lime = qRgb(0, 255, 0), Yellow = qRgb(255, 255, 0), HatchInk = qRgb(160, 160, 0),
           White = qRgb(255, 255, 255);

// The list as the screen shows it, grabbed offscreen, with the rectangles of
// its cells.
class WordListPaintTest : public TMainWindowTest {
 protected:
  void SetUp() override {
    TMainWindowTest::SetUp();
    // A fixed size gives the columns known room; the events handled at the end of SetUp put the
    // layout in place before a cell is measured.
    Window->resize(1000, 700);
    Window->NewCrossword(5, 6);
    DrawDesign(*Kriz, {
                          "######",
                          "#.....",
                          "#..#..",
                          "#.....",
                          "#....x",
                      });
    // The single secret part takes list row 1, so the word of slot n is in row n + 1.
    LaySecret(*Kriz, 2, 3, drDown, 1, "A");
    Kriz->Recalculate(false);
    Kriz->Header.TajnickyCount = Kriz->CountSecrets();
    Kriz->SetState(ksReady);
    ASSERT_EQ(Kriz->Header.TajnickyCount, 1);
    Window->pcBasic->setCurrentWidget(Window->tsRiesenia);
    QApplication::processEvents();
  }
  int Slot(int Row, int Col, int Dir) const { return SlotAt(*Kriz, Row, Col, Dir); }
  int ListRow(int Slot) const { return ListRowOfWord(Slot, Kriz->Header.TajnickyCount); }
  void Grab() {
    // The tests change the model directly, so the list is brought up to date and its events are
    // handled before the picture is taken.
    Window->UpdateLists();
    QApplication::processEvents();
    Image = Window->dgRiesenia->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Cell rectangles are in logical pixels. At a scale of 2 the image would be twice as wide and
    // high, and they would point at the wrong places.
    ASSERT_EQ(Image.size(), Window->dgRiesenia->viewport()->size()) << "a scaled screen";
  }
  QRect CellRect(int ListRow, int Column) const {
    const TWordListGrid& List = *Window->dgRiesenia;
    // visualRect answers in viewport coordinates, which are those of the grabbed image. The row
    // must be scrolled into view, or its rectangle lies outside the image.
    return List.visualRect(List.Model->index(ViewRowOfListRow(ListRow), Column));
  }
  // The colours of a strip at the left edge of the cell, where no text is.
  std::set<QRgb> LeftStrip(int ListRow, int Column) const {
    // The outermost pixels are left out to keep grid lines away, and three columns over the height
    // of the cell are enough to meet both colours of a hatching.
    const QRect R = CellRect(ListRow, Column);
    std::set<QRgb> Colours;
    for (int Y = R.top() + 1; Y < R.bottom(); ++Y)
      for (int X = R.left() + 1; X <= R.left() + 3; ++X) Colours.insert(Image.pixel(X, Y) & 0xFFFFFF);
    return Colours;
  }
  // The pixels of the cell that are not the white background, and whether
  // any of them is dark enough to be black ink.
  struct TInk {
    int Pixels = 0;
    bool Red = false, Dark = false;
  };
  TInk InkOf(int ListRow, int Column) const {
    const QRect R = CellRect(ListRow, Column);
    TInk Ink;
    for (int Y = R.top(); Y <= R.bottom(); ++Y)
      for (int X = R.left(); X < R.right(); ++X) {  // the right edge is the grid line
        const QColor C = Image.pixelColor(X, Y);
        // Whatever is not pure white counts as ink, blended edges included. A selected row's
        // highlight would count too, so the rows examined must not be selected.
        if (C.rgb() == QColor(Qt::white).rgb()) continue;
        ++Ink.Pixels;
        if (C.red() > 200 && C.green() < 60 && C.blue() < 60) Ink.Red = true;
        if (C.red() < 100 && C.green() < 100 && C.blue() < 100) Ink.Dark = true;
      }
    return Ink;
  }

  QImage Image;
};

// The pixels that Text leaves on white in the list's font.
int InkOfText(const QString& Text, bool Bold) {
  QFont Font = ProgramFont("Arial", 11);
  Font.setBold(Bold);
  QImage Canvas(200, 30, QImage::Format_RGB32);
  Canvas.fill(Qt::white);
  {
    QPainter G(&Canvas);
    G.setFont(Font);
    G.setPen(Qt::black);
    G.drawText(6, 2 + QFontMetrics(Font).ascent(), Text);
  }
  int Pixels = 0;
  for (int Y = 0; Y < Canvas.height(); ++Y)
    for (int X = 0; X < Canvas.width(); ++X) Pixels += (Canvas.pixel(X, Y) & 0xFFFFFF) != (White & 0xFFFFFF);
  return Pixels;
}

TEST_F(WordListPaintTest, TheCellColumnShowsLimeForProtectedYellowForSolvedAndHatchingForOpenWords) {
  const int Protected = Slot(4, 5, drAcross), Solved = Slot(6, 2, drAcross), Open = Slot(3, 2, drAcross);
  ASSERT_TRUE(Protected >= 1 && Solved >= 1 && Open >= 1);
  ASSERT_TRUE(Kriz->PlaceSolution(Protected, 11, "AB", 5, 255));
  Kriz->ToggleProtect(Protected);
  // Row 6 has four letter cells before its outside cell, hence a word of four letters.
  ASSERT_TRUE(Kriz->PlaceSolution(Solved, 12, "WXYZ", 5, 255));
  // The selection's highlight is kept off the rows looked at.
  Window->dgRiesenia->SelectListRow(ListRow(Slot(2, 7, drDown)));
  Grab();

  const struct {
    const char* What;
    int Row;
    std::set<QRgb> Colours;
  } Cases[] = {
      {"secret", 1, {Yellow & 0xFFFFFF}},
      {"protected word", ListRow(Protected), {Lime & 0xFFFFFF}},
      {"solved word", ListRow(Solved), {Yellow & 0xFFFFFF}},
      {"open word", ListRow(Open), {Yellow & 0xFFFFFF, HatchInk & 0xFFFFFF}},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.What);
    // The sets must be equal, so a stray third colour fails as well as a missing hatch line.
    EXPECT_EQ(LeftStrip(C.Row, 0), C.Colours);
  }
}

TEST_F(WordListPaintTest, AClueWithThreeQuestionMarksIsRedAndBold) {
  const int Marked = Slot(5, 2, drAcross), Plain = Slot(4, 2, drAcross);
  ASSERT_TRUE(Marked >= 1 && Plain >= 1);
  // The list shows the clues of solved words.
  ASSERT_TRUE(Kriz->PlaceSolution(Marked, 11, "KARTA", 5, 255));
  ASSERT_TRUE(Kriz->PlaceSolution(Plain, 12, "AB", 5, 255));
  ASSERT_TRUE(Kriz->SetClueText({5, 2}, drAcross, "???", std::to_string(Kriz->Slots[Marked].Number)));
  // A clue of the same length without the marks: black and regular.
  ASSERT_TRUE(Kriz->SetClueText({4, 2}, drAcross, "?? ?", std::to_string(Kriz->Slots[Plain].Number)));
  Window->dgRiesenia->SelectListRow(ListRow(Slot(2, 7, drDown)));
  Grab();

  const TInk Red = InkOf(ListRow(Marked), 2);
  EXPECT_TRUE(Red.Red);
  EXPECT_FALSE(Red.Dark);
  const int Regular = InkOfText("???", false), Bold = InkOfText("???", true);
  // The limit below is the middle between the two weights; with 60 and 90 pixels it would be 75.
  // It can tell them apart only if bold really leaves more ink.
  ASSERT_LT(Regular, Bold);
  EXPECT_GT(Red.Pixels, (Regular + Bold) / 2) << "regular " << Regular << ", bold " << Bold;

  const TInk Black = InkOf(ListRow(Plain), 2);
  EXPECT_TRUE(Black.Dark);
  EXPECT_FALSE(Black.Red);
}

}  // namespace
