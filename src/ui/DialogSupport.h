#pragma once

#include "model/KrizRecords.h"

#include <functional>
#include <vector>

class QAbstractSpinBox;
class QEvent;
class QLineEdit;
class QObject;
class QWidget;

// Small routines the program's dialogs share.

// A field that holds an error shows its text red and bold, otherwise in the
// window-text colour of its parent, regular.
void ShowFieldValidity(QWidget* Field, bool Valid);
bool FieldShownValid(const QWidget* Field);

// Moves a dialog next to Cell, or centred over the main window without a
// cell (centred on the screen while there is no main window).
void PlaceDialogNearCell(QWidget* Dialog, const TCellPos& Cell);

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
