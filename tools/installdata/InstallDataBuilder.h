#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "installdata/InstallDataWriter.h"

// Builds the installation data from WordNet data and an installation
// settings file: the db folder (dictionary.sqlite, konfig.sqlite, install.ini
// and the "sounds" folder) and the empty "sample" folder beside it, both in
// the program's folder (see ProgramFolder.h).
class TInstallDataBuilder {
 public:
  // A user's installation: makes in programFolder whatever of the
  // installation data is missing (a file of the db folder, a sound, the
  // sample folder) and never replaces or changes anything that is there, so
  // the user's settings, words and crosswords survive every run. New files
  // take the passwords of the db folder's own install.ini when it has them,
  // else those of settingsFile. With nothing missing, WordNet is not read.
  // An entry that is there but cannot serve (a folder or a dangling link
  // for a file, a database file the program cannot read, a file for the
  // sample folder) is left as it is: the missing ones are still made, and
  // the answer is false with Error naming each broken entry and telling the
  // user to move it away and install again.
  bool Install(const std::filesystem::path& wordNetFolder, const std::filesystem::path& settingsFile,
               const std::filesystem::path& programFolder);
  // What the last Install made, relative to the program folder.
  const std::vector<std::string>& Created() const { return created_; }

  // The files of the db folder an installation holds, relative to the
  // program folder.
  static std::vector<std::filesystem::path> InstallationFiles();

  // Where Debian's wordnet-base package puts its data.
  static constexpr const char* DebianWordNetFolder = "/usr/share/wordnet";

  // A whole installation for tests and benchmarks, made as Install makes it
  // for a user: programFolder/db from Debian's WordNet data, protected with
  // the two passwords given, and programFolder/sample.
  bool BuildProgramFolder(const std::filesystem::path& programFolder, const std::string& sessionPassword,
                          const std::string& secondPassword);

  const std::string& Error() const { return error_; }

  // What the last install that read WordNet wrote.
  const std::vector<TDictionaryEntry>& Entries() const { return entries_; }
  const std::vector<TCategoryRow>& Categories() const { return categories_; }
  const std::vector<TKonfigRow>& KonfigRows() const { return konfigRows_; }

  // The catalogue's rows with the installation's own values.
  static std::vector<TKonfigRow> InstallationKonfigRows();

 private:
  bool Fail(std::string message, const std::filesystem::path& temporary);
  void Reset();
  // Imports WordNet and writes a whole db folder into folder.
  bool WriteDbFolder(const std::filesystem::path& wordNetFolder, const std::string& sessionPassword,
                     const std::string& secondPassword, const std::filesystem::path& folder);

  std::vector<TDictionaryEntry> entries_;
  std::vector<TCategoryRow> categories_;
  std::vector<TKonfigRow> konfigRows_;
  std::vector<std::string> created_;
  std::string error_;
};
