/*
 * Turns the model's category tree into tree widget items and keeps a flat list of the nodes beside
 * them. Each item stores its position in that list, so lookups run both ways without a search.
 * Adding nodes can break the match between list order and tree order; Reindex restores it, at once
 * for a single addition or at the outermost EndUpdate for a batch.
 */
#include "ui/wordselection/CategoryTreeView.h"

#include <QHeaderView>
#include <functional>

#include "ui/common/Images.h"

namespace {
// The role under which an item keeps its node index.
constexpr int NodeIndexRole = Qt::UserRole + 1;
}  // namespace

TCategoryTreeView::TCategoryTreeView(QWidget* Parent) : QTreeWidget(Parent) {
  setHeaderHidden(true);
  setColumnCount(1);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setIconSize(QSize(TfImages::PictogramSize, TfImages::PictogramSize));
  setUniformRowHeights(true);
}

void TCategoryTreeView::BeginUpdate() {
  if (updateDepth_++ == 0) setUpdatesEnabled(false);
}

// A call without a matching BeginUpdate does nothing. In nested updates only the last EndUpdate
// goes on, and it rebuilds the index before painting resumes.
void TCategoryTreeView::EndUpdate() {
  if (updateDepth_ == 0 || --updateDepth_ > 0) return;
  Reindex();
  setUpdatesEnabled(true);
}

void TCategoryTreeView::Clear() {
  userItem_ = nullptr;
  nodes_.clear();
  clear();
}

TCategoryNode TCategoryTreeView::AddNode(TCategoryNode Parent, const std::string& Text, int Image,
                                         const TCategoryNodeData& Data) {
  auto* Item = Parent ? new QTreeWidgetItem(static_cast<QTreeWidgetItem*>(Parent))
                      : new QTreeWidgetItem(this);
  Item->setText(0, QString::fromStdString(Text));
  nodes_.push_back(TCategoryTreeNode{Item, Data, Image});
  Item->setData(0, NodeIndexRole, static_cast<int>(nodes_.size()) - 1);
  SetImage(static_cast<int>(nodes_.size()) - 1, Image);
  // Outside an update the order of addition is the tree order only at the
  // end of the tree, so the index is rebuilt at once.
  if (updateDepth_ == 0) Reindex();
  return Item;
}

// Walks parents before children and copies the records in that order; the old indexes stay
// readable because nodes_ is replaced only afterwards. With root, A and B at 0, 1 and 2, a child
// of A added at 3 ends up at 2 and B moves to 3.
void TCategoryTreeView::Reindex() {
  std::vector<TCategoryTreeNode> Ordered;
  Ordered.reserve(nodes_.size());
  std::function<void(QTreeWidgetItem*)> Walk = [&](QTreeWidgetItem* Item) {
    const QVariant Index = Item->data(0, NodeIndexRole);
    if (Index.isValid() && Index.toInt() >= 0 && Index.toInt() < static_cast<int>(nodes_.size())) {
      Ordered.push_back(nodes_[Index.toInt()]);
    }
    for (int Child = 0; Child < Item->childCount(); ++Child) Walk(Item->child(Child));
  };
  for (int Top = 0; Top < topLevelItemCount(); ++Top) Walk(topLevelItem(Top));
  nodes_ = std::move(Ordered);
  for (size_t I = 0; I < nodes_.size(); ++I) nodes_[I].Item->setData(0, NodeIndexRole, static_cast<int>(I));
}

int TCategoryTreeView::IndexOf(const QTreeWidgetItem* Item) const {
  if (!Item) return -1;
  const QVariant Index = Item->data(0, NodeIndexRole);
  if (!Index.isValid()) return -1;
  const int I = Index.toInt();
  // The pointer comparison rejects an item of another tree that happens to carry a number in
  // range.
  return I >= 0 && I < NodeCount() && nodes_[I].Item == Item ? I : -1;
}

QTreeWidgetItem* TCategoryTreeView::ItemAt(int Index) const {
  return Index >= 0 && Index < NodeCount() ? nodes_[Index].Item : nullptr;
}

const TCategoryNodeData* TCategoryTreeView::DataOf(const QTreeWidgetItem* Item) const {
  const int Index = IndexOf(Item);
  return Index < 0 ? nullptr : &nodes_[Index].Data;
}

void TCategoryTreeView::SetImage(int Index, int Image) {
  if (Index < 0 || Index >= NodeCount()) return;
  nodes_[Index].Image = Image;
  QIcon Icon;
  if (fImages && Image >= 0 && Image < static_cast<int>(fImages->imlistObrazky.size()))
    Icon = QIcon(fImages->imlistObrazky[Image]);
  nodes_[Index].Item->setIcon(0, Icon);
}

void TCategoryTreeView::SelectVisibleAncestor() {
  QTreeWidgetItem* Item = currentItem();
  if (!Item) return;
  QTreeWidgetItem* Visible = Item;
  // The walk goes on to the top, so the outermost collapsed ancestor wins: with both the root and
  // a main category closed, the selection lands on the root.
  for (QTreeWidgetItem* Up = Item->parent(); Up; Up = Up->parent())
    if (!Up->isExpanded()) Visible = Up;
  if (Visible != Item) setCurrentItem(Visible);
}
