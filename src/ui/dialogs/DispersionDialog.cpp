/*
 * Asks the user to confirm the three dispersion limits and hands them back only on OK.
 * AskDispersion fills the boxes with the coupling off, turns it on and runs the dialog. From then
 * on a change in either length box may move the other, by the rules of DispersionLimits. The count
 * box stands apart from this coupling.
 */
#include "ui/dialogs/DispersionDialog.h"

#include <QEvent>
#include <algorithm>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "platform/Cursor.h"
#include "store/ConfigurationStore.h"
#include "ui/common/DialogSupport.h"
#include "ui/common/Startup.h"
#include "ui/dialogs/DispersionLimits.h"

TfRozpt* fRozpt = nullptr;

namespace {

// A box that holds values of Min to the common maximum only.
QSpinBox* LimitBox(QWidget* Parent, int Y, int Min) {
  auto* Box = new QSpinBox(Parent);
  Box->setGeometry(230, Y, 88, 22);
  Box->setRange(Min, DispersionLimitMax);
  return Box;
}

QLabel* LimitLabel(QWidget* Parent, const char* Text, int Y) {
  auto* Label = new QLabel(Text, Parent);
  Label->setGeometry(12, Y + 3, 214, 16);
  return Label;
}

// Puts a value into a box, limited to the box's range; a box that already
// shows the value it takes reports no change.
void Put(QSpinBox* Box, int Value) {
  // In a length box 0 becomes 2 and 99 becomes 40.
  Value = std::clamp(Value, Box->minimum(), Box->maximum());
  if (Box->value() != Value) Box->setValue(Value);
}

}  // namespace

TfRozpt::TfRozpt() {
  setFixedSize(332, 124);
  setFont(DialogFont());

  pHorny = DialogPanel(this, 0, 332, 85);
  lMaxDlzka = LimitLabel(pHorny, "Maximal word length:", 8);
  lPriecnychMaxCount = LimitLabel(pHorny, "Max. no of crossing clues ...:", 32);
  lPriecnaMaxDlzka = LimitLabel(pHorny, "..., which are longer than:", 56);
  rxedMaxDlzka = LimitBox(pHorny, 8, DispersionLengthMin);
  rxedPriecnychMaxCount = LimitBox(pHorny, 32, DispersionCountMin);
  rxedPriecnaMaxDlzka = LimitBox(pHorny, 56, DispersionLengthMin);

  pDolny = DialogPanel(this, 85, 332, 39);
  bbutOK = PanelButton(pDolny, "&OK", 12);
  bbutCancel = PanelButton(pDolny, "&Cancel", 95);
  bbutKopiruj = PanelButton(pDolny, "&Default", 245);
  bbutKopiruj->setToolTip("Back to predefined - standard values");

  connect(rxedMaxDlzka, &QSpinBox::valueChanged, this, [this] { rxedMaxDlzkaChange(); });
  connect(rxedPriecnaMaxDlzka, &QSpinBox::valueChanged, this, [this] { rxedPriecnaMaxDlzkaChange(); });
  connect(bbutOK, &QPushButton::clicked, this, [this] { bbutOKClick(); });
  connect(bbutCancel, &QPushButton::clicked, this, [this] { reject(); });
  connect(bbutKopiruj, &QPushButton::clicked, this, [this] { bbutKopirujClick(); });
  for (QSpinBox* Box : {rxedMaxDlzka, rxedPriecnychMaxCount, rxedPriecnaMaxDlzka}) Box->installEventFilter(this);
}

// Lowering the maximum from 8 to 4 with a crossing length of 5 puts 4 into the other box. That
// box's own change handler then asks for a maximum of 4, which is already there, so the two
// handlers do not call each other endlessly.
void TfRozpt::rxedMaxDlzkaChange() {
  if (Ready)
    Put(rxedPriecnaMaxDlzka, CrossLengthAfterMaxLengthChange(rxedMaxDlzka->value(), rxedPriecnaMaxDlzka->value()));
}

// Raises the maximum when needed: a crossing length of 10 against a maximum of 8 makes both 10.
void TfRozpt::rxedPriecnaMaxDlzkaChange() {
  if (Ready)
    Put(rxedMaxDlzka, MaxLengthAfterCrossLengthChange(rxedMaxDlzka->value(), rxedPriecnaMaxDlzka->value()));
}

// If reading throws, Limits still holds its initial 8, 5 and 3, so the button fills the boxes in
// any case.
void TfRozpt::bbutKopirujClick() {
  Ready = false;
  TDispersionLimits Limits;
  try {
    Limits = DefaultDispersionLimits(dmKonfig);
  } catch (...) {
  }
  // The coupling must be on before the values go in. From 20 and 15, the default maximum 8 first
  // pulls the crossing length down to 8, then 5 replaces it. Stored defaults of 5 and 8 end as 8
  // and 8, since the crossing length is put in last and raises the maximum.
  Ready = true;
  Put(rxedMaxDlzka, Limits.MaxLength);
  Put(rxedPriecnychMaxCount, Limits.MaxCrossCount);
  Put(rxedPriecnaMaxDlzka, Limits.CrossLength);
}

// The event filter's Enter handling is given this method as well, so the state of the button is
// tested here and not left to the click alone.
void TfRozpt::bbutOKClick() {
  if (bbutOK->isEnabled()) accept();
}

// True stops the event here, so the box does not handle the same key again.
bool TfRozpt::eventFilter(QObject* Watched, QEvent* Event) {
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
    // The boxes have their ranges already: a damaged stored value comes in
    // limited, so OK never waits for the user to mend it.
    D.Ready = false;
    // With the coupling off, the order of these three does not matter, and one length cannot
    // change the other while the boxes are being filled.
    Put(D.rxedMaxDlzka, MaxLength);
    Put(D.rxedPriecnychMaxCount, MaxCrossCount);
    Put(D.rxedPriecnaMaxDlzka, CrossLength);
    D.Ready = true;
    PlaceDialogNearCell(&D, TCellPos{});
    D.rxedMaxDlzka->setFocus();
    // The caller's variables are written only past this point, so Cancel leaves them as they were.
    if (D.exec() != QDialog::Accepted) return false;
    MaxLength = D.rxedMaxDlzka->value();
    MaxCrossCount = D.rxedPriecnychMaxCount->value();
    CrossLength = D.rxedPriecnaMaxDlzka->value();
    return true;
  } catch (...) {
    // To the caller a failure looks the same as Cancel.
    return false;
  }
}
