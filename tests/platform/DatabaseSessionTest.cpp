/*
 * Checks how a session turns an alias into a folder of SQLite files, so that tables and queries
 * reach the right file by table name alone. Two small files are written under the alias, data sets
 * are opened on them, and the files are then added, damaged, locked or changed in transactions.
 * The session connects to the folder's files when a data set first needs them and keeps that set
 * until it is closed or the alias is redefined, so the moment at which a test touches a file
 * decides what it sees. Session counters reveal reconnects and waits that results alone would not
 * show.
 */
#include "DatabaseFixture.h"
#include "platform/DatabaseError.h"
#include "platform/Query.h"
#include "platform/Table.h"
#include "support/FileLock.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace {

// A dictionary file with two categories and a configuration file with one variable.
void WriteInstallationFiles(const std::filesystem::path& folder) {
  // The codes 10 and 20 are taken here; tests that append rows use 30 and 40, so the primary key
  // cannot collide.
  RunSql(folder / kDictionaryFileName,
         "CREATE TABLE Kategorie (KOD INTEGER PRIMARY KEY, NAZOV TEXT);"
         "INSERT INTO Kategorie VALUES (10, 'Own words'), (20, 'Rivers');");
  // VALUE is a text column, so reading it as an integer also exercises the conversion. ID numbers
  // itself, which lets a test append a row by setting VARIABLE_NAME alone.
  RunSql(folder / kConfigurationFileName,
         "CREATE TABLE Konfig (ID INTEGER PRIMARY KEY AUTOINCREMENT, VARIABLE_NAME TEXT, VALUE TEXT);"
         "INSERT INTO Konfig (VARIABLE_NAME, VALUE) VALUES ('ALGORITMUS', '2');");
}

// An error from Open passes to the caller, and the unique_ptr frees the half-prepared table on the
// way out.
std::unique_ptr<TTable> OpenTableOf(TDatabaseSession& session, const std::string& alias, const std::string& name) {
  auto table = std::make_unique<TTable>(session);
  table->SetDatabaseName(alias);
  table->SetTableName(name);
  table->Open();
  return table;
}

// The opened table is dropped at once, so a successful probe leaves no data set behind. Only
// EDatabaseError counts as "does not open"; an exception of another type still fails the test.
bool Opens(TDatabaseSession& session, const std::string& alias, const std::string& name) {
  try {
    OpenTableOf(session, alias, name);
    return true;
  } catch (const EDatabaseError&) {
    return false;
  }
}

class DatabaseSessionTest : public TDatabaseTest {
 protected:
  // The base class registers the alias while the folder is still empty, and the files follow. This
  // works because the folder is not read before the first open, which also lets a test add, damage
  // or lock a file as its first step.
  void SetUp() override {
    TDatabaseTest::SetUp();
    WriteInstallationFiles(folder.Path());
  }

  std::unique_ptr<TTable> OpenTable(const std::string& name) { return OpenTableOf(session, kAlias, name); }
};

}  // namespace

TEST_F(DatabaseSessionTest, TablesOfEveryFileInTheFolderAreReachable) {
  auto kategorie = OpenTable("Kategorie.DB");
  auto konfig = OpenTable("KONFIG.db");
  EXPECT_EQ(kategorie->RecordCount(), 2);
  EXPECT_EQ(konfig->FieldByName("VALUE").AsInteger(), 2);

  // A query runs in the file that holds its table.
  struct TCase {
    const char* sql;
    TVariant key;
    const char* value;
  };
  // One key is an integer and the other a text, and neither query names a file: the session has to
  // find it from the table in the SQL.
  for (const TCase& c : {TCase{"SELECT NAZOV FROM Kategorie WHERE KOD = ?", TVariant(20), "Rivers"},
                         TCase{"SELECT VALUE FROM Konfig WHERE VARIABLE_NAME = ?", TVariant("ALGORITMUS"), "2"}}) {
    TQuery query(session);
    query.SetDatabaseName("testdb");  // alias names ignore case
    query.SQL().Add(c.sql);
    query.Params().Assign({c.key});
    query.Open();
    ASSERT_EQ(query.RecordCount(), 1) << c.sql;
    EXPECT_EQ(query.Fields(0).AsString(), c.value);
  }
  // One connection per file.
  EXPECT_EQ(session.Counters().ConnectionsOpened, 2);
}

