/*
 * Runs the dialog that edits a word's clue and category, and carries the result to the dictionary
 * and the caller. EditClue drives one call: it loads the clues, fills the fields, clears the
 * change flag, shows the dialog and stores the text after OK. The handlers in between only keep
 * Changed, Category and the button states in step, with the decisions taken by the functions of
 * ClueEditorRules. ConnectClueEditor hooks EditClue into the model and the word selection window.
 */
#include "ui/wordselection/ClueEditor.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "model/Kriz.h"
#include "model/MainWindowServices.h"
#include "platform/Cursor.h"
#include "platform/Win1250.h"
#include "store/Dm.h"
#include "ui/common/DialogSupport.h"
#include "ui/common/Message.h"
#include "ui/mainwindow/Krizovka.h"
#include "ui/wordselection/CategoryCombo.h"
#include "ui/wordselection/ClueEditorRules.h"
#include "ui/wordselection/ManIns.h"
#include "ui/wordselection/WordDialogSupport.h"

TfRenameZ* fRenameZ = nullptr;

namespace {

constexpr int Width = 517, FieldX = 105, FieldWidth = 400;
constexpr int DirectionImageX = 85;

}  // namespace

TfRenameZ::TfRenameZ() {
  setFixedSize(Width, 153);
  setFont(DialogFont());

  pHorny = DialogPanel(this, 0, Width, 114);
  lOriginalneZadanie = FieldRowLabel(pHorny, "Original clue: ", 8);
  edOriginalneZadanie = FieldRowEdit(pHorny, FieldX, 8, FieldWidth);
  MakeShowOnlyField(edOriginalneZadanie);
  lAktualneZadanie = FieldRowLabel(pHorny, "Current clue: ", 34);
  edAktualneZadanie = FieldRowEdit(pHorny, FieldX, 34, FieldWidth);
  edAktualneZadanie->setMaxLength(MaxClueTextLength);
  imgVpravo = new QLabel(pHorny);
  imgNadol = new QLabel(pHorny);
  for (QLabel* Picture : {imgVpravo, imgNadol}) {
    Picture->setGeometry(DirectionImageX, 36, 16, 16);
    Picture->hide();
  }
  LoadDirectionPictures(imgVpravo, imgNadol);
  imgVpravo->setToolTip("Word HORIZONTAL");
  imgNadol->setToolTip("Word VERTICAL");
  lRiesenie = FieldRowLabel(pHorny, "Word: ", 60);
  edRiesenie = FieldRowEdit(pHorny, FieldX, 60, FieldWidth);
  MakeShowOnlyField(edRiesenie);
  edRiesenie->setFont(WordFont());
  lKategoria = FieldRowLabel(pHorny, "Category: ", 86);
  cboxKategoria = new QComboBox(pHorny);
  cboxKategoria->setGeometry(FieldX, 86, FieldWidth, 21);

  pDolny = DialogPanel(this, 114, Width, 39);
  bbutOK = PanelButton(pDolny, "&OK", 12);
  bbutCancel = PanelButton(pDolny, "&Cancel", 95);
  bbutKopiruj = PanelButton(pDolny, "O&riginal clue", 410, 95);
  bbutKopiruj->setToolTip("Back to original - dictionary clue text");

  connect(edAktualneZadanie, &QLineEdit::textChanged, this, [this] { edAktualneZadanieChange(); });
  // The activated signal comes only from the user's own pick, so filling the combo and selecting
  // its first item from code does not count as a change.
  connect(cboxKategoria, &QComboBox::activated, this, [this](int Index) { cboxKategoriaChange(Index); });
  connect(bbutKopiruj, &QPushButton::clicked, this, [this] { bbutKopirujClick(); });
  connect(bbutOK, &QPushButton::clicked, this, [this] { bbutOKClick(); });
  connect(bbutCancel, &QPushButton::clicked, this, [this] { reject(); });
  edAktualneZadanie->installEventFilter(this);
  cboxKategoria->installEventFilter(this);
}

