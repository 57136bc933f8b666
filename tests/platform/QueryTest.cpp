/*
 * Checks queries from text and bound values through to rows, against a small five-row table.
 * Changing the text or a parameter closes a query, and Open runs it again with the current values.
 * Rows are fetched as the cursor needs them, yet an open query keeps its own result when another
 * statement writes. Several queries share one session, whose counters show how many statements
 * were prepared and how many rows were read.
 */
#include "DatabaseFixture.h"
#include "platform/DatabaseError.h"
#include "platform/Query.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class QueryTest : public TDatabaseTest {
 protected:
  void SetUp() override {
    TDatabaseTest::SetUp();
    // The rows get IDs 1 to 5 in the order written. Row 3 has both flags at 0, so the candidate
    // query must never return it.
    RunSql(Dictionary(),
           "CREATE TABLE KrSlovnik3 (ID INTEGER PRIMARY KEY AUTOINCREMENT, KATEGORIA INTEGER, BEZNE BOOLEAN,"
           " OFICIALNE BOOLEAN, CHAR_1 TEXT, CHAR_2 TEXT, CHAR_3 TEXT);"
           "INSERT INTO KrSlovnik3 (KATEGORIA, BEZNE, OFICIALNE, CHAR_1, CHAR_2, CHAR_3) VALUES"
           " (11, 1, 0, 'O', 'K', 'O'), (12, 0, 1, 'U', 'C', 'O'), (13, 0, 0, 'O', 'S', 'A'),"
           " (-14, 1, 1, 'L', 'E', 'V'), (15, 1, 0, 'O', '@', 'A');");
    query.SetDatabaseName(kAlias);
  }

  // The generator's candidate query: letters bound, never written in.
  void Candidates(const std::vector<std::pair<int, TVariant>>& letters) {
    query.SQL().Clear();
    query.SQL().Add("SELECT *");
    query.SQL().Add("FROM KrSlovnik3");
    query.SQL().Add("WHERE ((BEZNE = TRUE) OR (OFICIALNE = TRUE))");
    // Values are collected in the order their placeholders are added, because binding goes by
    // position. The column number is written into the text, since SQL cannot bind a column name.
    std::vector<TVariant> values;
    for (const auto& [position, letter] : letters) {
      query.SQL().Add("AND (CHAR_" + std::to_string(position) + " = ?)");
      values.push_back(letter);
    }
    // Assign replaces the whole list, so no value from an earlier call stays behind to upset the
    // parameter count.
    query.Params().Assign(values);
    query.Open();
  }

  std::vector<int64_t> Ids() {
    std::vector<int64_t> ids;
    // Rewinds first, so the result does not depend on where the cursor stood. Afterwards the query
    // is at Eof.
    for (query.First(); !query.Eof(); query.Next()) ids.push_back(query.FieldByName("ID").AsInteger());
    return ids;
  }

  TQuery query{session};
};

using TIds = std::vector<int64_t>;

}  // namespace

TEST_F(QueryTest, CandidateQueryWithBoundLetters) {
  Candidates({{3, TVariant("O")}});
  EXPECT_EQ(query.RecordCount(), 2);
  EXPECT_EQ(Ids(), (TIds{1, 2}));
  Candidates({{1, TVariant("O")}});
  // CHAR_1 is 'O' in rows 1, 3 and 5, and the flag condition drops row 3.
  EXPECT_EQ(Ids(), (TIds{1, 5}));
  Candidates({{1, TVariant("O")}, {2, TVariant("@")}});
  EXPECT_EQ(Ids(), (TIds{5}));
  Candidates({});
  EXPECT_EQ(query.RecordCount(), 4);

  // Row content read by position, as the word of a candidate row is read.
  Candidates({{2, TVariant("E")}});
  std::string word;
  // ID, KATEGORIA, BEZNE and OFICIALNE take positions 0 to 3, so the letters start at 4.
  for (int i = 4; i < query.FieldCount(); ++i) word += query.Fields(i).AsString();
  EXPECT_EQ(word, "LEV");
  EXPECT_EQ(query.FieldByName("KATEGORIA").AsInteger(), -14);
  EXPECT_EQ(query.FieldByName("BEZNE").DataType(), TFieldType::Boolean);
  EXPECT_TRUE(query.FieldByName("OFICIALNE").AsBoolean());
}

TEST_F(QueryTest, QuotesAndNulBytesInLettersAreJustData) {
  // The strings with a NUL byte carry explicit lengths. "O" followed by NUL must not match the
  // stored "O", as it would if the value were cut at the NUL.
  for (const std::string& letter : {std::string("\""), std::string("'"), std::string(1, '\0'),
                                    std::string("O\0", 2), std::string("O' OR '1'='1"), std::string("\") OR (1=1")}) {
    SCOPED_TRACE(testing::PrintToString(letter));
    ASSERT_NO_THROW(Candidates({{1, TVariant(letter)}}));
    EXPECT_TRUE(query.Active());
    EXPECT_TRUE(query.IsEmpty());
    EXPECT_EQ(query.RecordCount(), 0);
    EXPECT_TRUE(query.Eof());
  }
}

