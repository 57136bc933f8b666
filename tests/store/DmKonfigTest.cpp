/*
 * Runs TdmKonfig, a store of named and typed variables, against a real configuration table and
 * checks answer codes together with values. A fixture writes the rows before a test; the store
 * opens on first use, so a test can lock, damage or alter the file beforehand. Writes are checked
 * through the store and through plain SQL that bypasses it. In these tests 0 means done, -1 an
 * index that cannot be switched to, -2 a closed store, -4 an unknown name and -5 a value that
 * cannot be converted or posted.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "StoreFixture.h"
#include "store/DmKonfig.h"
#include "support/FileLock.h"

using namespace store_test;

namespace {

// Lists relative paths, subfolders included, so that two snapshots compare as sets. The exists
// check comes first because the iterator throws on a missing folder.
std::set<std::string> FilesUnder(const std::filesystem::path& folder) {
  std::set<std::string> names;
  if (!std::filesystem::exists(folder)) return names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    names.insert(entry.path().lexically_relative(folder).string());
  }
  return names;
}

class DmKonfigTest : public TStoreTest {
 protected:
  // Each row is name, type letter, value and default value. The rows mix good values with ones
  // that do not fit their letter, and use letters in both cases: NUMBER_AS_FLAG with b and 0 has
  // to read as false.
  void SetUp() override {
    TStoreTest::SetUp();
    WriteKonfig({
        {"MIN_DLZKA_ZADANIA", "N", "3", "2"},
        {"LOWER_N", "n", "2.5", "1"},
        {"UNTYPED", "X", "whatever", "other"},
        {"FLAG", "B", "True", "False"},
        {"TEXT", "T", "hello", "default text"},
        {"NOT_A_NUMBER", "N", "abc", "7"},
        {"EMPTY_NUMBER", "N", "", "7"},
        {"NOT_A_FLAG", "B", "maybe", "True"},
        {"NUMBER_AS_FLAG", "b", "0", "1"},
    });
  }

  // A failing ASSERT leaves only this helper, not the test that called it. Tests that removed or
  // damaged the files call it again to get both back.
  void WriteKonfig(const std::vector<TKonfigRow>& rows) {
    TInstallDataWriter writer(Db());
    writer.SetPasswords("konfig-secret", "");
    ASSERT_TRUE(writer.WriteKonfig(rows)) << writer.Error();
    ASSERT_TRUE(writer.WriteInstallationSettings()) << writer.Error();
  }

  // The store on the test's session, its alias set up as the module does it.
  TdmKonfig& Store() {
    // Module() is called for its effect on the session: the alias has to exist before OpenTable
    // looks for the table. Opening waits for the first call, so triggers and dropped indexes made
    // earlier in a test are already in place.
    if (!store) {
      Module();
      store = std::make_unique<TdmKonfig>(session);
      store->OpenTable();
    }
    return *store;
  }

  std::string StoredValue(const std::string& name) {
    return One(KonfigFile(), "SELECT VALUE FROM Konfig WHERE VARIABLE_NAME = '" + name + "'");
  }

  // The store was built on the fixture's session, so it goes before the base class takes its own
  // parts down.
  void TearDown() override {
    store.reset();
    TStoreTest::TearDown();
  }

  std::unique_ptr<TdmKonfig> store;
};

TEST_F(DmKonfigTest, ReadsAnswerTheCodeAndTheValueOfTheTypeLetter) {
  // An unknown letter is no error: UNTYPED answers 0 with the value 0 and ignores its text. A
  // value that does not convert answers -5 while the default of the same row still reads, as with
  // NOT_A_NUMBER: abc fails, 7 is returned. Names match by exact case, so min_dlzka_zadania
  // answers -4.
  struct TCase {
    const char* name;
    bool fromDefault;
    int code;
    TVariant value;
  };
  const TCase cases[] = {
      {"MIN_DLZKA_ZADANIA", false, 0, TVariant(3.0)},
      {"MIN_DLZKA_ZADANIA", true, 0, TVariant(2.0)},
      {"LOWER_N", false, 0, TVariant(2.5)},
      {"UNTYPED", false, 0, TVariant(0)},
      {"UNTYPED", true, 0, TVariant(0)},
      {"FLAG", false, 0, TVariant(true)},
      {"FLAG", true, 0, TVariant(false)},
      {"TEXT", false, 0, TVariant("hello")},
      {"TEXT", true, 0, TVariant("default text")},
      {"NOT_A_NUMBER", false, -5, TVariant(0)},
      {"NOT_A_NUMBER", true, 0, TVariant(7.0)},
      {"EMPTY_NUMBER", false, -5, TVariant(0)},
      {"NOT_A_FLAG", false, -5, TVariant(0)},
      {"NUMBER_AS_FLAG", false, 0, TVariant(false)},
      {"NUMBER_AS_FLAG", true, 0, TVariant(true)},
      {"NO_SUCH_VARIABLE", false, -4, TVariant(0)},
      {"min_dlzka_zadania", false, -4, TVariant(0)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << (c.fromDefault ? " default" : " value"));
    // 99 is none of the expected codes, so a call that left code alone would show.
    int code = 99;
    TVariant value = c.fromDefault ? Store().GetDefaultValue(c.name, code) : Store().GetValue(c.name, code);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(value, c.value);
  }
}

TEST_F(DmKonfigTest, NullValuesAreNoNumberOrBoolean) {
  RunSql(KonfigFile(), "UPDATE Konfig SET VALUE = NULL WHERE VARIABLE_NAME IN ('MIN_DLZKA_ZADANIA', 'FLAG', 'TEXT')");
  int code = 99;
  EXPECT_EQ(Store().GetValue("MIN_DLZKA_ZADANIA", code), TVariant(0));
  EXPECT_EQ(code, -5);
  EXPECT_EQ(Store().GetValue("FLAG", code), TVariant(0));
  EXPECT_EQ(code, -5);
  EXPECT_EQ(Store().GetValue("TEXT", code), TVariant(""));
  EXPECT_EQ(code, 0);
}

TEST_F(DmKonfigTest, WritesConvertByTheTypeLetterAndReadBack) {
  // The cases build on each other, as they write to one table. After 12 is stored, twelve and
  // infinity are refused with -5 and the 12 has to stay, so readBack is the last accepted value
  // and reads with code 0 even after a refused write. UNTYPED answers 0 but keeps its old text.
  struct TCase {
    const char* name;
    TVariant written;
    int code;
    const char* stored;
    TVariant readBack;
  };
  const TCase cases[] = {
      {"MIN_DLZKA_ZADANIA", TVariant(8), 0, "8", TVariant(8.0)},
      {"MIN_DLZKA_ZADANIA", TVariant(2.5), 0, "2.5", TVariant(2.5)},
      {"MIN_DLZKA_ZADANIA", TVariant("12"), 0, "12", TVariant(12.0)},
      {"MIN_DLZKA_ZADANIA", TVariant("twelve"), -5, "12", TVariant(12.0)},
      {"MIN_DLZKA_ZADANIA", TVariant(std::numeric_limits<double>::infinity()), -5, "12", TVariant(12.0)},
      {"FLAG", TVariant(false), 0, "False", TVariant(false)},
      {"FLAG", TVariant(true), 0, "True", TVariant(true)},
      {"FLAG", TVariant("nope"), -5, "True", TVariant(true)},
      {"TEXT", TVariant("it's \"quoted\""), 0, "it's \"quoted\"", TVariant("it's \"quoted\"")},
      {"TEXT", TVariant(42), 0, "42", TVariant("42")},
      {"UNTYPED", TVariant("changed"), 0, "whatever", TVariant(0)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << " " << c.written.AsString());
    EXPECT_EQ(Store().SetValue(c.name, c.written), c.code);
    EXPECT_EQ(StoredValue(c.name), c.stored);
    // A refused write must not leave an edit open either, or the next case would start inside it.
    EXPECT_EQ(Store().tKonfig_G.State(), TDataSetState::Browse);
    int code = 99;
    EXPECT_EQ(Store().GetValue(c.name, code), c.readBack);
    EXPECT_EQ(code, 0);
  }
  EXPECT_EQ(Store().SetValue("NO_SUCH_VARIABLE", TVariant(1)), -4);
  // The default value never changes.
  int code = 99;
  EXPECT_EQ(Store().GetDefaultValue("MIN_DLZKA_ZADANIA", code), TVariant(2.0));
  EXPECT_EQ(code, 0);
}

TEST_F(DmKonfigTest, FailedPostAnswersMinusFiveAndLeavesNoEdit) {
  RunSql(KonfigFile(), "CREATE TRIGGER locked BEFORE UPDATE ON Konfig BEGIN SELECT RAISE(ABORT, 'locked'); END");
  EXPECT_EQ(Store().SetValue("MIN_DLZKA_ZADANIA", TVariant(9)), -5);
  EXPECT_EQ(Store().tKonfig_G.State(), TDataSetState::Browse);
  EXPECT_EQ(StoredValue("MIN_DLZKA_ZADANIA"), "3");
  int code = 99;
  EXPECT_EQ(Store().GetValue("MIN_DLZKA_ZADANIA", code), TVariant(3.0));
  EXPECT_EQ(code, 0);
}

TEST_F(DmKonfigTest, EveryReadAndWriteRestoresTheActiveIndex) {
  RunSql(KonfigFile(), "CREATE INDEX idx_typ ON Konfig (VARIABLE_TYP)");
  // A search by name needs a different index from this one, so the calls below have to switch away
  // and back. They cover the ways out: found, unknown name, not convertible, written and post
  // refused.
  Store().tKonfig_G.SetIndexName("idx_typ");
  // WHEN limits the refusal to the TEXT row, so the FLAG write still succeeds.
  RunSql(KonfigFile(), "CREATE TRIGGER locked BEFORE UPDATE ON Konfig WHEN OLD.VARIABLE_NAME = 'TEXT' BEGIN "
                       "SELECT RAISE(ABORT, 'locked'); END");
  int code = 0;
  Store().GetValue("MIN_DLZKA_ZADANIA", code);
  EXPECT_EQ(Store().tKonfig_G.IndexName(), "idx_typ");
  Store().GetDefaultValue("NO_SUCH_VARIABLE", code);
  EXPECT_EQ(Store().tKonfig_G.IndexName(), "idx_typ");
  Store().GetValue("NOT_A_NUMBER", code);
  EXPECT_EQ(Store().tKonfig_G.IndexName(), "idx_typ");
  Store().SetValue("FLAG", TVariant(false));
  EXPECT_EQ(Store().tKonfig_G.IndexName(), "idx_typ");
  EXPECT_EQ(Store().SetValue("TEXT", TVariant("x")), -5);
  EXPECT_EQ(Store().tKonfig_G.IndexName(), "idx_typ");
  Store().SetValue("NO_SUCH_VARIABLE", TVariant(1));
  EXPECT_EQ(Store().tKonfig_G.IndexName(), "idx_typ");
}

TEST_F(DmKonfigTest, FailedIndexSwitchAnswersMinusOneWithoutAnError) {
  // Without this index the table still opens, but a search by name cannot select it. That has to
  // come back as -1 with the value 0, not as an exception, and a write must stop before it changes
  // the row.
  RunSql(KonfigFile(), "DROP INDEX idx_variable_name");
  ASSERT_TRUE(Store().IsOpen());
  int code = 99;
  TVariant value;
  EXPECT_NO_THROW(value = Store().GetValue("MIN_DLZKA_ZADANIA", code));
  EXPECT_EQ(code, -1);
  EXPECT_EQ(value, TVariant(0));
  EXPECT_EQ(Store().SetValue("MIN_DLZKA_ZADANIA", TVariant(5)), -1);
  EXPECT_EQ(StoredValue("MIN_DLZKA_ZADANIA"), "3");
}

TEST_F(DmKonfigTest, ClosedStoreAnswersMinusTwoAndCreatesNothing) {
  struct TCase {
    const char* name;
    void (*prepare)(const std::filesystem::path& db);
  };
  const TCase cases[] = {
      {"no table", [](const std::filesystem::path& db) { std::filesystem::remove(db / kConfigurationFileName); }},
      {"no password", [](const std::filesystem::path& db) { std::filesystem::remove(db / kInstallationSettingsFileName); }},
      {"no db folder", [](const std::filesystem::path& db) { std::filesystem::remove_all(db); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Brings back what the previous round removed, so each round starts from complete files.
    WriteKonfig({{"MIN_DLZKA_ZADANIA", "N", "3", "2"}});
    c.prepare(Db());
    // Taken after the removal and before the session starts: an equal listing at the end shows
    // that opening, reading and writing made no file or folder.
    const std::set<std::string> before = FilesUnder(folder.Path());
    // A session of its own: passwords once registered stay.
    TDatabaseSession fresh;
    Tdm module(fresh);
    module.SetupSession();
    TdmKonfig closed(fresh);
    closed.OpenTable();
    ASSERT_FALSE(closed.IsOpen());
    int code = 99;
    EXPECT_EQ(closed.GetValue("MIN_DLZKA_ZADANIA", code), TVariant(0));
    EXPECT_EQ(code, -2);
    EXPECT_EQ(closed.SetValue("MIN_DLZKA_ZADANIA", TVariant(4)), -2);
    EXPECT_EQ(closed.GetDefaultValue("MIN_DLZKA_ZADANIA", code), TVariant(0));
    EXPECT_EQ(code, -2);
    EXPECT_EQ(FilesUnder(folder.Path()), before);
  }
}

TEST_F(DmKonfigTest, ALockedConfigurationFileAtStartUpCostsOneWaitAndSparesTheDictionary) {
  WriteDictionary({{.cells = "KARTE", .clue = "Playing card", .category = 21}});
  session.SetBusyTimeout(50);
  TFileLock lock(KonfigFile(), "EXCLUSIVE");
  // Start-up: the module, the store, the settings and the crossword's own read.
  Module();
  ASSERT_FALSE(Store().IsOpen());
  // The global points at the fixture's store while LoadSettings runs. It has to be cleared at the
  // end of the test, before TearDown destroys that store.
  dmKonfig = &Store();
  LoadSettings(false);
  int code = 99;
  store->GetValue("TEXT", code);
  EXPECT_EQ(code, -2);
  // The dictionary works on as if nothing were wrong.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Module().GetClueText(1, 5), "Playing card");
    // 15 is the sum of the stored category counts 3 + 4 + 3 + 5, not a count of the single word
    // written above.
    EXPECT_EQ(Module().CountEnabledWords(0), 15);
    EXPECT_TRUE(Module().OpenSlovnik(5));
  }
  // The lock is held throughout, so a second try at the file would add a second wait. The failed
  // open pays once; later reads and dictionary calls must not go back to the locked file.
  EXPECT_EQ(session.Counters().BusyWaits, 1);
  dmKonfig = nullptr;
}

TEST_F(DmKonfigTest, ADamagedFileLosesOnlyItsOwnSide) {
  struct TCase {
    const char* what;
    const char* file;
    bool storeOpen;
    bool dictionaryOpen;
  };
  const TCase cases[] = {
      {"damaged configuration file", kConfigurationFileName, false, true},
      {"damaged dictionary", kDictionaryFileName, true, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Both files are written anew, so the damage of the previous round is gone and one side at a
    // time is broken.
    WriteDictionary({{.cells = "KARTE", .clue = "Playing card", .category = 21}});
    WriteKonfig({{"TEXT", "T", "hello", "default text"}});
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the session opens it.
    std::ofstream(Db() / c.file, std::ios::trunc) << "no database at all, but a text of some length\n";
    TDatabaseSession fresh;
    Tdm module(fresh);
    module.SetupSession();
    TdmKonfig konfig(fresh);
    konfig.OpenTable();
    EXPECT_EQ(konfig.IsOpen(), c.storeOpen);
    int code = 99;
    EXPECT_EQ(konfig.GetValue("TEXT", code), c.storeOpen ? TVariant("hello") : TVariant(0));
    EXPECT_EQ(module.OpenKategorie(), c.dictionaryOpen);
    EXPECT_EQ(module.GetClueText(1, 5), c.dictionaryOpen ? "Playing card" : "<not available>");
  }
}

TEST_F(DmKonfigTest, CreateKonfigSetsTheGlobalStore) {
  EXPECT_EQ(dmKonfig, nullptr);
  // CreateKonfig works on the default session; give it the alias there.
  Tdm defaultModule;
  defaultModule.SetupSession();
  CreateKonfig();
  ASSERT_NE(KonfigStore(), nullptr);
  EXPECT_EQ(dmKonfig, KonfigStore());
  EXPECT_TRUE(KonfigStore()->IsOpen());
  int code = 99;
  EXPECT_EQ(dmKonfig->GetValue("TEXT", code), TVariant("hello"));
  EXPECT_EQ(code, 0);
  FreeKonfig();
  EXPECT_EQ(dmKonfig, nullptr);
  EXPECT_EQ(KonfigStore(), nullptr);
  // The default session outlives the test, so the alias is taken off it again.
  TDatabaseSession::Default().DeleteAlias(DatabaseAliasName);
}

}  // namespace
