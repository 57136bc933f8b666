/*
 * Drives a TTable cursor over a five-row table and checks row order, key search, editing,
 * deletion, field access and failure handling. SetUp creates the tables through SQL and opens the
 * table member, so a test starts in Browse state on row 1 in ID order. Most expectations compare
 * ids: rows 1 to 5 are delta, Alfa, charlie, bravo, alfa with KOD 40, 10, 30, 20, 50. A test that
 * needs a view independent of that cursor opens a second TTable or a TQuery on the same session.
 */
#include "DatabaseFixture.h"
#include "platform/DatabaseError.h"
#include "platform/Query.h"
#include "platform/Table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TableTest : public TDatabaseTest {
 protected:
  void SetUp() override {
    TDatabaseTest::SetUp();
    // The insert order fixes the ids the tests expect. 'Alfa' and 'alfa' differ in case alone, so
    // the NOCASE indexes see a tie. AUTOINCREMENT makes SQLite remember the highest id handed out,
    // which the test on id reuse depends on.
    RunSql(Dictionary(),
           "CREATE TABLE Slova (ID INTEGER PRIMARY KEY AUTOINCREMENT, MENO TEXT NOT NULL, KOD INTEGER);"
           "CREATE INDEX idx_meno ON Slova (MENO COLLATE NOCASE);"
           "CREATE UNIQUE INDEX idx_kod ON Slova (KOD);"
           "CREATE INDEX idx_meno_kod ON Slova (MENO COLLATE NOCASE, KOD DESC);"
           "INSERT INTO Slova (MENO, KOD) VALUES ('delta', 40), ('Alfa', 10), ('charlie', 30), ('bravo', 20),"
           " ('alfa', 50);"
           "CREATE TABLE Prazdna (ID INTEGER PRIMARY KEY AUTOINCREMENT, MENO TEXT);");
    table.SetDatabaseName(kAlias);
    // The table was created as Slova; the ".DB" ending belongs to the name the cursor takes, not
    // to the SQL name.
    table.SetTableName("Slova.DB");
    table.Open();
  }

  int64_t Id() { return table.FieldByName("ID").AsInteger(); }

  // First rewinds, so the result doesn't depend on where the cursor stood. The walk ends at Eof,
  // so a caller that needs a certain row must search for it again.
  std::vector<int64_t> WalkIds() {
    std::vector<int64_t> ids;
    for (table.First(); !table.Eof(); table.Next()) ids.push_back(Id());
    return ids;
  }

  // The session comes from the base fixture, so it is constructed before this cursor and destroyed
  // after it.
  TTable table{session};
};

using TIds = std::vector<int64_t>;

}  // namespace

TEST_F(TableTest, WalksRowsInTheActiveIndexOrder) {
  EXPECT_EQ(WalkIds(), (TIds{1, 2, 3, 4, 5}));
  table.SetIndexName("idx_meno");  // NOCASE, ties by rowid
  EXPECT_EQ(WalkIds(), (TIds{2, 5, 4, 3, 1}));
  // Index names match in either case. KOD 10, 20, 30, 40, 50 belongs to ids 2, 4, 3, 1, 5.
  table.SetIndexName("IDX_KOD");
  EXPECT_EQ(WalkIds(), (TIds{2, 4, 3, 1, 5}));
  // KOD descending now settles the tie: alfa with 50 (id 5) comes before Alfa with 10 (id 2), the
  // reverse of idx_meno.
  table.SetIndexName("idx_meno_kod");
  EXPECT_EQ(WalkIds(), (TIds{5, 2, 4, 3, 1}));

  TIds backwards;
  // Bof turns true when Prior finds no earlier row, not on reaching the first one, so id 5 is
  // still collected.
  for (table.Last(); !table.Bof(); table.Prior()) backwards.push_back(Id());
  EXPECT_EQ(backwards, (TIds{1, 3, 4, 2, 5}));
  EXPECT_EQ(table.RecordCount(), 5);
}

