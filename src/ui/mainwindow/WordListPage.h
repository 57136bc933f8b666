#pragma once

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>

// The word list of the main window's second page: every secret part and
// every word of the crossword, read from the model each time a row is
// painted; the list holds no copy. Its header is the list's row 0, so the
// view's row r shows list row r + 1 (WordListRows.h).

// The rows as Qt sees them; the row count changes only when the main
// window sets it.
class TWordListModel : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;

  void SetViewRowCount(int Rows);
  int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& Parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& Index, int Role) const override;
  QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override;

 private:
  int rows_ = 1;
};

// The header row: navy texts, "Cell" and "Length" centred, the others 6
// pixels from the left, every text 2 pixels below the top.
class TWordListHeader : public QHeaderView {
 public:
  explicit TWordListHeader(QWidget* Parent);

 protected:
  void paintSection(QPainter* Painter, const QRect& Rect, int Section) const override;
};

// Draws one cell of a data row by the list's rules.
class TWordListDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;
};

// The list itself (dgRiesenia): white, rows 18 pixels high, whole rows
// selected, column widths set to their shares whenever it changes size and
// adjustable by dragging. Its events go to the main window's handlers.
class TWordListGrid : public QTableView {
 public:
  explicit TWordListGrid(QWidget* Parent);

  TWordListModel* Model;

  void ApplyColumnWidths();
  void SetViewRowCount(int Rows);
  // The selected list row (the header is row 0); 0 when none is selected.
  int SelectedListRow() const;
  void SelectListRow(int ListRow);

  std::function<void()> OnClick;        // the selection moved
  std::function<void()> OnDoubleClick;  // also Enter
  std::function<void(int ListRow, const QPoint& Global)> OnRightPress;
  // Typed characters go to the main window's keys.
  std::function<void(QKeyEvent*)> OnKeyPress;

 protected:
  void resizeEvent(QResizeEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseDoubleClickEvent(QMouseEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
};
