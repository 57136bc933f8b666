#pragma once

// Small database folders for the data-set layer's tests, written with raw
// SQLite the way the installation tool lays them out.

#include "platform/DatabaseLayout.h"
#include "platform/DatabaseSession.h"
#include "platform/Sha256.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

inline void RunSql(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot open " + file.string());
  char* message = nullptr;
  int result = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
  std::string error = message != nullptr ? message : "";
  sqlite3_free(message);
  sqlite3_close(db);
  if (result != SQLITE_OK) throw std::runtime_error("fixture SQL failed: " + error);
}

// Overwrites the first page's tree header: SQLite can no longer read the
// file's schema, as after a crash of the disk or a stray write.
inline void DamageFirstPage(const std::filesystem::path& file) {
  std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
  out.seekp(100);
  const std::string garbage(200, '\xff');
  out.write(garbage.data(), std::streamsize(garbage.size()));
}

// Protects table with password in file (salted digest only, as installed).
inline void ProtectTable(const std::filesystem::path& file, const std::string& table, const std::string& password) {
  const std::string salt = "s4lt";
  RunSql(file, std::string("CREATE TABLE IF NOT EXISTS ") + kProtectionTableName +
                   " (table_name TEXT PRIMARY KEY COLLATE NOCASE, salt TEXT NOT NULL, password_sha256 TEXT NOT NULL);"
                   "INSERT INTO " + kProtectionTableName + " VALUES ('" + table + "', '" + salt + "', '" +
                   Sha256Hex(salt + password) + "');");
}

// A temp folder under alias "TestDB" of a session of its own.
class TDatabaseTest : public ::testing::Test {
 protected:
  static constexpr const char* kAlias = "TestDB";

  void SetUp() override { session.AddStandardAlias(kAlias, folder.Path().string()); }
  std::filesystem::path Dictionary() const { return folder / kDictionaryFileName; }

  TTempFolder folder;
  TDatabaseSession session;
};

#include "platform/Variant.h"

#include <ostream>

// Readable values in failure messages.
inline void PrintTo(const TVariant& value, std::ostream* out) {
  static const char* const kTypes[] = {"Null", "Integer", "Float", "Boolean", "Text", "Date"};
  *out << kTypes[int(value.Type())] << "(" << value.AsString() << ")";
}
