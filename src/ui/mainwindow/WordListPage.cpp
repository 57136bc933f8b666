/*
 * Shows the secrets and words of the crossword as a table whose texts are not stored: the model
 * keeps only a row count, and every cell is worked out from the global Kriz when it is asked for
 * or painted. A changed text therefore needs only a repaint, while a changed number of rows goes
 * through SetViewRowCount. The delegate and the header do their own drawing, and the grid passes
 * selection, presses and keys to its owner through callbacks that speak in list rows, not view
 * rows.
 */
#include "ui/mainwindow/WordListPage.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <array>

#include "model/Kriz.h"
#include "model/MainWindowServices.h"
#include "ui/common/Fonts.h"
#include "ui/common/GridLayout.h"
#include "ui/common/Images.h"
#include "ui/mainwindow/WordListRows.h"

namespace {

constexpr int RowHeight = 18;
constexpr int TextInset = 6;
constexpr int TextTop = 2;

const QColor Navy(0, 0, 128), Lime(0, 255, 0), Yellow(255, 255, 0), Aqua(0, 255, 255), GridLine(192, 192, 192);

QFont ListFont() { return ProgramFont("Arial", 11); }
QFont LettersFont() { return ProgramFont("Courier New", 11); }

// QRect::right() and bottom() name the last pixel inside, while the result holds the edge after
// it: a left of 10 and a width of 50 give right() 59 and an edge of 60.
TIntRect RectOf(const QRect& R) { return {R.left(), R.top(), R.right() + 1, R.bottom() + 1}; }

// Text centred across the cell, or at the inset from its left; always 2
// pixels below the top.
void DrawCellText(QPainter& G, const QRect& R, const QString& Text, bool Centred) {
  const QFontMetrics Metrics = G.fontMetrics();
  int X = R.left() + TextInset, Y = R.top() + TextTop;
  if (Centred) {
    // Only the horizontal result of the centring is used; the vertical one is thrown away.
    int Unused = 0;
    CenterInRect(X, Unused, Metrics.height(), Metrics.horizontalAdvance(Text), RectOf(R));
  }
  G.setClipRect(R);
  // drawText expects the baseline, so the ascent is added to the top: with an ascent of 12 the
  // baseline lies 14 pixels below the cell's top.
  G.drawText(X, Y + Metrics.ascent(), Text);
  G.setClipping(false);
}

// A hatched yellow stands in while the images are not loaded or the picture is empty.
QBrush NoWordBrush() {
  if (fImages && !fImages->spbutBrushNeriesZad.isNull()) return QBrush(fImages->spbutBrushNeriesZad);
  return QBrush(Yellow, Qt::BDiagPattern);
}

}  // namespace

// ---- the rows ----

void TWordListModel::SetViewRowCount(int Rows) {
  // At least one row remains, so a count of 0 becomes 1.
  Rows = std::max(Rows, 1);
  // An unchanged count avoids the reset, which would clear the current row of the view.
  if (Rows == rows_) return;
  beginResetModel();
  rows_ = Rows;
  endResetModel();
}

int TWordListModel::rowCount(const QModelIndex& Parent) const { return Parent.isValid() ? 0 : rows_; }

int TWordListModel::columnCount(const QModelIndex& Parent) const { return Parent.isValid() ? 0 : WordListColumns; }

QVariant TWordListModel::data(const QModelIndex& Index, int Role) const {
  if (Role != Qt::DisplayRole || !Kriz || !Index.isValid()) return {};
  const TWordListRowTexts Row = WordListRowTexts(*Kriz, ListRowOfViewRow(Index.row()));
  return QString::fromStdString(Row.Cells[Index.column()]);
}

QVariant TWordListModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
  if (Role != Qt::DisplayRole || Orientation != Qt::Horizontal || Section < 0 || Section >= WordListColumns) return {};
  return QString(WordListHeaders[Section]);
}

// ---- the header ----

