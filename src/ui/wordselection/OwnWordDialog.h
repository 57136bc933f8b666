#pragma once

#include <QDialog>
#include <vector>

#include "model/KrizRecords.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The own-word dialog: a word of the slot's length that fits the letters
// already in the grid, with its clue and category, for the dictionary. The
// dialog only validates; EnterOwnWord adds the word after OK.
class TfVlastneInsert : public QDialog {
 public:
  TfVlastneInsert();

  bool UsePattern = true;
  int WordLength = 0;
  // The slot's letters when the dialog opened.
  TSlotPattern Pattern;
  // The word selection window's tree node of each combo item.
  std::vector<int> ComboNodes;

  QFrame* pHorny;
  QLabel *Label1, *lRiesenie, *lZadanie, *Label2;
  QLineEdit *edPodmienka, *edRiesenie, *edZadanie;
  QComboBox* cboxKategoria;
  QFrame* pDolny;
  QPushButton *bbutOK, *bbutCancel;

  void ShowPattern();
  // The subcategories of the word selection window's tree, code 10 selected
  // (else the first).
  void FillCategories();
  void UpdateOkButton();
  // Validates the word and colours it.
  void edRiesenieChange();
  // The user picked the item Index.
  void cboxKategoriaChange(int Index);
  // The category of the selected item; Fallback for an empty list.
  int ChosenCategory(int Fallback) const;
  void bbutOKClick();

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
};

// Adds a word of Length cells (at most 20) to the dictionary; the slot's
// letters of the model's pattern are its condition (UsePattern). Answers the
// new word's id, -1 after Cancel, a refused length or a refused word.
// Category is 10 on entry and the chosen one after OK.
int EnterOwnWord(int Length, bool UsePattern, int& Category);

// Makes this dialog the word selection window's "Add new".
void ConnectOwnWordDialog();

// The dialog while EnterOwnWord shows it, else nullptr (for the tests).
extern TfVlastneInsert* fVlastneInsert;