TEST_F(TableTest, SwitchingTheIndexKeepsTheCurrentRow) {
  // No index has been set, so the key is compared with the primary key ID.
  ASSERT_TRUE(table.FindKey({3}));
  table.SetIndexName("idx_meno");
  EXPECT_EQ(Id(), 3);
  // The row is kept but its neighbours change: by name charlie is followed by delta (1), and later
  // in ID order row 1 is followed by row 2.
  table.Next();
  EXPECT_EQ(Id(), 1);
  table.SetIndexName("");
  EXPECT_EQ(Id(), 1);
  table.Next();
  EXPECT_EQ(Id(), 2);
}

TEST_F(TableTest, UnknownIndexIsRejectedAndTheActiveOneStays) {
  table.SetIndexName("idx_meno");
  ASSERT_TRUE(table.FindKey({"charlie"}));
  // An open table checks the name at once, and the refusal must touch neither the index nor the
  // current row.
  EXPECT_THROW(table.SetIndexName("idx_missing"), EDatabaseError);
  EXPECT_EQ(table.IndexName(), "idx_meno");
  EXPECT_EQ(Id(), 3);
  EXPECT_EQ(WalkIds(), (TIds{2, 5, 4, 3, 1}));

  // A closed table checks the name when it opens.
  table.Close();
  table.SetIndexName("idx_missing");
  EXPECT_THROW(table.Open(), EDatabaseError);
  EXPECT_FALSE(table.Active());
}

TEST_F(TableTest, IndexIsRestoredAfterAKeySearchThatThrows) {
  ASSERT_TRUE(table.FindKey({4}));
  const std::string saved = table.IndexName();
  bool threw = false;
  try {
    // The destructor runs while the exception unwinds, before the catch body. SetIndexName must
    // therefore not throw here: an exception leaving a destructor during unwinding ends the
    // program.
    struct TRestore {
      TTable& Table;
      std::string Name;
      ~TRestore() { Table.SetIndexName(Name); }
    } restore{table, saved};
    table.SetIndexName("idx_kod");
    // KOD is an integer column, so text that is no number is an error and not just a search
    // without a match.
    table.FindKey({"abc"});  // no integer
  } catch (const EDatabaseError&) {
    threw = true;
  }
  EXPECT_TRUE(threw);
  EXPECT_EQ(table.IndexName(), saved);
  EXPECT_EQ(Id(), 4);
  EXPECT_EQ(WalkIds(), (TIds{1, 2, 3, 4, 5}));
}

TEST_F(TableTest, KeySearchFindsTheFirstMatchOrLeavesTheCursor) {
  table.SetIndexName("idx_meno");
  // Both alfa rows match without regard to case; the first in index order is the one with the
  // lower rowid, 2.
  ASSERT_TRUE(table.FindKey({"ALFA"}));
  EXPECT_EQ(Id(), 2);
  EXPECT_FALSE(table.Bof());
  EXPECT_FALSE(table.Eof());

  ASSERT_TRUE(table.FindKey({"bravo"}));
  const int recNo = table.RecNo();
  // A miss returns false and leaves both the current row and its record number as they were, so a
  // caller can go on from there.
  EXPECT_FALSE(table.FindKey({"echo"}));
  EXPECT_EQ(Id(), 4);
  EXPECT_EQ(table.RecNo(), recNo);
  EXPECT_FALSE(table.FindKey({TVariant::Null()}));
  EXPECT_EQ(Id(), 4);

  table.SetIndexName("idx_meno_kod");
  ASSERT_TRUE(table.FindKey({"alfa"}));  // leading column only, KOD descending
  EXPECT_EQ(Id(), 5);
  ASSERT_TRUE(table.FindKey({"alfa", 10}));
  EXPECT_EQ(Id(), 2);
  // The name and the number both occur, but KOD 20 belongs to bravo; the two values must match on
  // one row.
  EXPECT_FALSE(table.FindKey({"alfa", 20}));
  EXPECT_EQ(Id(), 2);
  // A key with more values than the index has columns, or with none, is a wrong call and throws
  // instead of returning false.
  EXPECT_THROW(table.FindKey({"alfa", 10, 1}), EDatabaseError);
  EXPECT_THROW(table.FindKey({}), EDatabaseError);
}

