/*
 * Answers whether a candidate word may go into a slot, from hash counts kept beside the crossword
 * instead of a walk over every slot. Refresh reads all slots and rebuilds the counts; RefreshSlot
 * then carries over one changed slot, and RefreshFilters the rejected terms and disabled
 * categories. The answers describe the crossword as last read, so a change to the model shows only
 * after the matching refresh. Epoch, change log and version numbers record what has moved since.
 */
#include "generator/AcceptanceIndex.h"

#include <algorithm>
#include <cstring>

#include "store/Settings.h"

TAcceptanceIndex::TAcceptanceIndex() : slots_(MaxSlots + 1) {}

// A solved slot whose cells don't spell a full word keeps Solved with an empty Word, so it still
// counts by term. For an unsolved slot TermId and Length are left as they were, so test Solved
// before using them.
void TAcceptanceIndex::ReadEntry(const TKriz& K, int Slot, TSlotEntry& Entry) {
  const TSlot& S = K.Slots[Slot];
  Entry.Solved = S.ClueId != -1 && S.TermId != -1;
  Entry.Word.clear();
  if (!Entry.Solved) return;
  Entry.TermId = S.TermId;
  Entry.Length = S.Length;
  // The word as the repetition test reads it: one code from each of the
  // slot's letter cells; any cell that is no letter cell or holds no single
  // code means no word can equal it.
  TCellPos Clue;
  K.CellIdToPos(S.ClueId, Clue);
  if (!K.InGrid(Clue) || (S.Dir != drAcross && S.Dir != drDown) || S.Length < 1) return;
  const int RowStep = S.Dir == drDown ? 1 : 0;
  const int ColStep = S.Dir == drAcross ? 1 : 0;
  for (int P = 1; P <= S.Length; ++P) {
    const int Row = Clue.Row + RowStep * P;
    const int Col = Clue.Col + ColStep * P;
    if (!K.InGrid(Row, Col)) {
      Entry.Word.clear();
      return;
    }
    const TCell& Cell = K.Cells[Row][Col];
    const std::string_view Letter = Cell.LetterCell.Letter.View();
    if ((Cell.Kind != ckLetter && Cell.Kind != ckSecret) || Letter.size() != 1) {
      Entry.Word.clear();
      return;
    }
    Entry.Word += Letter[0];
  }
}

// Entries that reach zero are erased, so a key found in either map has at least one slot behind
// it. Taking out needs the same entry that was put in.
void TAcceptanceIndex::Count(const TSlotEntry& Entry, int Delta) {
  if (!Entry.Solved) return;
  if (auto It = termCount_.try_emplace(Entry.Term(), 0).first; (It->second += Delta) == 0) termCount_.erase(It);
  if (Entry.Word.empty()) return;
  auto It = wordCount_.find(std::string_view(Entry.Word));
  if (It == wordCount_.end()) It = wordCount_.emplace(Entry.Word, 0).first;
  if ((It->second += Delta) == 0) wordCount_.erase(It);
}

void TAcceptanceIndex::Refresh(const TKriz& K) {
  termCount_.clear();
  wordCount_.clear();
  slotCount_ = K.SlotCount();
  for (int I = 1; I <= slotCount_; ++I) {
    ReadEntry(K, I, slots_[size_t(I)]);
    Count(slots_[size_t(I)], +1);
  }
  ++solvedVersion_;
  ++epoch_;
  changes_.clear();
  RefreshFilters(K);
}

void TAcceptanceIndex::RefreshFilters(const TKriz& K) {
  // The clamp keeps the copy and the comparison inside the 1-based Rejected array.
  const int RejectedCount = std::clamp<int>(K.RejectedCount, 0, MaxRejected);
  if (rejectedCopy_.size() != size_t(RejectedCount) ||
      (RejectedCount > 0 &&
       std::memcmp(rejectedCopy_.data(), &K.Rejected[1], sizeof(TRejectedTerm) * size_t(RejectedCount)) != 0)) {
    rejectedCopy_.assign(&K.Rejected[1], &K.Rejected[1] + RejectedCount);
    rejected_.clear();
    for (const TRejectedTerm& R : rejectedCopy_) rejected_.insert(TermKey(R.TermId, R.Length));
    ++filterVersion_;
  }
  if (disabledCopy_ != K.DisabledCategories) {
    disabledCopy_ = K.DisabledCategories;
    disabled_.clear();
    disabled_.insert(disabledCopy_.begin(), disabledCopy_.end());
    ++filterVersion_;
  }
}

void TAcceptanceIndex::RefreshSlot(const TKriz& K, int Slot) {
  if (K.SlotCount() != slotCount_) {
    Refresh(K);
    return;
  }
  if (Slot < 1 || Slot > slotCount_) return;
  TSlotEntry Fresh;
  ReadEntry(K, Slot, Fresh);
  TSlotEntry& Entry = slots_[size_t(Slot)];
  // Two unsolved readings are equal whatever their old term, so they leave log and version alone.
  if (Fresh.Solved == Entry.Solved && (!Fresh.Solved || (Fresh.Term() == Entry.Term() && Fresh.Word == Entry.Word)))
    return;
  // A log past this length costs its readers more than starting again.
  constexpr size_t LongLog = 4096;
  if (changes_.size() >= LongLog) {
    ++epoch_;
    changes_.clear();
  }
  // Replacing term 12 by term 40 logs 12 with -1, then 40 with +1; filling an empty slot logs only
  // the +1.
  if (Entry.Solved) changes_.push_back({Entry.TermId, Entry.Length, Entry.Word, -1});
  if (Fresh.Solved) changes_.push_back({Fresh.TermId, Fresh.Length, Fresh.Word, +1});
  // The old entry must be counted out before the move overwrites it.
  Count(Entry, -1);
  Entry = std::move(Fresh);
  Count(Entry, +1);
  ++solvedVersion_;
}

void TAcceptanceIndex::ForEachSolved(
    const std::function<void(int TermId, int Length, std::string_view Word)>& Visit) const {
  for (int I = 1; I <= slotCount_; ++I) {
    const TSlotEntry& Entry = slots_[size_t(I)];
    if (Entry.Solved) Visit(Entry.TermId, Entry.Length, Entry.Word);
  }
}

bool TAcceptanceIndex::IsSolutionUsed(int Slot, int TermId, int Length, std::string_view Word) const {
  const bool Own = SlotSolved(Slot);
  const int64_t Term = TermKey(TermId, Length);
  if (auto It = termCount_.find(Term); It != termCount_.end()) {
    // The slot's own solution is no repetition: a count of 1 held by this slot leaves 0 others, a
    // count of 2 leaves 1 and the term is used.
    const int Others = It->second - (Own && slots_[size_t(Slot)].Term() == Term ? 1 : 0);
    if (Others > 0) return true;
  }
  const bool CheckWords =
      Settings.CheckRepeatedWords && static_cast<int64_t>(Word.size()) >= Settings.RepeatCheckMinLength;
  if (!CheckWords || Word.empty()) return false;
  auto It = wordCount_.find(Word);
  if (It == wordCount_.end()) return false;
  const int Others = It->second - (Own && slots_[size_t(Slot)].Word == Word ? 1 : 0);
  return Others > 0;
}

bool TAcceptanceIndex::IsRejected(int TermId, int Length) const {
  return rejected_.count(TermKey(TermId, Length)) != 0;
}

// A negative code is refused without being in the set.
bool TAcceptanceIndex::IsCategoryDisabled(int Code) const { return Code < 0 || disabled_.count(Code) != 0; }
