#pragma once

#include <string>
#include <vector>

// The ways a dictionary row's letter column may hold its letter, one row
// each, for the tests of every reader of letter columns. Each row is a word
// of its own, "Q" + the column + "X" up to the word's length, whose second
// letter column holds Text as stored.
struct TLetterColumnRow {
  const char* Name;
  const char* Text;  // CHAR_2 as stored; nullptr for NULL
  char Code;         // the cell code the column reads as; 0 for none
};

inline const std::vector<TLetterColumnRow>& LetterColumnRows() {
  static const std::vector<TLetterColumnRow> Rows = {
      {"upper case", "K", 'K'},
      {"lower case", "k", 'K'},
      {"CH", "@", '@'},
      {"DZ", "#", '#'},
      {"DZ with caron", "$", '$'},
      {"a digit", "1", 0},
      {"a question mark", "?", 0},
      {"an accented letter", "\xC3\x84", 0},
      {"two letters", "KA", 0},
      {"empty", "", 0},
      {"NULL", nullptr, 0},
  };
  return Rows;
}

// The codes the rows read as, each once: the patterns of the tests.
inline std::vector<char> LetterColumnCodes() { return {'K', '@', '#', '$'}; }

// The word the readers read from a row: its cell codes, "?" where the
// column holds none.
inline std::string LetterColumnWord(const TLetterColumnRow& Row, int Length) {
  return "Q" + std::string(1, Row.Code != 0 ? Row.Code : '?') + std::string(size_t(Length - 2), 'X');
}

// SQL that adds the rows to the word table and the clue table of Length
// (at least 2) cells, row I with the ID FirstId + I, in Category.
inline std::string LetterColumnInserts(int Length, int FirstId, int Category) {
  const std::string N = std::to_string(Length);
  std::string Columns = "ID, KATEGORIA, BEZNE, OFICIALNE";
  for (int I = 1; I <= Length; ++I) Columns += ", CHAR_" + std::to_string(I);
  std::string Sql;
  const std::vector<TLetterColumnRow>& Rows = LetterColumnRows();
  for (size_t I = 0; I < Rows.size(); ++I) {
    const std::string Id = std::to_string(FirstId + int(I));
    const std::string Second = Rows[I].Text ? "'" + std::string(Rows[I].Text) + "'" : "NULL";
    std::string Values = Id + ", " + std::to_string(Category) + ", 1, 1, 'Q', " + Second;
    for (int P = 3; P <= Length; ++P) Values += ", 'X'";
    Sql += "INSERT INTO KrSlovnik" + N + " (" + Columns + ") VALUES (" + Values + ");";
    Sql += "INSERT INTO KrRZ" + N + " (ID_RIESENIE, RIESENIE, ZADANIE, ZADANIE_2) VALUES (" + Id + ", 'Q" +
           std::to_string(I) + "', '" + Rows[I].Name + "', '');";
  }
  return Sql;
}
