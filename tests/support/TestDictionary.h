#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

#include "installdata/InstallDataWriter.h"
#include "platform/DatabaseLayout.h"
#include "platform/ProgramFolder.h"
#include "store/Dm.h"
#include "support/TempFolder.h"

// A dictionary of the test's own in a fresh program folder, with the
// program's dictionary module dm on it for the object's lifetime. Header
// only: just the test folders that link tvm_installdata include it.
class TTestDictionary {
 public:
  TTestDictionary(const std::vector<TDictionaryEntry>& Entries, const std::vector<TCategoryRow>& Categories) {
    SetProgramFolder(folder_.Path());
    TInstallDataWriter Writer(folder_ / "db");
    if (!Writer.WriteDictionary(Entries, Categories) || !Writer.WriteInstallationSettings()) return;
    CreateDm();
    ready_ = dm != nullptr;
  }
  ~TTestDictionary() {
    FreeDm();
    SetProgramFolder({});
  }
  TTestDictionary(const TTestDictionary&) = delete;
  TTestDictionary& operator=(const TTestDictionary&) = delete;

  // False when the files could not be written or dm not created.
  bool Ready() const { return ready_; }
  const TTempFolder& Folder() const { return folder_; }

  // Runs SQL on the dictionary file behind the module's back, to damage a
  // table before the module first opens it.
  bool Execute(const std::string& Sql) const {
    sqlite3* Db = nullptr;
    const std::string File = (folder_ / "db" / kDictionaryFileName).string();
    bool Ok = sqlite3_open(File.c_str(), &Db) == SQLITE_OK &&
              sqlite3_exec(Db, Sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(Db);
    return Ok;
  }

  // The first column of the first row of Sql, read behind the module's
  // back; "NULL" for a null, "<none>" without a row.
  std::string Value(const std::string& Sql) const {
    sqlite3* Db = nullptr;
    const std::string File = (folder_ / "db" / kDictionaryFileName).string();
    std::string Result = "<none>";
    sqlite3_stmt* Statement = nullptr;
    if (sqlite3_open_v2(File.c_str(), &Db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(Db, Sql.c_str(), -1, &Statement, nullptr) == SQLITE_OK &&
        sqlite3_step(Statement) == SQLITE_ROW) {
      const unsigned char* Text = sqlite3_column_text(Statement, 0);
      Result = Text ? reinterpret_cast<const char*>(Text) : "NULL";
    }
    sqlite3_finalize(Statement);
    sqlite3_close(Db);
    return Result;
  }

 private:
  TTempFolder folder_;
  bool ready_ = false;
};
