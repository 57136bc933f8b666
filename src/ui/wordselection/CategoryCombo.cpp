/*
 * Makes combo box items from the category tree and maps between codes, items and a word's stored
 * category. The sign of a category carries the blocked state, so texts use the magnitude and
 * PickedCategory puts the sign back.
 */
#include "ui/wordselection/CategoryCombo.h"

#include "platform/Win1250.h"

namespace {

constexpr size_t MaxNameTextLength = 63;

}  // namespace

// Widened before negating, since the lowest int has no positive counterpart in 32 bits.
int64_t CategoryCodeMagnitude(int Code) { return Code < 0 ? -int64_t(Code) : int64_t(Code); }

std::string PadCode(std::string_view Text, int Digits) {
  // The negative check must come before the cast, which would turn -1 into a huge length.
  if (Text.empty() || Digits < 0 || Text.size() >= size_t(Digits)) return std::string(Text);
  return std::string(size_t(Digits) - Text.size(), '0') + std::string(Text);
}

std::string CategoryComboText(std::string_view Name, int Code, int Digits) {
  // Cut while still one byte per character; after conversion the cut could split a letter. A
  // 62-character name keeps one space and loses the slash.
  const std::string Head = (std::string(Name) + "  /").substr(0, MaxNameTextLength);
  return Win1250ToUtf8(Head) + PadCode(std::to_string(CategoryCodeMagnitude(Code)), Digits) + "/";
}

std::vector<TCategoryComboItem> SubcategoryComboItems(const std::vector<TCategoryNodeData>& Nodes, int Digits) {
  std::vector<TCategoryComboItem> Items;
  for (size_t Index = 0; Index < Nodes.size(); ++Index) {
    const TCategoryNodeData& Node = Nodes[Index];
    if (Node.ParentCode < 0) continue;  // the root and the main categories
    // Skipped nodes make item and node positions differ, so the node's own index is stored.
    Items.push_back({CategoryComboText(Node.Name.View(), Node.Code, Digits), int(Index), Node.Code});
  }
  return Items;
}

// The comparison includes the sign: -12 does not find an item with code 12.
int ComboItemOfCode(const std::vector<TCategoryComboItem>& Items, int Code) {
  for (size_t Item = 0; Item < Items.size(); ++Item)
    if (Items[Item].Code == Code) return int(Item);
  return Items.empty() ? -1 : 0;
}

int PickedCategory(int Start, int ItemCode) {
  // Start -7 with item 12 gives -12; Start 7 gives 12. An item code of 0 or less passes unchanged.
  if (Start >= 0 || ItemCode <= 0) return ItemCode;
  return -ItemCode;
}
