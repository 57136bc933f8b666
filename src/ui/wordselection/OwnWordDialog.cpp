/*
 * Runs the modal dialog that adds a user's word to the dictionary. EnterOwnWord gives the dialog
 * the slot's length and pattern, fills its fields and, after OK, encodes the word and hands it to
 * dm. While the user types, the word's change handler first marks the field valid or not and then
 * refreshes OK, which reads that mark back. The categories come from the word selection window's
 * tree, and a pick in the combo is mirrored there.
 */
#include "ui/wordselection/OwnWordDialog.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "model/Kriz.h"
#include "platform/Cursor.h"
#include "store/Dm.h"
#include "ui/common/DialogSupport.h"
#include "ui/common/Message.h"
#include "ui/mainwindow/Krizovka.h"
#include "ui/wordselection/ManIns.h"
#include "ui/wordselection/OwnWordRules.h"
#include "ui/wordselection/WordDialogSupport.h"

TfVlastneInsert* fVlastneInsert = nullptr;

namespace {

constexpr int Width = 427, FieldX = 75, FieldWidth = 340;

}  // namespace

TfVlastneInsert::TfVlastneInsert() {
  setFixedSize(Width, 153);
  setFont(DialogFont());

  pHorny = DialogPanel(this, 0, Width, 114);
  Label1 = FieldRowLabel(pHorny, "Condition:", 8);
  edPodmienka = FieldRowEdit(pHorny, FieldX, 8, FieldWidth);
  MakeShowOnlyField(edPodmienka);
  edPodmienka->setFont(WordFont());
  lRiesenie = FieldRowLabel(pHorny, "Word:", 34);
  edRiesenie = FieldRowEdit(pHorny, FieldX, 34, FieldWidth);
  edRiesenie->setFont(WordFont());
  edRiesenie->setMaxLength(OwnWordEditLength);
  KeepTextUpperCase(edRiesenie);
  lZadanie = FieldRowLabel(pHorny, "Clue:", 60);
  edZadanie = FieldRowEdit(pHorny, FieldX, 60, FieldWidth);
  edZadanie->setMaxLength(MaxClueTextLength);
  Label2 = FieldRowLabel(pHorny, "Category:", 86);
  cboxKategoria = new QComboBox(pHorny);
  cboxKategoria->setGeometry(FieldX, 86, FieldWidth, 21);

  pDolny = DialogPanel(this, 114, Width, 39);
  bbutOK = PanelButton(pDolny, "&OK", 12);
  bbutCancel = PanelButton(pDolny, "&Cancel", 95);

  connect(edRiesenie, &QLineEdit::textChanged, this, [this] { edRiesenieChange(); });
  connect(edZadanie, &QLineEdit::textChanged, this, [this] { UpdateOkButton(); });
  // activated fires for user picks only, so selecting the initial item in FillCategories does not
  // move the tree's selection.
  connect(cboxKategoria, &QComboBox::activated, this, [this](int Index) { cboxKategoriaChange(Index); });
  connect(bbutOK, &QPushButton::clicked, this, [this] { bbutOKClick(); });
  connect(bbutCancel, &QPushButton::clicked, this, [this] { reject(); });
  for (QWidget* Field : std::initializer_list<QWidget*>{edRiesenie, edZadanie, cboxKategoria})
    Field->installEventFilter(this);
}

void TfVlastneInsert::ShowPattern() {
  edPodmienka->setText(QString::fromStdString(OwnWordCondition(Pattern, UsePattern, WordLength)));
}

void TfVlastneInsert::FillCategories() {
  FillCategoryCombo(cboxKategoria, ComboNodes, OwnWordCodeDigits, OwnWordsCategory);
}

// Takes the word's validity from the state ShowFieldValidity left on the field, so that state must
// be current before this runs.
void TfVlastneInsert::UpdateOkButton() {
  bbutOK->setEnabled(OwnWordOkEnabled(!FieldShownValid(edRiesenie), edRiesenie->text().toStdString(), WordLength,
                                      edZadanie->text().trimmed().toStdString()));
}