TEST_F(TableTest, AppendedRowShowsItsNewIdAndIdsAreNeverReused) {
  table.Append();
  EXPECT_EQ(table.State(), TDataSetState::Insert);
  table.FieldByName("MENO").SetAsString("echo");
  table.FieldByName("KOD").SetAsInteger(60);
  table.Post();
  EXPECT_EQ(table.State(), TDataSetState::Browse);
  // The database assigns the id during Post, so the cursor has to pick up the stored row to show
  // 6.
  EXPECT_EQ(Id(), 6);
  EXPECT_EQ(table.FieldByName("MENO").AsString(), "echo");
  EXPECT_EQ(table.RecordCount(), 6);

  table.Delete();  // the last row, the highest id
  table.Insert();
  table.FieldByName("MENO").SetAsString("foxtrot");
  table.Post();
  EXPECT_EQ(Id(), 7);

  // The cursor follows the new row also where the index puts it in the middle.
  table.SetIndexName("idx_meno");
  table.Append();
  // KOD stays unset here and in foxtrot. The unique idx_kod allows that, since SQLite treats NULLs
  // in a unique index as distinct.
  table.FieldByName("MENO").SetAsString("bz");
  table.Post();
  EXPECT_EQ(Id(), 8);
  table.Prior();
  // "bz" sorts between bravo and charlie, so one step back lands on bravo.
  EXPECT_EQ(Id(), 4);  // bravo
}

TEST_F(TableTest, EditPostAndCancel) {
  ASSERT_TRUE(table.FindKey({3}));
  table.Edit();
  EXPECT_EQ(table.State(), TDataSetState::Edit);
  table.FieldByName("MENO").SetAsString("Charles");
  // The field shows the pending value before Post; Cancel then brings back the stored one.
  EXPECT_EQ(table.FieldByName("MENO").AsString(), "Charles");
  table.Cancel();
  EXPECT_EQ(table.State(), TDataSetState::Browse);
  EXPECT_EQ(table.FieldByName("MENO").AsString(), "charlie");

  table.Edit();
  table.FieldByName("MENO").SetAsString("Charles");
  table.Post();
  EXPECT_EQ(Id(), 3);

  // A second cursor reads from the database, which proves that Post stored the value and didn't
  // just keep it in the first cursor's row.
  TTable other(session);
  other.SetDatabaseName(kAlias);
  other.SetTableName("Slova.DB");
  other.Open();
  ASSERT_TRUE(other.FindKey({3}));
  EXPECT_EQ(other.FieldByName("MENO").AsString(), "Charles");
}

TEST_F(TableTest, FailedPostKeepsTheRowForCancel) {
  ASSERT_TRUE(table.FindKey({3}));
  table.Edit();
  // The value 10 already belongs to row 2.
  table.FieldByName("KOD").SetAsInteger(10);  // idx_kod is unique
  EXPECT_THROW(table.Post(), EDatabaseError);
  // After a failed Post the state and the typed value survive, so the caller can correct the value
  // and post again, or cancel.
  EXPECT_EQ(table.State(), TDataSetState::Edit);
  EXPECT_EQ(table.FieldByName("KOD").AsInteger(), 10);
  table.Cancel();
  EXPECT_EQ(table.FieldByName("KOD").AsInteger(), 30);

  table.Append();
  table.FieldByName("KOD").SetAsInteger(99);  // MENO is NOT NULL
  EXPECT_THROW(table.Post(), EDatabaseError);
  EXPECT_EQ(table.State(), TDataSetState::Insert);
  table.Cancel();
  // Cancelling an append returns to the row that was current before it.
  EXPECT_EQ(Id(), 3);
  EXPECT_EQ(table.RecordCount(), 5);
}

TEST_F(TableTest, CursorStaysPutWhileARowIsEdited) {
  table.Edit();
  // A pending edit is not posted or dropped silently by moving, searching, refreshing or
  // appending; these calls throw until Post or Cancel ends it.
  EXPECT_THROW(table.Next(), EDatabaseError);
  EXPECT_THROW(table.FindKey({2}), EDatabaseError);
  EXPECT_THROW(table.Refresh(), EDatabaseError);
  EXPECT_THROW(table.Append(), EDatabaseError);
  table.Cancel();
  table.Next();
  EXPECT_EQ(Id(), 2);
}