TWordListHeader::TWordListHeader(QWidget* Parent) : QHeaderView(Qt::Horizontal, Parent) {
  setSectionsClickable(false);
  setHighlightSections(false);
  setSectionResizeMode(QHeaderView::Interactive);
  setFixedHeight(RowHeight);
}

void TWordListHeader::paintSection(QPainter* Painter, const QRect& Rect, int Section) const {
  if (Section < 0 || Section >= WordListColumns) return;
  Painter->save();
  QStyleOptionHeader Option;
  initStyleOption(&Option);
  Option.rect = Rect;
  Option.section = Section;
  // This element draws the section's background without its caption, which follows below in the
  // list's own font and colour.
  style()->drawControl(QStyle::CE_HeaderSection, &Option, Painter, this);
  Painter->setFont(ListFont());
  Painter->setPen(Navy);
  DrawCellText(*Painter, Rect, WordListHeaders[Section], WordListHeaderCentred(Section));
  Painter->restore();
}

// ---- the cells ----

void TWordListDelegate::paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const {
  QPainter& G = *Painter;
  G.save();
  const QRect R = Option.rect;
  const bool Selected = Option.state & QStyle::State_Selected;
  const QColor Ink = Selected ? Option.palette.color(QPalette::HighlightedText) : QColor(Qt::black);
  G.fillRect(R, Selected ? Option.palette.brush(QPalette::Highlight) : QBrush(Qt::white));
  G.setFont(ListFont());
  G.setPen(Ink);

  const int Column = Index.column();
  const TWordListRowTexts Row =
      Kriz ? WordListRowTexts(*Kriz, ListRowOfViewRow(Index.row())) : TWordListRowTexts{};
  const QString Text = QString::fromStdString(Row.Cells[Column]);
  // A row of kind wrNone gets only its background and the grid line.
  if (Row.Row.Kind != wrNone) {
    switch (Column) {
      case 0:
        if (Row.Row.Kind == wrSecret) {
          G.fillRect(R, Yellow);
          G.setPen(Qt::red);
        } else {
          // Protection is tested first, so a word both protected and solved is lime, not yellow.
          // The fill covers the selection colour in this column, and the ink is therefore chosen
          // again on the next line.
          G.fillRect(R, Row.Protected ? QBrush(Lime) : Row.Solved ? QBrush(Yellow) : NoWordBrush());
          G.setPen(Selected ? Option.palette.color(QPalette::WindowText) : QColor(Qt::black));
        }
        DrawCellText(G, R, Text, true);
        break;
      case 1: DrawCellText(G, R, Text, true); break;
      case 2: {
        // The red and bold also replace the ink of a selected row.
        if (Row.Row.Kind == wrWord && ClueNeedsAttention(Row.Cells[2])) {
          QFont Bold = ListFont();
          Bold.setBold(true);
          G.setFont(Bold);
          G.setPen(Qt::red);
        }
        DrawCellText(G, R, Text, false);
        break;
      }
      case 3:
        // The fixed-width font is used only while the words are shown.
        if (MainWindowShowWords()) G.setFont(LettersFont());
        DrawCellText(G, R, Text, false);
        break;
      default:
        if (Row.Row.Kind == wrWord) {
          // A style with neither of the two inks below keeps the pen set at the top, which already
          // follows the selection.
          const TCategoryStyle Style = CategoryStyleOf(Row.Cells[4], Selected);
          QFont Font = ListFont();
          Font.setBold(Style.Bold);
          G.setFont(Font);
          if (Style.Ink == ciAqua) G.setPen(Aqua);
          if (Style.Ink == ciNavy) G.setPen(Navy);
          DrawCellText(G, R, Text, false);
        }
    }
  }
  // Vertical grid lines only.
  G.setPen(GridLine);
  // Drawn last, because the fills above cover the whole cell including its right edge.
  G.drawLine(R.right(), R.top(), R.right(), R.bottom());
  G.restore();
}

// ---- the list ----

