// The tool bar's print and settings buttons and their commands.
#include <QFrame>
#include <QIcon>
#include <QToolButton>

#include "model/Kriz.h"
#include "ui/Glyphs.h"
#include "ui/Krizovka.h"
#include "ui/PrintDialog.h"
#include "ui/SettingsDialog.h"

namespace {

// Parent owns the button and deletes it. The hint also serves as the accessible name, because the
// button shows an icon and no text.
QToolButton* OutputButton(QWidget* Parent, int X, int Width, const char* Icon, const QPixmap& Own, const char* Hint) {
  auto* B = new QToolButton(Parent);
  B->setGeometry(X, 6, Width, 25);
  B->setIcon(ThemedGlyph(Icon, Own));
  B->setToolTip(Hint);
  B->setAccessibleName(Hint);
  B->setFocusPolicy(Qt::NoFocus);  // the keys belong to the main window
  return B;
}

}  // namespace

void TfKrizovka::CreateOutputCommands() {
  // The positions are fixed: the first button ends at 268 + 25 = 293, two pixels before the
  // second.
  spbutPrint = OutputButton(pHorny, 268, 25, "document-print", PrintGlyph(), "Print / Export");
  spbutNastavenia = OutputButton(pHorny, 295, 26, "preferences-system", SettingsGlyph(), "Settings");
  connect(spbutPrint, &QToolButton::clicked, this, [this] { Guarded([this] { spbutPrintClick(); }); });
  connect(spbutNastavenia, &QToolButton::clicked, this, [this] { Guarded([this] { spbutNastaveniaClick(); }); });
}

void TfKrizovka::spbutPrintClick() {
  // The state is tested here as well, so a call that comes by another way than a click does
  // nothing without an open crossword.
  if (!spbutPrint->isEnabled() || !Kriz || Kriz->GetState() <= ksClosed) return;
  try {
    ShowPrintDialog(*this);
  } catch (...) {
    // The hot cell is refreshed on both ways out, and the error still reaches the caller.
    RefreshHotCell();
    throw;
  }
  RefreshHotCell();
}

void TfKrizovka::spbutNastaveniaClick() {
  ShowSettings();
  RefreshHotCell();
}
