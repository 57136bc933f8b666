#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "model/KrizRecords.h"
#include "platform/ShortString.h"

// The records of the letter generator. They are work records that are never
// stored, so they keep their natural alignment. Arrays over letters and
// history entries are 1-based like the model's: index 0 is never used.

// The generator works on "A".."Z" only, numbered 1 to 26 in this order; where
// a rule keeps the first of equal letters, the earlier one here wins.
inline constexpr std::string_view LetterOrder = "EAIRONTSLCUDMHPGBYKFWVZJXQ";
constexpr int LetterCount = 26;

// The generator counts every cell code, the 26 letters in LetterOrder and
// then the digraph codes "@" (CH), "#" (DZ) and "$" (DŽ), numbered 1 to 29.
// It chooses only letters for the cells it fills; a digraph code only
// where a locked cell (a secret letter or a letter of a protected word)
// already holds it.
inline constexpr std::string_view CellCodeOrder = "EAIRONTSLCUDMHPGBYKFWVZJXQ@#$";
constexpr int CellCodeCount = 29;
static_assert(CellCodeOrder.substr(0, LetterCount) == LetterOrder && CellCodeOrder.size() == CellCodeCount);

// Each character's index 1..N in an order of N characters; -1 for every
// other character.
constexpr std::array<int8_t, 256> IndexTableOf(std::string_view Order) {
  std::array<int8_t, 256> Table{};
  Table.fill(-1);
  for (size_t I = 0; I < Order.size(); ++I) Table[static_cast<unsigned char>(Order[I])] = int8_t(I + 1);
  return Table;
}
// The letters' indexes; -1 for the digraph codes and everything else.
inline constexpr std::array<int8_t, 256> LetterIndexTable = IndexTableOf(LetterOrder);
// The cell codes' indexes; -1 for everything else.
inline constexpr std::array<int8_t, 256> CellCodeIndexTable = IndexTableOf(CellCodeOrder);

// The ring of undone cells and the longest run of letters an entry records.
constexpr int Alg3HistorySize = 1000;
constexpr int HistoryRunLength = MaxWordLength;

// One letter at one cell in one direction.
struct TLetterStat {
  int32_t Total = 0;   // acceptable candidates with this letter at the cell in the last count
  bool Used = false;   // chosen here since the cell's last full reset
  bool Tried = false;  // chosen here since another unlocked cell of one of its words was solved
};

// The fill state of one grid position.
struct TAlg3Cell {
  bool Open = false;    // takes part in the fill
  bool Solved = false;  // has its letter in this run
  int32_t Stamp = 0;    // solve order; 0 not solved in this run
  bool Sync = false;    // an unlocked letter cell that held a letter when the run was prepared
  int32_t Visits = 0;   // times solved in this run (1 to start with for a cell holding a letter)
  bool Locked = false;  // its letter may not change
  int32_t SlotDown = -1;
  int32_t SlotAcross = -1;
  bool DoneDown = false;  // no down word, or the down word has a solution
  bool DoneAcross = false;
  int32_t Offered = 0;  // letters still eligible at the last choice besides the chosen one
  TLetterStat Down[CellCodeCount + 1]{};  // by cell code index
  bool DownComplete = false;  // the last down count read every candidate row
  TLetterStat Across[CellCodeCount + 1]{};
  bool AcrossComplete = false;
  bool DownAllowed[CellCodeCount + 1]{};  // the pre-count's letters of the down word here
  bool AcrossAllowed[CellCodeCount + 1]{};
  // 0..26 letters allowed both ways; -1 flags current, count pending; -2 both
  // words, -3 the down word, -4 the across word to be rescanned.
  int32_t Score = 0;
};

// Score codes of TAlg3Cell::Score.
constexpr int32_t ScoreCountPending = -1;
constexpr int32_t ScoreRescanBoth = -2;
constexpr int32_t ScoreRescanDown = -3;
constexpr int32_t ScoreRescanAcross = -4;

// One undone cell with the letters of its two runs as they were.
struct THistoryEntry {
  int32_t Row = 0;
  int32_t Col = 0;
  TShortString<1> Letter;
  TShortString<1> AcrossRun[HistoryRunLength + 1];
  TShortString<1> DownRun[HistoryRunLength + 1];
  int32_t AcrossLen = 0;  // letters stored, at most HistoryRunLength
  int32_t DownLen = 0;
  int32_t PosInAcross = 0;  // the cell's 1-based place in each run
  int32_t PosInDown = 0;
};
