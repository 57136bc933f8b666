#include "platform/DatabaseFile.h"

#include "platform/DatabaseConnection.h"
#include "platform/DatabaseError.h"
#include "platform/DatabaseLayout.h"
#include "platform/DatabaseSession.h"
#include "platform/Query.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

// The prepared statements of one SQL text: those waiting for a user, and the
// number lent out (an entry with statements out is never evicted).
class TStatementCacheEntry {
 public:
  std::string Sql;
  std::vector<sqlite3_stmt*> Idle;
  int Lent = 0;
  bool ReachesFile = false;
  std::list<TStatementCacheEntry*>::iterator RecentPosition;
};

namespace {

// Enough for every SQL text the program builds, candidate queries included;
// the least recently used texts go when there are more.
constexpr size_t kMaxCachedTexts = 512;
constexpr int kBusyPollMs = 20;

std::string UpperAscii(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
  return result;
}

std::string LowerAscii(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
  return result;
}

// The SQL is a view that need not end in a zero byte, so the scan stops at end. "SELECT 1; "
// passes; in "SELECT 1; SELECT 2" the second S ends the scan.
bool OnlySeparatorsLeft(const char* tail, const char* end) {
  for (const char* p = tail; p < end; ++p) {
    if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n' && *p != ';') return false;
  }
  return true;
}

}  // namespace

TDatabaseFile::TDatabaseFile(const std::filesystem::path& file, const TDatabaseSession& session,
                             TDatabaseCounters& counters, int busyTimeoutMs)
    : path_(file), session_(session), counters_(counters), busyTimeout_(std::max(busyTimeoutMs, 0)) {
  // An absolute path is never taken for a URI; the file is never created.
  const std::string name = std::filesystem::absolute(file).string();
  if (sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw EDatabaseError("Cannot open the database file \"" + file.string() + "\": " + message);
  }
  try {
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_handler(db_, &TDatabaseFile::Busy, this);
    // Reading the protection table reads the file's schema: a file that is
    // no database, or a damaged one, fails here and only here.
    LoadProtection();
    sqlite3_set_authorizer(db_, &TDatabaseFile::Authorize, this);
  } catch (...) {
    // The destructor does not run for an object whose constructor throws, so the handle is closed
    // here.
    sqlite3_close(db_);
    db_ = nullptr;
    throw;
  }
}

TDatabaseFile::~TDatabaseFile() {
  for (auto& [text, entry] : cache_) {
    for (sqlite3_stmt* statement : entry->Idle) sqlite3_finalize(statement);
  }
  cache_.clear();
  // Closes for good once any statement still out is finalized.
  sqlite3_close_v2(db_);
}

// SQLite keeps only the message of the latest call on the connection, so this must run before
// another call replaces it.
[[noreturn]] void TDatabaseFile::Fail(const std::string& context) const {
  throw EDatabaseError(context + " (" + path_.filename().string() + "): " + sqlite3_errmsg(db_));
}

// SQLite calls this repeatedly while a lock holds, with attempt counting from 0; 1 means try
// again, 0 lets the statement fail as busy. With a timeout of 50 ms the sleeps are about 20, 20
// and 10 ms, then the wait is given up. A timeout of 0 gives up on the first call.
int TDatabaseFile::Busy(void* self, int attempt) {
  auto* file = static_cast<TDatabaseFile*>(self);
  // No exception may cross SQLite's C frames; nothing here throws.
  if (file->busyGivenUp_) return 0;
  const auto now = std::chrono::steady_clock::now();
  if (attempt == 0) file->busySince_ = now;
  const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(now - file->busySince_);
  if (waited >= file->busyTimeout_) {
    file->busyGivenUp_ = true;
    ++file->counters_.BusyWaits;
    return 0;
  }
  sqlite3_sleep(int(std::min<int64_t>(kBusyPollMs, (file->busyTimeout_ - waited).count())));
  return 1;
}

