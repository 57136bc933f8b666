/*
 * Serves the candidate rows to a Qt view from a vector that SetRows replaces as a whole. Row does
 * the bounds check for data, so an index outside the list yields an empty value.
 */
#include "ui/wordselection/CandidateListModel.h"

#include <string>

#include "model/Kriz.h"
#include "ui/wordselection/CategoryCombo.h"

// The reset pair must enclose the swap so that views drop their old indexes. Pointers obtained
// from Row before this call are invalid afterwards.
void TCandidateListModel::SetRows(std::vector<TSelectionCandidate> Rows) {
  beginResetModel();
  rows_ = std::move(Rows);
  endResetModel();
}

const TSelectionCandidate* TCandidateListModel::Row(int Index) const {
  return Index >= 0 && Index < static_cast<int>(rows_.size()) ? &rows_[Index] : nullptr;
}

int TCandidateListModel::rowCount(const QModelIndex& Parent) const {
  // A valid parent is a cell, and cells of a flat table have no children.
  return Parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TCandidateListModel::columnCount(const QModelIndex& Parent) const { return Parent.isValid() ? 0 : 2; }

QVariant TCandidateListModel::data(const QModelIndex& Index, int Role) const {
  const TSelectionCandidate* Candidate = Row(Index.row());
  if (!Candidate || Role != Qt::DisplayRole) return {};
  if (Index.column() == 0) return QString::fromStdString(Candidate->Text);
  // The sign is dropped, so a blocked word shows the same digits as an open one: -12 reads 0012.
  return QString::fromStdString(TKriz::PadCode4(std::to_string(CategoryCodeMagnitude(Candidate->Category))));
}
