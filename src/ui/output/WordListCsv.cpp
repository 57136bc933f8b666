/*
 * Builds the word list in three stages: the crossword's rows become fields, CsvField quotes them
 * and Line joins them, and WordListFileBytes converts the finished lines and adds the line ends.
 * The crossword is only read. Secret parts and words are both numbered from 1.
 */
#include "ui/output/WordListCsv.h"

#include <initializer_list>

#include "model/Kriz.h"
#include "platform/Win1250.h"

namespace {

// Empty fields still get their separator, which keeps the later columns in place.
std::string Line(std::initializer_list<std::string_view> Fields) {
  std::string Text;
  bool First = true;
  for (std::string_view Field : Fields) {
    if (!First) Text += ';';
    Text += CsvField(Field);
    First = false;
  }
  return Text;
}

struct TWordTexts {
  std::string Legend, Clue, Letters, Length, Dir, Category;
};

// WordRow also reports two flags, which the list has no column for; they are dropped here.
TWordTexts WordTexts(const TKriz& Kriz, int Slot) {
  TWordTexts T;
  bool Solved = false, Protected = false;
  Kriz.WordRow(Slot, T.Legend, T.Clue, T.Letters, T.Length, T.Dir, T.Category, Solved, Protected);
  return T;
}

}  // namespace

std::string CsvField(std::string_view Text) {
  if (Text.find_first_of(";\"\r\n") == std::string_view::npos) return std::string(Text);
  std::string Quoted = "\"";
  for (char C : Text) {
    // The inner quote is written twice: A"B becomes "A""B" with the outer quotes around it.
    if (C == '"') Quoted += '"';
    Quoted += C;
  }
  return Quoted + '"';
}

std::vector<std::string> WordListLines(const TKriz& Kriz) {
  std::vector<std::string> Lines{WordListHeader};
  for (int Number = 1; Number <= Kriz.Header.TajnickyCount; ++Number) {
    std::string Legend, Clue, Letters, Count, Dir;
    Kriz.SecretRow(Number, Legend, Clue, Letters, Count, Dir);
    // No clue cell carries this number (a part removed after the check):
    // the row would repeat the previous one.
    if (Dir.empty()) continue;
    // The order follows WordListHeader, not the order in which SecretRow fills its arguments. A
    // secret part has no category, and the empty last field keeps the row at six columns.
    Lines.push_back(Line({Legend, Dir, Clue, Count, Letters, ""}));
  }
  for (int Slot = 1; Slot <= Kriz.SlotCount(); ++Slot) {
    const TWordTexts W = WordTexts(Kriz, Slot);
    Lines.push_back(Line({W.Legend, W.Dir, W.Clue, W.Length, W.Letters, W.Category}));
  }
  return Lines;
}

std::string WordListFileBytes(const TKriz& Kriz) {
  std::string Bytes;
  for (const std::string& L : WordListLines(Kriz)) Bytes += Utf8ToWin1250(L) + "\r\n";
  return Bytes;
}

int UndefinedClueCount(const TKriz& Kriz) {
  int Count = 0;
  for (int Slot = 1; Slot <= Kriz.SlotCount(); ++Slot)
    if (WordTexts(Kriz, Slot).Clue.find("???") != std::string::npos) ++Count;
  return Count;
}
