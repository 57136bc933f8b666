/*
 * Writes the dictionary and configuration databases and the settings file of an installation into
 * one folder. Each database is made afresh: schema, rows and password digests go into one
 * transaction, which is committed last, then ANALYZE runs. Small local wrappers own the SQLite
 * connection and its statements, so an early return finalizes, closes and thereby rolls back.
 * Errors travel as a false result, with SQLite's message copied from the connection wrapper into
 * the writer. Passwords and date are writer state shared by the write methods, so they must be set
 * before writing starts.
 */
#include "installdata/InstallDataWriter.h"

#include <sqlite3.h>

#include <ctime>
#include <random>
#include <system_error>
#include <utility>

#include "platform/DatabaseLayout.h"
#include "platform/InstallationSettings.h"
#include "platform/Sha256.h"
#include "store/ConfigVariables.h"

namespace {

// Longest word in cells, and so the number of word and clue table pairs. The error text in
// WriteDictionary spells this limit out as 20.
constexpr int kMaxWordLength = 20;
// Number of POVOLENA_ columns in Kategorie; each category row must supply as many enabled flags.
constexpr int kSchemaCount = 10;

// A database file opened for writing; every failure keeps SQLite's message.
class TDatabase {
 public:
  // sqlite3_close refuses a connection that still has open statements, so statements must be
  // declared after the database and thus be destroyed before it.
  ~TDatabase() {
    if (db_) sqlite3_close(db_);
  }

  // Starts from an empty file. A rollback journal left from an earlier run goes too, or SQLite
  // could try to replay it into the new database.
  bool Create(const std::filesystem::path& file) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    std::filesystem::remove(file.string() + "-journal", ignored);
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
      return Fail("cannot create " + file.string());
    }
    // Skips waiting for the disk, which speeds up the build; a power cut meanwhile can leave a
    // broken file.
    return Exec("PRAGMA synchronous = OFF");
  }

  bool Exec(const std::string& sql) {
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) return Fail(sql);
    return true;
  }

  sqlite3_stmt* Prepare(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
      Fail(sql);
      return nullptr;
    }
    return statement;
  }

  // Runs a bound statement once and makes it ready for the next values.
  bool Step(sqlite3_stmt* statement) {
    // Only SQLITE_DONE counts as success, so this suits statements that return no rows. Clearing
    // the bindings matters as well: a parameter left unbound next time is NULL, not the previous
    // row's value.
    bool done = sqlite3_step(statement) == SQLITE_DONE;
    if (!done) Fail(sqlite3_sql(statement));
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return done;
  }

  sqlite3_int64 LastRowId() const { return sqlite3_last_insert_rowid(db_); }
  const std::string& Error() const { return error_; }

 private:
  bool Fail(const std::string& what) {
    // A failed open normally still leaves a handle that holds the message; it is null only when
    // SQLite could not allocate one.
    error_ = what + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
    return false;
  }

  sqlite3* db_ = nullptr;
  std::string error_;
};

// Sole owner of a prepared statement. Moving leaves the source null or swaps the two, so each
// statement is finalized once; finalizing null does nothing.
struct TStatement {
  sqlite3_stmt* statement = nullptr;
  TStatement() = default;
  explicit TStatement(sqlite3_stmt* s) : statement(s) {}
  TStatement(TStatement&& other) noexcept : statement(std::exchange(other.statement, nullptr)) {}
  TStatement& operator=(TStatement&& other) noexcept {
    std::swap(statement, other.statement);
    return *this;
  }
  ~TStatement() { sqlite3_finalize(statement); }
};

// Parameter indexes start at 1. SQLITE_TRANSIENT makes SQLite copy the text at once, which is
// needed because callers pass temporaries such as a substr result.
void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string Today() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

// A fresh salt per table, so equal passwords never give equal digests.
std::string RandomSalt() {
  static const char kHex[] = "0123456789abcdef";
  std::random_device device;
  std::string salt;
  for (int i = 0; i < 32; ++i) salt += kHex[device() % 16];
  return salt;
}