void TDatabaseFile::ExecuteUncached(std::string_view sql, const std::vector<TVariant>& params) {
  sqlite3_stmt* raw = nullptr;
  preparedReachesFile_ = false;
  if (sqlite3_prepare_v2(db_, sql.data(), int(sql.size()), &raw, nullptr) != SQLITE_OK) {
    sqlite3_finalize(raw);
    Fail("Cannot prepare an SQL statement");
  }
  // Lent without a cache entry: ReleaseStatement finalizes it.
  TStatement statement(this, nullptr, raw, preparedReachesFile_);
  statement.BindAll(params);
  statement.Run();
}

TStatement TDatabaseFile::Prepare(std::string_view sql) {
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
      return TStatement(this, entry, statement, entry->ReachesFile);
    }
  }

  if (sql.size() > size_t(sqlite3_limit(db_, SQLITE_LIMIT_SQL_LENGTH, -1))) {
    throw EDatabaseError("The SQL text is too long");
  }
  sqlite3_stmt* statement = nullptr;
  const char* tail = nullptr;
  deniedTable_.clear();
  preparedReachesFile_ = false;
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
    created->ReachesFile = preparedReachesFile_;
    entry = created.get();
    recentlyUsed_.push_front(entry);
    entry->RecentPosition = recentlyUsed_.begin();
    cache_.emplace(std::string_view(entry->Sql), std::move(created));
  }
  // Lent before trimming, so that the entry in hand is never evicted.
  ++entry->Lent;
  TrimCache();
  return TStatement(this, entry, statement, entry->ReachesFile);
}

// A cached statement goes back to its entry, reset so that it no longer holds a read open, and
// without bindings so that the next user does not inherit old values. Eviction waits for the next
// compile in Prepare.
void TDatabaseFile::ReleaseStatement(TStatementCacheEntry* entry, sqlite3_stmt* statement) {
  if (entry == nullptr) {
    sqlite3_finalize(statement);
    return;
  }
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  --entry->Lent;
  entry->Idle.push_back(statement);
}

// Walks from the least recently used end and skips entries with statements out. With 513 texts and
// the oldest one lent, the second oldest goes; if all are lent, the cache stays over its limit for
// now.
void TDatabaseFile::TrimCache() {
  auto position = recentlyUsed_.end();
  while (cache_.size() > kMaxCachedTexts && position != recentlyUsed_.begin()) {
    --position;
    TStatementCacheEntry* entry = *position;
    if (entry->Lent > 0) continue;
    for (sqlite3_stmt* statement : entry->Idle) sqlite3_finalize(statement);
    // The position after the removed entry; the decrement at the top of the loop then reaches the
    // next more recent one.
    auto next = recentlyUsed_.erase(position);
    position = next;
    cache_.erase(std::string_view(entry->Sql));
  }
}

int TDatabaseFile::Execute(std::string_view sql, const std::vector<TVariant>& params) {
  TStatement statement = Prepare(sql);
  statement.BindAll(params);
  statement.Run();
  return Changes();
}

void TDatabaseFile::AddPendingQuery(const TQuery* query) { pendingQueries_.push_back(query); }

void TDatabaseFile::RemovePendingQuery(const TQuery* query) {
  pendingQueries_.erase(std::remove(pendingQueries_.begin(), pendingQueries_.end(), query), pendingQueries_.end());
}

void TDatabaseFile::FinishPendingQueries() {
  // Each query removes itself when its rows run out (or fail).
  while (!pendingQueries_.empty()) {
    // Taken anew each round, because FetchRemaining may change the list.
    const TQuery* query = pendingQueries_.back();
    query->FetchRemaining();
    RemovePendingQuery(query);
  }
}

// SQLite counts plain BEGIN, COMMIT and ROLLBACK as read-only, so the check in Prepare would not
// finish the pending queries for them; the three transaction methods do it themselves.
void TDatabaseFile::BeginTransaction() {
  if (InTransaction()) throw EDatabaseError("A transaction is already active");
  FinishPendingQueries();
  ExecuteUncached("BEGIN", {});
}

