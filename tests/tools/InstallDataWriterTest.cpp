/*
 * Tests the writer on its own, without WordNet or the installer: each test writes into a temporary
 * folder and reads the results back through separate SQLite connections. Columns and Indexes turn
 * SQLite's own description of a table into values that can be compared, which pins the schema down
 * exactly. The remaining tests cover cell and clue contents, rejected word lengths, configuration
 * rows and password protection. Where passwords are wanted, they are set before the tables are
 * written.
 */
#include <gtest/gtest.h>

#include <set>

#include "ToolsTestSupport.h"
#include "installdata/InstallDataWriter.h"
#include "platform/DatabaseLayout.h"
#include "platform/InstallationSettings.h"
#include "platform/Sha256.h"

namespace {

// name, declared type, primary-key position of every column, in table order.
std::vector<std::string> Columns(const std::filesystem::path& file, const std::string& table) {
  std::vector<std::string> columns;
  for (const auto& row : Query(file, "SELECT name, type, pk FROM pragma_table_info('" + table + "')")) {
    // The pk value is 0 for a column outside the primary key and its position from 1 otherwise;
    // here it is reduced to a mark.
    columns.push_back(row[0] + " " + row[1] + (row[2] != "0" ? " pk" : ""));
  }
  return columns;
}

// The columns each named index covers, "!" in front for a unique one.
std::map<std::string, std::string> Indexes(const std::filesystem::path& file, const std::string& table) {
  std::map<std::string, std::string> indexes;
  // Origin c keeps the indexes made by CREATE INDEX and leaves out those SQLite creates itself for
  // primary keys and UNIQUE constraints. The brackets quote unique, which is an SQL keyword.
  for (const auto& index :
       Query(file, "SELECT name, [unique] FROM pragma_index_list('" + table + "') WHERE origin = 'c'")) {
    std::string columns = index[1] == "1" ? "!" : "";
    // Column names are joined without a separator, so an index over a second column would show up
    // as a longer text.
    for (const auto& column : Query(file, "SELECT name FROM pragma_index_info('" + index[0] + "')")) {
      columns += column[0];
    }
    indexes[index[0]] = columns;
  }
  return indexes;
}

// The entries vary one thing at a time: a display text longer than the cells, a clue of the
// user's, a fixed id, and a different length. The number of cells decides the table: "P@A" has 3
// cells and goes to KrSlovnik3 although its display "PCHA" has 4 letters.
std::vector<TDictionaryEntry> SomeEntries() {
  return {
      {.cells = "P@A", .display = "PCHA", .clue = "Push", .category = 103, .common = true, .official = true},
      {.cells = "$US", .display = "DŽUS", .clue = "Juice", .userClue = "Mine", .category = 10, .common = false},
      {.cells = "KOT", .clue = "Cat", .category = 103, .id = 7},
      {.cells = "XY", .clue = "???", .category = 201},
  };
}

}  // namespace