// The quotes in the first name would break any SQL statement into which the path was pasted
// unescaped. The second file is a valid database, but its extension keeps it out of the alias.
TEST_F(DatabaseSessionTest, FileNamesAreDataNotSql) {
  RunSql(folder / "it's \"odd\".sqlite", "CREATE TABLE Zvlastna (A INTEGER); INSERT INTO Zvlastna VALUES (1);");
  RunSql(folder / "ignored.db", "CREATE TABLE Ignorovana (A INTEGER);");
  auto odd = OpenTable("Zvlastna.DB");
  EXPECT_EQ(odd->Fields(0).AsInteger(), 1);
  EXPECT_THROW(OpenTable("Ignorovana.DB"), EDatabaseError);
}

TEST_F(DatabaseSessionTest, CloseClosesTheDataSetsAndTheNextOpenReconnects) {
  auto table = OpenTable("Kategorie.DB");
  TQuery query(session);
  query.SetDatabaseName(kAlias);
  query.SQL().Add("SELECT * FROM Konfig");
  query.Open();

  session.Close();
  EXPECT_FALSE(table->Active());
  EXPECT_FALSE(query.Active());

  // A file added meanwhile is seen by the new connection.
  RunSql(folder / "extra.sqlite", "CREATE TABLE Extra (A INTEGER);");
  // Reopening needs no new setup: the table keeps its alias and table name through the close.
  table->Open();
  auto extra = OpenTable("Extra.DB");
  EXPECT_TRUE(extra->IsEmpty());
  // The counter runs on across Close: 2 files at first, then 3 with the added one, makes 5. Konfig
  // is not reopened here, yet its file is counted, since a reconnect takes in the whole folder.
  EXPECT_EQ(session.Counters().ConnectionsOpened, 5);
}

TEST_F(DatabaseSessionTest, RedefinedAliasClosesItsDataSetsAndUsesTheNewFolder) {
  auto table = OpenTable("Kategorie.DB");
  TTempFolder other;
  RunSql(other / kDictionaryFileName, "CREATE TABLE Kategorie (KOD INTEGER PRIMARY KEY, NAZOV TEXT);");

  session.AddStandardAlias(kAlias, other.Path().string());
  EXPECT_FALSE(table->Active());
  EXPECT_EQ(session.AliasFolder("TESTDB"), other.Path().string());
  table->Open();
  // The new folder's Kategorie has no rows while the old one has two, so an empty table proves
  // that the open went to the new folder.
  EXPECT_TRUE(table->IsEmpty());

  session.DeleteAlias(kAlias);
  EXPECT_FALSE(table->Active());
  EXPECT_FALSE(session.IsAlias(kAlias));
  EXPECT_THROW(table->Open(), EDatabaseError);
  EXPECT_THROW(session.AliasFolder(kAlias), EDatabaseError);
}

TEST_F(DatabaseSessionTest, DataSetsOutlivingTheirSessionFailCleanly) {
  auto own = std::make_unique<TDatabaseSession>();
  own->AddStandardAlias("Own", folder.Path().string());
  TTable table(*own);
  table.SetDatabaseName("Own");
  table.SetTableName("Kategorie.DB");
  table.Open();
  // The session goes first while the table is still open. The table must notice this, as its later
  // calls and its destructor run without a session to turn to.
  own.reset();
  EXPECT_FALSE(table.Active());
  EXPECT_THROW(table.Open(), EDatabaseError);
}

TEST_F(DatabaseSessionTest, DefaultSessionIsOneObject) {
  EXPECT_EQ(&TDatabaseSession::Default(), &TDatabaseSession::Default());
  // A table built without a session uses the default one, which knows none of the aliases
  // registered by the fixture.
  TTable table;
  EXPECT_THROW(table.Session().Connection("NoSuchAlias"), EDatabaseError);
}

