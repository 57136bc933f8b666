#pragma once

#include "model/KrizRecords.h"

#include <functional>
#include <vector>

class QAbstractSpinBox;
class QEvent;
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
