/*
 * Shows the pictograms with their descriptions in a modal window made on demand and deleted when
 * it closes. The table holds no items: its delegate draws each cell from the row number, with the
 * picture from fImages and the text from LegendDescriptions. LegendBounds may make the window
 * early to measure it; ShowLegend then uses that same window, runs it and deletes it.
 */
#include "ui/dialogs/LegendWindow.h"

#include <QFrame>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include "ui/common/DialogSupport.h"
#include "ui/common/Fonts.h"
#include "ui/common/GridLayout.h"
#include "ui/common/Images.h"
#include "ui/common/Startup.h"

TfLeg* fLeg = nullptr;

// The index is both the table row and the index into imlistObrazky, so a text moved here would
// stand beside the wrong picture. Row 9, the design phase, is PicDesign; picture 16 has no row.
const std::array<const char*, 16> LegendDescriptions = {
    "Dummy cell - outside of crossword grid",
    "Outstanding (not yet generated) clue",
    "Generated clue or number of secret",
    "Generated and protected clue",
    "Combined clue (upper part - across, lower part - down)",
    "Blind clue (no word, no secret)",
    "One character of word (represents crossword content)",
    "One character of secret (ultimate goal of solving crossword)",
    "Character on crossing of two secrets (always visible)",
    "Crossword in design phase (not verified, not in-process)",
    "Crossword design is verified - ready for content generation",
    "Crossword is valid - all words are generated, ready for final review",
    "Word categorization - main category",
    "Word categorization - subcategory",
    "Disabled main category - subcategories are disabled as well",
    "Disabled subcategory - respective words are rejected from generation",
};

namespace {

// Every cell of the legend is drawn here: the picture centred in column 0,
// the text at the left of column 1.
class TLegendDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // The base class is not called, so a selected row gets no highlight. The painter also serves the
  // other cells, hence the save and restore around the font and pen changes.
  void paint(QPainter* Canvas, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    const int Row = Index.row();
    // Keeps the row inside the description array, which is indexed without a check below.
    if (Row < 0 || Row >= int(LegendDescriptions.size())) return;
    const QRect R = Option.rect;
    Canvas->save();
    Canvas->fillRect(R, Qt::white);
    if (Index.column() == 0) {
      // Without the container, or with too short a list, the picture cell stays white and the text
      // is still drawn.
      if (fImages && size_t(Row) < fImages->imlistObrazky.size()) {
        int X = 0, Y = 0;
        const int Side = TfImages::PictogramSize;
        CenterInRect(X, Y, Side, Side, {R.left(), R.top(), R.left() + R.width() - 1, R.top() + R.height()});
        Canvas->drawPixmap(X, Y, fImages->imlistObrazky[size_t(Row)]);
      }
    } else {
      // Takes the font set on the table, and the option's own only when no widget is given.
      const QFont Font = Option.widget ? Option.widget->font() : Option.font;
      Canvas->setFont(Font);
      Canvas->setPen(Qt::black);
      const QFontMetrics Metrics(Font);
      // drawText wants the baseline, so the ascent is added to put the top of the text 2 pixels
      // below the top of the cell. The three spaces serve as the left margin.
      Canvas->drawText(R.left(), R.top() + 2 + Metrics.ascent(),
                       QString("   ") + QString::fromUtf8(LegendDescriptions[size_t(Row)]));
    }
    Canvas->restore();
  }
};

}  // namespace

TfLeg::TfLeg() {
  setFixedSize(458, 364);
  setFont(ProgramFont("Arial CE", 13));

  pHorny = new QFrame(this);
  pHorny->setGeometry(0, 0, 458, 364 - 37);
  pHorny->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  dgLegenda = new QTableWidget(16, 2, pHorny);
  dgLegenda->setGeometry(8, 8, 441, 310);
  dgLegenda->horizontalHeader()->hide();
  dgLegenda->verticalHeader()->hide();
  dgLegenda->setSelectionBehavior(QAbstractItemView::SelectRows);
  dgLegenda->setSelectionMode(QAbstractItemView::SingleSelection);
  dgLegenda->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The text column runs past the view; only the rows scroll.
  dgLegenda->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  dgLegenda->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  dgLegenda->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  dgLegenda->setShowGrid(true);
  QPalette P = dgLegenda->palette();
  P.setColor(QPalette::Base, Qt::white);
  dgLegenda->setPalette(P);
  dgLegenda->setFont(ProgramFont("arial", 11));
  // The table does not take ownership of a delegate, so the table is given as its parent to have
  // it deleted along with it.
  dgLegenda->setItemDelegate(new TLegendDelegate(dgLegenda));

  pDolny = new QFrame(this);
  pDolny->setGeometry(0, 364 - 37, 458, 37);
  pDolny->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  bbutZatvor = new QPushButton("&Cancel", pDolny);
  bbutZatvor->setGeometry(13, 6, 75, 25);
  connect(bbutZatvor, &QPushButton::clicked, this, [this] { reject(); });
  bbutZatvor->setFocus();
}

TScreenRect TfLeg::GetBounds() const { return FrameBounds(this); }

// Makes the window if need be but does not show it, and leaves it in fLeg for the next ShowLegend,
// which deletes it.
TScreenRect LegendBounds() {
  if (!fLeg) fLeg = new TfLeg();
  return fLeg->GetBounds();
}

void ShowLegend(int X, int Y) {
  if (!fLeg) fLeg = new TfLeg();
  TfLeg* Window = fLeg;
  try {
    Window->setWindowTitle(QString::fromStdString(CaptionPrefix() + "Pictograms"));
    Window->dgLegenda->setRowCount(16);
    // A row of 18 leaves 4 pixels of height around a 14 pixel picture.
    for (int Row = 0; Row < 16; ++Row) Window->dgLegenda->setRowHeight(Row, 18);
    Window->dgLegenda->setColumnWidth(0, 50);
    Window->dgLegenda->setColumnWidth(1, 1000);
    // A value of -10000 in either coordinate skips the move altogether.
    if (X != -10000 && Y != -10000) Window->move(X, Y);
    Window->bbutZatvor->setFocus();
    Window->exec();
  } catch (...) {
    // The pointer is cleared before the delete, so fLeg does not point to a dead window and the
    // next call makes a new one. The exception goes on to the caller.
    fLeg = nullptr;
    delete Window;
    throw;
  }
  // exec has returned, so the window is closed and can go; widths, heights and caption are set
  // again on the next call because that one starts with a new window.
  fLeg = nullptr;
  delete Window;
}