TEST_F(DatabaseSessionTest, TransactionsSpanTheFilesOfAnAlias) {
  // Gives the row counts of both files as one text, "2/1" at the start. The queries run in the
  // same session as the changes, so they also see rows that are not committed yet.
  auto countRows = [&] {
    std::string counts;
    for (const char* table : {"Kategorie", "Konfig"}) {
      TQuery query(session);
      query.SetDatabaseName(kAlias);
      query.SQL().Add(std::string("SELECT COUNT(*) FROM ") + table);
      query.Open();
      counts += (counts.empty() ? "" : "/") + query.Fields(0).AsString();
    }
    return counts;
  };
  auto kategorie = OpenTable("Kategorie.DB");
  auto konfig = OpenTable("Konfig.DB");
  // Adds one row to each file, so that a commit or rollback reaching only one of them would show
  // up as uneven counts such as "3/1".
  auto addRows = [&](int code) {
    kategorie->Append();
    kategorie->FieldByName("KOD").SetAsInteger(code);
    kategorie->Post();
    konfig->Append();
    konfig->FieldByName("VARIABLE_NAME").SetAsString("V" + std::to_string(code));
    konfig->Post();
  };
  EXPECT_FALSE(session.InTransaction(kAlias));
  EXPECT_FALSE(session.InTransaction("NoSuchAlias"));

  // A query still holding rows does not stand in the way.
  TQuery pending(session);
  pending.SetDatabaseName(kAlias);
  pending.SQL().Add("SELECT * FROM Kategorie");
  pending.Open();

  session.StartTransaction(kAlias);
  EXPECT_TRUE(session.InTransaction(kAlias));
  EXPECT_THROW(session.StartTransaction(kAlias), EDatabaseError);
  addRows(30);
  EXPECT_EQ(countRows(), "3/2");
  session.Rollback(kAlias);
  EXPECT_FALSE(session.InTransaction(kAlias));
  EXPECT_EQ(countRows(), "2/1");
  // The query opened before the transaction still holds its two rows; neither the appended row nor
  // the rollback disturbed it.
  EXPECT_EQ(pending.RecordCount(), 2);

  session.StartTransaction(kAlias);
  // The tables are used again without reopening, so a rollback has to leave them open and fit for
  // appending.
  addRows(40);
  session.Commit(kAlias);
  EXPECT_EQ(countRows(), "3/2");
  // Another connection sees the committed rows in both files.
  TDatabaseSession other;
  other.AddStandardAlias(kAlias, folder.Path().string());
  TQuery seen(other);
  seen.SetDatabaseName(kAlias);
  seen.SQL().Add("SELECT COUNT(*) FROM Kategorie WHERE KOD = 40");
  seen.Open();
  EXPECT_EQ(seen.Fields(0).AsInteger(), 1);

  // With no transaction running, Commit is an error but Rollback does nothing, even for an unknown
  // alias. Cleanup code can therefore call Rollback without asking first.
  EXPECT_THROW(session.Commit(kAlias), EDatabaseError);
  EXPECT_NO_THROW(session.Rollback(kAlias));
  EXPECT_NO_THROW(session.Rollback("NoSuchAlias"));
  EXPECT_THROW(session.StartTransaction("NoSuchAlias"), EDatabaseError);
}