// Records for each table a salt and the SHA-256 of salt followed by password, in that order, which
// a check has to repeat. An empty password leaves the protection table present but without rows.
// Runs inside the caller's transaction.
bool WriteProtection(TDatabase& db, const std::vector<std::string>& tables, const std::string& password) {
  if (!db.Exec(std::string("CREATE TABLE ") + kProtectionTableName +
               " (table_name TEXT PRIMARY KEY COLLATE NOCASE, salt TEXT NOT NULL, password_sha256 TEXT NOT NULL)")) {
    return false;
  }
  if (password.empty()) return true;
  TStatement insert(db.Prepare(std::string("INSERT INTO ") + kProtectionTableName +
                               " (table_name, salt, password_sha256) VALUES (?, ?, ?)"));
  if (!insert.statement) return false;
  for (const std::string& table : tables) {
    std::string salt = RandomSalt();
    BindText(insert.statement, 1, table);
    BindText(insert.statement, 2, salt);
    BindText(insert.statement, 3, Sha256Hex(salt + password));
    if (!db.Step(insert.statement)) return false;
  }
  return true;
}

// Words are split by length: five cells go to KrSlovnik5, with their clues in KrRZ5.
std::string WordTable(int length) { return "KrSlovnik" + std::to_string(length); }
std::string ClueTable(int length) { return "KrRZ" + std::to_string(length); }

}  // namespace

TInstallDataWriter::TInstallDataWriter(std::filesystem::path dbFolder) : folder_(std::move(dbFolder)), date_(Today()) {}

void TInstallDataWriter::SetPasswords(std::string sessionPassword, std::string secondPassword) {
  sessionPassword_ = std::move(sessionPassword);
  secondPassword_ = std::move(secondPassword);
}

// Replaces today's date from the constructor; the text is stored unchecked as both creation and
// modification date of the clues.
void TInstallDataWriter::SetDate(std::string isoDate) { date_ = std::move(isoDate); }

bool TInstallDataWriter::Fail(std::string message) {
  error_ = std::move(message);
  return false;
}

