#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/Kriz.h"

// The generator's test of a candidate row (not used elsewhere in the
// crossword, not rejected, category not disabled) in constant time per row.
// It answers exactly what TKriz::IsSolutionUsed, IsRejected and
// IsCategoryDisabled answer for the crossword as it stood at the last
// Refresh; the generator refreshes it before every walk over candidate rows,
// because the crossword does not change while the rows are read.
class TAcceptanceIndex {
 public:
  TAcceptanceIndex();

  // Rebuilds the tables of the words the slots hold from the slots and the
  // grid; the rejected terms and disabled categories only when they changed.
  void Refresh(const TKriz& K);

  bool IsAcceptable(int Slot, int TermId, int Length, std::string_view Word, int Category) const {
    return !IsSolutionUsed(Slot, TermId, Length, Word) && !IsRejected(TermId, Length) &&
           !IsCategoryDisabled(Category);
  }
  bool IsSolutionUsed(int Slot, int TermId, int Length, std::string_view Word) const;
  bool IsRejected(int TermId, int Length) const;
  bool IsCategoryDisabled(int Code) const;

 private:
  static int64_t TermKey(int TermId, int Length) { return (int64_t(TermId) << 32) | uint32_t(Length); }

  // Per slot: whether it holds a term, the term's key and the word its cells
  // hold (empty when the cells hold no word the repetition test could see).
  struct TSlotEntry {
    bool Solved = false;
    int64_t Term = 0;
    std::string Word;
  };
  std::vector<TSlotEntry> slots_;
  int slotCount_ = 0;
  std::unordered_map<int64_t, int> termCount_;
  // Views into slots_[i].Word, which stay put until the next Refresh.
  std::unordered_map<std::string_view, int> wordCount_;

  std::vector<TRejectedTerm> rejectedCopy_;
  std::unordered_set<int64_t> rejected_;
  std::vector<int32_t> disabledCopy_;
  std::unordered_set<int32_t> disabled_;
};
