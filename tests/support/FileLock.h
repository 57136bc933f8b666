#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

// Another connection that holds a lock on a database file until it goes, as
// a second program working on the file would.
class TFileLock {
 public:
  // "EXCLUSIVE" keeps readers out too, "IMMEDIATE" only writers.
  TFileLock(const std::filesystem::path& file, const std::string& kind) {
    sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    Run("BEGIN " + kind);
  }
  ~TFileLock() { Release(); }
  TFileLock(const TFileLock&) = delete;
  TFileLock& operator=(const TFileLock&) = delete;

  void Release() {
    if (db_ == nullptr) return;
    Run("COMMIT");
    sqlite3_close(db_);
    db_ = nullptr;
  }

 private:
  void Run(const std::string& sql) {
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << "lock: " << sql << ": " << sqlite3_errmsg(db_);
    }
  }
  sqlite3* db_ = nullptr;
};