bool TInstallDataWriter::WriteDictionary(const std::vector<TDictionaryEntry>& entries,
                                         const std::vector<TCategoryRow>& categories) {
  // Checked before the old file is removed, so a bad entry costs nothing. It also keeps the length
  // a valid index into the statement arrays below.
  for (const TDictionaryEntry& entry : entries) {
    if (entry.cells.empty() || entry.cells.size() > kMaxWordLength) {
      return Fail("a word needs 1 to 20 cells: \"" + entry.cells + "\"");
    }
  }
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  TDatabase db;
  if (!db.Create(folder_ / kDictionaryFileName) || !db.Exec("BEGIN")) return Fail(db.Error());

  std::vector<std::string> protectedTables;
  // Indexed directly by word length, so slot 0 stays empty.
  TStatement insertWord[kMaxWordLength + 1];
  TStatement insertClue[kMaxWordLength + 1];
  for (int length = 1; length <= kMaxWordLength; ++length) {
    std::string columns = "ID INTEGER PRIMARY KEY AUTOINCREMENT, KATEGORIA INTEGER, BEZNE BOOLEAN, OFICIALNE BOOLEAN";
    std::string names = "ID, KATEGORIA, BEZNE, OFICIALNE";
    // Columns, names and marks must grow in step: length 3 gives four fixed columns plus CHAR_1 to
    // CHAR_3, seven marks in all.
    std::string marks = "?, ?, ?, ?";
    for (int i = 1; i <= length; ++i) {
      columns += ", CHAR_" + std::to_string(i) + " TEXT";
      names += ", CHAR_" + std::to_string(i);
      marks += ", ?";
    }
    if (!db.Exec("CREATE TABLE " + WordTable(length) + " (" + columns + ")") ||
        !db.Exec("CREATE TABLE " + ClueTable(length) +
                 " (ID_RIESENIE INTEGER PRIMARY KEY, RIESENIE TEXT, ZADANIE TEXT, ZADANIE_2 TEXT,"
                 " DAT_VYTV DATE, DAT_MOD DATE)")) {
      return Fail(db.Error());
    }
    // Prepared only now because SQLite compiles a statement against tables that already exist.
    insertWord[length] =
        TStatement(db.Prepare("INSERT INTO " + WordTable(length) + " (" + names + ") VALUES (" + marks + ")"));
    insertClue[length] = TStatement(db.Prepare("INSERT INTO " + ClueTable(length) +
                                               " (ID_RIESENIE, RIESENIE, ZADANIE, ZADANIE_2, DAT_VYTV, DAT_MOD)"
                                               " VALUES (?, ?, ?, ?, ?, ?)"));
    if (!insertWord[length].statement || !insertClue[length].statement) return Fail(db.Error());
    protectedTables.push_back(WordTable(length));
    protectedTables.push_back(ClueTable(length));
  }

  for (const TDictionaryEntry& entry : entries) {
    int length = static_cast<int>(entry.cells.size());
    sqlite3_stmt* word = insertWord[length].statement;
    // Without a positive id the parameter stays NULL and SQLite assigns the next one. Given ids
    // need to be unique only among words of the same length; a duplicate there fails the whole
    // write.
    if (entry.id > 0) sqlite3_bind_int(word, 1, entry.id);
    sqlite3_bind_int(word, 2, entry.category);
    sqlite3_bind_int(word, 3, entry.common ? 1 : 0);
    sqlite3_bind_int(word, 4, entry.official ? 1 : 0);
    // One byte is one cell. The letters follow the four fixed parameters, so i = 2 binds parameter
    // 7, CHAR_3.
    for (int i = 0; i < length; ++i) BindText(word, 5 + i, entry.cells.substr(i, 1));
    if (!db.Step(word)) return Fail(db.Error());

    sqlite3_stmt* clue = insertClue[length].statement;
    // Ties the clue to its word by the same id; read before the clue's own insert changes the last
    // row id.
    sqlite3_bind_int64(clue, 1, db.LastRowId());
    BindText(clue, 2, entry.display.empty() ? entry.cells : entry.display);
    BindText(clue, 3, entry.clue);
    BindText(clue, 4, entry.userClue);
    BindText(clue, 5, date_);
    BindText(clue, 6, date_);
    if (!db.Step(clue)) return Fail(db.Error());
  }

  // Indexes after the rows: building them once is much faster than keeping them up to date.
  for (int length = 1; length <= kMaxWordLength; ++length) {
    for (int i = 1; i <= length; ++i) {
      std::string column = "CHAR_" + std::to_string(i);
      // Index names are shared by the whole file, hence the table in the name.
      if (!db.Exec("CREATE INDEX idx_" + WordTable(length) + "_char_" + std::to_string(i) + " ON " + WordTable(length) +
                   " (" + column + ")")) {
        return Fail(db.Error());
      }
    }
  }

  std::string categoryColumns =
      "KOD INTEGER PRIMARY KEY, KOD_RODICA INTEGER, NAZOV TEXT, KOD_OD INTEGER, KOD_DO INTEGER, POCET_SLOV INTEGER";
  std::string categoryMarks = "?, ?, ?, ?, ?, ?";
  for (int schema = 0; schema < kSchemaCount; ++schema) {
    categoryColumns += ", POVOLENA_" + std::to_string(schema) + " BOOLEAN";
    categoryMarks += ", ?";
  }
  if (!db.Exec("CREATE TABLE Kategorie (" + categoryColumns + ")") ||
      !db.Exec("CREATE INDEX idx_kod ON Kategorie (KOD)")) {
    return Fail(db.Error());
  }
  {
    // No column names are given, so the binding order must match the CREATE TABLE above: six fixed
    // values, then POVOLENA_0 at parameter 7 up to POVOLENA_9 at 16.
    TStatement insert(db.Prepare("INSERT INTO Kategorie VALUES (" + categoryMarks + ")"));
    if (!insert.statement) return Fail(db.Error());
    for (const TCategoryRow& row : categories) {
      sqlite3_bind_int(insert.statement, 1, row.code);
      sqlite3_bind_int(insert.statement, 2, row.parent);
      BindText(insert.statement, 3, row.name);
      sqlite3_bind_int(insert.statement, 4, row.codeFrom);
      sqlite3_bind_int(insert.statement, 5, row.codeTo);
      sqlite3_bind_int(insert.statement, 6, row.wordCount);
      for (int schema = 0; schema < kSchemaCount; ++schema) {
        sqlite3_bind_int(insert.statement, 7 + schema, row.enabled[schema] ? 1 : 0);
      }
      if (!db.Step(insert.statement)) return Fail(db.Error());
    }
  }
  protectedTables.push_back("Kategorie");

  // Covers 41 tables: 20 for words, 20 for clues, and Kategorie.
  if (!WriteProtection(db, protectedTables, secondPassword_)) return Fail(db.Error());
  // Assigning swaps the old statement into the temporary, whose destructor finalizes it.
  for (auto& statement : insertWord) statement = TStatement();
  for (auto& statement : insertClue) statement = TStatement();
  // ANALYZE comes last so that its statistics for the query planner see the finished rows and
  // indexes.
  if (!db.Exec("COMMIT") || !db.Exec("ANALYZE")) return Fail(db.Error());
  return true;
}