// Reading and closing have separate try blocks, so the tables are closed even after a failed read.
// A failed read leaves both clues empty, and the word then counts as one without a dictionary
// clue.
void TfRenameZ::LoadClues(int TermId, int Length, std::string& UserClue) {
  HasDictionaryClue = false;
  std::string Clue, User;
  {
    TCursorGuard Hourglass(crHourGlass);
    try {
      if (dm) dm->GetClues(TermId, Length, true, Clue, User);
    } catch (const std::exception&) {
      // The defaults stand: no dictionary clue, no user clue.
      Clue.clear();
      User.clear();
    }
    try {
      if (dm) dm->CloseTables();
    } catch (const std::exception&) {
    }
  }
  const std::string Dictionary = QString::fromStdString(Clue).trimmed().toStdString();
  HasDictionaryClue = IsRealDictionaryClue(Dictionary);
  ShowTextFromStart(edOriginalneZadanie, QString::fromStdString(ShownDictionaryClue(Dictionary)));
  UserClue = QString::fromStdString(User).trimmed().toStdString();
}

void TfRenameZ::FillCategories(int ForCategory) {
  FillCategoryCombo(cboxKategoria, ComboNodes, ClueEditorCodeDigits, ForCategory);
  // The starting category is the base that cboxKategoriaChange compares a pick with.
  StartCategory = ForCategory;
}

void TfRenameZ::UpdateButtons() {
  const QString Clue = edAktualneZadanie->text();
  const TClueEditorButtons Buttons =
      ClueEditorButtonsFor(Changed, Clue.toStdString(), Clue.trimmed().toStdString(), HasDictionaryClue,
                           edOriginalneZadanie->text().toStdString());
  bbutOK->setEnabled(Buttons.Ok);
  bbutKopiruj->setEnabled(Buttons.Original);
}

// Runs for setText from code as well as for typing, which is why EditClue resets Changed once the
// fields are filled.
void TfRenameZ::edAktualneZadanieChange() {
  if (ClueEditCountsAsChange(edAktualneZadanie->text().toStdString())) Changed = true;
  UpdateButtons();
}

void TfRenameZ::cboxKategoriaChange(int Index) {
  int Code = 0;
  if (!ComboItemCode(ComboNodes, Index, Code)) return;
  Category = PickedCategory(StartCategory, Code);
  // Changed is only ever raised here: picking another category and then the first one again leaves
  // OK available if the clue is not blank.
  if (Category != StartCategory) Changed = true;
  SelectComboItemInTree(ComboNodes, Index);
  UpdateButtons();
}

void TfRenameZ::bbutKopirujClick() {
  if (!bbutKopiruj->isEnabled()) return;
  edAktualneZadanie->setText(edOriginalneZadanie->text());
  // Set here explicitly, so taking over the dictionary clue counts as a change whatever the text
  // handler decided.
  Changed = true;
  UpdateButtons();
  edAktualneZadanie->setFocus();
}

void TfRenameZ::bbutOKClick() {
  if (bbutOK->isEnabled()) accept();
}

bool TfRenameZ::eventFilter(QObject* Watched, QEvent* Event) {
  if (EnterTriesOkThenCycles(Watched, Event, {edAktualneZadanie, cboxKategoria}, [this] { bbutOKClick(); }))
    return true;
  return QDialog::eventFilter(Watched, Event);
}

namespace {

// The user clue kept earlier reaches the clue cell of a placed word at once.
void WriteStartClueIntoCrossword(const TCellPos& Pos, int Dir, const QString& StartClue) {
  // Only a clue cell has texts to write to; a position outside the grid or another kind of cell
  // leaves the crossword alone.
  if (!Kriz || !Kriz->IsValidPos(Pos) || Kriz->Cells[Pos.Row][Pos.Col].Kind != ckClue) return;
  if (Dir != drAcross && Dir != drDown) return;
  TClueTexts& Texts = Kriz->ClueTexts[Pos.Row][Pos.Col];
  TShortString<MaxClueTextLength>& Text = TextOf(Texts, Dir);
  // The cut comes after the conversion to Windows-1250, where a character takes one byte; cutting
  // the UTF-8 text could split a letter and would count accented letters twice.
  const std::string Cut = Utf8ToWin1250(StartClue.toStdString()).substr(0, MaxClueTextLength);
  // Without a real difference the method ends here, so merely opening the editor does not mark the
  // crossword as modified.
  if (!ClueReachesCrossword(Cut, Text.View())) return;
  Text.Assign(Cut);
  MainWindowRefreshWordList();
  if (fKrizovka) fKrizovka->ShowClueTexts(Pos);
  MainWindowDrawCell(Pos.Row, Pos.Col);
  Kriz->SetModified();
}

// Stores the confirmed text as the word's user clue; false when the
// dictionary did not take it.
bool StoreUserClue(int TermId, int Length, const std::string& UserClue) {
  if (!dm) return false;
  TCursorGuard Hourglass(crHourGlass);
  bool Stored = false;
  try {
    // SetClue2 runs only when the tables opened. CloseTables below runs in both cases, and a
    // failure there does not change the result.
    Stored = dm->OpenRZ(Length) && dm->SetClue2(TermId, Length, UserClue);
  } catch (const std::exception&) {
    Stored = false;
  }
  try {
    dm->CloseTables();
  } catch (const std::exception&) {
  }
  return Stored;
}

}  // namespace

