#pragma once

#include "platform/Statement.h"

#include <chrono>
#include <filesystem>
#include <list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
class TDatabaseSession;
class TQuery;
struct TDatabaseCounters;

// One SQLite connection on one database file of an alias folder. Each file
// has a connection of its own, so a damaged, foreign or locked file fails
// only the tables it holds. It keeps a cache of prepared statements by SQL
// text and enforces table protection.
//
// A file that another process keeps locked costs one busy wait: once a wait
// has run out, further statements on the file fail at once until one that
// reads or writes its tables gets through again. BEGIN and ROLLBACK need no
// lock, so their success says nothing about the file and waits no second time.
class TDatabaseFile {
 public:
  // Opens the file (never creates it) and reads its protection table; throws
  // EDatabaseError when the file cannot be opened or read as a database.
  TDatabaseFile(const std::filesystem::path& file, const TDatabaseSession& session, TDatabaseCounters& counters,
                int busyTimeoutMs);
  ~TDatabaseFile();
  TDatabaseFile(const TDatabaseFile&) = delete;
  TDatabaseFile& operator=(const TDatabaseFile&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  sqlite3* Handle() const { return db_; }

  // A prepared statement for exactly one SQL statement, from the cache when
  // the same text ran before.
  TStatement Prepare(std::string_view sql);
  // Prepares, binds and runs a statement without rows; answers the number of
  // rows it changed.
  int Execute(std::string_view sql, const std::vector<TVariant>& params = {});

  // The stored name of the table (name compared without case), if the file holds it.
  std::optional<std::string> FindTable(std::string_view name);
  // Throws EDatabaseError when the table is protected and none of the session's
  // passwords opens it.
  void CheckTableAccess(std::string_view table);

  // Queries still reading rows from a statement. Before a statement that
  // writes is handed out they fetch the rest, so that no read keeps SQLite's
  // implicit transaction (and with it the write) open.
  void AddPendingQuery(const TQuery* query);
  void RemovePendingQuery(const TQuery* query);

  // BEGIN / COMMIT / ROLLBACK, after the pending queries have fetched their rows.
  void BeginTransaction();
  void CommitTransaction();
  void RollbackTransaction();
  bool InTransaction() const;

  int64_t LastInsertRowid() const;
  int Changes() const;
  [[noreturn]] void Fail(const std::string& context) const;
  // A statement that reached the file's tables got through: the next lock
  // is waited for again.
  void Succeeded() { busyGivenUp_ = false; }

 private:
  friend class TStatement;
  void ReleaseStatement(TStatementCacheEntry* entry, sqlite3_stmt* statement);
  void TrimCache();
  void FinishPendingQueries();
  void ExecuteUncached(std::string_view sql, const std::vector<TVariant>& params);
  void LoadProtection();
  bool AccessAllowed(std::string_view table);
  static int Authorize(void* self, int action, const char* a, const char* b, const char* db, const char* trigger);
  static int Busy(void* self, int attempt);

  struct TProtection {
    std::string Salt;
    std::string Digest;
  };

  std::filesystem::path path_;
  const TDatabaseSession& session_;
  TDatabaseCounters& counters_;
  sqlite3* db_ = nullptr;
  std::chrono::milliseconds busyTimeout_;
  std::chrono::steady_clock::time_point busySince_;
  bool busyGivenUp_ = false;
  // Key: upper-case table name.
  std::unordered_map<std::string, TProtection> protection_;
  std::set<std::string> granted_;
  std::string deniedTable_;
  // Set by the authorizer while a statement is prepared that reads or
  // writes a table of the file.
  bool preparedReachesFile_ = false;
  std::unordered_map<std::string_view, std::unique_ptr<TStatementCacheEntry>> cache_;
  std::list<TStatementCacheEntry*> recentlyUsed_;
  std::vector<const TQuery*> pendingQueries_;
};
