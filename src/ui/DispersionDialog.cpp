/*
 * Runs the clue dispersion dialog as one modal call. AskDispersion fills the boxes while Ready is
 * false, so the given values appear unaltered, then turns the coupling on and validates once. From
 * then on a changed length may pull the other one along, and each change ends in Validate, which
 * colours the boxes and switches OK. The caller's variables are written only after acceptance.
 */
#include "ui/DispersionDialog.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "platform/Cursor.h"
#include "store/ConfigurationStore.h"
#include "ui/DialogSupport.h"
#include "ui/DispersionLimits.h"
#include "ui/NewSizeDialog.h"
#include "ui/Startup.h"

TfRozpt* fRozpt = nullptr;

namespace {

TSizeSpinEdit* LimitBox(QWidget* Parent, int Y) {
  auto* Box = new TSizeSpinEdit(Parent);
  Box->setGeometry(230, Y, 88, 22);
  return Box;
}

QLabel* LimitLabel(QWidget* Parent, const char* Text, int Y) {
  auto* Label = new QLabel(Text, Parent);
  Label->setGeometry(12, Y + 3, 214, 16);
  return Label;
}

// Sets a box without a change report when it already shows the value.
void Put(TSizeSpinEdit* Box, int Value) {
  // This test also ends the coupling: each length's handler sets the other box, and the exchange
  // stops once the values agree.
  if (Box->value() != Value) Box->setValue(Value);
}

}  // namespace

// Ready stays false here, so the connected handlers only validate until AskDispersion sets it. The
// two panels, 85 and 39 high, fill the fixed height of 124.
TfRozpt::TfRozpt() {
  setFixedSize(332, 124);
  setFont(DialogFont());

  pHorny = DialogPanel(this, 0, 332, 85);
  lMaxDlzka = LimitLabel(pHorny, "Maximal word length:", 8);
  lPriecnychMaxCount = LimitLabel(pHorny, "Max. no of crossing clues ...:", 32);
  lPriecnaMaxDlzka = LimitLabel(pHorny, "..., which are longer than:", 56);
  rxedMaxDlzka = LimitBox(pHorny, 8);
  rxedPriecnychMaxCount = LimitBox(pHorny, 32);
  rxedPriecnaMaxDlzka = LimitBox(pHorny, 56);

  pDolny = DialogPanel(this, 85, 332, 39);
  bbutOK = PanelButton(pDolny, "&OK", 12);
  bbutCancel = PanelButton(pDolny, "&Cancel", 95);
  bbutKopiruj = PanelButton(pDolny, "&Default", 245);
  bbutKopiruj->setToolTip("Back to predefined - standard values");

  connect(rxedMaxDlzka, &QSpinBox::valueChanged, this, [this] { rxedMaxDlzkaChange(); });
  connect(rxedPriecnaMaxDlzka, &QSpinBox::valueChanged, this, [this] { rxedPriecnaMaxDlzkaChange(); });
  // The crossing count is tied to neither length, so it needs validation only.
  connect(rxedPriecnychMaxCount, &QSpinBox::valueChanged, this, [this] { Validate(); });
  connect(bbutOK, &QPushButton::clicked, this, [this] { bbutOKClick(); });
  connect(bbutCancel, &QPushButton::clicked, this, [this] { reject(); });
  connect(bbutKopiruj, &QPushButton::clicked, this, [this] { bbutKopirujClick(); });
  for (TSizeSpinEdit* Box : {rxedMaxDlzka, rxedPriecnychMaxCount, rxedPriecnaMaxDlzka}) Box->installEventFilter(this);
}

void TfRozpt::rxedMaxDlzkaChange() {
  if (Ready)
    Put(rxedPriecnaMaxDlzka, CrossLengthAfterMaxLengthChange(rxedMaxDlzka->value(), rxedPriecnaMaxDlzka->value()));
  Validate();
}