// Writes a dictionary without words, which must still contain all 20 pairs of word and clue
// tables.
TEST(InstallDataWriter, DictionaryTablesHaveTheirColumnsKeysAndIndexes) {
  TTempFolder folder;
  TInstallDataWriter writer(folder.Path());
  ASSERT_TRUE(writer.WriteDictionary({}, TInstallDataWriter::OwnWordsCategories())) << writer.Error();
  std::filesystem::path file = folder.Path() / kDictionaryFileName;

  for (int n = 1; n <= 20; ++n) {
    SCOPED_TRACE(n);
    std::string word = "KrSlovnik" + std::to_string(n);
    std::vector<std::string> columns = {"ID INTEGER pk", "KATEGORIA INTEGER", "BEZNE BOOLEAN", "OFICIALNE BOOLEAN"};
    std::map<std::string, std::string> indexes;
    // The table for length n has n character columns, each with its own index. KrSlovnik3, for
    // example, has 4 + 3 = 7 columns and 3 indexes.
    for (int i = 1; i <= n; ++i) {
      columns.push_back("CHAR_" + std::to_string(i) + " TEXT");
      indexes["idx_" + word + "_char_" + std::to_string(i)] = "CHAR_" + std::to_string(i);
    }
    EXPECT_EQ(Columns(file, word), columns);
    EXPECT_EQ(Indexes(file, word), indexes);
    // AUTOINCREMENT is not visible in the column list, so the stored CREATE statement is searched.
    // It keeps SQLite from giving a deleted word's ID to a new one.
    EXPECT_EQ(Query(file, "SELECT sql LIKE '%AUTOINCREMENT%' FROM sqlite_master WHERE name = '" + word + "'"),
              TRows{{"1"}});
    EXPECT_EQ(Columns(file, "KrRZ" + std::to_string(n)),
              (std::vector<std::string>{"ID_RIESENIE INTEGER pk", "RIESENIE TEXT", "ZADANIE TEXT", "ZADANIE_2 TEXT",
                                        "DAT_VYTV DATE", "DAT_MOD DATE"}));
  }
  std::vector<std::string> categoryColumns = {"KOD INTEGER pk", "KOD_RODICA INTEGER", "NAZOV TEXT",
                                              "KOD_OD INTEGER", "KOD_DO INTEGER",     "POCET_SLOV INTEGER"};
  // One flag column for each of the ten schemas, POVOLENA_0 to POVOLENA_9.
  for (int schema = 0; schema < 10; ++schema)
    categoryColumns.push_back("POVOLENA_" + std::to_string(schema) + " BOOLEAN");
  EXPECT_EQ(Columns(file, "Kategorie"), categoryColumns);
  EXPECT_EQ(Indexes(file, "Kategorie"), (std::map<std::string, std::string>{{"idx_kod", "KOD"}}));
  EXPECT_EQ(
      Query(file, "SELECT KOD, KOD_RODICA, NAZOV, KOD_OD, KOD_DO, POCET_SLOV, POVOLENA_0, POVOLENA_9 FROM Kategorie"),
      (TRows{{"1", "-1", "Own words", "10", "99", "0", "1", "1"},
             {"10", "1", "User's own words", "10", "10", "0", "1", "1"}}));
  EXPECT_EQ(Columns(file, kProtectionTableName),
            (std::vector<std::string>{"table_name TEXT pk", "salt TEXT", "password_sha256 TEXT"}));
}

// Follows the sample entries into their tables. The db folder does not exist beforehand, so the
// writer has to create it.
TEST(InstallDataWriter, WordsAndCluesAreWrittenAsGiven) {
  TTempFolder folder;
  TInstallDataWriter writer(folder.Path() / "db");
  // A fixed date makes the DAT_VYTV and DAT_MOD columns predictable.
  writer.SetDate("2024-03-05");
  std::vector<TCategoryRow> categories = TInstallDataWriter::OwnWordsCategories();
  // Switches off schema 4 for the subcategory alone; the parent must keep its flag, which the
  // category query below confirms.
  categories[1].enabled[4] = false;
  ASSERT_TRUE(writer.WriteDictionary(SomeEntries(), categories)) << writer.Error();
  std::filesystem::path file = folder.Path() / "db" / kDictionaryFileName;

  // Without an id the table numbers the words of each length on, after the highest one so far.
  EXPECT_EQ(Query(file, "SELECT * FROM KrSlovnik3 ORDER BY ID"), (TRows{{"1", "103", "1", "1", "P", "@", "A"},
                                                                        {"2", "10", "0", "0", "$", "U", "S"},
                                                                        {"7", "103", "1", "0", "K", "O", "T"}}));
  // A clue row carries the ID of its word. KOT has no display text, so its cells are used, and an
  // absent user clue is stored as empty text rather than NULL, which Query would show as "NULL".
  EXPECT_EQ(Query(file, "SELECT * FROM KrRZ3 ORDER BY ID_RIESENIE"),
            (TRows{{"1", "PCHA", "Push", "", "2024-03-05", "2024-03-05"},
                   {"2", "DŽUS", "Juice", "Mine", "2024-03-05", "2024-03-05"},
                   {"7", "KOT", "Cat", "", "2024-03-05", "2024-03-05"}}));
  // XY is numbered 1 although three words were written before it, because each length has its own
  // table and numbering.
  EXPECT_EQ(Query(file,
                  "SELECT w.ID, w.CHAR_1, w.CHAR_2, r.RIESENIE, r.ZADANIE FROM KrSlovnik2 w JOIN KrRZ2 r ON "
                  "r.ID_RIESENIE = w.ID"),
            (TRows{{"1", "X", "Y", "XY", "???"}}));
  EXPECT_EQ(Query(file, "SELECT count(*) FROM KrSlovnik5"), TRows{{"0"}});
  EXPECT_EQ(Query(file, "SELECT KOD, POVOLENA_3, POVOLENA_4 FROM Kategorie"),
            (TRows{{"1", "1", "1"}, {"10", "1", "0"}}));
  // Nothing protected without passwords.
  EXPECT_EQ(Query(file, std::string("SELECT count(*) FROM ") + kProtectionTableName), TRows{{"0"}});
}

