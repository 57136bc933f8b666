/*
 * Keeps the added nodes in one flat list whose parent pointers form the tree, and logs clearing
 * and the choice of user node as text.
 */
#include "support/RecordingCategoryTree.h"

void TRecordingCategoryTree::Clear() {
  Calls.push_back("Clear");
  Nodes.clear();
  // The pointer aims into Nodes, so it would dangle once they are gone; handles from AddNode end
  // here too.
  UserNode = nullptr;
}

TCategoryNode TRecordingCategoryTree::AddNode(TCategoryNode Parent, const std::string& Text, int Image,
                                              const TCategoryNodeData& Data) {
  Nodes.push_back(TNode{NodeOf(Parent), Text, Image, Data});
  return &Nodes.back();
}

void TRecordingCategoryTree::SetUserNode(TCategoryNode Node) {
  UserNode = NodeOf(Node);
  Calls.push_back("SetUserNode " + (UserNode ? UserNode->Text : std::string("(none)")));
}

std::vector<std::string> TRecordingCategoryTree::Outline() const {
  std::vector<std::string> Lines;
  for (const TNode& Node : Nodes) Lines.push_back(Node.Parent ? Node.Parent->Text + " > " + Node.Text : Node.Text);
  return Lines;
}
