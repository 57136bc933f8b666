#pragma once

#include <string>
#include <vector>

#include "model/KrizRecords.h"

class QComboBox;
class QWidget;

// What the clue editor and the own-word dialog share with the word selection
// window: they stand over it while it is visible, and they list the
// subcategories of its tree, mirroring a pick into it.

// Centred over the visible word selection window; otherwise next to Cell,
// or centred over the main window without a cell.
void PlaceOverWordSelection(QWidget* Dialog, const TCellPos& Cell);
// A message placed the same way, without a cell.
void ShowMessageOverWordSelection(const std::string& Text, int Icon);

// Fills Combo with the subcategories of the window's tree (the window is
// created hidden when it does not exist yet), their codes padded to Digits,
// and notes the node of each item in ComboNodes; the item of Code is
// selected, else the first.
void FillCategoryCombo(QComboBox* Combo, std::vector<int>& ComboNodes, int Digits, int Code);
// The code of the node that item Index stands for; false when there is no
// such item (an empty list has none).
bool ComboItemCode(const std::vector<int>& ComboNodes, int Index, int& Code);
// Selects the node of item Index in the window's tree.
void SelectComboItemInTree(const std::vector<int>& ComboNodes, int Index);
