/*
 * Places dialogs and messages over the word selection window while it is visible, and ties a
 * category combo to that window's tree. FillCategoryCombo records a tree position for each combo
 * item; the other combo functions look an item up through NodeOfItem, so they need the ComboNodes
 * of the last fill.
 */
#include "ui/wordselection/WordDialogSupport.h"

#include <QComboBox>
#include <QWidget>

#include "ui/common/DialogSupport.h"
#include "ui/common/Message.h"
#include "ui/mainwindow/Krizovka.h"
#include "ui/wordselection/CategoryCombo.h"
#include "ui/wordselection/CategoryTreeView.h"
#include "ui/wordselection/ManIns.h"

namespace {

bool WordSelectionVisible() { return fManIns && fManIns->isVisible(); }

// The tree node that item Index stands for, or nullptr.
const TCategoryTreeNode* NodeOfItem(const std::vector<int>& ComboNodes, int Index) {
  // A combo without a selection reports index -1. The node position dates from the last fill, so
  // it is checked below against the tree as it is now.
  if (!fManIns || Index < 0 || size_t(Index) >= ComboNodes.size()) return nullptr;
  const std::vector<TCategoryTreeNode>& Nodes = fManIns->tvKategorie->Nodes();
  const int Node = ComboNodes[size_t(Index)];
  return Node >= 0 && size_t(Node) < Nodes.size() ? &Nodes[size_t(Node)] : nullptr;
}

}  // namespace

void PlaceOverWordSelection(QWidget* Dialog, const TCellPos& Cell) {
  if (!WordSelectionVisible()) {
    PlaceDialogNearCell(Dialog, Cell);
    return;
  }
  int X = 0, Y = 0;
  fManIns->CenterDialog(FrameBounds(Dialog), X, Y);
  Dialog->move(X, Y);
}

void ShowMessageOverWordSelection(const std::string& Text, int Icon) {
  if (WordSelectionVisible())
    fManIns->ShowMessageCentered(Text, Icon);
  else if (fKrizovka)
    fKrizovka->ShowMessageCentered(Text, Icon);
  else
    ShowMessageBox(Text, Icon, CentreOnScreen, CentreOnScreen);
}

void FillCategoryCombo(QComboBox* Combo, std::vector<int>& ComboNodes, int Digits, int Code) {
  // The tree lives in the window, so the window must exist before the loop below; if it still does
  // not, Nodes stays empty.
  if (!fManIns) ShowManualWordSelection(mmCategorySource, -1);
  std::vector<TCategoryNodeData> Nodes;
  if (fManIns)
    for (const TCategoryTreeNode& Node : fManIns->tvKategorie->Nodes()) Nodes.push_back(Node.Data);
  // Nodes is copied whole and in tree order, so a NodeIndex also holds as a position in the tree.
  // With subcategories at nodes 1, 2 and 4, ComboNodes becomes {1, 2, 4} and item 2 stands for
  // node 4.
  const std::vector<TCategoryComboItem> Items = SubcategoryComboItems(Nodes, Digits);
  Combo->clear();
  ComboNodes.clear();
  for (const TCategoryComboItem& Item : Items) {
    Combo->addItem(QString::fromStdString(Item.Text));
    ComboNodes.push_back(Item.NodeIndex);
  }
  Combo->setCurrentIndex(ComboItemOfCode(Items, Code));
}

bool ComboItemCode(const std::vector<int>& ComboNodes, int Index, int& Code) {
  const TCategoryTreeNode* Node = NodeOfItem(ComboNodes, Index);
  if (Node) Code = Node->Data.Code;
  return Node != nullptr;
}

void SelectComboItemInTree(const std::vector<int>& ComboNodes, int Index) {
  // A node can only be found while fManIns is set, so the pointer needs no test of its own.
  if (NodeOfItem(ComboNodes, Index)) fManIns->SelectCategoryNode(ComboNodes[size_t(Index)]);
}
