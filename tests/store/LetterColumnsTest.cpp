#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "StoreFixture.h"
#include "store/LetterColumns.h"
#include "support/LetterColumnRows.h"

using namespace store_test;

namespace {

// The rows of the letter-column table as four-letter words with the ids 1
// to 11, and one word of its own beside them.
class LetterColumnsTest : public TStoreTest {
 protected:
  void SetUp() override {
    TStoreTest::SetUp();
    WriteDictionary({{.cells = "LIST", .category = 21, .id = 20}});
    RunSql(Dictionary(), LetterColumnInserts(Length, 1, 21));
  }

  static constexpr int Length = 4;
  static int IdOf(size_t Row) { return int(Row) + 1; }

  // The rows whose column reads as Code.
  static std::set<int> RowsOf(char Code) {
    std::set<int> Ids;
    for (size_t I = 0; I < LetterColumnRows().size(); ++I)
      if (LetterColumnRows()[I].Code == Code) Ids.insert(IdOf(I));
    return Ids;
  }
  static std::string PatternOf(char Code) { return "." + std::string(1, Code) + ".."; }

  std::set<int> CandidateIds(const std::string& Pattern) {
    SetPattern(Pattern);
    TQuery& Query = Module().queKandidati;
    Module().BuildCandidateQuery(Query, Length);
    Module().ReopenQuery(Query);
    std::set<int> Ids;
    EXPECT_TRUE(Query.Active());
    if (!Query.Active()) return Ids;
    for (Query.First(); !Query.Eof(); Query.Next()) Ids.insert(int(Query.FieldByName("ID").AsInteger()));
    return Ids;
  }
  std::vector<TSelectionCandidate> Selection(const std::string& Pattern) {
    SetPattern(Pattern);
    for (int I = 1; I <= MaxWordLength; ++I) Kriz->Pattern.Letters[I] = Kriz->Pattern.LettersCopy[I];
    std::vector<TSelectionCandidate> Rows;
    EXPECT_TRUE(Module().LoadSelectionCandidates(Kriz->Pattern, 1, 9999, Rows));
    return Rows;
  }
};

TEST_F(LetterColumnsTest, TheTextsOfACodeAreTheTextsThatReadAsIt) {
  // The queries bind what the readers read as the code, neither more nor less.
  for (int C = 0; C < 256; ++C) {
    const std::string Code(1, char(C));
    SCOPED_TRACE(C);
    std::set<std::string> Expected;
    if (TKriz::IsCellCode(Code))
      for (int T = 0; T < 256; ++T)
        if (TKriz::CellCodeOf(std::string(1, char(T))) == Code[0]) Expected.insert(std::string(1, char(T)));
    const std::vector<std::string> Texts = LetterColumnTexts(Code);
    EXPECT_EQ(std::set<std::string>(Texts.begin(), Texts.end()), Expected);
    if (!Texts.empty()) {
      EXPECT_EQ(Texts.front(), Code);
    }
  }
  EXPECT_TRUE(LetterColumnTexts("KA").empty());
  EXPECT_TRUE(LetterColumnTexts("").empty());
}

TEST_F(LetterColumnsTest, TheCandidateQueryFindsARowByTheCodeItsColumnReadsAs) {
  for (const char Code : LetterColumnCodes()) {
    SCOPED_TRACE(Code);
    EXPECT_EQ(CandidateIds(PatternOf(Code)), RowsOf(Code));
  }
  // With the column open every row comes, and its word reads by the rule.
  EXPECT_EQ(CandidateIds("Q..X").size(), LetterColumnRows().size());
  TQuery& Query = Module().queKandidati;
  for (Query.First(); !Query.Eof(); Query.Next()) {
    const size_t Row = size_t(Query.FieldByName("ID").AsInteger() - 1);
    SCOPED_TRACE(LetterColumnRows()[Row].Name);
    EXPECT_EQ(Module().GetWord(Query, Length), LetterColumnWord(LetterColumnRows()[Row], Length));
  }
}

TEST_F(LetterColumnsTest, TheSelectionListFindsAndReadsEveryRowByTheSameRule) {
  for (const char Code : LetterColumnCodes()) {
    SCOPED_TRACE(Code);
    std::set<int> Ids;
    for (const TSelectionCandidate& Row : Selection(PatternOf(Code))) Ids.insert(Row.Id);
    EXPECT_EQ(Ids, RowsOf(Code));
  }
  const std::vector<TSelectionCandidate> Rows = Selection("Q..X");
  ASSERT_EQ(Rows.size(), LetterColumnRows().size());
  for (const TSelectionCandidate& Row : Rows) {
    const TLetterColumnRow& Expected = LetterColumnRows()[size_t(Row.Id - 1)];
    SCOPED_TRACE(Expected.Name);
    EXPECT_EQ(Row.Cells, LetterColumnWord(Expected, Length));
    // A column that holds no cell code leaves a word that cannot be placed.
    EXPECT_EQ(Row.Placeable, Expected.Code != 0);
  }
}

}  // namespace
