#pragma once

#include <string>

#include "model/KrizRecords.h"

// A node of a category tree as its owner hands it out; nullptr is no node.
using TCategoryNode = void*;

// Images of the category tree's nodes (the same for the selected image).
constexpr int CategoryRootImage = 17;
constexpr int MainCategoryImage = 12;
constexpr int SubcategoryImage = 13;
// A category disabled in the active restriction schema.
constexpr int DisabledMainCategoryImage = 14;
constexpr int DisabledSubcategoryImage = 15;

// The tree that TKriz::FillCategoryTree fills from the category table. The
// word selection window implements it with its tree view; the model only
// adds nodes and never looks inside one.
class TCategoryTree {
 public:
  virtual ~TCategoryTree() = default;

  // Between the two the tree need not repaint.
  virtual void BeginUpdate() = 0;
  virtual void EndUpdate() = 0;
  // Removes every node.
  virtual void Clear() = 0;
  // Adds a node as the last child of Parent (nullptr: at the top level) with
  // its text (UTF-8), its image and selected image, and a copy of Data that
  // the tree keeps as long as the node lives. Answers the new node.
  virtual TCategoryNode AddNode(TCategoryNode Parent, const std::string& Text, int Image,
                                const TCategoryNodeData& Data) = 0;

  // Whether the tree wants to know the node of the user's own words (code
  // 10); the word selection window's tree does, any other does not.
  virtual bool WantsUserNode() const { return false; }
  virtual void SetUserNode(TCategoryNode) {}
};
