/*
 * Runs the modal dialog through which a secret is laid into the grid. InsertSecret measures the
 * room, picks a direction, fills the dialog and, after acceptance, hands text and number to
 * LaySecretPart. In between, a change of text or number goes through edTextChange, which colours
 * the fields, and UpdateOkButton reads those colours to switch OK. A click and Enter both end in
 * bbutOKClick, which asks before it accepts a number that another cell already has.
 */
#include "ui/dialogs/SecretDialog.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "model/Kriz.h"
#include "store/Settings.h"
#include "ui/common/DialogSupport.h"
#include "ui/common/Message.h"
#include "ui/common/Startup.h"
#include "ui/dialogs/NewSizeDialog.h"
#include "ui/dialogs/SecretPlacement.h"
#include "ui/mainwindow/Krizovka.h"

TfVkladT* fVkladT = nullptr;

namespace {

constexpr int FieldX = 95, FieldWidth = 315, FieldHeight = 21;

}  // namespace

TfVkladT::TfVkladT(TfKrizovka& Main) : Main(Main) {
  setFixedSize(423, 127);
  setFont(DialogFont());

  pHorny = DialogPanel(this, 0, 423, 88);
  lDlzka = FieldRowLabel(pHorny, "Length / Max.: ", 8);
  edDlzka = FieldRowEdit(pHorny, FieldX, 8, FieldWidth);
  MakeShowOnlyField(edDlzka);

  lText = FieldRowLabel(pHorny, "Text: ", 34);
  imgVpravo = new QLabel(pHorny);
  imgNadol = new QLabel(pHorny);
  for (QLabel* Picture : {imgVpravo, imgNadol}) Picture->setGeometry(60, 36, 16, 16);
  LoadDirectionPictures(imgVpravo, imgNadol);
  imgVpravo->setToolTip("Secret HORIZONTAL");
  imgNadol->setToolTip("Secret VERTICAL");
  edText = FieldRowEdit(pHorny, FieldX, 34, FieldWidth);
  edText->setMaxLength(40);
  edText->setFont(WordFont());

  lCislo = FieldRowLabel(pHorny, "Secret no.: ", 60);
  rxspinCislo = new TSizeSpinEdit(pHorny);
  rxspinCislo->setGeometry(FieldX, 60, FieldWidth, FieldHeight);
  // Wide enough to show a number a file brought in red instead of clamping it.
  rxspinCislo->setRange(-99999, 99999);

  pDolny = DialogPanel(this, 88, 423, 39);
  bbutOK = PanelButton(pDolny, "&OK", 17);
  bbutCancel = PanelButton(pDolny, "&Cancel", 101);

  KeepTextUpperCase(edText);
  connect(edText, &QLineEdit::textChanged, this, [this] { edTextChange(); });
  connect(rxspinCislo, &QSpinBox::valueChanged, this, [this] { edTextChange(); });
  connect(bbutOK, &QPushButton::clicked, this, [this] { bbutOKClick(); });
  connect(bbutCancel, &QPushButton::clicked, this, [this] { reject(); });
  edText->installEventFilter(this);
  rxspinCislo->installEventFilter(this);
}

void TfVkladT::edTextChange() {
  if (!Kriz) return;
  const TSecretTextCheck Check =
      CheckSecretText(*Kriz, StartPos, Direction, edText->text().toStdString(), Space());
  edDlzka->setText(QString::fromStdString(SecretLengthText(Check.Needed, Space())));
  ShowFieldValidity(edDlzka, !Check.TooLong);
  ShowFieldValidity(edText, !Check.Invalid);
  const int Number = rxspinCislo->value();
  ShowFieldValidity(rxspinCislo, Number >= rxspinCislo->MinLimit && Number <= rxspinCislo->MaxLimit);
  UpdateOkButton();
}

// The length field is left out here because CheckSecretText also marks a text that is too long as
// invalid, which already colours edText.
void TfVkladT::UpdateOkButton() { bbutOK->setEnabled(FieldShownValid(edText) && FieldShownValid(rxspinCislo)); }

