#include "platform/DatabaseConnection.h"

#include "platform/DatabaseError.h"
#include "platform/DatabaseLayout.h"
#include "platform/DatabaseSession.h"
#include "platform/Query.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

// The prepared statements of one SQL text: those waiting for a user, and the
// number lent out (an entry with statements out is never evicted).
class TStatementCacheEntry {
 public:
  std::string Sql;
  std::vector<sqlite3_stmt*> Idle;
  int Lent = 0;
  std::list<TStatementCacheEntry*>::iterator RecentPosition;
};

namespace {

// Enough for every SQL text the program builds, candidate queries included;
// the least recently used texts go when there are more.
constexpr size_t kMaxCachedTexts = 512;
constexpr int kBusyTimeoutMs = 5000;

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

std::string UpperAscii(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = UpperAscii(c);
  return result;
}

std::string LowerAscii(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
  return result;
}

bool OnlySeparatorsLeft(const char* tail, const char* end) {
  for (const char* p = tail; p < end; ++p) {
    if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n' && *p != ';') return false;
  }
  return true;
}

}  // namespace

TDatabaseConnection::TDatabaseConnection(const std::string& folder, const TDatabaseSession& session,
                                         TDatabaseCounters& counters)
    : folder_(folder), session_(session), counters_(counters) {
  std::error_code error;
  if (folder.empty() || !std::filesystem::is_directory(folder, error)) {
    throw EDatabaseError("The database folder \"" + folder + "\" does not exist");
  }
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    std::error_code fileError;
    if (entry.is_regular_file(fileError) && entry.path().extension() == kDatabaseFileExtension) {
      files.push_back(entry.path());
    }
  }
  if (error) throw EDatabaseError("The database folder \"" + folder + "\" cannot be read");
  std::sort(files.begin(), files.end());

  if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    sqlite3_close(db_);
    db_ = nullptr;
    throw EDatabaseError("Cannot open an SQLite connection");
  }
  try {
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    if (int(files.size()) > sqlite3_limit(db_, SQLITE_LIMIT_ATTACHED, -1)) {
      throw EDatabaseError("The database folder \"" + folder + "\" holds more database files than can be attached");
    }
    for (size_t i = 0; i < files.size(); ++i) {
      // Schema names are ours; the file name only ever travels as a parameter.
      std::string schema = "tvm_file" + std::to_string(i + 1);
      ExecuteUncached("ATTACH DATABASE ? AS " + schema, {TVariant(files[i].string())});
      schemas_.push_back(schema);
    }
    for (const auto& schema : schemas_) LoadProtection(schema);
    sqlite3_set_authorizer(db_, &TDatabaseConnection::Authorize, this);
  } catch (...) {
    sqlite3_close(db_);
    db_ = nullptr;
    throw;
  }
}

TDatabaseConnection::~TDatabaseConnection() {
  for (auto& [text, entry] : cache_) {
    for (sqlite3_stmt* statement : entry->Idle) sqlite3_finalize(statement);
  }
  cache_.clear();
  // Closes for good once any statement still out is finalized.
  sqlite3_close_v2(db_);
}

[[noreturn]] void TDatabaseConnection::Fail(const std::string& context) const {
  throw EDatabaseError(context + ": " + sqlite3_errmsg(db_));
}

void TDatabaseConnection::ExecuteUncached(std::string_view sql, const std::vector<TVariant>& params) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db_, sql.data(), int(sql.size()), &raw, nullptr) != SQLITE_OK) {
    sqlite3_finalize(raw);
    Fail("Cannot prepare an SQL statement");
  }
  // Lent without a cache entry: ReleaseStatement finalizes it.
  TStatement statement(this, nullptr, raw);
  statement.BindAll(params);
  statement.Run();
}

