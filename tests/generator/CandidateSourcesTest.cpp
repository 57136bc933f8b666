#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "GeneratorFixture.h"
#include "generator/CandidateIndex.h"
#include "generator/SqlCandidateSource.h"
#include "support/CategoryRows.h"
#include "support/LetterColumnRows.h"

namespace {

// The generator's two candidate sources side by side: the in-memory index
// and the SQL queries, on the same crossword and acceptance test.
class CandidateSources : public GeneratorTest {
 protected:
  // A fresh dictionary with these words and categories under the design.
  void UseDictionary(const std::vector<TDictionaryEntry>& Entries, const std::vector<TCategoryRow>& Categories,
                     const std::vector<std::string>& Design) {
    Kriz = nullptr;
    K.reset();
    Dictionary.reset();
    Dictionary = std::make_unique<TTestDictionary>(Entries, Categories);
    ASSERT_TRUE(Dictionary->Ready());
    K = MakeDesign(Design);
    Kriz = K.get();
    K->SetState(ksReady);
    Acceptance.Refresh(*K);
  }

  struct TRow {
    int TermId;
    int Category;
    std::string Word;
    bool operator==(const TRow&) const = default;
  };
  friend std::ostream& operator<<(std::ostream& Out, const TRow& R) {
    return Out << R.TermId << " " << R.Category << " " << R.Word;
  }

  // Every row the source gives for the slot's pattern as the grid holds it.
  std::vector<TRow> Rows(TCandidateSource& Source, TCandidateQuery Query, int Slot) {
    K->PrepareSlot(Slot, false);
    std::vector<TRow> Result;
    if (!Source.Open(Query, Slot, K->Slots[Slot].Length, Acceptance)) return Result;
    TCandidateRow Row;
    while (Source.Next(Query, Row)) Result.push_back({Row.TermId, Row.Category, std::string(Row.Word)});
    return Result;
  }

