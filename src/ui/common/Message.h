#pragma once

#include <QDialog>
#include <string>

#include "model/MainWindowServices.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QFrame;
class QKeyEvent;

// The button set of a box: OK 1, Cancel 4, Yes 8, No 16, Close 32.
enum TMessageButtons : int { mbOK = 1, mbCancel = 4, mbYes = 8, mbNo = 16, mbClose = 32 };
// The modal results: 0 when the box failed.
enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };
// Icon kinds.
enum TMessageIcon : int { miWarning = 0, miError = 1, miInformation = 2, miConfirmation = 3, miAbout = 4 };

// The X or Y that centres the box on the screen, and the one that leaves it
// where it last stood.
inline constexpr int CentreOnScreen = -20000;
inline constexpr int KeepPosition = -10000;

// The program's one message window: every error, warning, information, the
// About text and every question.
class TfMessage : public QDialog {
 public:
  TfMessage();

  // Shows the box modally and answers its modal result; 0 when showing
  // failed. Text lines break at carriage returns.
  int ShowBox(const std::string& Text, int Icon, int Buttons, int X, int Y);
  TScreenRect GetBounds() const;

  QFrame* panMemo;
  QPlainTextEdit* memSprava;
  QFrame* panButtons;
  QLabel* imSprava;
  QPushButton* bbutPotvrd;
  QPushButton* bbutAno;
  QPushButton* bbutNie;
  QPushButton* bbutZrus;
  QPushButton* bbutZatvor;

 protected:
  void reject() override;
  // A button's underlined letter answers without Alt, as the buttons of a
  // box take no typing.
  void keyPressEvent(QKeyEvent* Event) override;
};

extern TfMessage* fMessage;

// A plain message with the single button "&Cancel"; the screen cursor is put
// back afterwards.
void ShowMessageBox(const std::string& Text, int Icon, int X, int Y);
