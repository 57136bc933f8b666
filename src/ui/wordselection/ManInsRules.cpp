#include "ui/wordselection/ManInsRules.h"

#include <algorithm>

#include "model/KrizRecords.h"
#include "ui/wordselection/OwnWordRules.h"

namespace {
constexpr int LastSchema = 9;
}  // namespace

TCandidateColour CandidateColourFor(bool Used, int Category, bool Rejected, bool Selected) {
  if (Used) return ccUsed;
  if (Category < 0) return ccBlocked;
  if (Rejected) return Selected ? ccRejectedSelected : ccRejected;
  return ccNormal;
}

TWordButtonStates WordButtonsFor(const TWordButtonInput& In) {
  TWordButtonStates S;
  if (!In.HasRow) return S;
  // A word rejected for this crossword may still be chosen by hand; a row
  // whose letters no cell can take (a damaged table) may not.
  S.Ok = In.Placeable && !In.Used && !In.CategoryDisabled;
  S.ClueLabel = true;
  // Either sign: a blocked own word can be deleted as well.
  S.DeleteVisible = (In.Category == OwnWordsCategory || In.Category == -OwnWordsCategory) && !In.TermUsed;
  if (!In.Used) {
    S.ActivateVisible = In.Category < 0;
    S.ExcludeVisible = !S.ActivateVisible;
  }
  return S;
}

TSchemaButtons SchemaButtonsFor(int Schema) { return {Schema < LastSchema, Schema > 0}; }

int SteppedSchema(int Schema, int Step) { return std::clamp(Schema + Step, 0, LastSchema); }

int DirectionPictureFor(int Dir) {
  if (Dir == drAcross) return 0;
  if (Dir == drDown) return 1;
  return -1;
}

void DirectionPicturePlace(int PanelWidth, int PanelHeight, int PictureWidth, int PictureHeight, int& X, int& Y) {
  X = PanelWidth - PictureWidth - 10;
  Y = (PanelHeight - PictureHeight) / 2;
}
