/*
 * Checks how a slot pattern, a word length and the difficulty setting become a query on the
 * dictionary, and what its rows read as. BuildCandidateQuery writes the SQL text and binds the
 * letters, ReopenQuery runs it, and GetWord turns the current row back into cell codes. The
 * pattern and the difficulty reach the build through the globals Kriz and Settings, so a test sets
 * them first. The rows come from a real database file that is written anew for each test.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "StoreFixture.h"
#include "platform/DatabaseError.h"

using namespace store_test;

namespace {

// Five-letter words over the four combinations of the two flags, and a few
// that the pattern ".A..E" rules out.
class CandidateQueryTest : public TStoreTest {
 protected:
  // The base class sets difficulty 1, which lets words with any flags through, so tests that leave
  // the setting alone see all seven words of length 5. The module is made at the first call of
  // Module(), after the dictionary has been written.
  void SetUp() override {
    TStoreTest::SetUp();
    WriteDictionary({
        {.cells = "KARTE", .category = 21, .common = true, .official = true},     // 1
        {.cells = "LAVKE", .category = 21, .common = true, .official = false},    // 2
        {.cells = "MAMIE", .category = 22, .common = false, .official = true},    // 3
        {.cells = "PAPUE", .category = 22, .common = false, .official = false},   // 4
        {.cells = "KOSTE", .category = 31, .common = true, .official = true},     // 5
        {.cells = "DA@#$", .category = -21, .common = true, .official = false},   // 6
        {.cells = "KARTA", .category = 10, .common = true, .official = false},    // 7
        {.cells = "LES", .category = 21},                                         // 1 of length 3
    });
  }

  // A closed query gives the same empty set as an open one without rows; a test that must tell
  // them apart asks Active() itself. The set also loses the order of the rows.
  std::set<int> Ids(TQuery& query) {
    std::set<int> ids;
    if (!query.Active()) return ids;
    for (query.First(); !query.Eof(); query.Next()) ids.insert(int(query.FieldByName("ID").AsInteger()));
    return ids;
  }

  // Leaves the query open with its text in place, so a caller can look at the SQL after comparing
  // the ids.
  std::set<int> Candidates(const std::string& pattern, int len) {
    SetPattern(pattern);
    Module().BuildCandidateQuery(Module().queKandidati, len);
    Module().ReopenQuery(Module().queKandidati);
    return Ids(Module().queKandidati);
  }
};

TEST_F(CandidateQueryTest, LinesFollowLengthDifficultyAndKnownPositionsWithLettersBound) {
  Settings.WordDifficulty = 3;
  SetPattern(".A..E");
  TQuery& query = Module().queKandidati;
  Module().BuildCandidateQuery(query, 5);
  // Each known letter adds one line and two parameters, its upper and its lower case, in the order
  // of the positions. The letters themselves never stand in the text.
  EXPECT_EQ(query.SQL().Lines(), (std::vector<std::string>{"SELECT *", "FROM KrSlovnik5", "WHERE (BEZNE = TRUE)",
                                                           "AND (CHAR_2 IN (?, ?))", "AND (CHAR_5 IN (?, ?))",
                                                           "ORDER BY ID"}));
  EXPECT_EQ(query.Params().Values(),
            (std::vector<TVariant>{TVariant("A"), TVariant("a"), TVariant("E"), TVariant("e")}));

  // A digraph code stands only for itself.
  SetPattern("..@..");
  Module().BuildCandidateQuery(query, 5);
  EXPECT_EQ(query.SQL()[3], "AND (CHAR_3 = ?)");
  EXPECT_EQ(query.Params().Values(), (std::vector<TVariant>{TVariant("@")}));

  SetPattern(".....");
  Module().BuildCandidateQuery(query, 5);
  EXPECT_EQ(query.SQL().Lines(),
            (std::vector<std::string>{"SELECT *", "FROM KrSlovnik5", "WHERE (BEZNE = TRUE)", "ORDER BY ID"}));
  EXPECT_EQ(query.Params().Count(), 0);

  // The word list of a length is the query of a pattern without letters,
  // whatever pattern the model holds.
  SetPattern(".A..E");
  Module().BuildWordListQuery(query, 5);
  EXPECT_EQ(query.SQL().Lines(),
            (std::vector<std::string>{"SELECT *", "FROM KrSlovnik5", "WHERE (BEZNE = TRUE)", "ORDER BY ID"}));
  EXPECT_EQ(query.Params().Count(), 0);
  // No table has length 21. The text built just before must be gone, or a later open would run the
  // list for length 5.
  Module().BuildWordListQuery(query, 21);
  EXPECT_EQ(query.SQL().Count(), 0);
}

TEST_F(CandidateQueryTest, RowsComeInIdOrder) {
  SetPattern("K....");
  TQuery& query = Module().queKandidati;
  Module().BuildCandidateQuery(query, 5);
  Module().ReopenQuery(query);
  std::vector<int> ids;
  // Collected in a vector, since the set of Ids() would hide a wrong order.
  for (query.First(); !query.Eof(); query.Next()) ids.push_back(int(query.FieldByName("ID").AsInteger()));
  EXPECT_EQ(ids, (std::vector<int>{1, 5, 7}));
}

TEST_F(CandidateQueryTest, DifficultyFiltersTheTwoFlags) {
  struct TCase {
    int difficulty;
    const char* line;
    std::set<int> ids;  // among KARTE (common, official), LAVKE (common), MAMIE (official), PAPUE (neither)
  };
  const TCase cases[] = {
      {1, "WHERE ((BEZNE = TRUE) OR (BEZNE = FALSE))", {1, 2, 3, 4}},
      {2, "WHERE ((BEZNE = TRUE) OR (OFICIALNE = TRUE))", {1, 2, 3}},
      {3, "WHERE (BEZNE = TRUE)", {1, 2}},
      {4, "WHERE (OFICIALNE = TRUE)", {1, 3}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.difficulty);
    Settings.WordDifficulty = c.difficulty;
    // This call comes before the look at the SQL, because it builds the text that the next line
    // reads.
    EXPECT_EQ(Candidates(".A..E", 5), c.ids);
    EXPECT_EQ(Module().queKandidati.SQL()[2], c.line);
  }
  // Without a difficulty line the query has no WHERE to join the letters to.
  Settings.WordDifficulty = 0;
  // Only an open pattern fits here: a letter line begins with AND. What remains is SELECT, FROM
  // and ORDER BY, three lines.
  EXPECT_EQ(Candidates(".....", 5), (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(Module().queKandidati.SQL().Count(), 3);
}

TEST_F(CandidateQueryTest, KnownLettersAndDigraphCodesSelectRows) {
  struct TCase {
    const char* pattern;
    std::set<int> ids;
  };
  // With difficulty 1 the pattern alone decides. "KART." leaves the last cell open and so finds
  // both KARTE and KARTA, ids 1 and 7.
  const TCase cases[] = {
      {".....", {1, 2, 3, 4, 5, 6, 7}},
      {"KART.", {1, 7}},
      {"..@#$", {6}},
      {"....A", {7}},
      {"Z....", {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(Candidates(c.pattern, 5), c.ids);
  }
  // Blocked words and every category come back: the generator filters them.
  EXPECT_EQ(Candidates("...", 3), (std::set<int>{1}));
}

TEST_F(CandidateQueryTest, LengthOutsideTheTablesGivesNoRowsNotThePreviousQuery) {
  TQuery& query = Module().queKandidati;
  // The query is opened with all seven rows first, so that text or rows left over from it would
  // show up below.
  ASSERT_EQ(Candidates(".....", 5).size(), 7u);
  for (int len : {0, 21, -1}) {
    SCOPED_TRACE(len);
    Module().BuildCandidateQuery(query, len);
    EXPECT_FALSE(query.Active());
    EXPECT_EQ(query.SQL().Count(), 0);
    EXPECT_EQ(query.Params().Count(), 0);
    // Reopening a query without text is no error; it just stays closed, and GetWord then answers
    // with an empty word.
    Module().ReopenQuery(query);
    EXPECT_FALSE(query.Active());
    EXPECT_EQ(Module().GetWord(query, 5), "");
  }
}

TEST_F(CandidateQueryTest, CraftedLettersMatchNothingAndStayOutOfTheText) {
  // Rows holding crafted codes of their own, so a letter bound as it stands
  // would find them.
  RunSql(Dictionary(),
         "UPDATE KrSlovnik5 SET CHAR_1 = '''' WHERE ID = 2;"
         "UPDATE KrSlovnik5 SET CHAR_1 = 'k' WHERE ID = 3;"
         "UPDATE KrSlovnik5 SET CHAR_1 = '' WHERE ID = 4;");
  // Among these are a quote, a NUL byte, the wildcards of LIKE, the parameter mark and the first
  // byte of a two-byte UTF-8 letter. The lower-case k is refused as well: a pattern holds
  // upper-case codes, and only the columns may hold either case.
  const std::string crafted[] = {"'", "\"", std::string(1, '\0'), "k", "1", "%", "_", "?", "\xC3", ""};
  for (const std::string& letter : crafted) {
    SCOPED_TRACE(testing::PrintToString(letter));
    SetPattern(".....");
    Kriz->Pattern.LettersCopy[1].Assign(letter);
    TQuery& query = Module().queKandidati;
    Module().BuildCandidateQuery(query, 5);
    ASSERT_EQ(query.SQL().Count(), 5);
    EXPECT_EQ(query.SQL()[3], "AND (CHAR_1 = ?)");
    ASSERT_EQ(query.Params().Count(), 1);
    // A comparison with NULL is never true in SQL, so the query stays valid and opens, but finds
    // no row, not even those changed above to hold a quote, a k or an empty text.
    EXPECT_TRUE(query.Params()[0].IsNull());
    Module().ReopenQuery(query);
    ASSERT_TRUE(query.Active());
    EXPECT_EQ(query.RecordCount(), 0);
  }
  // The next honest pattern works as before, and finds the K in lower case.
  EXPECT_EQ(Candidates("K....", 5), (std::set<int>{1, 3, 5, 7}));
}

TEST_F(CandidateQueryTest, PatternLongerThanTheSlotFailsToOpenAndStaysClosed) {
  // The X stands in the seventh place, but the words of this table have five letter columns, so
  // the database refuses the query. The caller learns of it from Active(), not from an exception.
  SetPattern("KARTE.X");
  TQuery& query = Module().queKandidati;
  Module().BuildCandidateQuery(query, 5);
  EXPECT_NO_THROW(Module().ReopenQuery(query));
  EXPECT_FALSE(query.Active());
}

TEST_F(CandidateQueryTest, ReopenQueryRunsTheNewParametersAndSwallowsOnlyDatabaseErrors) {
  TQuery& query = Module().queKandidati2;
  EXPECT_EQ(Candidates("K....", 5).size(), 3u);
  SetPattern("L....");
  Module().BuildCandidateQuery(query, 5);
  Module().ReopenQuery(query);
  ASSERT_TRUE(query.Active());
  EXPECT_EQ(query.RecordCount(), 1);
  // Reopening an open query runs it again and sees new rows.
  RunSql(Dictionary(), "INSERT INTO KrSlovnik5 (KATEGORIA, BEZNE, OFICIALNE, CHAR_1, CHAR_2, CHAR_3, CHAR_4, CHAR_5)"
                       " VALUES (10, 1, 0, 'L', 'I', 'S', 'T', 'Y')");
  // Nothing is built again here: the text and the bound L are kept, and the added LISTY joins
  // LAVKE.
  Module().ReopenQuery(query);
  EXPECT_EQ(query.RecordCount(), 2);

  query.SQL().SetText("SELECT * FROM NoSuchTable");
  EXPECT_NO_THROW(Module().ReopenQuery(query));
  // The query was open with two rows before; a failed reopen must not leave those standing.
  EXPECT_FALSE(query.Active());
}

TEST_F(CandidateQueryTest, GetWordTakesOneCodePerLetterColumn) {
  RunSql(Dictionary(),
         "UPDATE KrSlovnik5 SET CHAR_2 = 'AB' WHERE ID = 2;"
         "UPDATE KrSlovnik5 SET CHAR_3 = NULL WHERE ID = 3;"
         "UPDATE KrSlovnik5 SET CHAR_4 = '' WHERE ID = 4;"
         "UPDATE KrSlovnik5 SET CHAR_1 = 'k', CHAR_5 = 'e' WHERE ID = 5;"
         "UPDATE KrSlovnik5 SET CHAR_2 = '4' WHERE ID = 7;");
  TQuery& query = Module().queKandidati;
  EXPECT_EQ(Module().GetWord(query, 5), "");  // closed
  SetPattern(".....");
  Module().BuildCandidateQuery(query, 5);
  Module().ReopenQuery(query);
  std::vector<std::string> words;
  // A column with two characters, a NULL, an empty text or a digit reads as "?", which keeps the
  // other letters in their places and the word at its full length.
  for (query.First(); !query.Eof(); query.Next()) words.push_back(Module().GetWord(query, 5));
  // A letter in lower case is that letter; anything else no cell code.
  EXPECT_EQ(words, (std::vector<std::string>{"KARTE", "L?VKE", "MA?IE", "PAP?E", "KOSTE", "DA@#$", "K?RTA"}));
  // The loop above ended behind the last row, so the query goes back to KARTE before the lengths
  // are tried.
  query.First();
  EXPECT_EQ(Module().GetWord(query, 3), "KAR");
  EXPECT_EQ(Module().GetWord(query, 9), "KARTE");  // stops after the last letter column
  EXPECT_EQ(Module().GetWord(query, 0), "");

  SetPattern("Z....");
  Module().BuildCandidateQuery(query, 5);
  Module().ReopenQuery(query);
  ASSERT_TRUE(query.Active());
  // The query is open this time but has no current row, which gives the same empty word as a
  // closed one.
  EXPECT_EQ(Module().GetWord(query, 5), "");  // no row
}

TEST_F(CandidateQueryTest, WithoutAModelThePatternHasNoKnownLetters) {
  // The fixture's unique_ptr still owns the model, so clearing the global pointer loses nothing.
  Kriz = nullptr;
  Module().BuildCandidateQuery(Module().queKandidati, 5);
  // SELECT, FROM, WHERE and ORDER BY, with no letter line among them.
  EXPECT_EQ(Module().queKandidati.SQL().Count(), 4);
  Module().ReopenQuery(Module().queKandidati);
  EXPECT_EQ(Module().queKandidati.RecordCount(), 7);
}

}  // namespace
