#pragma once

#include "platform/Statement.h"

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

// Where a table lies: the schema of the attached file and its stored name.
struct TTableLocation {
  std::string Schema;
  std::string Name;
};

// One SQLite connection for one alias folder: an in-memory main database with
// every "*.sqlite" file of the folder attached under a schema name of our own,
// so that unqualified table names in SQL resolve across the files. It keeps a
// cache of prepared statements by SQL text and enforces table protection.
class TDatabaseConnection {
 public:
  TDatabaseConnection(const std::string& folder, const TDatabaseSession& session, TDatabaseCounters& counters);
  ~TDatabaseConnection();
  TDatabaseConnection(const TDatabaseConnection&) = delete;
  TDatabaseConnection& operator=(const TDatabaseConnection&) = delete;

  const std::string& Folder() const { return folder_; }
  sqlite3* Handle() const { return db_; }

  // A prepared statement for exactly one SQL statement, from the cache when
  // the same text ran before.
  TStatement Prepare(std::string_view sql);
  // Prepares, binds and runs a statement without rows; answers the number of
  // rows it changed.
  int Execute(std::string_view sql, const std::vector<TVariant>& params = {});

  // The first attached file that holds the table (name compared without case).
  std::optional<TTableLocation> FindTable(std::string_view name);
  // Throws EDatabaseError when the table is protected and none of the session's
  // passwords opens it.
  void CheckTableAccess(const TTableLocation& table);
  // schema."Name", ready to be written into SQL.
  static std::string QualifiedName(const TTableLocation& table);
  static std::string QuoteIdentifier(std::string_view name);
  // ASCII case-insensitive comparison of names (tables, fields, aliases, indexes).
  static bool SameName(std::string_view a, std::string_view b);

  // Queries still reading rows from a statement. Before a statement that
  // writes is handed out they fetch the rest, so that no read keeps SQLite's
  // implicit transaction (and with it the write) open.
  void AddPendingQuery(const TQuery* query);
  void RemovePendingQuery(const TQuery* query);

  // BEGIN / COMMIT / ROLLBACK on the connection, after the pending queries
  // have fetched their rows (see TDatabaseSession::StartTransaction).
  void BeginTransaction();
  void CommitTransaction();
  void RollbackTransaction();
  bool InTransaction() const;

  int64_t LastInsertRowid() const;
  int Changes() const;
  [[noreturn]] void Fail(const std::string& context) const;

 private:
  friend class TStatement;
  void ReleaseStatement(TStatementCacheEntry* entry, sqlite3_stmt* statement);
  void TrimCache();
  void FinishPendingQueries();
  void ExecuteUncached(std::string_view sql, const std::vector<TVariant>& params);
  void LoadProtection(const std::string& schema);
  bool AccessAllowed(const std::string& schema, std::string_view table);
  static int Authorize(void* self, int action, const char* a, const char* b, const char* db, const char* trigger);

  struct TProtection {
    std::string Salt;
    std::string Digest;
  };

  std::string folder_;
  const TDatabaseSession& session_;
  TDatabaseCounters& counters_;
  sqlite3* db_ = nullptr;
  std::vector<std::string> schemas_;
  // Key: schema + "." + upper-case table name.
  std::unordered_map<std::string, TProtection> protection_;
  std::set<std::string> granted_;
  std::string deniedTable_;
  std::unordered_map<std::string_view, std::unique_ptr<TStatementCacheEntry>> cache_;
  std::list<TStatementCacheEntry*> recentlyUsed_;
  std::vector<const TQuery*> pendingQueries_;
};