TStatement TDatabaseConnection::Prepare(std::string_view sql) {
  auto found = cache_.find(sql);
  TStatementCacheEntry* entry = nullptr;
  if (found != cache_.end()) {
    entry = found->second.get();
    recentlyUsed_.splice(recentlyUsed_.begin(), recentlyUsed_, entry->RecentPosition);
    if (!entry->Idle.empty()) {
      sqlite3_stmt* statement = entry->Idle.back();
      if (!sqlite3_stmt_readonly(statement)) FinishPendingQueries();
      entry->Idle.pop_back();
      ++entry->Lent;
      ++counters_.StatementsReused;
      return TStatement(this, entry, statement);
    }
  }

  if (sql.size() > size_t(sqlite3_limit(db_, SQLITE_LIMIT_SQL_LENGTH, -1))) {
    throw EDatabaseError("The SQL text is too long");
  }
  sqlite3_stmt* statement = nullptr;
  const char* tail = nullptr;
  deniedTable_.clear();
  int result = sqlite3_prepare_v3(db_, sql.data(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement, &tail);
  if (result != SQLITE_OK) {
    sqlite3_finalize(statement);
    if (!deniedTable_.empty()) {
      throw EDatabaseError("Table \"" + deniedTable_ + "\" is protected and no registered password opens it");
    }
    Fail("Invalid SQL");
  }
  if (statement == nullptr) throw EDatabaseError("The SQL text holds no statement");
  if (!OnlySeparatorsLeft(tail, sql.data() + sql.size())) {
    sqlite3_finalize(statement);
    throw EDatabaseError("The SQL text holds more than one statement");
  }
  ++counters_.StatementsPrepared;
  if (!sqlite3_stmt_readonly(statement)) {
    try {
      FinishPendingQueries();
    } catch (...) {
      sqlite3_finalize(statement);
      throw;
    }
  }

  if (entry == nullptr) {
    auto created = std::make_unique<TStatementCacheEntry>();
    created->Sql = std::string(sql);
    entry = created.get();
    recentlyUsed_.push_front(entry);
    entry->RecentPosition = recentlyUsed_.begin();
    cache_.emplace(std::string_view(entry->Sql), std::move(created));
  }
  // Lent before trimming, so that the entry in hand is never evicted.
  ++entry->Lent;
  TrimCache();
  return TStatement(this, entry, statement);
}

void TDatabaseConnection::ReleaseStatement(TStatementCacheEntry* entry, sqlite3_stmt* statement) {
  if (entry == nullptr) {
    sqlite3_finalize(statement);
    return;
  }
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  --entry->Lent;
  entry->Idle.push_back(statement);
}

void TDatabaseConnection::TrimCache() {
  auto position = recentlyUsed_.end();
  while (cache_.size() > kMaxCachedTexts && position != recentlyUsed_.begin()) {
    --position;
    TStatementCacheEntry* entry = *position;
    if (entry->Lent > 0) continue;
    for (sqlite3_stmt* statement : entry->Idle) sqlite3_finalize(statement);
    auto next = recentlyUsed_.erase(position);
    position = next;
    cache_.erase(std::string_view(entry->Sql));
  }
}

int TDatabaseConnection::Execute(std::string_view sql, const std::vector<TVariant>& params) {
  TStatement statement = Prepare(sql);
  statement.BindAll(params);
  statement.Run();
  return Changes();
}

void TDatabaseConnection::AddPendingQuery(const TQuery* query) { pendingQueries_.push_back(query); }

void TDatabaseConnection::RemovePendingQuery(const TQuery* query) {
  pendingQueries_.erase(std::remove(pendingQueries_.begin(), pendingQueries_.end(), query), pendingQueries_.end());
}

void TDatabaseConnection::FinishPendingQueries() {
  // Each query removes itself when its rows run out (or fail).
  while (!pendingQueries_.empty()) {
    const TQuery* query = pendingQueries_.back();
    query->FetchRemaining();
    RemovePendingQuery(query);
  }
}

void TDatabaseConnection::BeginTransaction() {
  if (InTransaction()) throw EDatabaseError("A transaction is already active");
  FinishPendingQueries();
  ExecuteUncached("BEGIN", {});
}

void TDatabaseConnection::CommitTransaction() {
  if (!InTransaction()) throw EDatabaseError("No transaction is active");
  FinishPendingQueries();
  ExecuteUncached("COMMIT", {});
}

void TDatabaseConnection::RollbackTransaction() {
  if (!InTransaction()) return;
  FinishPendingQueries();
  ExecuteUncached("ROLLBACK", {});
}

bool TDatabaseConnection::InTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

int64_t TDatabaseConnection::LastInsertRowid() const { return sqlite3_last_insert_rowid(db_); }

int TDatabaseConnection::Changes() const { return sqlite3_changes(db_); }

std::string TDatabaseConnection::QuoteIdentifier(std::string_view name) {
  std::string quoted = "\"";
  for (char c : name) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string TDatabaseConnection::QualifiedName(const TTableLocation& table) {
  return table.Schema + "." + QuoteIdentifier(table.Name);
}

bool TDatabaseConnection::SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  }
  return true;
}

