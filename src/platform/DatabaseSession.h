#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TDatabaseConnection;
class TDataSet;

// What the session did, for benchmarks and tests.
struct TDatabaseCounters {
  int64_t QueriesOpened = 0;       // successful TQuery opens
  int64_t StatementsExecuted = 0;  // TQuery::ExecSQL runs
  int64_t RowsRead = 0;            // query rows fetched plus table records read
  int64_t StatementsPrepared = 0;  // statement cache misses
  int64_t StatementsReused = 0;    // statement cache hits
  int64_t ConnectionsOpened = 0;   // one per database file used
  int64_t BusyWaits = 0;           // waits for a locked file that ran out
};

// The database session: table passwords and aliases (an alias names a folder
// of "*.sqlite" files), and one lazily opened connection per alias, which
// holds an SQLite connection per file (see TDatabaseConnection).
// Every table and query belongs to one session; the session must outlive
// them or it closes them and leaves them without a session when it goes.
class TDatabaseSession {
 public:
  TDatabaseSession();
  ~TDatabaseSession();
  TDatabaseSession(const TDatabaseSession&) = delete;
  TDatabaseSession& operator=(const TDatabaseSession&) = delete;

  // The program's one session.
  static TDatabaseSession& Default();

  // Kept in memory only, for opening protected tables; never logged or shown.
  void AddPassword(std::string password);
  // True when one of the registered passwords, after salt, gives digest
  // (lower-case hex SHA-256).
  bool PasswordOpens(std::string_view salt, std::string_view digest) const;

  // Defines or redefines an alias (names compared without case). Redefining
  // or deleting an alias closes its data sets and its connection first.
  void AddStandardAlias(const std::string& name, const std::string& folder);
  void DeleteAlias(const std::string& name);
  bool IsAlias(std::string_view name) const;
  // Throws EDatabaseError for an unknown alias.
  std::string AliasFolder(std::string_view name) const;

  // Transactions on one alias's connection: the writes through the alias
  // between StartTransaction and Commit count as one, and Rollback undoes
  // them all. Open queries fetch their remaining rows first. Data sets keep
  // what they read, so a table that wrote should be refreshed or reopened
  // after a Rollback. StartTransaction while one is active and Commit without
  // one are EDatabaseErrors; Rollback without one does nothing, so clean-up
  // code may call it unconditionally.
  void StartTransaction(std::string_view alias);
  void Commit(std::string_view alias);
  void Rollback(std::string_view alias);
  // False also for an alias without a connection yet.
  bool InTransaction(std::string_view alias) const;

  // How long a statement waits for a file that another process has locked,
  // before it fails; for the connections opened afterwards.
  void SetBusyTimeout(int milliseconds) { busyTimeoutMs_ = milliseconds; }
  int BusyTimeout() const { return busyTimeoutMs_; }

  // Closes every open table and query of the session, then every connection.
  // The aliases and passwords stay; the next open reconnects.
  void Close();

  const TDatabaseCounters& Counters() const { return counters_; }
  int64_t QueriesOpened() const { return counters_.QueriesOpened; }
  int64_t RowsRead() const { return counters_.RowsRead; }
  void ResetCounters() { counters_ = TDatabaseCounters(); }

  // The alias's connection, opened at its first use. Throws EDatabaseError for
  // an unknown alias or a folder that cannot be read (nothing is kept then);
  // a file of the folder that cannot be read fails only its own tables.
  TDatabaseConnection& Connection(std::string_view alias);
  TDatabaseCounters& MutableCounters() { return counters_; }

 private:
  friend class TDataSet;
  void Attach(TDataSet* dataSet);
  void Detach(TDataSet* dataSet);
  void CloseDataSets(std::string_view alias);

  struct TAlias {
    std::string Name;
    std::string Folder;
    std::unique_ptr<TDatabaseConnection> Connection;
  };
  TAlias* FindAlias(std::string_view name);
  const TAlias* FindAlias(std::string_view name) const;

  std::vector<TAlias> aliases_;
  std::vector<std::string> passwords_;
  std::vector<TDataSet*> dataSets_;
  TDatabaseCounters counters_;
  int busyTimeoutMs_ = 5000;
};
