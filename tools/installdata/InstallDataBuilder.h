#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "installdata/InstallDataWriter.h"

// Builds a whole db folder from WordNet data and an installation settings
// file: dictionary.sqlite, konfig.sqlite, install.ini and the "sounds" folder,
// plus an empty "sample" folder beside the db folder. The folder is built
// under a temporary name and put in place at the end, so a failed build leaves
// whatever stood there before.
class TInstallDataBuilder {
 public:
  bool Build(const std::filesystem::path& wordNetFolder, const std::filesystem::path& settingsFile,
             const std::filesystem::path& dbFolder);

  // Where Debian's wordnet-base package puts its data.
  static constexpr const char* DebianWordNetFolder = "/usr/share/wordnet";

  // A whole installation for tests and benchmarks: programFolder/db built
  // from Debian's WordNet data, protected with the two passwords given.
  bool BuildProgramFolder(const std::filesystem::path& programFolder, const std::string& sessionPassword,
                          const std::string& secondPassword);

  const std::string& Error() const { return error_; }

  // What the last successful build wrote.
  const std::vector<TDictionaryEntry>& Entries() const { return entries_; }
  const std::vector<TCategoryRow>& Categories() const { return categories_; }
  const std::vector<TKonfigRow>& KonfigRows() const { return konfigRows_; }

  // The catalogue's rows with the installation's own values.
  static std::vector<TKonfigRow> InstallationKonfigRows();

 private:
  bool Fail(std::string message, const std::filesystem::path& temporary);

  std::vector<TDictionaryEntry> entries_;
  std::vector<TCategoryRow> categories_;
  std::vector<TKonfigRow> konfigRows_;
  std::string error_;
};