std::optional<TTableLocation> TDatabaseConnection::FindTable(std::string_view name) {
  for (const auto& schema : schemas_) {
    TStatement statement =
        Prepare("SELECT name FROM " + schema + ".sqlite_schema WHERE type = 'table' AND name = ? COLLATE NOCASE");
    statement.Bind(1, TVariant(name));
    if (statement.Step()) return TTableLocation{schema, std::string(statement.ColumnText(0))};
  }
  return std::nullopt;
}

void TDatabaseConnection::LoadProtection(const std::string& schema) {
  sqlite3_stmt* raw = nullptr;
  std::string probe = "SELECT 1 FROM " + schema + ".sqlite_schema WHERE type = 'table' AND name = ? COLLATE NOCASE";
  if (sqlite3_prepare_v2(db_, probe.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
    sqlite3_finalize(raw);
    Fail("Cannot read the database file");
  }
  TStatement exists(this, nullptr, raw);
  exists.Bind(1, TVariant(kProtectionTableName));
  if (!exists.Step()) return;
  exists.Release();

  std::string sql = "SELECT table_name, salt, password_sha256 FROM " + schema + "." +
                    QuoteIdentifier(kProtectionTableName);
  raw = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
    sqlite3_finalize(raw);
    Fail("Cannot read the protection table");
  }
  TStatement rows(this, nullptr, raw);
  while (rows.Step()) {
    protection_[schema + "." + UpperAscii(rows.ColumnText(0))] =
        TProtection{std::string(rows.ColumnText(1)), LowerAscii(rows.ColumnText(2))};
  }
}

bool TDatabaseConnection::AccessAllowed(const std::string& schema, std::string_view table) {
  std::string key = schema + "." + UpperAscii(table);
  auto found = protection_.find(key);
  if (found == protection_.end() || granted_.count(key) > 0) return true;
  // Passwords are only ever added, so a table once opened stays open.
  if (!session_.PasswordOpens(found->second.Salt, found->second.Digest)) return false;
  granted_.insert(key);
  return true;
}

void TDatabaseConnection::CheckTableAccess(const TTableLocation& table) {
  if (!AccessAllowed(table.Schema, table.Name)) {
    throw EDatabaseError("Table \"" + table.Name + "\" is protected and no registered password opens it");
  }
}

int TDatabaseConnection::Authorize(void* self, int action, const char* a, const char*, const char* db,
                                   const char*) {
  auto* connection = static_cast<TDatabaseConnection*>(self);
  switch (action) {
    case SQLITE_READ:
    case SQLITE_UPDATE:
    case SQLITE_INSERT:
    case SQLITE_DELETE:
      if (a == nullptr) return SQLITE_OK;
      // No exception may cross SQLite's C frames: a failure denies access.
      try {
        // A table read without a column (COUNT(*)) comes without its schema:
        // then it must be open in every file that protects that name.
        bool allowed = true;
        if (db != nullptr) {
          allowed = connection->AccessAllowed(db, a);
        } else {
          for (const auto& schema : connection->schemas_) allowed = allowed && connection->AccessAllowed(schema, a);
        }
        if (allowed) return SQLITE_OK;
        connection->deniedTable_ = a;
      } catch (...) {
      }
      return SQLITE_DENY;
    default:
      return SQLITE_OK;
  }
}