TEST(InstallDataWriter, WordsOfNoLengthOrOver20CellsAreRefused) {
  // 0 and 21 lie just outside the accepted lengths of 1 to 20, for which tables exist.
  for (const std::string& cells : {std::string(), std::string(21, 'A')}) {
    TTempFolder folder;
    TInstallDataWriter writer(folder.Path());
    EXPECT_FALSE(writer.WriteDictionary({{.cells = cells, .clue = "x"}}, {}));
    EXPECT_FALSE(writer.Error().empty());
  }
}

// Checks the configuration table with two rows whose value and default differ, so swapped columns
// would be noticed.
TEST(InstallDataWriter, KonfigHasItsColumnsAndAUniqueNameIndex) {
  TTempFolder folder;
  TInstallDataWriter writer(folder.Path());
  ASSERT_TRUE(writer.WriteKonfig({{"A", "N", "1", "2"}, {"B", "t", "x", ""}})) << writer.Error();
  std::filesystem::path file = folder.Path() / kConfigurationFileName;
  EXPECT_EQ(Columns(file, "Konfig"),
            (std::vector<std::string>{std::string(kKonfigNameColumn) + " TEXT", "VARIABLE_TYP TEXT", "VALUE TEXT",
                                      "DEFAULT_VALUE TEXT"}));
  EXPECT_EQ(Indexes(file, "Konfig"),
            (std::map<std::string, std::string>{{"idx_variable_name", std::string("!") + kKonfigNameColumn}}));
  EXPECT_EQ(Query(file, "SELECT * FROM Konfig"), (TRows{{"A", "N", "1", "2"}, {"B", "t", "x", ""}}));
  // The name A occurs twice, which the unique index does not allow, so the write must report
  // failure.
  EXPECT_FALSE(writer.WriteKonfig({{"A", "N", "1", "1"}, {"A", "N", "2", "2"}}));
}

// Checks that a password leaves only a salted hash in a database, while the settings file keeps it
// readable for the program.
TEST(InstallDataWriter, PasswordsProtectTheirTablesAndStayOutOfTheDatabases) {
  TTempFolder folder;
  TInstallDataWriter writer(folder.Path());
  writer.SetPasswords("sessionpw", "secondpw");
  ASSERT_TRUE(writer.WriteDictionary(SomeEntries(), TInstallDataWriter::OwnWordsCategories()));
  ASSERT_TRUE(writer.WriteKonfig(TInstallDataWriter::CatalogueKonfigRows()));
  ASSERT_TRUE(writer.WriteInstallationSettings());

  struct Case {
    const char* file;
    const char* password;
    // The dictionary's 41 tables go with the second password and the single configuration table
    // with the session password.
    size_t tables;
  } cases[] = {{kDictionaryFileName, "secondpw", 41}, {kConfigurationFileName, "sessionpw", 1}};
  std::set<std::string> salts;
  std::set<std::string> tables;
  for (const Case& c : cases) {
    TRows rows = Query(folder.Path() / c.file,
                       std::string("SELECT table_name, salt, password_sha256 FROM ") + kProtectionTableName);
    EXPECT_EQ(rows.size(), c.tables) << c.file;
    for (const auto& row : rows) {
      // The hash covers the salt followed directly by the password, in that order, and is compared
      // as hexadecimal text.
      EXPECT_EQ(row[2], Sha256Hex(row[1] + c.password)) << row[0];
      salts.insert(row[1]);
      tables.insert(row[0]);
    }
  }
  // 41 + 1 tables with 42 different salts: no salt is shared, so equal passwords still give
  // different hashes.
  EXPECT_EQ(salts.size(), 42u);
  EXPECT_TRUE(tables.count("KrSlovnik20") && tables.count("KrRZ1") && tables.count("Kategorie") &&
              tables.count("Konfig"));

  for (const char* file : {kDictionaryFileName, kConfigurationFileName}) {
    // The raw bytes are searched rather than the tables, so a password left in an unused part of
    // the file would be found too.
    std::string bytes = FileBytes(folder.Path() / file);
    EXPECT_EQ(bytes.find("sessionpw"), std::string::npos) << file;
    EXPECT_EQ(bytes.find("secondpw"), std::string::npos) << file;
  }
  TInstallationSettings settings;
  ASSERT_TRUE(settings.Load(folder.Path() / kInstallationSettingsFileName));
  EXPECT_EQ(settings.Value(kSessionPasswordKey), "sessionpw");
  EXPECT_EQ(settings.Value(kSecondPasswordKey), "secondpw");
}
