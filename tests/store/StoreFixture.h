#pragma once

// A program folder of its own for each test: "db" written by the installation
// tool's writer, the program folder pointed at it, a database session of the
// test's own, and a crossword model as the global Kriz.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "installdata/InstallDataWriter.h"
#include "model/Kriz.h"
#include "platform/DatabaseLayout.h"
#include "platform/DatabaseSession.h"
#include "platform/ProgramFolder.h"
#include "store/Dm.h"
#include "store/Settings.h"
#include "support/CategoryRows.h"
#include "support/KrizTestSupport.h"
#include "support/TempFolder.h"

namespace store_test {

inline void RunSql(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
    sqlite3_close(db);
    throw std::runtime_error("cannot open " + file.string());
  }
  char* message = nullptr;
  int result = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
  std::string error = message != nullptr ? message : "";
  sqlite3_free(message);
  sqlite3_close(db);
  if (result != SQLITE_OK) throw std::runtime_error("fixture SQL failed: " + error + " in " + sql);
}

// Every value of the first column, as texts ("NULL" for a null).
inline std::vector<std::string> Column(const std::filesystem::path& file, const std::string& sql) {
  std::vector<std::string> values;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    throw std::runtime_error("cannot open " + file.string());
  }
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
    std::string error = sqlite3_errmsg(db);
    sqlite3_close(db);
    throw std::runtime_error("fixture query failed: " + error + " in " + sql);
  }
  while (sqlite3_step(statement) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(statement, 0);
    values.push_back(text != nullptr ? reinterpret_cast<const char*>(text) : "NULL");
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return values;
}

inline std::string One(const std::filesystem::path& file, const std::string& sql) {
  auto values = Column(file, sql);
  return values.empty() ? "<none>" : values.front();
}

// Main category 9 (own words) with subcategory 10; main 20 (nature) with 21
// and 22; main 30 with 31: in code order each main category comes right
// before its subcategories. Counts chosen so that each roll-up is visible.
inline std::vector<TCategoryRow> TestCategories() {
  const auto row = CategoryRow;
  return {row(9, -1, "Own words", 10, 19, 3), row(10, 9, "User's own words", 10, 10, 3),
          row(20, -1, "Nature", 21, 29, 7),   row(21, 20, "Rivers", 21, 21, 4),
          row(22, 20, "Hills", 22, 22, 3),    row(30, -1, "Other", 31, 39, 5),
          row(31, 30, "Things", 31, 31, 5)};
}

class TStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetProgramFolder(folder.Path());
    model = MakeKriz();
    Kriz = model.get();
    Settings = TSettings();
    Settings.WordDifficulty = 1;
  }

  void TearDown() override {
    module.reset();
    Kriz = nullptr;
    Settings = TSettings();
    SetProgramFolder({});
  }

  std::filesystem::path Db() const { return folder / "db"; }
  std::filesystem::path Dictionary() const { return Db() / kDictionaryFileName; }
  std::filesystem::path KonfigFile() const { return Db() / kConfigurationFileName; }

  // Writes the dictionary, then makes the module on the test's session.
  void WriteDictionary(const std::vector<TDictionaryEntry>& entries,
                       const std::vector<TCategoryRow>& categories = TestCategories()) {
    TInstallDataWriter writer(Db());
    writer.SetDate("2001-02-03");
    ASSERT_TRUE(writer.WriteDictionary(entries, categories)) << writer.Error();
  }

  Tdm& Module() {
    if (!module) {
      module = std::make_unique<Tdm>(session);
      module->SetupSession();
    }
    return *module;
  }

  // Sets the model's slot pattern: "." for an open cell, else the code.
  void SetPattern(const std::string& letters) {
    TSlotPattern& pattern = Kriz->Pattern;
    pattern.Len = int32_t(letters.size());
    for (int i = 1; i <= MaxWordLength; ++i) pattern.LettersCopy[i].Assign(".");
    for (size_t i = 0; i < letters.size() && i < size_t(MaxWordLength); ++i) {
      pattern.LettersCopy[i + 1].Assign(letters.substr(i, 1));
    }
  }

  TTempFolder folder;
  TDatabaseSession session;
  std::unique_ptr<TKriz> model;
  std::unique_ptr<Tdm> module;
};

}  // namespace store_test
