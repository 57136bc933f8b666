#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "model/KrizRecords.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The clue editor: changes the clue of a placed or candidate word and, on
// the side, its category. The dialog only edits; EditClue stores the user
// clue and hands text and category back to the caller.
class TfRenameZ : public QDialog {
 public:
  TfRenameZ();

  bool HasDictionaryClue = false;
  // The user changed the clue or the category since the dialog showed.
  bool Changed = false;
  int Category = 0;
  int StartCategory = 0;
  // The word selection window's tree node of each combo item.
  std::vector<int> ComboNodes;

  QFrame* pHorny;
  QLabel *lOriginalneZadanie, *lAktualneZadanie, *lRiesenie, *lKategoria;
  QLineEdit *edOriginalneZadanie, *edAktualneZadanie, *edRiesenie;
  QComboBox* cboxKategoria;
  QLabel *imgVpravo, *imgNadol;
  QFrame* pDolny;
  QPushButton *bbutOK, *bbutCancel, *bbutKopiruj;

  // The dictionary's two clues of the word; the read-only edit shows the
  // dictionary clue or "<not available>". The user clue comes back.
  void LoadClues(int TermId, int Length, std::string& UserClue);
  // The subcategories of the word selection window's tree (the window is
  // created hidden when it does not exist yet), the item of Category
  // selected, else the first.
  void FillCategories(int ForCategory);
  void UpdateButtons();
  void edAktualneZadanieChange();
  // The user picked the item Index.
  void cboxKategoriaChange(int Index);
  void bbutKopirujClick();
  void bbutOKClick();

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
};

// Edits the clue of the word TermId of Length at the clue cell Pos in
// direction Dir; Mode 1 from the grid page, 0 otherwise. CurrentClue is the
// clue the caller holds, Word the word in cell codes. NewText comes back
// empty after Cancel, else the trimmed clue; Category then holds the chosen
// category. For a placed word (ForPlacedWord) a stored user clue that the
// crossword does not hold yet is written into it before the dialog shows; a
// candidate's clue reaches the crossword only with the word.
void EditClue(const TCellPos& Pos, int TermId, int Length, const std::string& CurrentClue, const std::string& Word,
              int& Category, int Dir, int Mode, std::string& NewText, bool ForPlacedWord);

// Makes the clue editor the one of the model's placed words and of the word
// selection window.
void ConnectClueEditor();

// The dialog while EditClue shows it, else nullptr (for the tests).
extern TfRenameZ* fRenameZ;
