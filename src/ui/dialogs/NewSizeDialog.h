#pragma once

#include <QDialog>
#include <QSpinBox>

class QFrame;
class QLabel;
class QPushButton;

// A number field that shows any value it is given (a stored size may lie
// outside the range) but whose arrows keep to its limits.
class TSizeSpinEdit : public QSpinBox {
 public:
  explicit TSizeSpinEdit(QWidget* Parent);
  int MinLimit = 2;
  int MaxLimit = 40;
  void stepBy(int Steps) override;

 protected:
  StepEnabled stepEnabled() const override;
};

// The size dialog of the New command: rows and columns of the new crossword.
class TfVklad : public QDialog {
 public:
  TfVklad();

  int MaxRows = 40;
  int MaxCols = 40;

  QFrame* pHorny;
  QLabel* lRiadkov;
  TSizeSpinEdit* rxedRiadkov;
  QLabel* lStlpcov;
  TSizeSpinEdit* rxedStlpcov;
  QFrame* pDolny;
  QPushButton* bbutOK;
  QPushButton* bbutCancel;

  // Colours the fields by their validity and enables OK.
  void Validate();
  // Drawn in the window-text colour, regular (else red, bold).
  static bool ShownValid(const QSpinBox* Field);
  void bbutOKClick();
  // The field holds a value in 2..Bound.
  static bool FieldValid(int Value, int Bound) { return Value >= 2 && Value <= Bound; }

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
};

// Shows the size dialog with Rows and Cols; on OK writes the new values back
// and answers True, otherwise leaves both and answers False.
bool AskNewSize(int& Rows, int& Cols);

// The dialog while AskNewSize shows it, else nullptr (for the tests).
extern TfVklad* fVklad;
