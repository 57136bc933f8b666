#pragma once

#include "platform/DatabaseFile.h"
#include "platform/Statement.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TDatabaseSession;
struct TDatabaseCounters;

// Where a table lies: the file that holds it, and its stored name there.
struct TTableLocation {
  TDatabaseFile* File = nullptr;
  std::string Name;
};

// The connection of one alias folder: every "*.sqlite" file of the folder
// on a connection of its own (TDatabaseFile), opened at its first use. A
// file that cannot be opened or read is tried once and then left out, with
// its reason kept for the messages, so it fails only the tables it would
// hold. The installation's own files are searched first, then the others in
// the order of their names, so a stray file never hides their tables.
class TDatabaseConnection {
 public:
  TDatabaseConnection(const std::string& folder, const TDatabaseSession& session, TDatabaseCounters& counters,
                      int busyTimeoutMs);
  ~TDatabaseConnection();
  TDatabaseConnection(const TDatabaseConnection&) = delete;
  TDatabaseConnection& operator=(const TDatabaseConnection&) = delete;

  const std::string& Folder() const { return folder_; }

  // The statement, prepared in the first file in which it prepares: SQL
  // texts name their tables without a file. The error of the first file is
  // thrown when it prepares in none.
  TStatement Prepare(std::string_view sql);
  // Prepares, binds and runs a statement without rows; answers the number of
  // rows it changed.
  int Execute(std::string_view sql, const std::vector<TVariant>& params = {});

  // The first readable file that holds the table (name compared without case).
  std::optional<TTableLocation> FindTable(std::string_view name);
  // Why files of the folder were left out, for messages; empty when none was.
  std::string Problems() const;
  // Throws EDatabaseError when the table is protected and none of the session's
  // passwords opens it.
  static void CheckTableAccess(const TTableLocation& table);
  // main."Name", ready to be written into SQL on the table's file.
  static std::string QualifiedName(const TTableLocation& table);
  static std::string QuoteIdentifier(std::string_view name);
  // ASCII case-insensitive comparison of names (tables, fields, aliases, indexes).
  static bool SameName(std::string_view a, std::string_view b);

  // A transaction over the files of the folder: each file opened meanwhile
  // joins it. Each file commits on its own, so the writes of one file are
  // atomic (the program never writes two files in one transaction).
  void BeginTransaction();
  void CommitTransaction();
  void RollbackTransaction();
  bool InTransaction() const { return inTransaction_; }

 private:
  struct TFileSlot {
    std::filesystem::path Path;
    std::unique_ptr<TDatabaseFile> File;
    bool Tried = false;
    std::string Problem;
  };
  // The open file of a slot, opened at its first use; nullptr when it cannot be.
  TDatabaseFile* Open(TFileSlot& slot);

  std::string folder_;
  const TDatabaseSession& session_;
  TDatabaseCounters& counters_;
  int busyTimeoutMs_;
  std::vector<TFileSlot> files_;
  bool inTransaction_ = false;
};
