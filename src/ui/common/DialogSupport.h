#pragma once

#include "model/KrizRecords.h"
#include "model/MainWindowServices.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QAbstractSpinBox;
class QFont;
class QEvent;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QObject;
class QRect;
class QString;
class QWidget;

// Small routines the program's dialogs share.

// A field that holds an error shows its text red and bold, otherwise in the
// window-text colour of its parent, regular.
void ShowFieldValidity(QWidget* Field, bool Valid);
bool FieldShownValid(const QWidget* Field);

// The window frame of Widget on the screen.
TScreenRect FrameBounds(const QWidget* Widget);

// The primary screen's rectangle; 1024 x 768 while there is no screen.
QRect ScreenArea();

// Moves a dialog next to Cell, or centred over the main window without a
// cell (centred on the screen while there is no main window).
void PlaceDialogNearCell(QWidget* Dialog, const TCellPos& Cell);

// A press of Return or of the keypad's Enter.
bool IsEnterPress(const QEvent* Event);

// Enter in a box of Boxes moves the focus on to the next one; in the last
// box the typed text is taken and Confirm runs. True when the event was
// such an Enter.
bool EnterMovesOn(QObject* Watched, QEvent* Event, const std::vector<QAbstractSpinBox*>& Boxes,
                  const std::function<void()>& Confirm);

// The field that Enter moves the focus to from field Field of a cycle of
// Count fields: the next one, the last back to the first; -1 outside.
int NextFieldOnEnter(int Field, int Count);

// Enter in one of Fields first tries OK, then, while the dialog stays open,
// moves the focus on round the cycle. True when the event was such an Enter.
bool EnterTriesOkThenCycles(QObject* Watched, QEvent* Event, const std::vector<QWidget*>& Fields,
                            const std::function<void()>& TryOk);

// Small letters typed into Edit become capitals.
void KeepTextUpperCase(QLineEdit* Edit);

// The parts the dialogs are built of: a sunken panel, the label of a field
// row at Y, a field that only shows (read-only, grey, never focused) and a
// button of the button panel that is never the default: Enter presses it
// only while it has the focus.
QFrame* DialogPanel(QWidget* Parent, int Y, int Width, int Height);
QLabel* FieldRowLabel(QWidget* Parent, const char* Text, int Y);
QLineEdit* FieldRowEdit(QWidget* Parent, int X, int Y, int Width);
void MakeShowOnlyField(QLineEdit* Field);
// A one-line field that only shows its text shows the beginning of a long
// one, where setting a text alone would scroll to its end.
void ShowTextFromStart(QLineEdit* Field, const QString& Text);
QPushButton* PanelButton(QWidget* Parent, const char* Caption, int X, int Width = 75);
// The font of the dialogs, and the one of the words in them.
QFont DialogFont();
QFont WordFont();
// The across and down arrows of the picture container.
void LoadDirectionPictures(QLabel* Across, QLabel* Down);

// A dialog created for one call (from Args), known through Global for that
// time.
template <class TDialog>
class TOneCallDialog {
 public:
  template <class... TArgs>
  explicit TOneCallDialog(TDialog*& Global, TArgs&&... Args)
      : Global(Global), Dialog(std::make_unique<TDialog>(std::forward<TArgs>(Args)...)) {
    Global = Dialog.get();
  }
  ~TOneCallDialog() { Global = nullptr; }
  TOneCallDialog(const TOneCallDialog&) = delete;
  TOneCallDialog& operator=(const TOneCallDialog&) = delete;
  TDialog& operator*() const { return *Dialog; }

 private:
  TDialog*& Global;
  std::unique_ptr<TDialog> Dialog;
};
