#pragma once

#include "model/KrizRecords.h"

class QWidget;

// Small routines the program's dialogs share.

// A field that holds an error shows its text red and bold, otherwise in the
// window-text colour of its parent, regular.
void ShowFieldValidity(QWidget* Field, bool Valid);
bool FieldShownValid(const QWidget* Field);

// Moves a dialog next to Cell, or centred over the main window without a
// cell (centred on the screen while there is no main window).
void PlaceDialogNearCell(QWidget* Dialog, const TCellPos& Cell);
