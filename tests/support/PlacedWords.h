#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/Kriz.h"

// The placed words that do not read whole in the grid, one text per faulty
// cell: a cell of the word that is no letter cell, is empty, holds another
// letter than the word, or does not name the word's clue cell (the final
// consolidation would then take it for a stray letter). Empty when every
// placed word is whole, as it must be after any end of a run.
inline std::vector<std::string> BrokenPlacedWords(const TKriz& K) {
  std::vector<std::string> Broken;
  for (int Slot = 1; Slot <= K.ZadaniaCount; ++Slot) {
    const TSlot& S = K.Slots[Slot];
    if (S.TermId == -1) continue;
    TCellPos Clue;
    K.CellIdToPos(S.ClueId, Clue);
    const std::string Word = S.Text.Str();
    const std::string Name = "word " + std::to_string(Slot) + " \"" + Word + "\" at " + K.PosText(Clue);
    if (int(Word.size()) != S.Length) Broken.push_back(Name + ": its text has not the slot's length");
    for (int I = 1; I <= S.Length; ++I) {
      const int Row = Clue.Row + (S.Dir == drDown ? I : 0);
      const int Col = Clue.Col + (S.Dir == drAcross ? I : 0);
      const std::string Where = Name + ", letter " + std::to_string(I) + " " + K.PosText({Row, Col});
      if (!K.InGrid(Row, Col) || !IsLetterKind(K.Cells[Row][Col].Kind)) {
        Broken.push_back(Where + ": no letter cell");
        continue;
      }
      const TLetterCellData& Cell = K.Cells[Row][Col].LetterCell;
      const std::string Held = Cell.Letter.Str();
      if (Held.empty()) {
        Broken.push_back(Where + ": empty");
      } else if (size_t(I) <= Word.size() && Held != Word.substr(size_t(I - 1), 1)) {
        Broken.push_back(Where + ": holds " + Held);
      }
      if ((S.Dir == drAcross ? Cell.AcrossClue : Cell.DownClue) != S.ClueId)
        Broken.push_back(Where + ": does not name the word's clue cell");
    }
  }
  return Broken;
}

// The check after every end of a run in the generator's tests.
inline void ExpectPlacedWordsWhole(const TKriz& K) { EXPECT_EQ(BrokenPlacedWords(K), std::vector<std::string>{}); }