void EditClue(const TCellPos& Pos, int TermId, int Length, const std::string& CurrentClue, const std::string& Word,
              int& Category, int Dir, int Mode, std::string& NewText, bool ForPlacedWord) {
  // Cleared first, so Cancel and an exception before OK both hand back an empty text.
  NewText.clear();
  TCursorGuard Arrow(crDefault);
  // Declared outside the try block so that the error message comes after the dialog object has
  // gone out of scope.
  bool StoreFailed = false;
  try {
    const TOneCallDialog<TfRenameZ> Dialog(fRenameZ);
    TfRenameZ& D = *Dialog;
    D.Category = Category;

    D.setWindowTitle(QString::fromStdString(ClueEditorCaption(Mode, Dir)));
    if (Mode == 1) {
      D.imgVpravo->setVisible(Dir == drAcross);
      D.imgNadol->setVisible(Dir == drDown);
    } else {
      D.lAktualneZadanie->setText("Current clue:");
    }

    std::string UserClue;
    D.LoadClues(TermId, Length, UserClue);
    D.lOriginalneZadanie->setEnabled(D.HasDictionaryClue);
    D.edOriginalneZadanie->setEnabled(D.HasDictionaryClue);
    D.edAktualneZadanie->setText(QString::fromStdString(StartClueText(D.HasDictionaryClue, UserClue, CurrentClue)));
    D.edRiesenie->setText(QString::fromStdString(TKriz::DecodeDigraphs(Word)).toUpper());
    // Comes after the edit is filled, because the text written to the crossword is the one the
    // edit starts with.
    if (ForPlacedWord) WriteStartClueIntoCrossword(Pos, Dir, D.edAktualneZadanie->text());
    D.FillCategories(Category);
    PlaceOverWordSelection(&D, Mode == 1 ? Pos : TCellPos{});

    // Filling the clue edit above has run the change handler and may have raised the flag. Without
    // this reset OK could be enabled before the user has done anything.
    D.Changed = false;
    D.UpdateButtons();
    D.edAktualneZadanie->setFocus();
    if (D.exec() != QDialog::Accepted) return;

    Category = D.Category;
    NewText = D.edAktualneZadanie->text().trimmed().toStdString();
    // Category and NewText are set before the store, so the caller still gets the edited clue when
    // the dictionary refuses it. An unchanged dictionary clue is stored as an empty user clue.
    StoreFailed = !StoreUserClue(TermId, Length, UserClueToStore(NewText, D.edOriginalneZadanie->text().toStdString()));
  } catch (const std::exception&) {
    // Nothing more to hand back than what is set already.
  }
  if (StoreFailed) ShowMessageOverWordSelection(ClueStoreFailedText, miError);
}

void ConnectClueEditor() {
  if (Kriz) {
    Kriz->ClueEditor = [](const TCellPos& Pos, int TermId, int Length, const std::string& CurrentClue,
                          const std::string& Word, int& Category, int Dir, int Mode, std::string& NewText) {
      EditClue(Pos, TermId, Length, CurrentClue, Word, Category, Dir, Mode, NewText, true);
    };
  }
  // The window's hook passes false for ForPlacedWord, the model's passes true; that flag is the
  // sole difference between the two.
  TfManIns::EditClueDialog = [](const TCellPos& Pos, int TermId, int Length, const std::string& CurrentClue,
                                const std::string& Word, int& Category, int Dir, int Mode, std::string& NewText) {
    EditClue(Pos, TermId, Length, CurrentClue, Word, Category, Dir, Mode, NewText, false);
  };
}
