#pragma once

#include <QDialog>

#include "model/KrizRecords.h"
#include "ui/dialogs/SecretPlacement.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class TfKrizovka;
class TSizeSpinEdit;

// The secret dialog: lays, changes or deletes the secret part that starts
// at a clue cell. The dialog only measures and validates; the grid changes
// after OK (SecretPlacement.h does the work).
class TfVkladT : public QDialog {
 public:
  explicit TfVkladT(TfKrizovka& Main);

  // Filled when the dialog opens.
  TCellPos StartPos;
  TSecretRoom Room;
  int Direction = drAcross;  // the one the dialog lays

  QFrame* pHorny;
  QLabel* lDlzka;
  QLineEdit* edDlzka;
  QLabel* lText;
  QLineEdit* edText;
  QLabel* imgVpravo;
  QLabel* imgNadol;
  QLabel* lCislo;
  TSizeSpinEdit* rxspinCislo;
  QFrame* pDolny;
  QPushButton* bbutOK;
  QPushButton* bbutCancel;

  // The room of the chosen direction.
  int Space() const { return Room.Space[Direction == drAcross ? drAcross : drDown]; }
  // Validates the text (and the number) and colours the fields.
  void edTextChange();
  void UpdateOkButton();
  void bbutOKClick();

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  TfKrizovka& Main;
};

// Lays, changes or deletes the part starting at Cell; PreferredDir 0 when
// the press fell into the cell's upper half, 1 for the lower half. True
// after OK; False after Cancel or when there is no room.
bool InsertSecret(TfKrizovka& Main, const TCellPos& Cell, int PreferredDir);

// The dialog while InsertSecret shows it, else nullptr (for the tests).
extern TfVkladT* fVkladT;
