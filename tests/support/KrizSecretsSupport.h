#pragma once

#include <string>

#include "support/KrizTestSupport.h"

// Lays secret part Number into the grid the way the secret dialog does: the
// clue half of Dir at (Row, Col) starts it, and the cells after it become
// secret letter cells holding Letters (one cell code each), or, where a part
// of the other direction already lies, crossings of the two. The caller
// recalculates.
inline void LaySecret(TKriz& K, int Row, int Col, int Dir, int Number, const std::string& Letters) {
  TClueHalf& Half = Dir == drAcross ? K.Cells[Row][Col].ClueCell.Across : K.Cells[Row][Col].ClueCell.Down;
  Half.Length = static_cast<int32_t>(Letters.size());
  Half.IsSecret = 1;
  Half.SecretNo = Number;
  K.SetClueText({Row, Col}, Dir, TKriz::SecretClueText(Number), TKriz::SecretLegend(Number));
  const int ClueId = CellId(K, Row, Col);
  for (size_t I = 1; I <= Letters.size(); ++I) {
    const TCellPos Pos{Row + (Dir == drDown ? int(I) : 0), Col + (Dir == drAcross ? int(I) : 0)};
    TCell& Cell = K.Cells[Pos.Row][Pos.Col];
    const int OtherPart = Dir == drAcross ? Cell.LetterCell.DownClue : Cell.LetterCell.AcrossClue;
    if (Cell.Kind != ckSecret || OtherPart == -1) {
      K.SetCellKind(Pos, ckSecret);
    } else {
      Cell.LetterCell.SecretCross = 1;
    }
    Cell.LetterCell.Letter.Assign(Letters.substr(I - 1, 1));
    if (Dir == drAcross) {
      Cell.LetterCell.AcrossClue = ClueId;
    } else {
      Cell.LetterCell.DownClue = ClueId;
    }
  }
}

// The half of Dir of the clue cell at (Row, Col).
inline const TClueHalf& HalfAt(const TKriz& K, int Row, int Col, int Dir) {
  return Dir == drAcross ? K.Cells[Row][Col].ClueCell.Across : K.Cells[Row][Col].ClueCell.Down;
}

// The clue text of that half as the crossword holds it (Windows-1250).
inline std::string ClueTextAt(const TKriz& K, int Row, int Col, int Dir) {
  const TClueTexts& Texts = K.ClueTexts[Row][Col];
  return (Dir == drAcross ? Texts.AcrossText : Texts.DownText).Str();
}
