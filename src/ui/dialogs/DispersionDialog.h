#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class QSpinBox;

// The clue dispersion dialog: confirms the three limits before the
// dispersion runs. Each box keeps to its range: a value put into it, a
// damaged stored one included, is limited to the range on the way in.
class TfRozpt : public QDialog {
 public:
  TfRozpt();

  // The coupling of the two lengths acts only while it is set.
  bool Ready = false;

  QFrame* pHorny;
  QLabel *lMaxDlzka, *lPriecnychMaxCount, *lPriecnaMaxDlzka;
  QSpinBox *rxedMaxDlzka, *rxedPriecnychMaxCount, *rxedPriecnaMaxDlzka;
  QFrame* pDolny;
  QPushButton *bbutOK, *bbutCancel, *bbutKopiruj;

  void rxedMaxDlzkaChange();
  void rxedPriecnaMaxDlzkaChange();
  // "&Default": the stored default values, through the coupling.
  void bbutKopirujClick();
  void bbutOKClick();

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
};

// Shows the dialog with the three limits; on OK writes the confirmed values
// back and answers True, otherwise leaves them and answers False.
bool AskDispersion(int& MaxLength, int& CrossLength, int& MaxCrossCount);

// The dialog while AskDispersion shows it, else nullptr (for the tests).
extern TfRozpt* fRozpt;
