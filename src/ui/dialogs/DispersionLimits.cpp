/*
 * Holds the arithmetic of the dispersion dialog: which length gives way when the other changes,
 * and the defaults read from the store.
 */
#include "ui/dialogs/DispersionLimits.h"

#include "platform/Rounding.h"
#include "store/ConfigurationStore.h"

namespace {

// A null store, a nonzero code and an exception all end in the fallback.
int DefaultOf(TConfigurationStore* Store, const char* Name, int Fallback) {
  if (!Store) return Fallback;
  try {
    int Code = 0;
    const TVariant Value = Store->GetDefaultValue(Name, Code);
    if (Code != 0) return Fallback;
    return ClampToInt32(Value.AsInteger());
  } catch (...) {
    return Fallback;
  }
}

}  // namespace

int CrossLengthAfterMaxLengthChange(int MaxLength, int CrossLength) {
  return MaxLength <= CrossLength ? MaxLength : CrossLength;
}

int MaxLengthAfterCrossLengthChange(int MaxLength, int CrossLength) {
  return MaxLength <= CrossLength ? CrossLength : MaxLength;
}

// The values are not matched to each other here, so the crossing length may exceed the maximum;
// the dialog's coupling settles that.
TDispersionLimits DefaultDispersionLimits(TConfigurationStore* Store) {
  TDispersionLimits Limits;
  Limits.MaxLength = DefaultOf(Store, "ROZPTYL_MAX_DLZKA", 8);
  Limits.CrossLength = DefaultOf(Store, "ROZPTYL_PRIECNA_MAX_DLZKA", 5);
  Limits.MaxCrossCount = DefaultOf(Store, "ROZPTYL_PRIECNYCH_MAX_COUNT", 3);
  return Limits;
}
