#pragma once

#include <string>
#include <string_view>
#include <vector>

class TDataSet;
class TField;

// The one reading of a dictionary row's letter columns (CHAR_1 .. CHAR_20),
// shared by every reader of word rows: the generator's candidate index and
// SQL candidate source, the candidate and word selection queries, the
// placement of a dictionary word and the word selection list. Readers that
// read a row two ways would offer words they cannot place, or miss words
// the other one finds.
//
// A letter column stands for a cell code when it holds one character: "A"
// to "Z", "@" (CH), "#" (DZ) and "$" (DŽ) as they are, "a" to "z" as the
// same letter in upper case (TKriz::CellCodeOf). Anything else (NULL, an
// empty or a longer text, any other character) is no cell code.

// What a word read from letter columns holds where a column has no cell
// code; no cell takes it.
inline constexpr char NoCellCode = '?';

// Position of CHAR_1 in a row of a word table (after ID, KATEGORIA, BEZNE
// and OFICIALNE), as the candidate queries select it.
inline constexpr int WordRowFirstLetterColumn = 4;

// The cell code one letter column holds; 0 for none.
char LetterColumnCode(const TField& Column);

// The word of the data set's current row: the codes of up to Len letter
// columns, the first at column First (fewer when the row ends earlier),
// NoCellCode for a column that holds none. False when a column held none,
// or without a current row (Word is then empty): such a row is no
// candidate and cannot be placed.
bool ReadLetterColumns(const TDataSet& Row, int First, int Len, std::string& Word);

// The texts a letter column may hold to stand for the cell code Code, for
// queries that compare a letter column with bound values, so that a query
// finds the rows ReadLetterColumns reads as that code: "K" and "k" for K,
// "@" alone for CH. None for a text that is no cell code (it then matches
// nothing).
std::vector<std::string> LetterColumnTexts(std::string_view Code);
