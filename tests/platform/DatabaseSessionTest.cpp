#include "DatabaseFixture.h"
#include "platform/DatabaseError.h"
#include "platform/Query.h"
#include "platform/Table.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class DatabaseSessionTest : public TDatabaseTest {
 protected:
  void SetUp() override {
    TDatabaseTest::SetUp();
    RunSql(Dictionary(),
           "CREATE TABLE Kategorie (KOD INTEGER PRIMARY KEY, NAZOV TEXT);"
           "INSERT INTO Kategorie VALUES (10, 'Own words'), (20, 'Rivers');");
    RunSql(folder / kConfigurationFileName,
           "CREATE TABLE Konfig (ID INTEGER PRIMARY KEY AUTOINCREMENT, VARIABLE_NAME TEXT, VALUE TEXT);"
           "INSERT INTO Konfig (VARIABLE_NAME, VALUE) VALUES ('ALGORITMUS', '2');");
  }

  std::unique_ptr<TTable> OpenTable(const std::string& name) {
    auto table = std::make_unique<TTable>(session);
    table->SetDatabaseName(kAlias);
    table->SetTableName(name);
    table->Open();
    return table;
  }
};

}  // namespace

TEST_F(DatabaseSessionTest, TablesOfEveryFileInTheFolderAreReachable) {
  auto kategorie = OpenTable("Kategorie.DB");
  auto konfig = OpenTable("KONFIG.db");
  EXPECT_EQ(kategorie->RecordCount(), 2);
  EXPECT_EQ(konfig->FieldByName("VALUE").AsInteger(), 2);

  TQuery query(session);
  query.SetDatabaseName("testdb");  // alias names ignore case
  query.SQL().Add("SELECT NAZOV, VALUE FROM Kategorie, Konfig WHERE KOD = ? AND VARIABLE_NAME = ?");
  query.Params().Assign({TVariant(20), TVariant("ALGORITMUS")});
  query.Open();
  ASSERT_EQ(query.RecordCount(), 1);
  EXPECT_EQ(query.FieldByName("NAZOV").AsString(), "Rivers");
  EXPECT_EQ(query.FieldByName("VALUE").AsString(), "2");
  EXPECT_EQ(session.Counters().ConnectionsOpened, 1);
}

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
  table->Open();
  auto extra = OpenTable("Extra.DB");
  EXPECT_TRUE(extra->IsEmpty());
  EXPECT_EQ(session.Counters().ConnectionsOpened, 2);
}

TEST_F(DatabaseSessionTest, RedefinedAliasClosesItsDataSetsAndUsesTheNewFolder) {
  auto table = OpenTable("Kategorie.DB");
  TTempFolder other;
  RunSql(other / kDictionaryFileName, "CREATE TABLE Kategorie (KOD INTEGER PRIMARY KEY, NAZOV TEXT);");

  session.AddStandardAlias(kAlias, other.Path().string());
  EXPECT_FALSE(table->Active());
  EXPECT_EQ(session.AliasFolder("TESTDB"), other.Path().string());
  table->Open();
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
  own.reset();
  EXPECT_FALSE(table.Active());
  EXPECT_THROW(table.Open(), EDatabaseError);
}

TEST_F(DatabaseSessionTest, DefaultSessionIsOneObject) {
  EXPECT_EQ(&TDatabaseSession::Default(), &TDatabaseSession::Default());
  TTable table;
  EXPECT_THROW(table.Session().Connection("NoSuchAlias"), EDatabaseError);
}

TEST_F(DatabaseSessionTest, TransactionsSpanTheFilesOfAnAlias) {
  auto countRows = [&] {
    TQuery query(session);
    query.SetDatabaseName(kAlias);
    query.SQL().Add("SELECT (SELECT COUNT(*) FROM Kategorie) || '/' || (SELECT COUNT(*) FROM Konfig)");
    query.Open();
    return query.Fields(0).AsString();
  };
  auto kategorie = OpenTable("Kategorie.DB");
  auto konfig = OpenTable("Konfig.DB");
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
  EXPECT_EQ(pending.RecordCount(), 2);

  session.StartTransaction(kAlias);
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

  EXPECT_THROW(session.Commit(kAlias), EDatabaseError);
  EXPECT_NO_THROW(session.Rollback(kAlias));
  EXPECT_NO_THROW(session.Rollback("NoSuchAlias"));
  EXPECT_THROW(session.StartTransaction("NoSuchAlias"), EDatabaseError);
}
