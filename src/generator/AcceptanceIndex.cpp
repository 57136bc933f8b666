#include "generator/AcceptanceIndex.h"

#include <algorithm>
#include <cstring>

#include "store/Settings.h"

TAcceptanceIndex::TAcceptanceIndex() : slots_(MaxSlots + 1) {}

void TAcceptanceIndex::Refresh(const TKriz& K) {
  termCount_.clear();
  wordCount_.clear();
  slotCount_ = std::clamp<int>(K.ZadaniaCount, 0, MaxSlots);
  for (int I = 1; I <= slotCount_; ++I) {
    TSlotEntry& Entry = slots_[I];
    const TSlot& S = K.Slots[I];
    Entry.Solved = S.ClueId != -1 && S.TermId != -1;
    Entry.Word.clear();
    if (!Entry.Solved) continue;
    Entry.Term = TermKey(S.TermId, S.Length);
    ++termCount_[Entry.Term];
    // The word as the repetition test reads it: one code from each of the
    // slot's letter cells; any cell that is no letter cell or holds no single
    // code means no word can equal it.
    TCellPos Clue;
    K.CellIdToPos(S.ClueId, Clue);
    if (!K.InGrid(Clue) || (S.Dir != drAcross && S.Dir != drDown) || S.Length < 1) continue;
    const int RowStep = S.Dir == drDown ? 1 : 0;
    const int ColStep = S.Dir == drAcross ? 1 : 0;
    bool Whole = true;
    for (int P = 1; P <= S.Length && Whole; ++P) {
      const int Row = Clue.Row + RowStep * P;
      const int Col = Clue.Col + ColStep * P;
      if (!K.InGrid(Row, Col)) {
        Whole = false;
        break;
      }
      const TCell& Cell = K.Cells[Row][Col];
      const std::string_view Letter = Cell.LetterCell.Letter.View();
      if ((Cell.Kind != ckLetter && Cell.Kind != ckSecret) || Letter.size() != 1) {
        Whole = false;
      } else {
        Entry.Word += Letter[0];
      }
    }
    if (!Whole) Entry.Word.clear();
  }
  for (int I = 1; I <= slotCount_; ++I)
    if (!slots_[I].Word.empty()) ++wordCount_[std::string_view(slots_[I].Word)];

  const int RejectedCount = std::clamp<int>(K.RejectedCount, 0, MaxRejected);
  if (rejectedCopy_.size() != size_t(RejectedCount) ||
      (RejectedCount > 0 &&
       std::memcmp(rejectedCopy_.data(), &K.Rejected[1], sizeof(TRejectedTerm) * size_t(RejectedCount)) != 0)) {
    rejectedCopy_.assign(&K.Rejected[1], &K.Rejected[1] + RejectedCount);
    rejected_.clear();
    for (const TRejectedTerm& R : rejectedCopy_) rejected_.insert(TermKey(R.TermId, R.Length));
  }
  if (disabledCopy_ != K.DisabledCategories) {
    disabledCopy_ = K.DisabledCategories;
    disabled_.clear();
    disabled_.insert(disabledCopy_.begin(), disabledCopy_.end());
  }
}

bool TAcceptanceIndex::IsSolutionUsed(int Slot, int TermId, int Length, std::string_view Word) const {
  const bool Own = Slot >= 1 && Slot <= slotCount_ && slots_[Slot].Solved;
  const int64_t Term = TermKey(TermId, Length);
  if (auto It = termCount_.find(Term); It != termCount_.end()) {
    const int Others = It->second - (Own && slots_[Slot].Term == Term ? 1 : 0);
    if (Others > 0) return true;
  }
  const bool CheckWords =
      Settings.CheckRepeatedWords && static_cast<int64_t>(Word.size()) >= Settings.RepeatCheckMinLength;
  if (!CheckWords || Word.empty()) return false;
  auto It = wordCount_.find(Word);
  if (It == wordCount_.end()) return false;
  const int Others = It->second - (Own && slots_[Slot].Word == Word ? 1 : 0);
  return Others > 0;
}

bool TAcceptanceIndex::IsRejected(int TermId, int Length) const {
  return rejected_.count(TermKey(TermId, Length)) != 0;
}

bool TAcceptanceIndex::IsCategoryDisabled(int Code) const { return Code < 0 || disabled_.count(Code) != 0; }