  TAcceptanceIndex Acceptance;
  TCandidateIndex Index;
  TSqlCandidateSource Sql;
};

// One four-letter across word under its clue cell, (3, 3) to (3, 6).
const std::vector<std::string> OneWord = {"#####", "#...."};

TEST_F(CandidateSources, ReadEveryLetterColumnByTheOneRule) {
  Use({"LIST"}, OneWord);
  ASSERT_TRUE(Dictionary->Execute(LetterColumnInserts(4, 101, 10)));
  const int Slot = SlotAt(*K, 3, 2, drAcross);
  ASSERT_GE(Slot, 1);
  Acceptance.Refresh(*K);
  const auto IdOf = [](size_t Row) { return 101 + int(Row); };
  for (TCandidateSource* Source : std::vector<TCandidateSource*>{&Index, &Sql}) {
    SCOPED_TRACE(Source == &Index ? "index" : "SQL");
    // A known letter finds the rows whose column reads as it.
    for (const char Code : LetterColumnCodes()) {
      SCOPED_TRACE(Code);
      Put(3, 4, std::string(1, Code));
      std::set<int> Expected;
      for (size_t I = 0; I < LetterColumnRows().size(); ++I)
        if (LetterColumnRows()[I].Code == Code) Expected.insert(IdOf(I));
      std::set<int> Ids;
      for (const TRow& R : Rows(*Source, cqAcross, Slot)) Ids.insert(R.TermId);
      EXPECT_EQ(Ids, Expected);
    }
    // With the column open, a row whose column holds no cell code is no
    // candidate; the others read as their code.
    Put(3, 4, "");
    Put(3, 3, "Q");
    std::vector<TRow> Expected;
    for (size_t I = 0; I < LetterColumnRows().size(); ++I)
      if (LetterColumnRows()[I].Code != 0)
        Expected.push_back({IdOf(I), 10, LetterColumnWord(LetterColumnRows()[I], 4)});
    EXPECT_EQ(Rows(*Source, cqAcross, Slot), Expected);
    Put(3, 3, "");
  }
}

// ---------------------------------------------------------------------------
// The index against the SQL source

// Categories: own words (1 with 10), 20 with 21 and 22, 30 with 31; schema
// 0 disables 22 and the whole of 30.
std::vector<TCategoryRow> FilterCategories() {
  const auto Row = CategoryRow;
  std::vector<TCategoryRow> Rows{Row(1, -1, "Own words", 10, 19, 0), Row(10, 1, "User's own words", 10, 10, 0),
                                 Row(20, -1, "Nature", 21, 29, 0),   Row(21, 20, "Rivers", 21, 21, 0),
                                 Row(22, 20, "Hills", 22, 22, 0),    Row(30, -1, "Other", 31, 39, 0),
                                 Row(31, 30, "Things", 31, 31, 0)};
  Rows[4].enabled[0] = Rows[5].enabled[0] = Rows[6].enabled[0] = false;
  return Rows;
}

// Four-letter words over a few letters and the three digraph codes, drawn
// by a fixed rule, so that every pattern of the grid has rows of each kind:
// own words, blocked words (negative codes, own ones too), words of the
// disabled categories and of the enabled one, words of both flags, the
// same word under several ids.
std::vector<TDictionaryEntry> FilterWords() {
  const std::string Codes = "AEKOT@#$";
  const int Categories[] = {21, 10, 22, 21, -21, 31, 10, -10, 21, 22};
  std::vector<TDictionaryEntry> Entries;
  uint32_t State = 12345;
  const auto Next = [&State] {
    State = State * 1103515245u + 12345u;
    return (State >> 16) & 0x7FFF;
  };
  for (int I = 0; I < 600; ++I) {
    TDictionaryEntry E;
    for (int P = 0; P < 4; ++P) E.cells += Codes[Next() % Codes.size()];
    E.category = Categories[I % 10];
    E.common = I % 3 != 0;
    E.official = I % 4 == 0;
    Entries.push_back(E);
  }
  // Words of the grid's fill below, and twins of the same text.
  for (const char* Word : {"KA@E", "E#OT", "KA@E", "AKET", "E#OT"}) Entries.push_back({.cells = Word, .category = 21});
  return Entries;
}

// A 4 x 4 block of letters: across words in rows 3..6 from column 2, down
// words in columns 3..6 from row 2.
const std::vector<std::string> Square4 = {"#####", "#....", "#....", "#....", "#...."};

// What a source gives for a slot, read each way the generator reads it:
// every row; the letter counts at each position, and the allowed-letter
// marks of all positions, with each row limit, each after the walk's rows
// and whether it stopped at the limit.
struct TSlotCandidates {
  std::vector<std::tuple<int, int, std::string>> Rows;
  std::vector<std::vector<int32_t>> Counts;
  std::vector<std::vector<int32_t>> Marks;
};

TSlotCandidates ReadSlot(TCandidateSource& Source, TCandidateQuery Query, int Length) {
  TSlotCandidates Result;
  TCandidateRow Row;
  Source.First(Query);
  while (Source.Next(Query, Row)) Result.Rows.emplace_back(Row.TermId, Row.Category, std::string(Row.Word));
  for (const int Limit : {0, 1, 5, 37}) {
    for (int Position = 1; Position <= Length; ++Position) {
      int32_t Totals[CellCodeCount + 1] = {};
      Source.First(Query);
      const TCandidateSource::TWalk Walk = Source.CountLetters(Query, Position, Limit, Totals);
      Result.Counts.push_back({Limit, Position, Walk.Accepted, Walk.Stopped});
      Result.Counts.back().insert(Result.Counts.back().end(), Totals, Totals + CellCodeCount + 1);
    }
    bool Marks[MaxWordLength][CellCodeCount + 1] = {};
    bool* Flags[MaxWordLength];
    for (int P = 0; P < MaxWordLength; ++P) Flags[P] = Marks[P];
    Source.First(Query);
    const TCandidateSource::TWalk Walk = Source.MarkLetters(Query, Length, Limit, Flags);
    Result.Marks.push_back({Limit, Walk.Accepted, Walk.Stopped});
    std::vector<int32_t>& Marked = Result.Marks.back();
    for (int P = 0; P < Length; ++P) Marked.insert(Marked.end(), Marks[P], Marks[P] + CellCodeCount + 1);
  }
  return Result;
}

// Both sources for every slot of the crossword as it stands.
void ExpectSameCandidates(TKriz& K, TCandidateSource& Index, TCandidateSource& Sql,
                          const TAcceptanceIndex& Acceptance) {
  for (int Slot = 1; Slot <= K.ZadaniaCount; ++Slot) {
    SCOPED_TRACE("slot " + std::to_string(Slot));
    K.PrepareSlot(Slot, false);
    const int Length = K.Slots[Slot].Length;
    ASSERT_TRUE(Index.Open(cqDown, Slot, Length, Acceptance));
    ASSERT_TRUE(Sql.Open(cqAcross, Slot, Length, Acceptance));
    const TSlotCandidates FromIndex = ReadSlot(Index, cqDown, Length);
    const TSlotCandidates FromSql = ReadSlot(Sql, cqAcross, Length);
    EXPECT_EQ(FromIndex.Rows, FromSql.Rows);
    EXPECT_EQ(FromIndex.Counts, FromSql.Counts);
    EXPECT_EQ(FromIndex.Marks, FromSql.Marks);
  }
}

TEST_F(CandidateSources, TheIndexGivesTheRowsCountsAndMarksOfTheSqlQueries) {
  UseDictionary(FilterWords(), FilterCategories(), Square4);
  // Letters in lower case here and there, and a few columns no cell takes.
  ASSERT_TRUE(Dictionary->Execute("UPDATE KrSlovnik4 SET CHAR_2 = lower(CHAR_2) WHERE ID % 7 = 0;"
                                  "UPDATE KrSlovnik4 SET CHAR_4 = lower(CHAR_4) WHERE ID % 5 = 0;"
                                  "UPDATE KrSlovnik4 SET CHAR_3 = '1' WHERE ID % 50 = 0;"));
  Settings.CheckRepeatedWords = true;
  Settings.RepeatCheckMinLength = 3;
  for (const int Difficulty : {1, 3}) {
    SCOPED_TRACE("difficulty " + std::to_string(Difficulty));
    Settings.WordDifficulty = Difficulty;
    K = MakeDesign(Square4);
    Kriz = K.get();
    K->LoadDisabledCategories(0);
    ASSERT_EQ(K->DisabledCategoryCount(), 3);
    const int Row3 = SlotAt(*K, 3, 2, drAcross);
    const int Col6 = SlotAt(*K, 2, 6, drDown);
    const int Row6 = SlotAt(*K, 6, 2, drAcross);
    ASSERT_TRUE(Row3 >= 1 && Col6 >= 1 && Row6 >= 1);
    // Terms rejected for this crossword: an own word, words of the enabled
    // category, one of a disabled category.
    for (const int Term : {1, 2, 3, 9}) K->AddRejected(Term, 4);
    Acceptance.Refresh(*K);
    {
      SCOPED_TRACE("empty grid");
      ExpectSameCandidates(*K, Index, Sql, Acceptance);
    }
    // A word with a digraph across the top, a word down the right crossing
    // it, more terms rejected, a stray letter and a stray digraph.
    ASSERT_TRUE(K->PlaceSolution(Row3, 601, "KA@E", 21, 255));
    Acceptance.RefreshSlot(*K, Row3);
    for (int Col = 3; Col <= 6; ++Col) Acceptance.RefreshSlot(*K, SlotAt(*K, 2, Col, drDown));
    ASSERT_TRUE(K->PlaceSolution(Col6, 605, "E#OT", 21, 255));
    Acceptance.RefreshSlot(*K, Col6);
    for (int Row = 3; Row <= 6; ++Row) Acceptance.RefreshSlot(*K, SlotAt(*K, Row, 2, drAcross));
    for (const int Term : {3, 17, 40, 41}) K->AddRejected(Term, 4);
    Acceptance.RefreshFilters(*K);
    Put(5, 4, "O");
    Put(6, 3, "$");
    Acceptance.Refresh(*K);
    {
      SCOPED_TRACE("partly filled");
      ExpectSameCandidates(*K, Index, Sql, Acceptance);
    }
    // The bottom word placed as well; the top one cancelled again.
    Put(6, 3, "");
    ASSERT_TRUE(K->PlaceSolution(Row6, 604, "AKET", 21, 255));
    ASSERT_TRUE(K->CancelSolution(Row3, 0));
    Acceptance.Refresh(*K);
    {
      SCOPED_TRACE("after a change");
      ExpectSameCandidates(*K, Index, Sql, Acceptance);
    }
  }
}

}  // namespace
