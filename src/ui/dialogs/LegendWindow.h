#pragma once

#include <QDialog>
#include <array>

#include "model/MainWindowServices.h"

class QFrame;
class QPushButton;
class QTableWidget;

// The sixteen row texts of the legend, one per pictogram.
extern const std::array<const char*, 16> LegendDescriptions;

// The legend window of the pictograms button: each pictogram the program
// draws with its meaning.
class TfLeg : public QDialog {
 public:
  TfLeg();

  QFrame* pHorny;
  QTableWidget* dgLegenda;
  QFrame* pDolny;
  QPushButton* bbutZatvor;

  TScreenRect GetBounds() const;
};

// The window from LegendBounds until ShowLegend has closed it, else nullptr.
extern TfLeg* fLeg;

// Creates the legend window when it does not exist and answers its bounds.
TScreenRect LegendBounds();
// Shows the legend modally with its top left corner at (X, Y); when X or Y
// is -10000 the window stays where it stands. The window is released after.
void ShowLegend(int X, int Y);
