#pragma once

#include "platform/Variant.h"

#include <cstdint>
#include <string_view>
#include <vector>

struct sqlite3_stmt;
class TDatabaseFile;
class TStatementCacheEntry;

// A prepared statement lent out by a file connection's statement cache for the
// length of one operation. On release it is reset, its bindings cleared and
// it goes back to the cache, ready for the next user of the same SQL text.
class TStatement {
 public:
  TStatement() = default;
  TStatement(TStatement&& other) noexcept;
  TStatement& operator=(TStatement&& other) noexcept;
  TStatement(const TStatement&) = delete;
  TStatement& operator=(const TStatement&) = delete;
  ~TStatement();

  sqlite3_stmt* Handle() const { return statement_; }
  // The file's connection that prepared it; nullptr for an empty statement.
  TDatabaseFile* Owner() const { return owner_; }
  int ParameterCount() const;
  // index is 1-based; text is bound with its explicit length, so NUL bytes
  // and quotes are plain data.
  void Bind(int index, const TVariant& value);
  // Binds every value; their number must be the statement's parameter count.
  void BindAll(const std::vector<TVariant>& values);
  // True while a row is ready, false when the statement is done.
  bool Step();
  // Runs the statement to its end.
  void Run();

  int ColumnCount() const;
  // Null, Integer, Float or Text (a BLOB reads as Text).
  TVariantType ColumnType(int column) const;
  int64_t ColumnInteger(int column) const;
  double ColumnFloat(int column) const;
  std::string_view ColumnText(int column) const;
  // The column's value as SQLite stores it.
  TVariant ColumnValue(int column) const;

  void Release();

 private:
  friend class TDatabaseFile;
  TStatement(TDatabaseFile* owner, TStatementCacheEntry* entry, sqlite3_stmt* statement, bool reachesFile)
      : owner_(owner), entry_(entry), statement_(statement), reachesFile_(reachesFile) {}

  TDatabaseFile* owner_ = nullptr;
  TStatementCacheEntry* entry_ = nullptr;
  sqlite3_stmt* statement_ = nullptr;
  // Reads or writes a table of the file (BEGIN and ROLLBACK do not).
  bool reachesFile_ = false;
};
