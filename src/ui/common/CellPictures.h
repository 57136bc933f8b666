#pragma once

#include <QBrush>
#include <QPixmap>
#include <string>

#include "model/KrizRecords.h"

// Pictures of single cells, drawn by the grid's cell painter so that they
// look as the grid draws those cells: the legend's cell pictograms and the
// glyphs of the design tools. The numbers are the legend's rows.
enum TCellPicture {
  cpOutside,
  cpClueWithoutWord,
  cpClueWithWord,
  cpProtectedClue,
  cpCombinedClue,
  cpBlindClue,
  cpWordLetter,
  cpSecretLetter,
  cpSecretCross,
  CellPictureCount
};

// The cell a picture shows, and the letter it holds ("" for clue and
// outside cells).
TCell SampleCell(TCellPicture Picture);
std::string SampleLetter(TCellPicture Picture);

// The picture Side x Side pixels, as the screen shows the cell; without
// WithLetter a letter cell stays empty, as a freshly painted one is.
QPixmap CellPicture(TCellPicture Picture, int Side, const QBrush& NoWordHatch, const QBrush& BlindHatch,
                    bool WithLetter = true);
