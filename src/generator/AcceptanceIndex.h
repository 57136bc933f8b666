#pragma once

#include <cstdint>
#include <functional>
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
// refresh. A fill changes the crossword a slot at a time, so the generator
// refreshes the slots it touched (RefreshSlot) and the short lists of
// rejected terms and disabled categories (RefreshFilters) rather than the
// whole crossword (Refresh), which it refreshes at the start of a run.
class TAcceptanceIndex {
 public:
  TAcceptanceIndex();

  // Rebuilds the tables of the words the slots hold from the slots and the
  // grid; the rejected terms and disabled categories only when they changed.
  void Refresh(const TKriz& K);
  // Brings one slot's entry up to date after its term or the letters of its
  // cells changed. A crossword whose slot count is no longer the one of the
  // last Refresh is refreshed whole.
  void RefreshSlot(const TKriz& K, int Slot);
  // The rejected terms and disabled categories, when they changed.
  void RefreshFilters(const TKriz& K);

  bool IsAcceptable(int Slot, int TermId, int Length, std::string_view Word, int Category) const {
    return !IsSolutionUsed(Slot, TermId, Length, Word) && !IsRejected(TermId, Length) &&
           !IsCategoryDisabled(Category);
  }
  bool IsSolutionUsed(int Slot, int TermId, int Length, std::string_view Word) const;
  bool IsRejected(int TermId, int Length) const;
  bool IsCategoryDisabled(int Code) const;

  // What a test of many rows at once needs (the candidate index).
  // Rises whenever a slot's term or word entry changes.
  uint64_t SolvedVersion() const { return solvedVersion_; }
  // Rises whenever the rejected terms or the disabled categories change.
  uint64_t FilterVersion() const { return filterVersion_; }
  // Whether Slot holds a term (as IsSolutionUsed sees it).
  bool SlotSolved(int Slot) const { return Slot >= 1 && Slot <= slotCount_ && slots_[size_t(Slot)].Solved; }
  // Every solved slot's term and word (empty when its cells hold no whole
  // word), in slot order.
  void ForEachSolved(const std::function<void(int TermId, int Length, std::string_view Word)>& Visit) const;
  // The solved entries that came (Delta +1) or went (-1) since the log began
  // with the current epoch: a bulk test keeps up by replaying them, and
  // starts again from ForEachSolved when the epoch is another one (after a
  // whole Refresh, or when the log grew long).
  struct TChange {
    int32_t TermId;
    int32_t Length;
    std::string Word;
    int Delta;
  };
  uint64_t Epoch() const { return epoch_; }
  const std::vector<TChange>& Changes() const { return changes_; }

 private:
  static int64_t TermKey(int TermId, int Length) { return (int64_t(TermId) << 32) | uint32_t(Length); }

  // Per slot: whether it holds a term, the term's key and the word its cells
  // hold (empty when the cells hold no word the repetition test could see).
  struct TSlotEntry {
    bool Solved = false;
    int32_t TermId = -1;
    int32_t Length = 0;
    std::string Word;
    int64_t Term() const { return TermKey(TermId, Length); }
  };
  static void ReadEntry(const TKriz& K, int Slot, TSlotEntry& Entry);
  void Count(const TSlotEntry& Entry, int Delta);

  struct TWordHash {
    using is_transparent = void;
    size_t operator()(std::string_view Word) const { return std::hash<std::string_view>()(Word); }
  };

  std::vector<TSlotEntry> slots_;
  int slotCount_ = 0;
  std::unordered_map<int64_t, int> termCount_;
  std::unordered_map<std::string, int, TWordHash, std::equal_to<>> wordCount_;
  uint64_t solvedVersion_ = 0;
  uint64_t epoch_ = 0;
  std::vector<TChange> changes_;
  uint64_t filterVersion_ = 0;

  std::vector<TRejectedTerm> rejectedCopy_;
  std::unordered_set<int64_t> rejected_;
  std::vector<int32_t> disabledCopy_;
  std::unordered_set<int32_t> disabled_;
};