void TfVkladT::bbutOKClick() {
  if (!bbutOK->isEnabled() || !Kriz) return;
  const int Number = rxspinCislo->value();
  // An empty text deletes the part, so its number cannot clash with another one and no question is
  // asked.
  if (!RemoveSpaces(edText->text().toStdString()).empty()) {
    TCellPos Other;
    Kriz->FindSecretClue(Number, StartPos, Other);
    if (Kriz->IsValidPos(Other)) {
      const int Answer = Main.AskNearCell(DuplicateSecretNumberQuestion(Number, Kriz->PosText(Other)),
                                          miConfirmation, mbYes | mbNo, Other, 1);
      // The question's blink took the mark off the start cell.
      Main.StartBlink(StartPos, 2);
      // Any answer but Yes keeps the dialog open with the typed values.
      if (Answer != mrYes) return;
    }
  }
  accept();
}

bool TfVkladT::eventFilter(QObject* Watched, QEvent* Event) {
  if (IsEnterPress(Event)) {
    if (Watched == edText) {
      bbutOKClick();
    } else if (Watched == rxspinCislo) {
      // Digits still being typed are turned into the value first; if that changes it, valueChanged
      // runs edTextChange and OK is up to date for the test in bbutOKClick.
      rxspinCislo->interpretText();
      if (rxspinCislo->value() <= rxspinCislo->MaxLimit) bbutOKClick();
    }
    // Enter ends here in both fields, even when nothing was accepted, so QDialog's own Enter
    // handling does not see it.
    return true;
  }
  return QDialog::eventFilter(Watched, Event);
}

bool InsertSecret(TfKrizovka& Main, const TCellPos& Cell, int PreferredDir) {
  if (!Kriz || !Kriz->IsValidPos(Cell)) return false;
  const TSecretRoom Room = MeasureSecretRoom(*Kriz, Cell, PreferredDir, Settings.SecretsMayCross);
  const int Dir = SecretDirection(Room);
  if (Dir < 0) {
    Main.ShowMessageNearCell(NoSecretRoomMessage(Kriz->PosText(Cell)), miInformation, Cell, 1);
    return false;
  }
  const TOneCallDialog<TfVkladT> Dialog(fVkladT, Main);
  TfVkladT& D = *Dialog;
  // The start cell's mark ends with the dialog, however it closes.
  struct TBlink {
    TfKrizovka& Main;
    ~TBlink() { Main.StopBlink(); }
  } Blink{Main};
  const bool Across = Dir == drAcross;
  D.setWindowTitle(QString::fromStdString(CaptionPrefix() + "Insert secret" + (Across ? " HORIZONTAL" : " VERTICAL")));
  // setValue and setText below fire edTextChange, which reads these fields and the number limits,
  // so all of them are filled first.
  D.StartPos = Cell;
  D.Room = Room;
  D.Direction = Dir;
  D.imgVpravo->setVisible(Across);
  D.imgNadol->setVisible(!Across);
  D.rxspinCislo->MinLimit = 1;
  D.rxspinCislo->MaxLimit = MaxSecretNumber(*Kriz);
  D.rxspinCislo->setValue(Room.Number[Dir]);
  D.edText->setText(QString::fromStdString(Room.Text[Dir]));
  // The signals are silent when a control already holds the value, as with an empty text, so the
  // first check is called directly.
  D.edTextChange();
  PlaceDialogNearCell(&D, Cell);
  Kriz->SetCellHighlight(Cell, 1);
  Main.DrawCell(Cell.Row, Cell.Col);
  Main.StartBlink(Cell, 2);
  D.edText->setFocus();
  if (D.exec() != QDialog::Accepted) return false;
  LaySecretPart(*Kriz, Cell, D.Direction, D.edText->text().toStdString(), D.rxspinCislo->value());
  Kriz->SetModified();
  return true;
}
