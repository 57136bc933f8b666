#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support/KrizTestSupport.h"

// A crossword drawn as text, one string per inner row and one character per
// inner cell: '#' fixed clue cell, 'f' floating clue cell, '.' word letter
// cell, 'S' secret letter cell, 'x' outside cell. A letter A..Z or one of
// the digraph codes "@#$" is not allowed here: write letters with PutLetter.
// The slot list is built (without painting) before the crossword is handed
// out.
// Gives the inner cells of a crossword of that size the kinds the rows draw.
inline void DrawDesign(TKriz& K, const std::vector<std::string>& Rows) {
  for (size_t R = 0; R < Rows.size(); ++R) {
    for (size_t C = 0; C < Rows[R].size(); ++C) {
      const TCellPos Pos{static_cast<int>(R) + 2, static_cast<int>(C) + 2};
      switch (Rows[R][C]) {
        case '#': K.SetCellKind(Pos, ckClue); break;
        case 'f':
          K.SetCellKind(Pos, ckClue);
          K.Cells[Pos.Row][Pos.Col].ClueCell.Fixed = 0;
          break;
        case 'S': K.SetCellKind(Pos, ckSecret); break;
        case 'x': K.SetCellKind(Pos, ckOutside); break;
        default: K.SetCellKind(Pos, ckLetter); break;
      }
    }
  }
  K.Recalculate(false);
}

inline std::unique_ptr<TKriz> MakeDesign(const std::vector<std::string>& Rows) {
  auto K = MakeCrossword(static_cast<int>(Rows.size()), static_cast<int>(Rows.front().size()));
  DrawDesign(*K, Rows);
  return K;
}

// The slot of the clue cell at (Row, Col) in Dir, -1 none.
inline int SlotAt(const TKriz& K, int Row, int Col, int Dir) { return K.FindWord(CellId(K, Row, Col), Dir); }

// The letters of a row or column of cells as the grid holds them, "." for an
// empty letter cell and "|" for any other cell.
inline std::string GridLine(const TKriz& K, int Row, int Col, int Dir, int Count) {
  std::string Line;
  for (int I = 0; I < Count; ++I) {
    const TCell& Cell = K.Cells[Row + (Dir == drDown ? I : 0)][Col + (Dir == drAcross ? I : 0)];
    if (Cell.Kind != ckLetter && Cell.Kind != ckSecret) {
      Line += '|';
    } else if (Cell.LetterCell.Letter.Empty()) {
      Line += '.';
    } else {
      Line += Cell.LetterCell.Letter.Str();
    }
  }
  return Line;
}
