// The texts of one row of the word list for a word or a secret part, shared
// by the word list page and the word-list export.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "model/Kriz.h"
#include "model/MainWindowServices.h"
#include "platform/Win1250.h"

namespace {

// One hidden cell takes two characters, so a masked word of three cells reads "_ _ _ ". Both row
// builders append this once per cell in place of the letter when words are not to be shown.
const char* const HiddenLetter = "_ ";

const char* DirectionText(int Dir) { return Dir == drAcross ? "across" : "down"; }

}  // namespace

// Resolves the slot to its clue cell, takes legend, text and protection from the half of the
// slot's direction, then walks the grid for the letters. The texts cleared first stay empty if the
// slot or its clue cannot be resolved.
void TKriz::WordRow(int Slot, std::string& Legend, std::string& ClueText, std::string& Letters,
                    std::string& LengthText, std::string& DirText, std::string& CategoryText, bool& Solved,
                    bool& Protected) const {
  Legend.clear();
  ClueText.clear();
  Letters.clear();
  LengthText.clear();
  CategoryText.clear();
  Solved = false;
  Protected = false;

  if (IsSlot(Slot)) {
    const TSlot& S = Slots[Slot];
    TCellPos Clue;
    CellIdToPos(S.ClueId, Clue);
    // The position is checked before it indexes the grid, and the kind before ClueCell is read,
    // because letter cells keep other data in the same bytes.
    const bool HasClue = IsValidPos(Clue) && Cells[Clue.Row][Clue.Col].Kind == ckClue;
    if (HasClue && (S.Dir == drAcross || S.Dir == drDown)) {
      const TCell& Cell = Cells[Clue.Row][Clue.Col];
      const TClueHalf& Half = S.Dir == drAcross ? Cell.ClueCell.Across : Cell.ClueCell.Down;
      const TClueTexts& Texts = ClueTexts[Clue.Row][Clue.Col];
      DirText = DirectionText(S.Dir);
      Legend = Win1250ToUtf8(Half.Legend.View());
      Protected = Half.Protected != 0;
      LengthText = std::to_string(S.Length);
      // An unsolved slot still reports its legend, direction, length and protection; only the clue
      // text, letters and category wait for a term.
      if (S.TermId != -1) {
        Solved = true;
        // A blocked word's negative code shows without its sign.
        CategoryText = std::to_string(std::llabs(static_cast<long long>(S.Category)));
        ClueText = Win1250ToUtf8(TextOf(Texts, S.Dir).View());
        const bool Shown = MainWindowShowWords();
        const int RowStep = S.Dir == drDown ? 1 : 0;
        const int ColStep = S.Dir == drAcross ? 1 : 0;
        // The word starts one step past its clue: across from (3,4) with length 3 it covers (3,5),
        // (3,6) and (3,7).
        int Row = Clue.Row + RowStep;
        int Col = Clue.Col + ColStep;
        for (int I = 1; I <= S.Length && InGrid(Row, Col); ++I, Row += RowStep, Col += ColStep) {
          const TCell& Letter = Cells[Row][Col];
          // Stopping here keeps clue data from being read as a letter. Letters may then cover
          // fewer cells than LengthText states.
          if (Letter.Kind != ckSecret && Letter.Kind != ckLetter) break;
          if (Shown) {
            Letters += Letter.LetterCell.Letter.View();
          } else {
            Letters += HiddenLetter;
          }
        }
      }
    }
  }

  Letters = DecodeDigraphs(Letters);
  CategoryText = PadCode4(CategoryText);
}

void TKriz::SecretRow(int Number, std::string& Legend, std::string& ClueText, std::string& Letters,
                      std::string& CountText, std::string& DirText) const {
  TCellPos Clue;
  int Dir = -1;
  // The break below leaves only the inner loop, so the test on Dir ends the row scan. The first
  // match in row order wins, across before down.
  for (int Row = 1; Row <= GridHeight() && Dir == -1; ++Row) {
    for (int Col = 1; Col <= GridWidth(); ++Col) {
      const TCell& Cell = Cells[Row][Col];
      if (Cell.Kind != ckClue) continue;
      if (Cell.ClueCell.Across.SecretNo == Number) {
        Dir = drAcross;
      } else if (Cell.ClueCell.Down.SecretNo == Number) {
        Dir = drDown;
      } else {
        continue;
      }
      MakePos(Row, Col, Clue);
      break;
    }
  }
  // For an unknown number every output keeps what the caller passed in.
  if (Dir == -1) return;

  const TCell& Cell = Cells[Clue.Row][Clue.Col];
  const TClueHalf& Half = Dir == drAcross ? Cell.ClueCell.Across : Cell.ClueCell.Down;
  const TClueTexts& Texts = ClueTexts[Clue.Row][Clue.Col];
  DirText = DirectionText(Dir);
  Legend = Win1250ToUtf8(Half.Legend.View());
  ClueText = Win1250ToUtf8(TextOf(Texts, Dir).View());

  const bool Shown = MainWindowShowWords();
  const int RowStep = Dir == drDown ? 1 : 0;
  const int ColStep = Dir == drAcross ? 1 : 0;
  std::string Text;
  int Count = 0;
  // The run is measured on the grid, not taken from the stored length: it ends at the first cell
  // that is not secret.
  for (int Row = Clue.Row + RowStep, Col = Clue.Col + ColStep;
       InGrid(Row, Col) && Cells[Row][Col].Kind == ckSecret; Row += RowStep, Col += ColStep) {
    const TCell& Letter = Cells[Row][Col];
    const bool Crossing = Letter.LetterCell.SecretCross == 1;
    // With words hidden, cells A, B and C with only B crossing give "_ B _ ".
    if (Shown || Crossing) {
      Text += Letter.LetterCell.Letter.View();
    } else {
      Text += HiddenLetter;
    }
    // A crossing letter always shows; its blank keeps two places per cell
    // in the hidden view.
    if (!Shown && Crossing) Text += ' ';
    ++Count;
  }
  // Cells are counted, not characters, so the hidden view reports the same number.
  CountText = std::to_string(Count);
  Letters = DecodeDigraphs(Text);
}