TEST_F(QueryTest, FailedOpenLeavesTheQueryClosed) {
  const std::vector<std::vector<std::string>> failing = {
      {"SELECT * FROM", "WHERE"},                  // bad SQL
      {"SELECT * FROM KrSlovnik9"},                // missing table
      {"SELECT * FROM KrSlovnik3 WHERE ID = ?"},   // parameter without a value
      {"SELECT 1; SELECT 2"},                      // two statements
      {"UPDATE KrSlovnik3 SET KATEGORIA = 0"},     // no rows to open
      {""},
  };
  for (const auto& lines : failing) {
    SCOPED_TRACE(lines[0]);
    query.SQL().Clear();
    for (const auto& line : lines) query.SQL().Add(line);
    EXPECT_THROW(query.Open(), EDatabaseError);
    EXPECT_FALSE(query.Active());
    // A failed Open must not leave columns behind, neither its own nor those of an earlier result.
    EXPECT_EQ(query.FieldCount(), 0);
  }
  // The UPDATE above never ran.
  query.SQL().Clear();
  // No row was inserted with KATEGORIA 0, so a count above zero would mean that the UPDATE had
  // run.
  query.SQL().Add("SELECT COUNT(*) AS N FROM KrSlovnik3 WHERE KATEGORIA = 0");
  query.Open();
  EXPECT_EQ(query.FieldByName("N").AsInteger(), 0);

  query.SQL().Clear();
  query.SQL().Add("SELECT * FROM KrSlovnik3");
  // The text has no placeholder, so even a single value is refused: the counts must match exactly.
  query.Params().Add(TVariant(1));  // one value too many
  EXPECT_THROW(query.Open(), EDatabaseError);
  EXPECT_FALSE(query.Active());
}

TEST_F(QueryTest, ChangingTheSqlOrAParameterClosesTheQuery) {
  Candidates({{3, TVariant("O")}});
  ASSERT_TRUE(query.Active());
  query.Params().Set(0, TVariant("A"));
  EXPECT_FALSE(query.Active());
  query.Open();
  // CHAR_3 is 'A' in rows 3 and 5, and only row 5 has a flag set.
  EXPECT_EQ(Ids(), (TIds{5}));
  query.SQL().Add("AND (KATEGORIA > ?)");
  EXPECT_FALSE(query.Active());
  // The added condition needs a second value after the "A" already held. No KATEGORIA exceeds 100,
  // so the result is empty.
  query.Params().Add(TVariant(100));
  query.Open();
  EXPECT_TRUE(query.IsEmpty());
}

TEST_F(QueryTest, ReopeningReusesThePreparedStatement) {
  Candidates({{3, TVariant("O")}});
  // The counters are read after the first Open, when this text is already prepared. The loop
  // rebuilds the same text with other letters, so only the count of opened queries may rise.
  const int64_t prepared = session.Counters().StatementsPrepared;
  const int64_t opened = session.QueriesOpened();
  for (const char* letter : {"A", "O", "V"}) Candidates({{3, TVariant(letter)}});
  EXPECT_EQ(session.Counters().StatementsPrepared, prepared);
  EXPECT_EQ(session.QueriesOpened(), opened + 3);
  EXPECT_EQ(Ids(), (TIds{4}));
}

TEST_F(QueryTest, RowsCanBeWalkedBothWaysAndVisitedByNumber) {
  query.SQL().Add("SELECT ID FROM KrSlovnik3 ORDER BY ID DESC");
  query.Open();
  EXPECT_EQ(query.RecNo(), 1);
  EXPECT_TRUE(query.Bof());
  query.Last();
  EXPECT_TRUE(query.Eof());
  EXPECT_EQ(query.Fields(0).AsInteger(), 1);
  query.Prior();
  EXPECT_EQ(query.Fields(0).AsInteger(), 2);
  // Record numbers start at 1 and follow the result order 5, 4, 3, 2, 1, so number 2 is ID 4.
  query.SetRecNo(2);
  EXPECT_EQ(query.Fields(0).AsInteger(), 4);
  EXPECT_THROW(query.SetRecNo(6), EDatabaseError);
  // A refused record number leaves the cursor where it was.
  EXPECT_EQ(query.RecNo(), 2);
  // Three steps lead from record 2 to record 5, the last, which is not yet Eof. Only the fourth
  // step sets Eof, and the last row stays readable.
  query.Next();
  query.Next();
  query.Next();
  EXPECT_FALSE(query.Eof());
  query.Next();
  EXPECT_TRUE(query.Eof());
  EXPECT_EQ(query.Fields(0).AsInteger(), 1);
}