void TfRozpt::rxedPriecnaMaxDlzkaChange() {
  if (Ready)
    Put(rxedMaxDlzka, MaxLengthAfterCrossLengthChange(rxedMaxDlzka->value(), rxedPriecnaMaxDlzka->value()));
  Validate();
}

void TfRozpt::bbutKopirujClick() {
  Ready = false;
  TDispersionLimits Limits;
  try {
    // If this throws, Limits keeps its initial 8, 5 and 3, and these go into the boxes.
    Limits = DefaultDispersionLimits(dmKonfig);
  } catch (...) {
  }
  Ready = true;
  // The maximum goes in first and may pull the crossing length down for a moment: from 12 and 10
  // with defaults 8 and 5, the boxes pass through 8 and 8 before ending at 8 and 5. Stored
  // defaults with a crossing length above the maximum end with the maximum raised to it.
  Put(rxedMaxDlzka, Limits.MaxLength);
  Put(rxedPriecnychMaxCount, Limits.MaxCrossCount);
  Put(rxedPriecnaMaxDlzka, Limits.CrossLength);
}

void TfRozpt::Validate() {
  ShowFieldValidity(rxedMaxDlzka, DispersionLengthValid(rxedMaxDlzka->value()));
  ShowFieldValidity(rxedPriecnychMaxCount, DispersionCountValid(rxedPriecnychMaxCount->value()));
  ShowFieldValidity(rxedPriecnaMaxDlzka, DispersionLengthValid(rxedPriecnaMaxDlzka->value()));
  // OK follows the marks just set, so one red box is enough to disable it. A value of 1 passes as
  // a count but not as a length.
  bbutOK->setEnabled(FieldShownValid(rxedMaxDlzka) && FieldShownValid(rxedPriecnychMaxCount) &&
                     FieldShownValid(rxedPriecnaMaxDlzka));
}

void TfRozpt::bbutOKClick() {
  // Enter in the last box calls this directly, without the button, so the disabled state has to be
  // tested here.
  if (bbutOK->isEnabled()) accept();
}

bool TfRozpt::eventFilter(QObject* Watched, QEvent* Event) {
  // The boxes are listed from top to bottom, which makes Enter walk down the dialog.
  if (EnterMovesOn(Watched, Event, {rxedMaxDlzka, rxedPriecnychMaxCount, rxedPriecnaMaxDlzka},
                   [this] { bbutOKClick(); }))
    return true;
  return QDialog::eventFilter(Watched, Event);
}

bool AskDispersion(int& MaxLength, int& CrossLength, int& MaxCrossCount) {
  TCursorGuard Arrow(crDefault);
  try {
    const TOneCallDialog<TfRozpt> Dialog(fRozpt);
    TfRozpt& D = *Dialog;
    D.setWindowTitle(QString::fromStdString(CaptionPrefix() + "Clue dispersion"));
    D.rxedMaxDlzka->setValue(MaxLength);
    D.rxedPriecnychMaxCount->setValue(MaxCrossCount);
    D.rxedPriecnaMaxDlzka->setValue(CrossLength);
    D.Ready = true;
    const struct {
      TSizeSpinEdit* Box;
      int Min;
    } Ranges[] = {{D.rxedMaxDlzka, DispersionLengthMin},
                  {D.rxedPriecnychMaxCount, DispersionCountMin},
                  {D.rxedPriecnaMaxDlzka, DispersionLengthMin}};
    for (const auto& R : Ranges) {
      R.Box->MinLimit = R.Min;
      R.Box->MaxLimit = DispersionLimitMax;
    }
    D.Validate();
    PlaceDialogNearCell(&D, TCellPos{});
    D.rxedMaxDlzka->setFocus();
    if (D.exec() != QDialog::Accepted) return false;
    MaxLength = D.rxedMaxDlzka->value();
    MaxCrossCount = D.rxedPriecnychMaxCount->value();
    CrossLength = D.rxedPriecnaMaxDlzka->value();
    return true;
  } catch (...) {
    // A failure counts as a cancel. TOneCallDialog has by then destroyed the dialog and reset
    // fRozpt.
    return false;
  }
}
