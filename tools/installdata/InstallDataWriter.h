#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

// One dictionary word with its clue row.
struct TDictionaryEntry {
  std::string cells{};     // one cell code per cell: "A".."Z", "@" CH, "#" DZ, "$" DŽ; 1 to 20 cells
  std::string display{};   // RIESENIE, digraphs written out; empty: the cells as they are
  std::string clue{};      // ZADANIE
  std::string userClue{};  // ZADANIE_2
  int category = 10;       // KATEGORIA
  bool common = true;      // BEZNE
  bool official = false;   // OFICIALNE
  int id = 0;              // ID; 0 lets the table number the words of a length 1, 2, 3, ... in order
};

// One row of the category table.
struct TCategoryRow {
  int code = 0;
  int parent = -1;  // -1 for a main category
  std::string name{};
  int codeFrom = 0;
  int codeTo = 0;
  int wordCount = 0;
  std::array<bool, 10> enabled{true, true, true, true, true, true, true, true, true, true};
};

// One row of the configuration table.
struct TKonfigRow {
  std::string name{};
  std::string type{};  // "N", "B" or "T"
  std::string value{};
  std::string defaultValue{};
};

// Writes the files of a db folder as the data-set layer reads them
// (DatabaseLayout.h): the dictionary file, the configuration file and the
// installation settings. Each Write replaces its file whole. It builds the
// installation and serves tests as a fixture builder:
//
//   TInstallDataWriter writer(folder / "db");
//   writer.WriteDictionary({{.cells = "P@A", .display = "PCHA", .clue = "Push", .category = 101}},
//                          TInstallDataWriter::OwnWordsCategories());
//   writer.WriteKonfig(TInstallDataWriter::CatalogueKonfigRows());
//
// Without passwords nothing is protected; with them, the session password
// protects Konfig and the second one every dictionary table.
class TInstallDataWriter {
 public:
  explicit TInstallDataWriter(std::filesystem::path dbFolder);

  // An empty password leaves its tables unprotected.
  void SetPasswords(std::string sessionPassword, std::string secondPassword);

  // The creation and change date of every clue row, "YYYY-MM-DD"; today by default.
  void SetDate(std::string isoDate);

  // dictionary.sqlite: KrSlovnik1..20, KrRZ1..20 (every length, also without
  // words) and Kategorie, rows in the order given.
  bool WriteDictionary(const std::vector<TDictionaryEntry>& entries, const std::vector<TCategoryRow>& categories);

  // konfig.sqlite: the Konfig table.
  bool WriteKonfig(const std::vector<TKonfigRow>& rows);

  // install.ini with the two passwords, readable by the owner only.
  bool WriteInstallationSettings();

  // Why the last Write failed.
  const std::string& Error() const { return error_; }

  // Every catalogue variable with its fallback as value and default value.
  static std::vector<TKonfigRow> CatalogueKonfigRows();

  // The smallest valid category tree: main category 1 "Own words" with its
  // subcategory 10, everything enabled.
  static std::vector<TCategoryRow> OwnWordsCategories();

 private:
  bool Fail(std::string message);

  std::filesystem::path folder_;
  std::string sessionPassword_{};
  std::string secondPassword_{};
  std::string date_{};
  std::string error_{};
};