TWordListGrid::TWordListGrid(QWidget* Parent) : QTableView(Parent) {
  Model = new TWordListModel(this);
  setModel(Model);
  setHorizontalHeader(new TWordListHeader(this));
  setItemDelegate(new TWordListDelegate(this));
  setFont(ListFont());
  setShowGrid(false);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setWordWrap(false);
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(RowHeight);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QPalette P = palette();
  P.setColor(QPalette::Base, Qt::white);
  setPalette(P);
  // Must come after setModel, which gives the view a new selection model. OnClick therefore
  // follows the current row, however it changes, by mouse, by keys or from code; a click on the
  // row that is already current does not call it.
  connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
    if (OnClick) OnClick();
  });
}

// Runs on a resize only, and then replaces widths the user has dragged.
void TWordListGrid::ApplyColumnWidths() {
  const auto Widths = WordListColumnWidths(viewport()->width());
  for (int Column = 0; Column < WordListColumns; ++Column) setColumnWidth(Column, Widths[Column]);
}

void TWordListGrid::SetViewRowCount(int Rows) {
  // Read before the reset, which clears the current row.
  const int Selected = SelectedListRow();
  // A reset of the rows resets the header's sections too; the widths the
  // user dragged stay until the panel changes size.
  std::array<int, WordListColumns> Widths{};
  for (int Column = 0; Column < WordListColumns; ++Column) Widths[size_t(Column)] = columnWidth(Column);
  Model->SetViewRowCount(Rows);
  for (int Column = 0; Column < WordListColumns; ++Column)
    if (columnWidth(Column) != Widths[size_t(Column)]) setColumnWidth(Column, Widths[size_t(Column)]);
  // The old row is selected again, or the last one if the list became shorter: row 12 of a list
  // cut to 8 rows becomes row 8. Without a reset the current row is still valid and is left alone.
  if (Selected > 0 && !currentIndex().isValid()) SelectListRow(std::min(Selected, Model->rowCount()));
}

// Answers 0 when there is no current row.
int TWordListGrid::SelectedListRow() const {
  const QModelIndex Current = currentIndex();
  return Current.isValid() ? ListRowOfViewRow(Current.row()) : 0;
}

// A row outside the list is ignored and the selection stays as it was.
void TWordListGrid::SelectListRow(int ListRow) {
  const int Row = ViewRowOfListRow(ListRow);
  if (Row < 0 || Row >= Model->rowCount()) return;
  setCurrentIndex(Model->index(Row, 0));
  selectRow(Row);
}

void TWordListGrid::resizeEvent(QResizeEvent* Event) {
  QTableView::resizeEvent(Event);
  ApplyColumnWidths();
}

void TWordListGrid::mousePressEvent(QMouseEvent* Event) {
  // A right press does not reach QTableView, so it selects nothing by itself; the OnRightPress
  // handler has to select the row.
  if (Event->button() != Qt::RightButton) {
    QTableView::mousePressEvent(Event);
    return;
  }
  // Only a data row takes the press; below the last row nothing happens.
  const int Row = rowAt(Event->position().toPoint().y());
  if (Row < 0) return;
  if (OnRightPress) OnRightPress(ListRowOfViewRow(Row), Event->globalPosition().toPoint());
}

void TWordListGrid::mouseDoubleClickEvent(QMouseEvent* Event) {
  if (Event->button() != Qt::LeftButton || rowAt(Event->position().toPoint().y()) < 0) return;
  if (OnDoubleClick) OnDoubleClick();
}

// Enter does what a double click does, and the movement keys stay with the table. Other keys that
// carry text go to OnKeyPress, which keeps them from the table's own search by typed letters; keys
// without text go to the table.
void TWordListGrid::keyPressEvent(QKeyEvent* Event) {
  switch (Event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (OnDoubleClick) OnDoubleClick();
      return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
      QTableView::keyPressEvent(Event);
      return;
    default:
      if (!Event->text().isEmpty() && OnKeyPress)
        OnKeyPress(Event);
      else
        QTableView::keyPressEvent(Event);
  }
}
