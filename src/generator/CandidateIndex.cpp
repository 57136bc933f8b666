#include "generator/CandidateIndex.h"

#include <algorithm>
#include <bit>
#include <exception>

#include "generator/AcceptanceIndex.h"
#include "generator/Alg3.h"
#include "generator/Alg3Internal.h"
#include "model/Kriz.h"
#include "platform/Query.h"
#include "store/Dm.h"
#include "store/Settings.h"

namespace {

// Position of the first letter column in a word table row.
constexpr int FirstLetterColumn = 4;

struct TCodeTable {
  int8_t Code[256];
  TCodeTable() {
    std::fill(std::begin(Code), std::end(Code), int8_t(-1));
    for (size_t I = 0; I < LetterOrder.size(); ++I) Code[static_cast<unsigned char>(LetterOrder[I])] = int8_t(I);
    Code[static_cast<unsigned char>('@')] = 26;
    Code[static_cast<unsigned char>('#')] = 27;
    Code[static_cast<unsigned char>('$')] = 28;
  }
};
const TCodeTable CodeTable;

void SetBit(std::vector<uint64_t>& Bits, size_t Row) { Bits[Row / 64] |= uint64_t(1) << (Row % 64); }

}  // namespace

// The words of one length in id order.
struct TCandidateIndex::TWords {
  bool Usable = false;  // the word-list query opened
  int Length = 0;
  int Columns = 0;  // letter columns of the table (at most MaxWordLength count)
  int Rows = 0;
  int Blocks = 0;
  std::vector<int32_t> Ids;
  std::vector<int32_t> Categories;
  std::vector<uint32_t> WordStart;  // into Text; the word of row R ends where row R + 1 starts
  std::string Text;
  // Rows holding a code at a position: [((Pos - 1) * CodeCount + Code) * Blocks + Block].
  std::vector<uint64_t> Codes;
  // Rows of the same word: the first row of each word, then a chain.
  std::unordered_map<std::string_view, int32_t> FirstOfWord;
  std::vector<int32_t> NextOfWord;

  // Rows whose category is enabled and whose term is not rejected.
  bool FilterBuilt = false;
  uint64_t FilterVersion = 0;
  std::vector<uint64_t> Allowed;
  // Rows whose term or word a solved slot holds.
  bool UsedBuilt = false;
  uint64_t SolvedVersion = 0;
  bool CheckWords = false;
  int64_t MinWordLength = 0;
  std::vector<uint64_t> Used;
  std::vector<int32_t> UsedRows;
  // Allowed and not used: the acceptable rows for a slot without a term.
  std::vector<uint64_t> Free;

