/*
 * Asks for the row and column counts of a new grid in a small modal dialog. AskNewSize fills the
 * two fields, runs the dialog and copies the numbers back only on acceptance. A value change runs
 * Validate, which marks the fields and switches OK; a click and the Enter key both end in
 * bbutOKClick, which looks at that button's state.
 */
#include "ui/dialogs/NewSizeDialog.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "platform/Cursor.h"
#include "ui/common/DialogSupport.h"
#include "ui/common/Fonts.h"
#include "ui/common/Startup.h"

TfVklad* fVklad = nullptr;

TSizeSpinEdit::TSizeSpinEdit(QWidget* Parent) : QSpinBox(Parent) {
  // Wide enough to show an out-of-range value in red instead of clamping it.
  setRange(0, 999);
  setSingleStep(1);
}

// The sum is clamped, so one step from an out-of-range value lands on a limit: with limits 2 and
// 40, 57 stepped down by 1 gives 56 and is set to 40.
void TSizeSpinEdit::stepBy(int Steps) { setValue(std::clamp(value() + Steps, MinLimit, MaxLimit)); }

QAbstractSpinBox::StepEnabled TSizeSpinEdit::stepEnabled() const {
  // Outside the limits only the arrow that leads back stays active: 57 can go down but not up, 1
  // can go up but not down.
  StepEnabled Result = StepNone;
  if (value() < MaxLimit) Result |= StepUpEnabled;
  if (value() > MinLimit) Result |= StepDownEnabled;
  return Result;
}

TfVklad::TfVklad() {
  setFixedSize(215, 102);
  setFont(ProgramFont("Arial CE", 11));

  pHorny = DialogPanel(this, 0, 215, 63);
  lRiadkov = new QLabel("Rows:", pHorny);
  lRiadkov->move(20, 13);
  rxedRiadkov = new TSizeSpinEdit(pHorny);
  rxedRiadkov->setGeometry(69, 9, 127, 22);
  lStlpcov = new QLabel("Columns:", pHorny);
  lStlpcov->move(20, 35);
  rxedStlpcov = new TSizeSpinEdit(pHorny);
  rxedStlpcov->setGeometry(69, 31, 127, 22);
  for (QLabel* Label : {lRiadkov, lStlpcov}) Label->adjustSize();

  pDolny = DialogPanel(this, 63, 215, 39);
  // Enter is handled by the fields, never by a default button.
  bbutOK = PanelButton(pDolny, "&OK", 28);
  bbutCancel = PanelButton(pDolny, "&Cancel", 112);

  connect(rxedRiadkov, &QSpinBox::valueChanged, this, [this] { Validate(); });
  connect(rxedStlpcov, &QSpinBox::valueChanged, this, [this] { Validate(); });
  connect(bbutOK, &QPushButton::clicked, this, [this] { bbutOKClick(); });
  connect(bbutCancel, &QPushButton::clicked, this, [this] { reject(); });
  rxedRiadkov->installEventFilter(this);
  rxedStlpcov->installEventFilter(this);
}

bool TfVklad::ShownValid(const QSpinBox* Field) { return FieldShownValid(Field); }

void TfVklad::Validate() {
  const struct {
    QSpinBox* Field;
    int Bound;
  } Fields[] = {{rxedRiadkov, MaxRows}, {rxedStlpcov, MaxCols}};
  for (const auto& F : Fields) ShowFieldValidity(F.Field, FieldValid(F.Field->value(), F.Bound));
  // OK is derived from how the fields are drawn, so both have to be coloured before this line.
  bbutOK->setEnabled(ShownValid(rxedRiadkov) && ShownValid(rxedStlpcov));
}

void TfVklad::bbutOKClick() {
  if (bbutOK->isEnabled()) accept();
}

bool TfVklad::eventFilter(QObject* Watched, QEvent* Event) {
  if (EnterMovesOn(Watched, Event, {rxedRiadkov, rxedStlpcov}, [this] { bbutOKClick(); })) return true;
  return QDialog::eventFilter(Watched, Event);
}

bool AskNewSize(int& Rows, int& Cols) {
  TCursorGuard Arrow(crDefault);
  bool Result = false;
  TfVklad* Dialog = nullptr;
  try {
    Dialog = new TfVklad();
    fVklad = Dialog;
    Dialog->setWindowTitle(QString::fromStdString(CaptionPrefix() + "New"));
    Dialog->MaxRows = Dialog->MaxCols = 40;
    Dialog->rxedRiadkov->setValue(Rows);
    Dialog->rxedStlpcov->setValue(Cols);
    // valueChanged stays silent when the number does not change, so a size of 0, the fields'
    // initial value, would otherwise open unchecked.
    Dialog->Validate();
    for (TSizeSpinEdit* Field : {Dialog->rxedRiadkov, Dialog->rxedStlpcov}) {
      Field->MinLimit = 2;
      Field->MaxLimit = 40;
    }
    PlaceDialogNearCell(Dialog, TCellPos{});
    Dialog->rxedRiadkov->setFocus();
    if (Dialog->exec() == QDialog::Accepted) {
      Rows = Dialog->rxedRiadkov->value();
      Cols = Dialog->rxedStlpcov->value();
      Result = true;
    }
  } catch (...) {
    // An exception counts as Cancel.
    Result = false;
  }
  fVklad = nullptr;
  delete Dialog;
  return Result;
}
