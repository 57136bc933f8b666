/*
 * Checks the list of words offered for a slot, chosen by a range of category codes and the known
 * letters. BuildSelectionQuery writes the SQL and binds its parameters; LoadSelectionCandidates
 * runs such a query and fills a vector of rows. A blocked word carries its category code negated,
 * so a range is searched together with its mirror image below zero. The result tells a failed
 * query (false) from one that finds nothing (true and no rows).
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoreFixture.h"

using namespace store_test;

namespace {

// Five-letter words of the test categories: 9 own words (10), 20 nature
// (21, 22), 30 other (31), with blocked words among them.
class SelectionCandidatesTest : public TStoreTest {
 protected:
  void SetUp() override {
    TStoreTest::SetUp();
    WriteDictionary({
        {.cells = "KARTE", .category = 21, .common = true, .official = true},    // 1
        {.cells = "LAVKE", .category = -21, .common = true, .official = false},  // 2, blocked
        {.cells = "MAMIE", .category = 22, .common = false, .official = true},   // 3
        {.cells = "BASNE", .category = 31},                                      // 4
        {.cells = "DA@#$", .display = "DACHDZD\u017D", .category = 21},          // 5
        {.cells = "KOSTE", .category = 10},                                      // 6
        {.cells = "AAAAE", .category = -10},                                     // 7, blocked own word
        {.cells = "LES", .category = 21},                                        // 1 of length 3
    });
  }

  // SetPattern fills LettersCopy only, while this query reads Letters. Copying every position, not
  // just those of the slot, also wipes the letters of an earlier, longer pattern.
  void SetSlot(const std::string& letters) {
    SetPattern(letters);
    for (int i = 1; i <= MaxWordLength; ++i) Kriz->Pattern.Letters[i] = Kriz->Pattern.LettersCopy[i];
  }

  // The ids of the rows, in list order.
  std::vector<int> Ids(int from, int to) {
    std::vector<TSelectionCandidate> rows;
    EXPECT_TRUE(Module().LoadSelectionCandidates(Kriz->Pattern, from, to, rows));
    std::vector<int> ids;
    for (const TSelectionCandidate& row : rows) ids.push_back(row.Id);
    return ids;
  }
};

TEST_F(SelectionCandidatesTest, TheQueryBindsTheRangeItsNegationAndTheKnownLettersInOrder) {
  SetSlot(".A..E");
  TQuery query(session);
  BuildSelectionQuery(query, Kriz->Pattern, 21, 29);
  EXPECT_EQ(query.SQL().Lines(),
            (std::vector<std::string>{
                "SELECT ID, KATEGORIA, BEZNE, OFICIALNE, ID_RIESENIE, RIESENIE, CHAR_1, CHAR_2, CHAR_3, CHAR_4, CHAR_5",
                "FROM KrSlovnik5, KrRZ5",
                "WHERE ( ( (KATEGORIA >= ?) AND (KATEGORIA <= ?) ) OR( (KATEGORIA >= ?) AND (KATEGORIA <= ?) ) )",
                "AND (CHAR_2 IN (?, ?))", "AND (CHAR_5 IN (?, ?))", "AND (ID_RIESENIE = ID)",
                "ORDER BY RIESENIE, ID"}));
  // Negation turns the range round: 21 to 29 becomes -29 to -21, so the negated upper bound is
  // bound first. The letters follow the four bounds.
  EXPECT_EQ(query.Params().Values(),
            (std::vector<TVariant>{TVariant(21), TVariant(29), TVariant(-29), TVariant(-21), TVariant("A"),
                                   TVariant("a"), TVariant("E"), TVariant("e")}));

  SetSlot(".....");
  BuildSelectionQuery(query, Kriz->Pattern, 1, 9999);
  EXPECT_EQ(query.SQL().Count(), 5);  // no letter line
  EXPECT_EQ(query.Params().Count(), 4);

  // A slot no table has gives a query without SQL.
  Kriz->Pattern.Len = 21;
  BuildSelectionQuery(query, Kriz->Pattern, 1, 9999);
  EXPECT_EQ(query.SQL().Count(), 0);
  // The list starts with one row in it, so finding it empty shows that a refused call clears it.
  std::vector<TSelectionCandidate> rows{TSelectionCandidate{}};
  EXPECT_FALSE(Module().LoadSelectionCandidates(Kriz->Pattern, 1, 9999, rows));
  EXPECT_TRUE(rows.empty());
}

TEST_F(SelectionCandidatesTest, RowsOfARangeAndAPatternComeOrderedWithTheBlockedWordsOfTheRange) {
  SetSlot(".....");
  // The root covers every code, blocked or not, ordered by the shown word.
  EXPECT_EQ(Ids(1, 9999), (std::vector<int>{7, 4, 5, 1, 6, 2, 3}));
  // A main category: its codes and their negations only.
  EXPECT_EQ(Ids(21, 29), (std::vector<int>{5, 1, 2, 3}));
  // A subcategory with its blocked word; the other categories are absent.
  EXPECT_EQ(Ids(10, 10), (std::vector<int>{7, 6}));
  EXPECT_EQ(Ids(22, 22), (std::vector<int>{3}));
  SetSlot(".A..E");
  EXPECT_EQ(Ids(1, 9999), (std::vector<int>{7, 4, 1, 2, 3}));
  // KARTE and KOSTE both fit this pattern, but KOSTE has category 10 and falls outside the range.
  SetSlot("K...E");
  EXPECT_EQ(Ids(21, 21), (std::vector<int>{1}));
}

TEST_F(SelectionCandidatesTest, ARowCarriesItsFlagsTheShownWordAndItsCellCodes) {
  SetSlot("..@..");
  std::vector<TSelectionCandidate> rows;
  ASSERT_TRUE(Module().LoadSelectionCandidates(Kriz->Pattern, 1, 9999, rows));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].Id, 5);
  // Text is the word as shown, eight letters here, while Cells has one code for each of the five
  // cells, a digraph being a single code.
  EXPECT_EQ(rows[0].Text, "DACHDZD\u017D");
  EXPECT_EQ(rows[0].Cells, "DA@#$");
  EXPECT_EQ(rows[0].Category, 21);

  SetSlot("L...E");
  ASSERT_TRUE(Module().LoadSelectionCandidates(Kriz->Pattern, 1, 9999, rows));
  ASSERT_EQ(rows.size(), 1u);
  // The category keeps its minus sign, by which a caller can recognise a blocked word.
  EXPECT_EQ(rows[0].Category, -21);
  EXPECT_TRUE(rows[0].Common);
  EXPECT_FALSE(rows[0].Official);
}

TEST_F(SelectionCandidatesTest, ALetterOutsideTheCodesMatchesNothingAndNeverReachesTheText) {
  // Six of the words have A in the second place, so a lower-case "a" that was taken for the letter
  // would bring rows.
  for (const char* letter : {"a", "'", "\xC4", "?"}) {
    SCOPED_TRACE(letter);
    SetSlot(".....");
    Kriz->Pattern.Letters[2].Assign(letter);
    std::vector<TSelectionCandidate> rows;
    // A letter that cannot match is no failure: the query runs, and the answer is true with an
    // empty list.
    EXPECT_TRUE(Module().LoadSelectionCandidates(Kriz->Pattern, 1, 9999, rows));
    EXPECT_TRUE(rows.empty());
    TQuery query(session);
    BuildSelectionQuery(query, Kriz->Pattern, 1, 9999);
    EXPECT_EQ(query.SQL()[3], "AND (CHAR_2 = ?)");
    // Parameters 0 to 3 are the bounds of the two ranges, so the letter is number 4; it is bound
    // as NULL, which equals nothing.
    EXPECT_TRUE(query.Params()[4].IsNull());
  }
}

TEST_F(SelectionCandidatesTest, AFailedQueryAnswersFalseWithNoRows) {
  // The query joins this table for the shown word, so without it the SQL is still built but cannot
  // be opened.
  RunSql(Dictionary(), "DROP TABLE KrRZ5");
  SetSlot(".....");
  std::vector<TSelectionCandidate> rows{TSelectionCandidate{}};
  EXPECT_FALSE(Module().LoadSelectionCandidates(Kriz->Pattern, 1, 9999, rows));
  EXPECT_TRUE(rows.empty());
}

}  // namespace