  const uint64_t* CodeBits(int Pos, int Code) const {
    return Codes.data() + (size_t(Pos - 1) * CodeCount + size_t(Code)) * size_t(Blocks);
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
};

TCandidateIndex::TCandidateIndex() = default;
TCandidateIndex::~TCandidateIndex() = default;

int TCandidateIndex::CodeOf(char Code) { return CodeTable.Code[static_cast<unsigned char>(Code)]; }

void TCandidateIndex::Reset() {
  for (auto& Words : words_) Words.reset();
  cursors_[cqDown] = TCursor();
  cursors_[cqAcross] = TCursor();
  rowsLoaded_ = 0;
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
  // Codes by position of every row, as the SQL comparison sees the letter
  // columns: one cell code, or none for anything else.
  std::vector<int8_t> RowCodes;
  try {
    Words.Columns = std::clamp(Query.FieldCount() - FirstLetterColumn, 0, MaxWordLength);
    for (Query.First(); !Query.Eof(); Query.Next()) {
      std::string Word;
      int32_t Id = 0;
      int32_t Category = 0;
      try {
        Word = dm->GetWord(Query, Length);
        Id = alg3::ToInt32(Query.Fields(0).AsInteger());
        Category = alg3::ToInt32(Query.Fields(1).AsInteger());
      } catch (const std::exception&) {
        // A row that cannot be read is never acceptable.
        continue;
      }
      for (int Pos = 1; Pos <= Words.Columns; ++Pos) {
        char Code = '?';
        if (Pos <= int(Word.size())) {
          Code = Word[size_t(Pos - 1)];
        } else {
          // Letter columns beyond the word's length (a table wider than its
          // name says) still take part in the comparison.
          std::string Text = Query.Fields(FirstLetterColumn + Pos - 1).AsString();
          if (Text.size() == 1) Code = Text[0];
        }
        RowCodes.push_back(int8_t(CodeOf(Code)));
      }
      Words.Ids.push_back(Id);
      Words.Categories.push_back(Category);
      Words.WordStart.push_back(uint32_t(Words.Text.size()));
      Words.Text += Word;
    }
  } catch (const std::exception&) {
    // A damaged table ends the rows like their end.
  }
  Query.Close();
  Words.WordStart.push_back(uint32_t(Words.Text.size()));
  Words.Rows = int(Words.Ids.size());
  Words.Blocks = (Words.Rows + 63) / 64;
  rowsLoaded_ += Words.Rows;

  Words.Codes.assign(size_t(Words.Columns) * CodeCount * size_t(Words.Blocks), 0);
  for (int Row = 0; Row < Words.Rows; ++Row) {
    for (int Pos = 1; Pos <= Words.Columns; ++Pos) {
      const int Code = RowCodes[size_t(Row) * size_t(Words.Columns) + size_t(Pos - 1)];
      if (Code < 0) continue;
      uint64_t* Bits = Words.Codes.data() + (size_t(Pos - 1) * CodeCount + size_t(Code)) * size_t(Words.Blocks);
      Bits[Row / 64] |= uint64_t(1) << (Row % 64);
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
  Words.Free.assign(size_t(Words.Blocks), 0);
}

void TCandidateIndex::UpdateMasks(TWords& Words, const TAcceptanceIndex& Acceptance) {
  bool Changed = false;
  if (!Words.FilterBuilt || Words.FilterVersion != Acceptance.FilterVersion()) {
    std::fill(Words.Allowed.begin(), Words.Allowed.end(), 0);
    for (int Row = 0; Row < Words.Rows; ++Row)
      if (!Acceptance.IsCategoryDisabled(Words.Categories[size_t(Row)]) &&
          !Acceptance.IsRejected(Words.Ids[size_t(Row)], Words.Length))
        SetBit(Words.Allowed, size_t(Row));
    Words.FilterBuilt = true;
    Words.FilterVersion = Acceptance.FilterVersion();
    Changed = true;
  }
  const bool CheckWords = Settings.CheckRepeatedWords;
  const int64_t MinWordLength = Settings.RepeatCheckMinLength;
  if (!Words.UsedBuilt || Words.SolvedVersion != Acceptance.SolvedVersion() || Words.CheckWords != CheckWords ||
      Words.MinWordLength != MinWordLength) {
    for (const int32_t Row : Words.UsedRows) Words.Used[size_t(Row) / 64] = 0;
    Words.UsedRows.clear();
    const auto Mark = [&](int Row) {
      SetBit(Words.Used, size_t(Row));
      Words.UsedRows.push_back(Row);
    };
    Acceptance.ForEachSolved([&](int TermId, int Length, std::string_view Word) {
      if (Length == Words.Length)
        if (const int Row = Words.RowOfId(TermId); Row >= 0) Mark(Row);
      if (!CheckWords || Word.empty() || static_cast<int64_t>(Word.size()) < MinWordLength) return;
      auto It = Words.FirstOfWord.find(Word);
      if (It == Words.FirstOfWord.end()) return;
      for (int Row = It->second; Row >= 0; Row = Words.NextOfWord[size_t(Row)]) Mark(Row);
    });
    Words.UsedBuilt = true;
    Words.SolvedVersion = Acceptance.SolvedVersion();
    Words.CheckWords = CheckWords;
    Words.MinWordLength = MinWordLength;
    Changed = true;
  }
  if (Changed)
    for (int B = 0; B < Words.Blocks; ++B) Words.Free[size_t(B)] = Words.Allowed[size_t(B)] & ~Words.Used[size_t(B)];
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
        C.Terms[size_t(C.TermCount++)] = Words->CodeBits(Pos, Number);
      }
    }
  }
  UpdateMasks(*Words, Acceptance);
  C.Exact = Acceptance.SlotSolved(Slot);
  C.Terms[size_t(C.TermCount++)] = (C.Exact ? Words->Allowed : Words->Free).data();
  C.Open = true;
  C.Words = Words;
  C.Slot = Slot;
  C.Acceptance = &Acceptance;
  if (Empty) C.TermCount = 0;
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

bool TCandidateIndex::Next(TCandidateQuery Query, TCandidateRow& Row) {
  TCursor& C = cursors_[Query];
  if (!C.Open || C.TermCount == 0) return false;
  const TWords& W = *C.Words;
  for (;;) {
    while (C.Bits == 0) {
      if (C.Block + 1 >= W.Blocks) {
        C.Block = W.Blocks;
        return false;
      }
      ++C.Block;
      uint64_t Bits = C.Terms[0][C.Block];
      for (int T = 1; T < C.TermCount && Bits != 0; ++T) Bits &= C.Terms[size_t(T)][C.Block];
      C.Bits = Bits;
    }
    const int Bit = std::countr_zero(C.Bits);
    C.Bits &= C.Bits - 1;
    const int R = C.Block * 64 + Bit;
    const std::string_view Word = W.Word(R);
    // A slot that holds a term may meet its own term or word among the rows
    // that solved slots use; the row test tells those apart.
    if (C.Exact && W.IsUsed(R) &&
        !C.Acceptance->IsAcceptable(C.Slot, W.Ids[size_t(R)], W.Length, Word, W.Categories[size_t(R)]))
      continue;
    Row.TermId = W.Ids[size_t(R)];
    Row.Category = W.Categories[size_t(R)];
    Row.Word = Word;
    ++counters_.RowsRead;
    return true;
  }
}