void TDatabaseFile::CommitTransaction() {
  if (!InTransaction()) throw EDatabaseError("No transaction is active");
  FinishPendingQueries();
  ExecuteUncached("COMMIT", {});
}

void TDatabaseFile::RollbackTransaction() {
  if (!InTransaction()) return;
  FinishPendingQueries();
  ExecuteUncached("ROLLBACK", {});
}

// Asks SQLite instead of keeping a flag, so the answer holds even when SQLite has rolled back on
// its own after an error; RollbackTransaction then has nothing to do.
bool TDatabaseFile::InTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

int64_t TDatabaseFile::LastInsertRowid() const { return sqlite3_last_insert_rowid(db_); }

int TDatabaseFile::Changes() const { return sqlite3_changes(db_); }

std::optional<std::string> TDatabaseFile::FindTable(std::string_view name) {
  TStatement statement =
      Prepare("SELECT name FROM main.sqlite_schema WHERE type = 'table' AND name = ? COLLATE NOCASE");
  statement.Bind(1, TVariant(name));
  if (statement.Step()) return std::string(statement.ColumnText(0));
  return std::nullopt;
}

void TDatabaseFile::LoadProtection() {
  sqlite3_stmt* raw = nullptr;
  const char* probe = "SELECT 1 FROM main.sqlite_schema WHERE type = 'table' AND name = ? COLLATE NOCASE";
  if (sqlite3_prepare_v2(db_, probe, -1, &raw, nullptr) != SQLITE_OK) {
    sqlite3_finalize(raw);
    Fail("Cannot read the database file");
  }
  TStatement exists(this, nullptr, raw, true);
  exists.Bind(1, TVariant(kProtectionTableName));
  if (!exists.Step()) return;
  exists.Release();

  std::string sql = "SELECT table_name, salt, password_sha256 FROM main." +
                    TDatabaseConnection::QuoteIdentifier(kProtectionTableName);
  raw = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
    sqlite3_finalize(raw);
    Fail("Cannot read the protection table");
  }
  TStatement rows(this, nullptr, raw, true);
  while (rows.Step()) {
    protection_[UpperAscii(rows.ColumnText(0))] =
        TProtection{std::string(rows.ColumnText(1)), LowerAscii(rows.ColumnText(2))};
  }
}

// Only grants are remembered. A refused table is checked again at the next call, so a password
// registered later still opens it.
bool TDatabaseFile::AccessAllowed(std::string_view table) {
  std::string key = UpperAscii(table);
  auto found = protection_.find(key);
  if (found == protection_.end() || granted_.count(key) > 0) return true;
  // Passwords are only ever added, so a table once opened stays open.
  if (!session_.PasswordOpens(found->second.Salt, found->second.Digest)) return false;
  granted_.insert(key);
  return true;
}

void TDatabaseFile::CheckTableAccess(std::string_view table) {
  if (!AccessAllowed(table)) {
    throw EDatabaseError("Table \"" + std::string(table) + "\" is protected and no registered password opens it");
  }
}

int TDatabaseFile::Authorize(void* self, int action, const char* a, const char*, const char* db, const char*) {
  auto* file = static_cast<TDatabaseFile*>(self);
  switch (action) {
    case SQLITE_READ:
    case SQLITE_UPDATE:
    case SQLITE_INSERT:
    case SQLITE_DELETE:
      if (a == nullptr) return SQLITE_OK;
      // Temporary tables are the statement's own.
      if (db != nullptr && std::strcmp(db, "main") != 0) return SQLITE_OK;
      // No exception may cross SQLite's C frames: a failure denies access.
      try {
        if (file->AccessAllowed(a)) {
          file->preparedReachesFile_ = true;
          return SQLITE_OK;
        }
        file->deniedTable_ = a;
      } catch (...) {
      }
      return SQLITE_DENY;
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
      // Each file stands alone; no statement reaches another.
      return SQLITE_DENY;
    default:
      return SQLITE_OK;
  }
}
