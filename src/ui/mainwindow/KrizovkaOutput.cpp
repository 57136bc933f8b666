// The commands of the tool bar's print and settings buttons.
#include <QToolButton>

#include "model/Kriz.h"
#include "ui/dialogs/SettingsDialog.h"
#include "ui/mainwindow/Krizovka.h"
#include "ui/output/PrintDialog.h"

void TfKrizovka::spbutPrintClick() {
  if (!spbutPrint->isEnabled() || !Kriz || Kriz->GetState() <= ksClosed) return;
  try {
    ShowPrintDialog(*this);
  } catch (...) {
    RefreshHotCell();
    throw;
  }
  RefreshHotCell();
}

void TfKrizovka::spbutNastaveniaClick() {
  ShowSettings();
  RefreshHotCell();
}
