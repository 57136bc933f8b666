/*
 * Turns a list row number into a secret part or a word, reads that row's texts from the crossword
 * and works out column widths, category style and counter texts. The functions keep no state of
 * their own. The row count and the row lookup clamp both counts in the same way, so they agree on
 * where the secrets end and the words begin.
 */
#include "ui/mainwindow/WordListRows.h"

#include <algorithm>
#include <cctype>

#include "model/Kriz.h"
#include "platform/Rounding.h"

const char* const WordListHeaders[WordListColumns] = {"Cell", "Length", "Clue", "Word", "Categ."};

namespace {

// Percent of the client width per column.
constexpr int ColumnShares[WordListColumns] = {9, 9, 48, 24, 10};

// Every half of every inner cell could start a part.
constexpr int MaxSecretParts = 2 * MaxInnerSize * MaxInnerSize;

}  // namespace

int ClampedSecretCount(int Secrets) { return std::clamp(Secrets, 0, MaxSecretParts); }

int ClampedWordCount(int Words) { return std::clamp(Words, 0, MaxSlots); }

// With 3 secrets and 10 words this gives 14 rows; with 3 secrets and no word it gives 5, the last
// one empty.
int WordListRowCount(int Secrets, int Words) {
  const int S = ClampedSecretCount(Secrets), W = ClampedWordCount(Words);
  return W > 0 ? S + W + 1 : S + 2;
}

// With 3 secrets and 10 words, row 3 is secret 3, row 4 is word 1 and row 13 is word 10; rows 0
// and 14 come back as wrNone.
TWordListRow WordListRowAt(int ListRow, int Secrets, int Words) {
  const int S = ClampedSecretCount(Secrets), W = ClampedWordCount(Words);
  if (ListRow >= 1 && ListRow <= S) return {wrSecret, ListRow};
  if (ListRow > S && ListRow <= S + W) return {wrWord, ListRow - S};
  return {};
}

int SelectedWordOfRow(int ListRow, int Secrets, int Words) {
  const TWordListRow Row = WordListRowAt(ListRow, Secrets, Words);
  return Row.Kind == wrWord ? Row.Index : 0;
}

// Each column is rounded by itself, so the sum can miss the client width: 550 pixels give 50, 50,
// 264, 132 and 55, which is 551. A negative width counts as 0.
std::array<int, WordListColumns> WordListColumnWidths(int ClientWidth) {
  std::array<int, WordListColumns> Widths{};
  for (int Column = 0; Column < WordListColumns; ++Column)
    Widths[Column] = static_cast<int>(RoundHalfEven(std::max(ClientWidth, 0) * ColumnShares[Column] / 100.0));
  return Widths;
}

bool WordListHeaderCentred(int Column) { return Column == 0 || Column == 1; }

TWordListRowTexts WordListRowTexts(const TKriz& K, int ListRow) {
  TWordListRowTexts Out;
  Out.Row = WordListRowAt(ListRow, K.Header.TajnickyCount, K.ZadaniaCount);
  auto& C = Out.Cells;
  std::string Direction;
  if (Out.Row.Kind == wrSecret) {
    // SecretRow leaves its outputs alone for a number no clue cell carries,
    // so they start empty here and never show another row's texts.
    K.SecretRow(Out.Row.Index, C[0], C[2], C[3], C[1], Direction);
  } else if (Out.Row.Kind == wrWord) {
    // Only a word fills the category, Solved and Protected; a secret row keeps their defaults.
    K.WordRow(Out.Row.Index, C[0], C[2], C[3], C[1], Direction, C[4], Out.Solved, Out.Protected);
  }
  return Out;
}

TCategoryStyle CategoryStyleOf(const std::string& CategoryText, bool Selected) {
  TCategoryStyle Style;
  if (CategoryText.empty() ||
      !std::all_of(CategoryText.begin(), CategoryText.end(), [](unsigned char Ch) { return std::isdigit(Ch); }))
    return Style;
  int Code = 0;
  // Nine digits at most are read, since 999999999 still fits an int and a longer code could
  // overflow it.
  for (char Ch : CategoryText.substr(0, 9)) Code = Code * 10 + (Ch - '0');
  switch (TKriz::CategoryClass(Code)) {
    case 2:
    case 3: Style.Bold = true; break;
    case 4:
      Style.Bold = true;
      Style.Ink = Selected ? ciAqua : ciNavy;
      break;
    default: break;
  }
  return Style;
}

bool ClueNeedsAttention(const std::string& ClueText) { return ClueText.find("???") != std::string::npos; }

std::string SolvedCounterText(int Words, int Unsolved) {
  return std::to_string(Words - Unsolved) + " / " + std::to_string(Words);
}

std::string ListPositionText(int SelectedListRow, int DataRows) {
  return std::to_string(SelectedListRow) + " / " + std::to_string(DataRows);
}