void TfVlastneInsert::edRiesenieChange() {
  // Without the pattern the word is checked for its letters and length only.
  ShowFieldValidity(edRiesenie,
                    !OwnWordInvalid(edRiesenie->text().toStdString(), WordLength, UsePattern ? &Pattern : nullptr));
  UpdateOkButton();
}

void TfVlastneInsert::cboxKategoriaChange(int Index) { SelectComboItemInTree(ComboNodes, Index); }

int TfVlastneInsert::ChosenCategory(int Fallback) const {
  int Code = Fallback;
  return ComboItemCode(ComboNodes, cboxKategoria->currentIndex(), Code) ? Code : Fallback;
}

// Enter gets here through eventFilter without a click on the button, so the enabled state is
// tested again.
void TfVlastneInsert::bbutOKClick() {
  if (bbutOK->isEnabled()) accept();
}

bool TfVlastneInsert::eventFilter(QObject* Watched, QEvent* Event) {
  if (EnterTriesOkThenCycles(Watched, Event, {edRiesenie, edZadanie, cboxKategoria}, [this] { bbutOKClick(); }))
    return true;
  return QDialog::eventFilter(Watched, Event);
}

int EnterOwnWord(int Length, bool UsePattern, int& Category) {
  int Result = -1;
  // Set before the first return, so the caller reads a defined category even after a refusal or
  // Cancel.
  Category = OwnWordsCategory;
  if (Length > MaxOwnWordLength) {
    if (fKrizovka)
      fKrizovka->ShowMessageNearCell(OwnWordTooLongText(), miError, TCellPos{}, 0);
    else
      ShowMessageBox(OwnWordTooLongText(), miError, CentreOnScreen, CentreOnScreen);
    return -1;
  }
  if (Length < 1) return -1;
  TCursorGuard Arrow(crDefault);
  bool AddFailed = false;
  try {
    const TOneCallDialog<TfVlastneInsert> Dialog(fVlastneInsert);
    TfVlastneInsert& D = *Dialog;
    D.UsePattern = UsePattern;
    D.WordLength = Length;
    if (Kriz) D.Pattern = Kriz->Pattern;
    D.setWindowTitle(QString::fromStdString(OwnWordCaption(Length)));
    // The empty word edit has sent no textChanged yet, so its validity is set by hand. OK still
    // stays off, because 0 cells differ from Length.
    ShowFieldValidity(D.edRiesenie, true);
    D.ShowPattern();
    D.FillCategories();
    PlaceOverWordSelection(&D, TCellPos{});
    D.UpdateOkButton();
    D.edRiesenie->setFocus();
    if (D.exec() != QDialog::Accepted) return -1;

    Category = D.ChosenCategory(OwnWordsCategory);
    // This is the encoding whose length OwnWordOkEnabled compared with Length, so the word handed
    // over has exactly one code per cell.
    const std::string Word = TKriz::EncodeDigraphs(D.edRiesenie->text().toStdString());
    const std::string Clue = D.edZadanie->text().trimmed().toStdString();
    // Caught here and not by the outer handler, so that a throwing AddWord still sets AddFailed
    // and gets its message. An exception from the dialog itself ends in -1 without one.
    try {
      Result = dm ? dm->AddWord(Word, Clue, Category) : -1;
    } catch (const std::exception&) {
      Result = -1;
    }
    AddFailed = Result == -1;
  } catch (const std::exception&) {
    Result = -1;
  }
  // Shown once Dialog has gone out of scope, so the message is placed over the word selection
  // window and not over the closed dialog.
  if (AddFailed) ShowMessageOverWordSelection(AddWordFailedText, miError);
  return Result;
}

void ConnectOwnWordDialog() { TfManIns::OwnWordDialog = EnterOwnWord; }