TEST_F(DatabaseSessionTest, AnUnreadableOrForeignFileFailsOnlyTheTablesItHolds) {
  const std::string garbage = "This is a text file, not a database, though its name says so.\n";
  struct TCase {
    const char* what;
    std::function<void(const std::filesystem::path& folder)> spoil;
    bool kategorie;
    bool konfig;
  };
  // The two flags say whether Kategorie and Konfig should still open. Replacing a file with text
  // destroys the SQLite header itself, whereas DamageFirstPage leaves those first 100 bytes alone
  // and spoils what follows, so the two kinds fail at different points of reading.
  const TCase cases[] = {
      {"a stray file that is no database",
       [&](const auto& f) { std::ofstream(f / "stray.sqlite") << garbage; }, true, true},
      {"a dictionary that is no database",
       [&](const auto& f) { std::ofstream(f / kDictionaryFileName, std::ios::trunc) << garbage; }, false, true},
      {"a damaged dictionary", [&](const auto& f) { DamageFirstPage(f / kDictionaryFileName); }, false, true},
      {"a damaged configuration file", [&](const auto& f) { DamageFirstPage(f / kConfigurationFileName); }, true,
       false},
      // Sorted before ours, with a protection table of another shape and a
      // table of one of our names: ours are still found, and whole.
      {"a foreign database",
       [&](const auto& f) {
         RunSql(f / "aaa.sqlite",
                std::string("CREATE TABLE ") + kProtectionTableName +
                    " (x TEXT); CREATE TABLE Kategorie (KOD INTEGER PRIMARY KEY);");
       },
       true, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own folder and session, so neither the damage nor an open connection
    // carries over to the next.
    TTempFolder own;
    WriteInstallationFiles(own.Path());
    c.spoil(own.Path());
    TDatabaseSession fresh;
    fresh.AddStandardAlias("Own", own.Path().string());
    EXPECT_EQ(Opens(fresh, "Own", "Kategorie.DB"), c.kategorie);
    EXPECT_EQ(Opens(fresh, "Own", "Konfig.DB"), c.konfig);
    if (c.kategorie) {
      // The foreign Kategorie is empty, so two rows show that the table of the real dictionary was
      // opened and not its namesake.
      EXPECT_EQ(OpenTableOf(fresh, "Own", "Kategorie.DB")->RecordCount(), 2);
    }
  }
}

TEST_F(DatabaseSessionTest, TheMessageOfAMissingTableNamesTheFileThatCouldNotBeRead) {
  DamageFirstPage(Dictionary());
  try {
    OpenTable("Kategorie.DB");
    FAIL() << "a damaged file opened";
  } catch (const EDatabaseError& error) {
    EXPECT_NE(std::string(error.what()).find(kDictionaryFileName), std::string::npos) << error.what();
  }
}

// Twelve extra files and the two installed ones make 14, above SQLite's default limit of 10
// attached databases. Each extra table holds its own number, so a mix-up between files would read
// as a wrong value.
TEST_F(DatabaseSessionTest, AFolderOfManyFilesKeepsEveryTableReachable) {
  // More files than SQLite would attach to one connection.
  for (int i = 1; i <= 12; ++i) {
    RunSql(folder / ("extra" + std::to_string(i) + ".sqlite"),
           "CREATE TABLE Extra" + std::to_string(i) + " (A INTEGER); INSERT INTO Extra" + std::to_string(i) +
               " VALUES (" + std::to_string(i) + ");");
  }
  EXPECT_EQ(OpenTable("Kategorie.DB")->RecordCount(), 2);
  EXPECT_EQ(OpenTable("Konfig.DB")->RecordCount(), 1);
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(OpenTable("Extra" + std::to_string(i) + ".DB")->Fields(0).AsInteger(), i);
}

TEST_F(DatabaseSessionTest, ALockedFileCostsOneWaitAndFailsOnlyItsTables) {
  session.SetBusyTimeout(50);
  // The lock is taken before anything has been opened, so the session meets it while connecting.
  TFileLock lock(folder / kConfigurationFileName, "EXCLUSIVE");
  for (int i = 0; i < 5; ++i) {
    EXPECT_FALSE(Opens(session, kAlias, "Konfig.DB"));
    EXPECT_EQ(OpenTable("Kategorie.DB")->RecordCount(), 2);
    TQuery query(session);
    query.SetDatabaseName(kAlias);
    query.SQL().Add("SELECT * FROM NoSuchTable");
    EXPECT_THROW(query.Open(), EDatabaseError);
  }
  // Five rounds make fifteen opens, ten of which fail, yet only the first meeting with the lock
  // waits. Even the search for a table that exists nowhere must not try the locked file again.
  EXPECT_EQ(session.Counters().BusyWaits, 1);

  // A file left out stays out until the session reconnects.
  lock.Release();
  EXPECT_FALSE(Opens(session, kAlias, "Konfig.DB"));
  session.Close();
  EXPECT_TRUE(Opens(session, kAlias, "Konfig.DB"));
}

TEST_F(DatabaseSessionTest, AFileLockedWhileInUseIsWaitedForOncePerLock) {
  session.SetBusyTimeout(50);
  auto konfig = OpenTable("Konfig.DB");
  auto kategorie = OpenTable("Kategorie.DB");
  {
    TFileLock lock(folder / kConfigurationFileName, "EXCLUSIVE");
    EXPECT_THROW(konfig->Refresh(), EDatabaseError);
    // The second attempt under the same lock fails without another wait, so the count below stays
    // at 1.
    EXPECT_THROW(konfig->Refresh(), EDatabaseError);
    EXPECT_NO_THROW(kategorie->Refresh());
    EXPECT_EQ(session.Counters().BusyWaits, 1);
  }
  // Getting through to the file ends the memory of the old lock. The next lock then counts as new
  // and is granted a wait of its own, which brings the total to 2.
  EXPECT_NO_THROW(konfig->Refresh());
  TFileLock again(folder / kConfigurationFileName, "EXCLUSIVE");
  EXPECT_THROW(konfig->Refresh(), EDatabaseError);
  EXPECT_EQ(session.Counters().BusyWaits, 2);
}

TEST_F(DatabaseSessionTest, ATransactionAroundALockedFileDoesNotWaitAgain) {
  session.SetBusyTimeout(50);
  auto konfig = OpenTable("Konfig.DB");
  TFileLock lock(folder / kConfigurationFileName, "EXCLUSIVE");
  EXPECT_THROW(konfig->Refresh(), EDatabaseError);
  // BEGIN, COMMIT and ROLLBACK take no lock: getting through says nothing of the file.
  for (bool commit : {false, true}) {
    SCOPED_TRACE(commit ? "commit" : "rollback");
    session.StartTransaction(kAlias);
    EXPECT_THROW(konfig->Refresh(), EDatabaseError);
    if (commit) {
      session.Commit(kAlias);
    } else {
      session.Rollback(kAlias);
    }
    EXPECT_THROW(konfig->Refresh(), EDatabaseError);
    // Five refreshes have failed by the end, one before the loop and two in each round, and the
    // count is still 1. If a successful BEGIN or COMMIT marked the file as free, the next refresh
    // would wait again and raise it.
    EXPECT_EQ(session.Counters().BusyWaits, 1);
  }
}