TEST_F(TableTest, RestoringTheIndexAfterAFailedPostGivesUpTheEdit) {
  table.SetIndexName("idx_kod");
  ASSERT_TRUE(table.FindKey({30}));
  table.Edit();
  table.FieldByName("KOD").SetAsInteger(10);
  EXPECT_THROW(table.Post(), EDatabaseError);
  // Unlike Next or FindKey, changing the index during an edit drops the pending values and doesn't
  // throw. Code that restores an index in a destructor relies on this.
  EXPECT_NO_THROW(table.SetIndexName(""));
  EXPECT_EQ(table.State(), TDataSetState::Browse);
  EXPECT_EQ(Id(), 3);
  EXPECT_EQ(table.FieldByName("KOD").AsInteger(), 30);
}

TEST_F(TableTest, DeleteMovesToTheNextRowOrTheNewLast) {
  ASSERT_TRUE(table.FindKey({2}));
  table.Delete();
  EXPECT_EQ(Id(), 3);
  EXPECT_FALSE(table.Eof());
  table.Last();
  // Row 5 was the last, so the cursor falls back to row 4 and reports Eof, which is what ends a
  // deleting loop.
  table.Delete();
  EXPECT_EQ(Id(), 4);
  EXPECT_TRUE(table.Eof());
  EXPECT_EQ(table.RecordCount(), 3);

  // The usual sweep: delete some rows, step over the others.
  for (table.First(); !table.Eof();) {
    if (table.FieldByName("KOD").AsInteger() >= 30) {
      table.Delete();
    } else {
      table.Next();
    }
  }
  EXPECT_EQ(WalkIds(), (TIds{4}));
  table.Delete();
  EXPECT_TRUE(table.IsEmpty());
  EXPECT_TRUE(table.Eof() && table.Bof());
  EXPECT_THROW(table.Delete(), EDatabaseError);
}

TEST_F(TableTest, FieldsByNameAndByPosition) {
  ASSERT_EQ(table.FieldCount(), 3);
  EXPECT_EQ(table.Fields(0).FieldName(), "ID");
  // Comparing addresses shows that lookup by name, in either case, and by position reach the same
  // field object.
  EXPECT_EQ(&table.FieldByName("meno"), &table.Fields(1));
  EXPECT_EQ(table.FindField("Kod"), &table.Fields(2));
  // FindField answers an unknown name with a null pointer, while FieldByName throws.
  EXPECT_EQ(table.FindField("NAZOV"), nullptr);
  EXPECT_THROW(table.FieldByName("NAZOV"), EDatabaseError);
  EXPECT_THROW(table.Fields(3), EDatabaseError);
  EXPECT_EQ(table.Fields(1).AsString(), "delta");

  // The reference is kept across Close on purpose: reading through it throws while the table is
  // closed and works on the same object after reopening.
  TField& kod = table.FieldByName("KOD");
  table.Close();
  EXPECT_EQ(table.FieldCount(), 0);
  EXPECT_EQ(table.FindField("KOD"), nullptr);
  EXPECT_THROW(table.FieldByName("KOD"), EDatabaseError);
  EXPECT_THROW(kod.AsInteger(), EDatabaseError);
  table.Open();
  EXPECT_EQ(&table.FieldByName("KOD"), &kod);  // same columns, same field
}

TEST_F(TableTest, EmptyTable) {
  TTable empty(session);
  empty.SetDatabaseName(kAlias);
  empty.SetTableName("Prazdna.DB");
  empty.Open();
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_TRUE(empty.Bof());
  EXPECT_TRUE(empty.Eof());
  // Without a row the record number is 0 and fields read as null, but Edit throws because there is
  // nothing to edit.
  EXPECT_EQ(empty.RecNo(), 0);
  EXPECT_TRUE(empty.FieldByName("MENO").IsNull());
  EXPECT_THROW(empty.Edit(), EDatabaseError);
  empty.Append();
  empty.Cancel();
  EXPECT_TRUE(empty.IsEmpty());
  empty.Append();
  empty.Post();  // every column default
  EXPECT_EQ(empty.RecordCount(), 1);
  // Id 1 also shows that the cancelled append used up no id.
  EXPECT_EQ(empty.FieldByName("ID").AsInteger(), 1);
}

