/*
 * Turns the letter columns of a dictionary row into a word of cell codes, and a cell code back
 * into the column texts that stand for it, both by TKriz's code rules.
 */
#include "store/LetterColumns.h"

#include "model/Kriz.h"
#include "platform/DataSet.h"

char LetterColumnCode(const TField& Column) { return TKriz::CellCodeOf(Column.AsString()); }

bool ReadLetterColumns(const TDataSet& Row, int First, int Len, std::string& Word) {
  Word.clear();
  if (!Row.Active() || Row.IsEmpty() || Row.RecNo() == 0 || First < 0) return false;
  bool Readable = true;
  for (int Column = First; Column < Row.FieldCount() && int(Word.size()) < Len; ++Column) {
    const char Code = LetterColumnCode(Row.Fields(Column));
    if (Code == 0) Readable = false;
    // The loop goes on past an unreadable column, so Word keeps one character per column read.
    Word += Code != 0 ? Code : NoCellCode;
  }
  return Readable;
}

std::vector<std::string> LetterColumnTexts(std::string_view Code) {
  if (!TKriz::IsCellCode(Code)) return {};
  std::vector<std::string> Texts{std::string(Code)};
  if (Code[0] >= 'A' && Code[0] <= 'Z') Texts.push_back(std::string(1, static_cast<char>(Code[0] - 'A' + 'a')));
  return Texts;
}
