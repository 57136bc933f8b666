// Word categories in the model: the categories disabled in the active
// restriction schema, the category tree and the class counters.

#include <cstdint>
#include <string>

#include "model/Kriz.h"
#include "platform/Cursor.h"
#include "platform/Field.h"
#include "platform/Rounding.h"
#include "platform/Table.h"
#include "platform/Win1250.h"
#include "store/Dm.h"

namespace {

void CloseQuietly(TTable& Table) {
  try {
    if (Table.Active()) Table.Close();
  } catch (...) {
  }
}

}  // namespace

void TKriz::LoadDisabledCategories(int Schema) {
  DisabledCategories.clear();
  // The column name is built from a single digit, so no other schema can
  // name a column.
  if (!dm || Schema < 0 || Schema > 9) return;
  try {
    if (!dm->OpenKategorie()) return;
  } catch (...) {
    return;
  }
  TCursorGuard Hourglass(crHourGlass);
  TTable& Table = dm->tKategorie;
  const char Column[] = {'P', 'O', 'V', 'O', 'L', 'E', 'N', 'A', '_', static_cast<char>('0' + Schema), '\0'};
  try {
    const TField& Enabled = Table.FieldByName(Column);
    const TField& Code = Table.FieldByName("KOD");
    for (Table.First(); !Table.Eof(); Table.Next())
      if (!Enabled.AsBoolean()) DisabledCategories.push_back(ClampToInt32(Code.AsInteger()));
  } catch (...) {
    // A table that cannot be read counts like one that cannot be opened:
    // every category is enabled.
    DisabledCategories.clear();
  }
  CloseQuietly(Table);
}

bool TKriz::IsCategoryDisabled(int Code) const {
  if (Code < 0) return true;
  for (const int32_t Disabled : DisabledCategories)
    if (Disabled == Code) return true;
  return false;
}

int TKriz::CategoryClass(int) { return 1; }

std::string TKriz::PadCode4(std::string_view Text) {
  if (Text.empty() || Text.size() >= 4) return std::string(Text);
  return std::string(4 - Text.size(), '0') + std::string(Text);
}

TCategoryNode TKriz::FillCategoryTree(TCategoryTree& Tree) {
  if (!dm) return nullptr;
  try {
    if (!dm->OpenKategorie()) return nullptr;
  } catch (...) {
    return nullptr;
  }
  TCursorGuard Hourglass(crHourGlass);
  TCategoryNode Root = nullptr;
  Tree.BeginUpdate();
  try {
    Tree.Clear();
    TCategoryNodeData RootData{};
    RootData.Name.Assign(CategoryRootText);
    RootData.ParentCode = -1;
    RootData.Code = -1;
    RootData.RangeFrom = 1;
    RootData.RangeTo = 9999;
    RootData.WordCount = -1;
    Root = Tree.AddNode(nullptr, std::string(CategoryRootText), CategoryRootImage, RootData);

    TTable& Table = dm->tKategorie;
    const TField& Code = Table.FieldByName("KOD");
    const TField& Parent = Table.FieldByName("KOD_RODICA");
    const TField& Name = Table.FieldByName("NAZOV");
    const TField& From = Table.FieldByName("KOD_OD");
    const TField& To = Table.FieldByName("KOD_DO");
    const TField& Count = Table.FieldByName("POCET_SLOV");
    const bool WantsUserNode = Tree.WantsUserNode();
    TCategoryNode Main = nullptr;
    for (Table.First(); !Table.Eof(); Table.Next()) {
      const int64_t RowCode = Code.AsInteger();
      const std::string RowName = Name.AsString();
      TCategoryNodeData Data{};
      Data.Name.Assign(Utf8ToWin1250(RowName));
      Data.ParentCode = ClampToInt32(Parent.AsInteger());
      Data.Code = ClampToInt32(RowCode);
      Data.WordCount = ClampToInt32(Count.AsInteger());
      const uint64_t Magnitude = RowCode < 0 ? 0 - static_cast<uint64_t>(RowCode) : static_cast<uint64_t>(RowCode);
      const std::string Text = RowName + "  /" + PadCode4(std::to_string(Magnitude)) + "/";
      if (Data.ParentCode == -1) {
        Data.RangeFrom = ClampToInt32(From.AsInteger());
        Data.RangeTo = ClampToInt32(To.AsInteger());
        Main = Tree.AddNode(Root, Text, MainCategoryImage, Data);
      } else {
        // A subcategory before any main category stands at the top level.
        Data.RangeFrom = Data.Code;
        Data.RangeTo = Data.Code;
        const TCategoryNode Node = Tree.AddNode(Main, Text, SubcategoryImage, Data);
        if (RowCode == OwnWordsCategory && WantsUserNode) Tree.SetUserNode(Node);
      }
    }
  } catch (...) {
    // A table that cannot be read to its end leaves the tree as far as it
    // came; the window still gets its root.
  }
  Tree.EndUpdate();
  try {
    dm->CloseTables();
  } catch (...) {
  }
  return Root;
}

// ---------------------------------------------------------------------------
// Class counters. Every category is in class 1 and no decision reads the
// counts, so they are kept only as the generator and the word selection
// window expect to move them.

void TKriz::ResetClassQuotas() {
  for (int Class = 1; Class <= ClassCount; ++Class) ClassQuotas[Class] = TClassQuota{0, 1000};
}

void TKriz::ComputeClassQuotas() {
  for (int Class = 1; Class <= ClassCount; ++Class) ClassQuotas[Class] = TClassQuota{0, ZadaniaCount};
  const int N = SlotCount();
  for (int I = 1; I <= N; ++I)
    if (Slots[I].TermId != -1) IncClassCount(Slots[I].Category);
}

void TKriz::IncClassCount(int Code) {
  const int Class = CategoryClass(Code);
  if (Class >= 1 && Class <= ClassCount) ++ClassQuotas[Class].Count;
}

void TKriz::DecClassCount(int Code) {
  const int Class = CategoryClass(Code);
  if (Class >= 1 && Class <= ClassCount) --ClassQuotas[Class].Count;
}
