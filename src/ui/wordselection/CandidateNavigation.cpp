/*
 * Translates a key into a Windows-1250 letter and finds the row it leads to. Shown words are
 * UTF-8, so StartsWithLetter converts their first character before comparing. The functions only
 * compute row numbers; moving the list is left to the caller.
 */
#include "ui/wordselection/CandidateNavigation.h"

#include <Qt>
#include <string>

#include "platform/Win1250.h"

namespace {

struct TKeyLetter {
  int Key;
  unsigned char Letter;  // Windows-1250
};

// The keys of a US layout where the Slovak layout has the letters.
constexpr TKeyLetter SlovakKeys[] = {
    {Qt::Key_0, 0xC9},         {Qt::Key_2, 0xBC},          {Qt::Key_3, 0x8A},         {Qt::Key_4, 0xC8},
    {Qt::Key_5, 0x8D},         {Qt::Key_6, 0x8E},          {Qt::Key_7, 0xDD},         {Qt::Key_8, 0xC1},
    {Qt::Key_9, 0xCD},         {Qt::Key_Semicolon, 0xD4},  {Qt::Key_BracketLeft, 0xDA}, {Qt::Key_Backslash, 0xD2},
    {Qt::Key_BracketRight, 0xC4},
};

}  // namespace

// Letters above 0x7F may be negative where char is signed, so test the result against 0 for
// equality, not by sign.
char JumpLetterForKey(int Key) {
  if (Key >= Qt::Key_A && Key <= Qt::Key_Z) return static_cast<char>('A' + (Key - Qt::Key_A));
  for (const TKeyLetter& K : SlovakKeys) {
    if (K.Key == Key) return static_cast<char>(K.Letter);
    // On a Slovak layout Qt reports the letter itself as the key.
    if (static_cast<char32_t>(Key) == Win1250ToUnicode(K.Letter)) return static_cast<char>(K.Letter);
  }
  return 0;
}

bool StartsWithLetter(std::string_view Word, char Letter) {
  if (Word.empty()) return false;
  // The first character of the word, whatever its length in UTF-8.
  size_t Length = 1;
  while (Length < Word.size() && (static_cast<unsigned char>(Word[Length]) & 0xC0) == 0x80) ++Length;
  // Š takes two bytes in UTF-8 and one, 0x8A, after conversion. Letter 0, the answer for a key
  // without a letter, is refused below even if the conversion yields a zero byte.
  const std::string First = Utf8ToWin1250(Word.substr(0, Length), '\0');
  return First.size() == 1 && First[0] == Letter && Letter != '\0';
}

// With rows A, B, B, C and letter B, the jumps from row 0 go to 1, then 2, then back to 1.
// Stepping relies on words of one letter standing next to each other.
int JumpTargetRow(const std::vector<TSelectionCandidate>& Rows, int Current, char Letter) {
  const int Count = static_cast<int>(Rows.size());
  if (Current >= 0 && Current < Count && StartsWithLetter(Rows[Current].Text, Letter) && Current + 1 < Count &&
      StartsWithLetter(Rows[Current + 1].Text, Letter))
    return Current + 1;
  for (int Row = 0; Row < Count; ++Row)
    if (StartsWithLetter(Rows[Row].Text, Letter)) return Row;
  return Current;
}

int RowOfWordId(const std::vector<TSelectionCandidate>& Rows, int Id) {
  if (Rows.empty()) return -1;
  for (size_t Row = 0; Row < Rows.size(); ++Row)
    if (Rows[Row].Id == Id) return static_cast<int>(Row);
  // An Id no longer in the list falls back to the first row.
  return 0;
}
