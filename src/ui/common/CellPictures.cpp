/*
 * Makes stand-alone pictures of cells by filling in a sample cell and sending it through
 * PaintCell. One TCellPicture value selects both the cell and its letter. SampleCell stores the
 * text from SampleLetter in its cell, while CellPicture also passes that text to the painter,
 * which draws the passed one.
 */
#include "ui/common/CellPictures.h"

#include <QPainter>

#include "ui/common/CellPainter.h"
#include "ui/common/GridLayout.h"

namespace {

// A clue part holding a word of five letters.
void GiveWord(TClueHalf& Half) {
  // PaintCell takes a Length above 0 as a word being present and HasText as a part to write, so a
  // clue with a word needs both.
  Half.Length = 5;
  Half.TermId = 1;
  Half.HasText = 1;
}

}  // namespace

TCell SampleCell(TCellPicture Picture) {
  TCell Cell;
  switch (Picture) {
    case cpOutside: Cell.Kind = ckOutside; break;
    case cpClueWithoutWord:
    case cpClueWithWord:
    case cpProtectedClue:
    case cpCombinedClue:
    case cpBlindClue:
      Cell.Kind = ckClue;
      Cell.ClueCell.Fixed = 1;
      Cell.ClueCell.InUse = Picture == cpBlindClue ? 0 : 1;
      // Must come before GiveWord, which replaces the -1 in the parts that hold a word.
      Cell.ClueCell.Across.TermId = Cell.ClueCell.Down.TermId = -1;
      if (Picture == cpClueWithWord || Picture == cpProtectedClue || Picture == cpCombinedClue)
        GiveWord(Cell.ClueCell.Across);
      if (Picture == cpProtectedClue) Cell.ClueCell.Across.Protected = 1;
      // Text in both parts is what makes PaintCell divide the cell.
      if (Picture == cpCombinedClue) GiveWord(Cell.ClueCell.Down);
      break;
    case cpWordLetter: Cell.Kind = ckLetter; break;
    case cpSecretLetter:
    case cpSecretCross:
      Cell.Kind = ckSecret;
      Cell.LetterCell.SecretCross = Picture == cpSecretCross ? 1 : 0;
      break;
    default: break;
  }
  if (Cell.Kind == ckLetter || Cell.Kind == ckSecret) {
    Cell.LetterCell.AcrossClue = Cell.LetterCell.DownClue = -1;
    Cell.LetterCell.Letter.Assign(SampleLetter(Picture));
  }
  return Cell;
}

std::string SampleLetter(TCellPicture Picture) {
  switch (Picture) {
    case cpWordLetter: return "A";
    case cpSecretLetter: return "S";
    case cpSecretCross: return "X";
    default: return "";
  }
}

QPixmap CellPicture(TCellPicture Picture, int Side, const QBrush& NoWordHatch, const QBrush& BlindHatch,
                    bool WithLetter) {
  QPixmap Result(Side, Side);
  Result.fill(Qt::transparent);
  QPainter Canvas(&Result);
  TGridLayout Layout;
  Layout.CellSize = Side;
  // Called before the letter height is set, so that the later value stands: a Side of 16 gives 12.
  SetFontHeights(Layout, 2);
  // At a pictogram's size the grid's half-cell letter would be a grey smudge.
  Layout.LetterFontHeight = Side * 3 / 4;
  // Kind keeps its default cvScreen, so outside and blind cells get no diagonal cross.
  TCellPaintOptions Options;
  Options.NoWordHatch = NoWordHatch;
  Options.BlindHatch = BlindHatch;
  // The outline runs through the last pixel on each side.
  PaintCell(Canvas, SampleCell(Picture), {0, 0, Side - 1, Side - 1}, Layout, WithLetter ? SampleLetter(Picture) : "",
            Options);
  return Result;
}
