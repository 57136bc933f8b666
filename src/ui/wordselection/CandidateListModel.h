#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "store/SelectionCandidates.h"

// The word selection window's candidate list: every row of the last query,
// read once, so counting, jumping and locating work on memory. Column 0 is
// the word as shown, column 1 its category in four digits.
class TCandidateListModel : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;

  void SetRows(std::vector<TSelectionCandidate> Rows);
  void Clear() { SetRows({}); }
  const std::vector<TSelectionCandidate>& Rows() const { return rows_; }
  // nullptr outside the rows.
  const TSelectionCandidate* Row(int Index) const;

  int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& Parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& Index, int Role) const override;

 private:
  std::vector<TSelectionCandidate> rows_;
};
