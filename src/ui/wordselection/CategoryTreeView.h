#pragma once

#include <QTreeWidget>
#include <vector>

#include "model/CategoryTree.h"

// One node of the category tree: its item and the record the model gave it.
struct TCategoryTreeNode {
  QTreeWidgetItem* Item = nullptr;
  TCategoryNodeData Data{};
  int Image = 0;
};

// The category tree of the word selection window: the tree the model fills
// (TKriz::FillCategoryTree) over a tree widget. It keeps its nodes in a flat
// vector in tree order, so a node index (0 is the root) is an index into it;
// the clue editor and the own-word dialog list the subcategories from it.
class TCategoryTreeView : public QTreeWidget, public TCategoryTree {
 public:
  explicit TCategoryTreeView(QWidget* Parent);

  void BeginUpdate() override;
  void EndUpdate() override;
  void Clear() override;
  TCategoryNode AddNode(TCategoryNode Parent, const std::string& Text, int Image,
                        const TCategoryNodeData& Data) override;
  bool WantsUserNode() const override { return true; }
  void SetUserNode(TCategoryNode Node) override { userItem_ = static_cast<QTreeWidgetItem*>(Node); }

  // The nodes in tree order.
  const std::vector<TCategoryTreeNode>& Nodes() const { return nodes_; }
  int NodeCount() const { return static_cast<int>(nodes_.size()); }
  // -1 for an item that is no node of this tree (or none).
  int IndexOf(const QTreeWidgetItem* Item) const;
  // nullptr outside 0..NodeCount - 1.
  QTreeWidgetItem* ItemAt(int Index) const;
  // The record of an item; nullptr when it carries none.
  const TCategoryNodeData* DataOf(const QTreeWidgetItem* Item) const;
  // The node of the user's own words (code 10), nullptr when the table has none.
  QTreeWidgetItem* UserItem() const { return userItem_; }
  // A main category: a node below the root whose parent code is -1.
  static bool IsMainCategory(const TCategoryNodeData& Data) { return Data.ParentCode == -1 && Data.Code != -1; }

  // Sets a node's picture (an index of the picture container's list).
  void SetImage(int Index, int Image);
  // The current item moves up to its nearest ancestor that is not hidden
  // inside a collapsed branch, as a collapse leaves the selection visible.
  void SelectVisibleAncestor();

 private:
  // The vector in tree order again, after the nodes were added.
  void Reindex();

  std::vector<TCategoryTreeNode> nodes_;
  QTreeWidgetItem* userItem_ = nullptr;
  int updateDepth_ = 0;
};