TEST_F(TableTest, RefreshShowsRowsWrittenElsewhere) {
  table.SetIndexName("idx_kod");
  ASSERT_TRUE(table.FindKey({20}));
  TQuery query(session);
  query.SetDatabaseName(kAlias);
  query.SQL().Add("INSERT INTO Slova (MENO, KOD) VALUES (?, ?)");
  query.Params().Assign({TVariant("aaa"), TVariant(5)});
  EXPECT_EQ(query.ExecSQL(), 1);
  // The open table keeps the rows it has read, so the count changes only after Refresh.
  EXPECT_EQ(table.RecordCount(), 5);
  table.Refresh();
  // The new row with KOD 5 sorts in front, yet Refresh stays on the same row and not at the same
  // position.
  EXPECT_EQ(table.FieldByName("KOD").AsInteger(), 20);
  EXPECT_EQ(table.RecordCount(), 6);
  table.First();
  EXPECT_EQ(table.FieldByName("MENO").AsString(), "aaa");
}

TEST_F(TableTest, OpenFailsForAMissingTableAliasOrFolder) {
  // One object serves all three failures: a failed Open leaves it closed, so its names can be
  // changed again.
  TTable missing(session);
  missing.SetDatabaseName(kAlias);
  missing.SetTableName("KrSlovnik5.DB");
  EXPECT_THROW(missing.Open(), EDatabaseError);
  EXPECT_FALSE(missing.Active());

  missing.SetTableName("Slova.DB");
  missing.SetDatabaseName("NoSuchAlias");
  EXPECT_THROW(missing.Open(), EDatabaseError);
  EXPECT_FALSE(missing.Active());

  session.AddStandardAlias("Gone", (folder / "gone").string());
  missing.SetDatabaseName("Gone");
  EXPECT_THROW(missing.Open(), EDatabaseError);
  EXPECT_FALSE(missing.Active());

  // Table and database names are fixed while the table is open; a refused change leaves the old
  // name in place.
  EXPECT_THROW(table.SetTableName("Prazdna.DB"), EDatabaseError);
  EXPECT_THROW(table.SetDatabaseName("Gone"), EDatabaseError);
  EXPECT_EQ(table.TableName(), "Slova.DB");
}

TEST_F(TableTest, ProtectedTableOpensOnlyWithItsPassword) {
  const std::string password = "pluvenqoxbir";
  ProtectTable(Dictionary(), "Prazdna", password);
  session.Close();  // the protection table is read when the connection opens

  TTable locked(session);
  locked.SetDatabaseName(kAlias);
  locked.SetTableName("Prazdna.DB");
  session.AddPassword("mublorvan");
  // A try block is used instead of EXPECT_THROW because the message is examined: it must mention a
  // password but reveal neither the required nor the supplied one.
  try {
    locked.Open();
    FAIL() << "opened without its password";
  } catch (const EDatabaseError& error) {
    EXPECT_NE(std::string(error.what()).find("password"), std::string::npos);
    EXPECT_EQ(std::string(error.what()).find(password), std::string::npos);
    EXPECT_EQ(std::string(error.what()).find("mublorvan"), std::string::npos);
  }
  EXPECT_FALSE(locked.Active());

  TQuery query(session);
  query.SetDatabaseName(kAlias);
  query.SQL().Add("SELECT COUNT(*) FROM Prazdna");
  // The protection also covers SQL that names the table, not just a TTable.
  EXPECT_THROW(query.Open(), EDatabaseError);
  table.Close();
  table.Open();  // an unprotected table of the same file still opens

  session.AddPassword(password);
  // The wrong entry is still registered with the session; one matching password is enough.
  locked.Open();
  EXPECT_TRUE(locked.Active());
  query.Open();
  EXPECT_EQ(query.Fields(0).AsInteger(), 0);
}
