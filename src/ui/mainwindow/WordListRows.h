#pragma once

#include <array>
#include <string>

class TKriz;

// The rows and columns of the word list page as plain functions, so that
// the mapping and the widths are checked without a screen.
//
// List rows are counted with the header as row 0: rows 1 to S are the
// secret parts 1 to S, rows S + 1 to S + W the words 1 to W of the slot
// list. The view shows the header apart, so its row r is list row r + 1.

enum TWordListRowKind { wrNone, wrSecret, wrWord };

struct TWordListRow {
  TWordListRowKind Kind = wrNone;
  int Index = 0;  // the secret's number or the word's slot
};

// A crossword file may carry any secret count until the design is checked
// again, and the list must never ask for rows beyond what a grid can hold.
int ClampedSecretCount(int Secrets);
int ClampedWordCount(int Words);

// The list's rows with the header: S + W + 1, or S + 2 without a word (the
// grid keeps one row below its header).
int WordListRowCount(int Secrets, int Words);
inline int ViewRowCount(int Secrets, int Words) { return WordListRowCount(Secrets, Words) - 1; }
inline int ListRowOfViewRow(int ViewRow) { return ViewRow + 1; }
inline int ViewRowOfListRow(int ListRow) { return ListRow - 1; }

// What a list row shows. The empty row of a list without words, and any
// row beyond S + W, is no secret and no word.
TWordListRow WordListRowAt(int ListRow, int Secrets, int Words);
// The slot the word commands act on for a list row; 0 for any row that is
// no word.
int SelectedWordOfRow(int ListRow, int Secrets, int Words);
// The list row of a slot.
inline int ListRowOfWord(int Slot, int Secrets) { return Secrets + Slot; }

// Headers and widths of the five columns: shares of the client width, to
// the nearest pixel.
inline constexpr int WordListColumns = 5;
extern const char* const WordListHeaders[WordListColumns];
std::array<int, WordListColumns> WordListColumnWidths(int ClientWidth);
// The header texts "Cell" and "Length" are centred, the others stand 6
// pixels from the left.
bool WordListHeaderCentred(int Column);

// The texts of one list row, read from the crossword when it is painted.
struct TWordListRowTexts {
  TWordListRow Row;
  std::array<std::string, WordListColumns> Cells;  // UTF-8
  bool Solved = false;
  bool Protected = false;
};
TWordListRowTexts WordListRowTexts(const TKriz& K, int ListRow);

// The look of the category column by the category's class: 1 regular, 2
// and 3 bold, 4 bold and aqua in the selected row, navy elsewhere; a code
// that is no number is regular.
enum TCategoryInk { ciDefault, ciAqua, ciNavy };
struct TCategoryStyle {
  bool Bold = false;
  TCategoryInk Ink = ciDefault;
};
TCategoryStyle CategoryStyleOf(const std::string& CategoryText, bool Selected);

// A clue that still reads "???" is drawn red and bold.
bool ClueNeedsAttention(const std::string& ClueText);

// The counters below the list: "solved / all".
std::string SolvedCounterText(int Words, int Unsolved);
// The position panel on the list page: "row / rows".
std::string ListPositionText(int SelectedListRow, int DataRows);
