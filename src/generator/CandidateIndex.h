#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "generator/Alg3Records.h"
#include "generator/CandidateSource.h"
#include "model/KrizRecords.h"

// The candidates from memory: each word length's words of the run's
// difficulty, loaded once through the dictionary module's word-list query
// (the candidate query without letters, in id order), with a bitset per
// position and cell code. A slot pattern's candidates are the AND of the
// bitsets of its known letters, and the acceptance test becomes two more
// masks: the rows whose category is enabled and whose term is not rejected,
// and the rows that no solved slot uses. So the rows come out in the order
// and with the acceptance the SQL candidate query and the generator's row
// test give them, at a few nanoseconds a row.
class TCandidateIndex final : public TCandidateSource {
 public:
  TCandidateIndex();
  ~TCandidateIndex() override;

  // Forgets the loaded words: the next open of each length loads them again
  // (the dictionary or the difficulty may have changed since).
  void Reset() override;
  bool Open(TCandidateQuery Query, int Slot, int Length, const TAcceptanceIndex& Acceptance) override;
  void Close(TCandidateQuery Query) override;
  bool IsOpen(TCandidateQuery Query) const override;
  void First(TCandidateQuery Query) override;
  bool Next(TCandidateQuery Query, TCandidateRow& Row) override;
  // A popcount per letter over each 64 rows, or the rows one by one where a
  // block holds only a few.
  TWalk CountLetters(TCandidateQuery Query, int Position, int Limit, int32_t* Totals) override;
  TWalk MarkLetters(TCandidateQuery Query, int Positions, int Limit, bool* const* Flags) override;

  // Cell codes as bitset numbers: their code index less one, the 26 letters
  // in LetterOrder, then the digraph codes "@", "#" and "$"; -1 for
  // anything else.
  static constexpr int CodeCount = CellCodeCount;
  static int CodeOf(char Code) {
    const int Index = CellCodeIndexTable[static_cast<unsigned char>(Code)];
    return Index >= 1 ? Index - 1 : -1;
  }

 private:
  struct TWords;
  struct TCursor {
    bool Open = false;
    bool Exact = false;  // the slot holds a term: rows used elsewhere are tested one by one
    const TWords* Words = nullptr;
    int Slot = -1;
    const TAcceptanceIndex* Acceptance = nullptr;
    bool Empty = false;  // a known letter no cell code can be: no rows
    // Every block's rows: the mask ANDed with the bitsets of the known
    // letters (offsets within a block's codes).
    const uint64_t* Mask = nullptr;
    std::array<int, MaxWordLength> Letters{};
    std::array<int, MaxWordLength> LetterPos{};
    std::array<int, MaxWordLength> LetterCode{};
    int LetterCount = 0;
    // The blocks that may hold rows, from the letters' summaries (for tables
    // of up to 64 x 64 x 64 rows; larger ones walk every block).
    bool Summarised = false;
    std::array<uint64_t, 64> Candidates{};
    int Block = -1;
    uint64_t Bits = 0;  // rows of the current block still to hand out
  };

  // The rows of the cursor's next block that are still to come, acceptable
  // ones only; false when no block is left.
  bool NextBlock(TCursor& C) const;
  // Keeps the first Count rows of the block for the walk and leaves the
  // rest to the cursor.
  static uint64_t TakeRows(TCursor& C, uint64_t Bits, int Count);
  // The rows a walk that has taken Walk.Accepted of at most Limit rows takes
  // from the cursor's current or next block, and their count; false when no
  // row is left.
  bool TakeBlock(TCursor& C, int Limit, TWalk& Walk, uint64_t& Bits, int& Count) const;
  TWords* WordsOf(int Length);
  void Load(TWords& Words, int Length);
  void UpdateMasks(TWords& Words, const TAcceptanceIndex& Acceptance);

  std::array<std::unique_ptr<TWords>, MaxWordLength + 1> words_;
  TCursor cursors_[2];
  int difficulty_ = 0;
};
