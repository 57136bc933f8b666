#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/KrizRecords.h"

// The category lists of the clue editor and the own-word dialog as plain
// functions: both offer the subcategories of the word selection window's
// tree, each item standing for one node of it.

struct TCategoryComboItem {
  std::string Text;    // UTF-8
  int NodeIndex = -1;  // index into the tree's nodes (0 is the root)
  int Code = 0;
};

// The category a code stands for: a blocked word carries its code negated.
int64_t CategoryCodeMagnitude(int Code);
// The code's digits left-filled with zeros to Digits; a longer code and the
// empty text stay as they are.
std::string PadCode(std::string_view Text, int Digits);
// Name (Windows-1250) with "  /" cut together to 63 characters, then the
// code's magnitude padded to Digits and "/".
std::string CategoryComboText(std::string_view Name, int Code, int Digits);
// One item for every subcategory node (parent code 0 or more), in tree
// order; any number of them.
std::vector<TCategoryComboItem> SubcategoryComboItems(const std::vector<TCategoryNodeData>& Nodes, int Digits);
// The item whose code is Code, else the first; -1 for an empty list.
int ComboItemOfCode(const std::vector<TCategoryComboItem>& Items, int Code);
// The category a pick of an item gives a word that had Start: a blocked word
// (a negative category) stays blocked in the category picked.
int PickedCategory(int Start, int ItemCode);
