#include "generator/CandidateIndex.h"

#include <algorithm>
#include <bit>
#include <exception>

#include "generator/AcceptanceIndex.h"
#include "model/Kriz.h"
#include "platform/Query.h"
#include "store/Dm.h"
#include "store/LetterColumns.h"
#include "store/Settings.h"

namespace {

void SetBit(std::vector<uint64_t>& Bits, size_t Row) { Bits[Row / 64] |= uint64_t(1) << (Row % 64); }

// Without a popcount instruction in the target, std::popcount calls a
// library routine; this stays inline.
inline int PopCount(uint64_t X) {
#if defined(__POPCNT__)
  return std::popcount(X);
#else
  X = X - ((X >> 1) & 0x5555555555555555ULL);
  X = (X & 0x3333333333333333ULL) + ((X >> 2) & 0x3333333333333333ULL);
  X = (X + (X >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
  return int((X * 0x0101010101010101ULL) >> 56);
#endif
}

}  // namespace

// The words of one length in id order.
struct TCandidateIndex::TWords {
  bool Usable = false;  // the word-list query opened
  int Length = 0;
  int Columns = 0;  // letter columns of the table (at most MaxWordLength count)
  int Rows = 0;
  int Blocks = 0;
  // Every word has Length codes and the table Length letter columns, so the
  // bitsets of a position stand for the words' codes there.
  bool Regular = true;
  std::vector<int32_t> Ids;
  std::vector<int32_t> Categories;
  std::vector<uint32_t> WordStart;  // into Text; the word of row R ends where row R + 1 starts
  std::string Text;
  // Rows holding a code at a position, block by block so that the codes of
  // one block lie together: [(Block * Columns + Pos - 1) * CodeCount + Code].
  std::vector<uint64_t> Codes;
  // Rows of the same word: the first row of each word, then a chain.
  std::unordered_map<std::string_view, int32_t> FirstOfWord;
  std::vector<int32_t> NextOfWord;

  // Rows whose category is enabled and whose term is not rejected.
  bool FilterBuilt = false;
  uint64_t FilterVersion = 0;
  std::vector<uint64_t> Allowed;
  // Rows whose term or word a solved slot holds, with the number of solved
  // slots that hold it, kept up from the acceptance test's change log.
  bool UsedBuilt = false;
  uint64_t Epoch = 0;
  size_t Applied = 0;
  bool CheckWords = false;
  int64_t MinWordLength = 0;
  std::vector<uint64_t> Used;
  std::vector<uint16_t> UseCount;
  // Allowed and not used: the acceptable rows for a slot without a term.
  std::vector<uint64_t> Free;

  // Per position and code, the blocks holding any such row: [(Pos - 1) *
  // CodeCount + Code][SummaryWords]. A pattern's candidate blocks are the
  // AND of its letters' summaries, so a sparse pattern skips empty blocks.
  int SummaryWords = 0;
  std::vector<uint64_t> Summary;
  // The codes (bit Code) that occur at each position.
  std::array<uint32_t, MaxWordLength + 1> LettersAt{};

  const uint64_t* SummaryOf(int Pos, int Code) const {
    return Summary.data() + (size_t(Pos - 1) * CodeCount + size_t(Code)) * size_t(SummaryWords);
  }
  size_t BlockStride() const { return size_t(Columns) * CodeCount; }
  // The CodeCount words of a block at a position.
  const uint64_t* BlockCodes(int Block, int Pos) const {
    return Codes.data() + size_t(Block) * BlockStride() + size_t(Pos - 1) * CodeCount;
  }
  std::string_view Word(int Row) const {
    const size_t Start = WordStart[size_t(Row)];
    return std::string_view(Text).substr(Start, WordStart[size_t(Row) + 1] - Start);
  }
  int RowOfId(int32_t Id) const {
    auto It = std::lower_bound(Ids.begin(), Ids.end(), Id);
    return It != Ids.end() && *It == Id ? int(It - Ids.begin()) : -1;
  }
  bool IsUsed(int Row) const { return (Used[size_t(Row) / 64] >> (Row % 64)) & 1; }

  // One solved slot more (Delta +1) or less (-1) holding the term and the
  // word: the rows of that term and of that word follow.
  void Apply(int TermId, int TermLength, std::string_view Word, int Delta) {
    if (TermLength == Length)
      if (const int Row = RowOfId(TermId); Row >= 0) Count(Row, Delta);
    if (!CheckWords || Word.empty() || static_cast<int64_t>(Word.size()) < MinWordLength) return;
    if (Regular && int(Word.size()) != Length) return;
    auto It = FirstOfWord.find(Word);
    if (It == FirstOfWord.end()) return;
    for (int Row = It->second; Row >= 0; Row = NextOfWord[size_t(Row)]) Count(Row, Delta);
  }
  void Count(int Row, int Delta) {
    uint16_t& Uses = UseCount[size_t(Row)];
    Uses = uint16_t(Uses + Delta);
    const uint64_t Bit = uint64_t(1) << (Row % 64);
    const size_t Block = size_t(Row) / 64;
    if (Uses > 0) {
      Used[Block] |= Bit;
      Free[Block] &= ~Bit;
    } else {
      Used[Block] &= ~Bit;
      Free[Block] |= Allowed[Block] & Bit;
    }
  }
};

TCandidateIndex::TCandidateIndex() = default;
TCandidateIndex::~TCandidateIndex() = default;

void TCandidateIndex::Reset() {
  for (auto& Words : words_) Words.reset();
  cursors_[cqDown] = TCursor();
  cursors_[cqAcross] = TCursor();
}

TCandidateIndex::TWords* TCandidateIndex::WordsOf(int Length) {
  if (Length < 1 || Length > MaxWordLength) return nullptr;
  std::unique_ptr<TWords>& Words = words_[size_t(Length)];
  if (!Words) {
    Words = std::make_unique<TWords>();
    Load(*Words, Length);
  }
  return Words.get();
}

void TCandidateIndex::Load(TWords& Words, int Length) {
  Words.Length = Length;
  if (!dm) return;
  TQuery& Query = dm->queKandidati;
  dm->BuildWordListQuery(Query, Length);
  dm->ReopenQuery(Query);
  if (!Query.Active()) return;
  Words.Usable = true;
  // Codes by position of every row, as the readers of a row and the SQL
  // comparison see the letter columns: one cell code, or none.
  std::vector<int8_t> RowCodes;
  try {
    Words.Columns = std::clamp(Query.FieldCount() - WordRowFirstLetterColumn, 0, MaxWordLength);
    for (Query.First(); !Query.Eof(); Query.Next()) {
      std::string Word;
      int32_t Id = 0;
      int32_t Category = 0;
      if (!ReadRow(Query, Length, Word, Id, Category)) continue;
      for (int Pos = 1; Pos <= Words.Columns; ++Pos) {
        // Letter columns beyond the word's length (a table wider than its
        // name says) still take part in the comparison.
        const char Code = Pos <= int(Word.size()) ? Word[size_t(Pos - 1)]
                                                   : LetterColumnCode(Query.Fields(WordRowFirstLetterColumn + Pos - 1));
        RowCodes.push_back(int8_t(CodeOf(Code)));
      }
      if (int(Word.size()) != Length) Words.Regular = false;
      Words.Ids.push_back(Id);
      Words.Categories.push_back(Category);
      Words.WordStart.push_back(uint32_t(Words.Text.size()));
      Words.Text += Word;
    }
  } catch (const std::exception&) {
    // A damaged table ends the rows like their end.
  }
  Query.Close();
  if (Words.Columns != Length) Words.Regular = false;
  Words.WordStart.push_back(uint32_t(Words.Text.size()));
  Words.Rows = int(Words.Ids.size());
  Words.Blocks = (Words.Rows + 63) / 64;

  Words.Codes.assign(size_t(Words.Columns) * CodeCount * size_t(Words.Blocks), 0);
  Words.SummaryWords = (Words.Blocks + 63) / 64;
  Words.Summary.assign(size_t(Words.Columns) * CodeCount * size_t(Words.SummaryWords), 0);
  for (int Row = 0; Row < Words.Rows; ++Row) {
    for (int Pos = 1; Pos <= Words.Columns; ++Pos) {
      const int Code = RowCodes[size_t(Row) * size_t(Words.Columns) + size_t(Pos - 1)];
      if (Code < 0) continue;
      const int Block = Row / 64;
      Words.Summary[(size_t(Pos - 1) * CodeCount + size_t(Code)) * size_t(Words.SummaryWords) + size_t(Block / 64)] |=
          uint64_t(1) << (Block % 64);
      Words.LettersAt[size_t(Pos)] |= uint32_t(1) << Code;
      Words.Codes[size_t(Row / 64) * Words.BlockStride() + size_t(Pos - 1) * CodeCount + size_t(Code)] |=
          uint64_t(1) << (Row % 64);
    }
  }
  Words.NextOfWord.assign(size_t(Words.Rows), -1);
  for (int Row = Words.Rows - 1; Row >= 0; --Row) {
    auto [It, Inserted] = Words.FirstOfWord.try_emplace(Words.Word(Row), Row);
    if (!Inserted) {
      Words.NextOfWord[size_t(Row)] = It->second;
      It->second = Row;
    }
  }
  Words.Allowed.assign(size_t(Words.Blocks), 0);
  Words.Used.assign(size_t(Words.Blocks), 0);
  Words.UseCount.assign(size_t(Words.Rows), 0);
  Words.Free.assign(size_t(Words.Blocks), 0);
}

void TCandidateIndex::UpdateMasks(TWords& Words, const TAcceptanceIndex& Acceptance) {
  if (!Words.FilterBuilt || Words.FilterVersion != Acceptance.FilterVersion()) {
    std::fill(Words.Allowed.begin(), Words.Allowed.end(), 0);
    for (int Row = 0; Row < Words.Rows; ++Row)
      if (!Acceptance.IsCategoryDisabled(Words.Categories[size_t(Row)]) &&
          !Acceptance.IsRejected(Words.Ids[size_t(Row)], Words.Length))
        SetBit(Words.Allowed, size_t(Row));
    Words.FilterBuilt = true;
    Words.FilterVersion = Acceptance.FilterVersion();
    for (int B = 0; B < Words.Blocks; ++B) Words.Free[size_t(B)] = Words.Allowed[size_t(B)] & ~Words.Used[size_t(B)];
  }
  const bool CheckWords = Settings.CheckRepeatedWords;
  const int64_t MinWordLength = Settings.RepeatCheckMinLength;
  if (!Words.UsedBuilt || Words.Epoch != Acceptance.Epoch() || Words.CheckWords != CheckWords ||
      Words.MinWordLength != MinWordLength) {
    std::fill(Words.Used.begin(), Words.Used.end(), 0);
    std::fill(Words.UseCount.begin(), Words.UseCount.end(), uint16_t(0));
    Words.Free = Words.Allowed;
    Words.CheckWords = CheckWords;
    Words.MinWordLength = MinWordLength;
    Acceptance.ForEachSolved(
        [&](int TermId, int Length, std::string_view Word) { Words.Apply(TermId, Length, Word, +1); });
    Words.UsedBuilt = true;
    Words.Epoch = Acceptance.Epoch();
    Words.Applied = Acceptance.Changes().size();
  }
  const auto& Changes = Acceptance.Changes();
  for (; Words.Applied < Changes.size(); ++Words.Applied) {
    const TAcceptanceIndex::TChange& Change = Changes[Words.Applied];
    Words.Apply(Change.TermId, Change.Length, Change.Word, Change.Delta);
  }
}

bool TCandidateIndex::Open(TCandidateQuery Query, int Slot, int Length, const TAcceptanceIndex& Acceptance) {
  TCursor& C = cursors_[Query];
  C = TCursor();
  if (Settings.WordDifficulty != difficulty_) {
    Reset();
    difficulty_ = Settings.WordDifficulty;
  }
  TWords* Words = WordsOf(Length);
  if (!Words || !Words->Usable) return false;
  // The known letters as the candidate query binds them.
  const bool HasWhere = Settings.WordDifficulty >= 1 && Settings.WordDifficulty <= 4;
  bool Empty = false;
  if (Kriz) {
    const TSlotPattern& Pattern = Kriz->Pattern;
    const int Known = std::min<int>(Pattern.Len, MaxWordLength);
    for (int Pos = 1; Pos <= Known; ++Pos) {
      const std::string_view Code = Pattern.LettersCopy[Pos].View();
      if (Code == ".") continue;
      // A letter line without the difficulty's WHERE line, or on a column
      // the table lacks, makes the query fail.
      if (!HasWhere || Pos > Words->Columns) return false;
      const int Number = Code.size() == 1 ? CodeOf(Code[0]) : -1;
      if (Number < 0) {
        Empty = true;  // bound as NULL, which equals nothing
      } else {
        C.Letters[size_t(C.LetterCount)] = (Pos - 1) * CodeCount + Number;
        C.LetterPos[size_t(C.LetterCount)] = Pos;
        C.LetterCode[size_t(C.LetterCount)] = Number;
        ++C.LetterCount;
      }
    }
  }
  UpdateMasks(*Words, Acceptance);
  C.Exact = Acceptance.SlotSolved(Slot);
  C.Mask = (C.Exact ? Words->Allowed : Words->Free).data();
  // The blocks that can hold a row of the pattern.
  C.Summarised = Words->SummaryWords <= int(C.Candidates.size());
  if (C.Summarised) {
    for (int I = 0; I < Words->SummaryWords; ++I) {
      uint64_t Blocks = ~uint64_t(0);
      for (int L = 0; L < C.LetterCount; ++L)
        Blocks &= Words->SummaryOf(C.LetterPos[size_t(L)], C.LetterCode[size_t(L)])[I];
      C.Candidates[size_t(I)] = Blocks;
    }
  }
  C.Open = true;
  C.Words = Words;
  C.Slot = Slot;
  C.Acceptance = &Acceptance;
  C.Empty = Empty;
  ++counters_.QueriesOpened;
  return true;
}

void TCandidateIndex::Close(TCandidateQuery Query) { cursors_[Query] = TCursor(); }

bool TCandidateIndex::IsOpen(TCandidateQuery Query) const { return cursors_[Query].Open; }

void TCandidateIndex::First(TCandidateQuery Query) {
  TCursor& C = cursors_[Query];
  C.Block = -1;
  C.Bits = 0;
}

bool TCandidateIndex::NextBlock(TCursor& C) const {
  const TWords& W = *C.Words;
  while (C.Block + 1 < W.Blocks) {
    ++C.Block;
    if (C.Summarised) {
      // On to the next candidate block.
      int Word = C.Block / 64;
      uint64_t Blocks = C.Candidates[size_t(Word)] & (~uint64_t(0) << (C.Block % 64));
      while (Blocks == 0 && ++Word < W.SummaryWords) Blocks = C.Candidates[size_t(Word)];
      if (Blocks == 0) break;
      C.Block = Word * 64 + std::countr_zero(Blocks);
      if (C.Block >= W.Blocks) break;
    }
    uint64_t Bits = C.Mask[C.Block];
    const uint64_t* Codes = W.Codes.data() + size_t(C.Block) * W.BlockStride();
    for (int L = 0; L < C.LetterCount && Bits != 0; ++L) Bits &= Codes[C.Letters[size_t(L)]];
    // A slot that holds a term may meet its own term or word among the rows
    // that solved slots use; the row test tells those apart.
    if (C.Exact) {
      for (uint64_t Used = Bits & W.Used[size_t(C.Block)]; Used != 0; Used &= Used - 1) {
        const int Bit = std::countr_zero(Used);
        const int R = C.Block * 64 + Bit;
        if (!C.Acceptance->IsAcceptable(C.Slot, W.Ids[size_t(R)], W.Length, W.Word(R), W.Categories[size_t(R)]))
          Bits &= ~(uint64_t(1) << Bit);
      }
    }
    if (Bits != 0) {
      C.Bits = Bits;
      return true;
    }
  }
  C.Block = W.Blocks;
  C.Bits = 0;
  return false;
}

uint64_t TCandidateIndex::TakeRows(TCursor& C, uint64_t Bits, int Count) {
  uint64_t Taken = 0;
  for (int I = 0; I < Count && Bits != 0; ++I) {
    const uint64_t Lowest = Bits & (~Bits + 1);
    Taken |= Lowest;
    Bits ^= Lowest;
  }
  C.Bits = Bits;
  return Taken;
}

bool TCandidateIndex::TakeBlock(TCursor& C, int Limit, TWalk& Walk, uint64_t& Bits, int& Count) const {
  if (C.Bits == 0 && !NextBlock(C)) return false;
  Bits = C.Bits;
  Count = PopCount(Bits);
  if (Limit > 0 && Walk.Accepted + Count >= Limit) {
    Count = Limit - Walk.Accepted;
    Bits = TakeRows(C, Bits, Count);
    Walk.Stopped = true;
  } else {
    C.Bits = 0;
  }
  Walk.Accepted += Count;
  return true;
}

bool TCandidateIndex::Next(TCandidateQuery Query, TCandidateRow& Row) {
  TCursor& C = cursors_[Query];
  if (!C.Open || C.Empty) return false;
  if (C.Bits == 0 && !NextBlock(C)) return false;
  const TWords& W = *C.Words;
  const int R = C.Block * 64 + std::countr_zero(C.Bits);
  C.Bits &= C.Bits - 1;
  Row.TermId = W.Ids[size_t(R)];
  Row.Category = W.Categories[size_t(R)];
  Row.Word = W.Word(R);
  ++counters_.RowsRead;
  return true;
}

// Below this many rows in a block the rows are read one by one.
constexpr int FewRows = 6;

TCandidateSource::TWalk TCandidateIndex::CountLetters(TCandidateQuery Query, int Position, int Limit,
                                                      int32_t* Totals) {
  TCursor& C = cursors_[Query];
  if (!C.Open || C.Empty || !C.Words->Regular) return TCandidateSource::CountLetters(Query, Position, Limit, Totals);
  const TWords& W = *C.Words;
  const bool Letters = Position >= 1 && Position <= W.Length;
  TWalk Walk;
  uint64_t Bits = 0;
  int Count = 0;
  while (!Walk.Stopped && TakeBlock(C, Limit, Walk, Bits, Count)) {
    if (Letters) {
      if (Count < FewRows) {
        for (; Bits != 0; Bits &= Bits - 1) {
          const int R = C.Block * 64 + std::countr_zero(Bits);
          const char Code = W.Text[size_t(R) * size_t(W.Length) + size_t(Position - 1)];
          const int Index = CellCodeIndexTable[static_cast<unsigned char>(Code)];
          if (Index >= 1) ++Totals[Index];
        }
      } else {
        const uint64_t* Codes = W.BlockCodes(C.Block, Position);
        for (uint32_t Present = W.LettersAt[size_t(Position)]; Present != 0; Present &= Present - 1) {
          const int Code = std::countr_zero(Present);
          if (const uint64_t Rows = Bits & Codes[Code]) Totals[Code + 1] += PopCount(Rows);
        }
      }
    }
  }
  counters_.RowsRead += Walk.Accepted;
  return Walk;
}

TCandidateSource::TWalk TCandidateIndex::MarkLetters(TCandidateQuery Query, int Positions, int Limit,
                                                     bool* const* Flags) {
  TCursor& C = cursors_[Query];
  if (!C.Open || C.Empty || !C.Words->Regular) return TCandidateSource::MarkLetters(Query, Positions, Limit, Flags);
  const TWords& W = *C.Words;
  Positions = std::clamp(Positions, 0, W.Length);
  // The letters still to look for at each position: those that occur there
  // in the table and are not marked yet. Once none is left anywhere the
  // rows are only counted.
  uint32_t Wanted[MaxWordLength];
  int Searching = 0;
  for (int P = 0; P < Positions; ++P) {
    Wanted[P] = W.LettersAt[size_t(P + 1)];
    for (int Code = 0; Code < CodeCount; ++Code)
      if (Flags[P][Code + 1]) Wanted[P] &= ~(uint32_t(1) << Code);
    if (Wanted[P] != 0) ++Searching;
  }
  const auto Mark = [&](int P, int Code) {
    Flags[P][Code + 1] = true;
    Wanted[P] &= ~(uint32_t(1) << Code);
    if (Wanted[P] == 0) --Searching;
  };
  TWalk Walk;
  uint64_t Bits = 0;
  int Count = 0;
  while (!Walk.Stopped && TakeBlock(C, Limit, Walk, Bits, Count)) {
    if (Searching == 0) {
      // Nothing more to mark.
    } else if (Count < FewRows) {
      for (; Bits != 0; Bits &= Bits - 1) {
        const char* Word = W.Text.data() + size_t(C.Block * 64 + std::countr_zero(Bits)) * size_t(W.Length);
        for (int P = 0; P < Positions; ++P) {
          const int Index = CellCodeIndexTable[static_cast<unsigned char>(Word[P])];
          if (Index >= 1 && (Wanted[P] >> (Index - 1) & 1)) Mark(P, Index - 1);
        }
      }
    } else {
      for (int P = 0; P < Positions; ++P) {
        const uint64_t* Codes = W.BlockCodes(C.Block, P + 1);
        for (uint32_t Left = Wanted[P]; Left != 0; Left &= Left - 1) {
          const int Code = std::countr_zero(Left);
          if (Bits & Codes[Code]) Mark(P, Code);
        }
      }
    }
  }
  counters_.RowsRead += Walk.Accepted;
  return Walk;
}
