#pragma once

#include <QBrush>
#include <QCursor>
#include <QObject>
#include <QPixmap>
#include <vector>

// The program's pictures, drawn by the program itself when the container is
// made; the other windows take them from here. Never shown.
class TfImages : public QObject {
 public:
  TfImages();

  QPixmap imWarn, imError, imInform, imConfirm, imKrizovka;  // message box icons, 33 x 33
  QPixmap imMBlurLogo[9];                                    // splash frames 1 to 8 (index 0 unused)
  // 14 x 14 pictograms, numbered as the legend's rows: the cells (0 to 8),
  // the crossword states (9 to 11), the category marks (12 to 15) and the
  // dark place-holder (16).
  std::vector<QPixmap> imlistObrazky;
  QPixmap spbutBrushNeriesZad, spbutBrushSlepeZad;           // hatch tiles
  QPixmap spbutNadPovol, spbutPodPovol, spbutNadZakaz, spbutPodZakaz;
  QPixmap spbutOko, spbutOkoZavrete;
  QPixmap ArrowAcross, ArrowDown;                            // the clue line arrows, 16 x 16

  // The direction cursors of the grid: across, down and both directions.
  QCursor CursorAcross, CursorDown, CursorBoth;

  static constexpr int PictogramSize = 14;
  // Pictograms of the status bar and the legend.
  static constexpr int PicDesign = 9;
  static constexpr int PicReady = 10;
  static constexpr int PicComplete = 11;
  // The category tree's marks.
  static constexpr int PicMainCategory = 12;
  static constexpr int PicSubcategory = 13;
  static constexpr int PicMainCategoryDisabled = 14;
  static constexpr int PicSubcategoryDisabled = 15;
  static constexpr int PicDark = 16;
};

extern TfImages* fImages;

// The container's two hatches as brushes of the grid; a plain pattern of the
// same colour while there is no container.
QBrush NoWordHatchBrush();
QBrush BlindHatchBrush();
