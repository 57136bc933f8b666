#pragma once

#include <deque>
#include <string>
#include <vector>

#include "model/CategoryTree.h"

// A category tree that keeps every node it is given, in the order added,
// and writes down the calls that are no node ("BeginUpdate", "Clear",
// "EndUpdate", "SetUserNode <text>").
class TRecordingCategoryTree : public TCategoryTree {
 public:
  struct TNode {
    TNode* Parent = nullptr;
    std::string Text;
    int Image = 0;
    TCategoryNodeData Data{};
  };

  std::deque<TNode> Nodes;  // a deque keeps the nodes where they are
  std::vector<std::string> Calls;
  bool WantsUserNodeAnswer = false;
  TNode* UserNode = nullptr;

  void BeginUpdate() override { Calls.push_back("BeginUpdate"); }
  void EndUpdate() override { Calls.push_back("EndUpdate"); }
  void Clear() override;
  TCategoryNode AddNode(TCategoryNode Parent, const std::string& Text, int Image,
                        const TCategoryNodeData& Data) override;
  bool WantsUserNode() const override { return WantsUserNodeAnswer; }
  void SetUserNode(TCategoryNode Node) override;

  static TNode* NodeOf(TCategoryNode Node) { return static_cast<TNode*>(Node); }
  // "text" for a top-level node, "parent text > text" below one.
  std::vector<std::string> Outline() const;
};