TEST_F(QueryTest, FieldsAreReadOnlyAndTypedByValueWithoutADeclaration) {
  // The first four columns are expressions without a declared type, so their field type has to
  // come from the value.
  query.SQL().Add("SELECT COUNT(*) AS N, 2.5 AS R, 'x' AS T, NULL AS Z, CHAR_1 FROM KrSlovnik3");
  query.Open();
  EXPECT_EQ(query.FieldByName("N").DataType(), TFieldType::Integer);
  EXPECT_EQ(query.FieldByName("R").DataType(), TFieldType::Float);
  EXPECT_EQ(query.FieldByName("T").DataType(), TFieldType::Text);
  EXPECT_TRUE(query.FieldByName("Z").IsNull());
  EXPECT_EQ(query.FieldByName("N").AsInteger(), 5);
  EXPECT_TRUE(query.FieldByName("CHAR_1").ReadOnly());
  EXPECT_THROW(query.FieldByName("N").SetAsInteger(1), EDatabaseError);
}

TEST_F(QueryTest, ExecSqlChangesRowsWithBoundValues) {
  query.SQL().Add("UPDATE KrSlovnik3 SET KATEGORIA = ? WHERE CHAR_1 = ?");
  query.Params().Assign({TVariant(10), TVariant("O")});
  EXPECT_EQ(query.ExecSQL(), 3);
  EXPECT_EQ(query.RowsAffected(), 3);
  query.SQL().SetText("SELECT ID FROM KrSlovnik3 WHERE KATEGORIA = ?");
  query.Params().Assign({TVariant(10)});
  query.Open();
  EXPECT_EQ(Ids(), (TIds{1, 3, 5}));
  query.SQL().SetText("SELEKT");
  EXPECT_THROW(query.ExecSQL(), EDatabaseError);
}

TEST_F(QueryTest, RowsAreFetchedAsTheCursorReachesThem) {
  query.SQL().Add("SELECT ID FROM KrSlovnik3 ORDER BY ID");
  const int64_t before = session.RowsRead();
  query.Open();
  EXPECT_FALSE(query.IsEmpty());
  // IsEmpty can be answered from the first row, so Open must not have read all five.
  EXPECT_LT(session.RowsRead() - before, 5);
  // Counting needs the whole result, but must not move the cursor from record 1.
  EXPECT_EQ(query.RecordCount(), 5);
  EXPECT_EQ(query.RecNo(), 1);
  EXPECT_EQ(Ids(), (TIds{1, 2, 3, 4, 5}));
}

TEST_F(QueryTest, WritesAreCommittedWhileAQueryIsHalfRead) {
  query.SQL().Add("SELECT ID, KATEGORIA FROM KrSlovnik3 ORDER BY ID");
  query.Open();
  query.Next();

  TQuery update(session);
  update.SetDatabaseName(kAlias);
  update.SQL().Add("UPDATE KrSlovnik3 SET KATEGORIA = 99 WHERE ID = 5");
  EXPECT_EQ(update.ExecSQL(), 1);

  // Another connection sees the change: no read kept the write's transaction open.
  sqlite3* db = nullptr;
  // A separate connection sees only committed data, so reading through the session would prove
  // nothing here.
  ASSERT_EQ(sqlite3_open(Dictionary().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT KATEGORIA FROM KrSlovnik3 WHERE ID = 5", -1, &statement, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(statement, 0), 99);
  // The statement must be finalized first, because sqlite3_close refuses to close a connection
  // with unfinalized statements.
  sqlite3_finalize(statement);
  sqlite3_close(db);

  // The open query keeps the rows it had when the write came.
  EXPECT_EQ(query.Fields(0).AsInteger(), 2);
  EXPECT_EQ(query.RecordCount(), 5);
  query.Last();
  // Row 5 had not been visited before the update, yet it still shows 15 and not 99.
  EXPECT_EQ(query.FieldByName("KATEGORIA").AsInteger(), 15);
}

TEST_F(QueryTest, TwoOpenQueriesWithTheSameTextReadIndependently) {
  TQuery second(session);
  second.SetDatabaseName(kAlias);
  Candidates({{3, TVariant("O")}});
  // With identical text, sharing one running statement would let the second query's "A" disturb
  // the first query's rows.
  second.SQL() = query.SQL();
  second.Params().Assign({TVariant("A")});
  second.Open();
  EXPECT_EQ(query.FieldByName("ID").AsInteger(), 1);
  EXPECT_EQ(second.FieldByName("ID").AsInteger(), 5);
  query.Next();
  EXPECT_EQ(query.FieldByName("ID").AsInteger(), 2);
  EXPECT_EQ(second.RecordCount(), 1);
  EXPECT_EQ(query.RecordCount(), 2);
}

TEST_F(QueryTest, ManyDistinctTextsKeepGivingRightAnswers) {
  // More texts than the statement cache keeps: old ones are prepared anew.
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 600; ++i) {
      query.SQL().SetText("SELECT ? + " + std::to_string(i) + " AS V");
      query.Params().Assign({TVariant(round)});
      query.Open();
      // In the second round, text 7 must give 8. A value left bound from the first round would
      // give 7.
      ASSERT_EQ(query.FieldByName("V").AsInteger(), i + round);
    }
  }
}