// The unique index turns a repeated variable name into a failed insert, which abandons the whole
// table. Unlike the dictionary, this file is protected with the session password.
bool TInstallDataWriter::WriteKonfig(const std::vector<TKonfigRow>& rows) {
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  TDatabase db;
  if (!db.Create(folder_ / kConfigurationFileName) || !db.Exec("BEGIN")) return Fail(db.Error());
  std::string name = kKonfigNameColumn;
  if (!db.Exec("CREATE TABLE Konfig (" + name + " TEXT, VARIABLE_TYP TEXT, VALUE TEXT, DEFAULT_VALUE TEXT)") ||
      !db.Exec("CREATE UNIQUE INDEX idx_variable_name ON Konfig (" + name + ")")) {
    return Fail(db.Error());
  }
  {
    TStatement insert(
        db.Prepare("INSERT INTO Konfig (" + name + ", VARIABLE_TYP, VALUE, DEFAULT_VALUE) VALUES (?, ?, ?, ?)"));
    if (!insert.statement) return Fail(db.Error());
    for (const TKonfigRow& row : rows) {
      BindText(insert.statement, 1, row.name);
      BindText(insert.statement, 2, row.type);
      BindText(insert.statement, 3, row.value);
      BindText(insert.statement, 4, row.defaultValue);
      if (!db.Step(insert.statement)) return Fail(db.Error());
    }
  }
  if (!WriteProtection(db, {"Konfig"}, sessionPassword_)) return Fail(db.Error());
  if (!db.Exec("COMMIT") || !db.Exec("ANALYZE")) return Fail(db.Error());
  return true;
}

// Must run with the same passwords as the two database writes, or the settings would not match the
// stored digests.
bool TInstallDataWriter::WriteInstallationSettings() {
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  TInstallationSettings settings;
  settings.SetValue(kSessionPasswordKey, sessionPassword_);
  settings.SetValue(kSecondPasswordKey, secondPassword_);
  std::filesystem::path file = folder_ / kInstallationSettingsFileName;
  if (!settings.Save(file)) return Fail("cannot write " + file.string());
  return true;
}

// Value and default both start as the variable's fallback;
// TInstallDataBuilder::InstallationKonfigRows then overrides some of them by name.
std::vector<TKonfigRow> TInstallDataWriter::CatalogueKonfigRows() {
  std::vector<TKonfigRow> rows;
  for (const TConfigVariable& variable : TConfigVariables::All()) {
    rows.push_back({variable.name, variable.type, variable.fallback, variable.fallback});
  }
  return rows;
}

// A main category spanning codes 10 to 99 and one child that takes just code 10, linked by parent
// = 1. Fields not set here keep the defaults of TCategoryRow.
std::vector<TCategoryRow> TInstallDataWriter::OwnWordsCategories() {
  TCategoryRow main;
  main.code = 1;
  main.name = "Own words";
  main.codeFrom = 10;
  main.codeTo = 99;
  TCategoryRow own;
  own.code = 10;
  own.parent = 1;
  own.name = "User's own words";
  own.codeFrom = 10;
  own.codeTo = 10;
  return {main, own};
}
