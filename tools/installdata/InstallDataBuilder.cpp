#include "installdata/InstallDataBuilder.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "installdata/WaveSynth.h"
#include "installdata/WordNetImporter.h"
#include "platform/DatabaseLayout.h"
#include "platform/InstallationSettings.h"
#include "platform/ProgramFolder.h"

namespace fs = std::filesystem;

namespace {

// The wave files' folder inside the db folder (the installation's ZVUKY_DIR).
constexpr const char* SoundsFolderName = "sounds";

// The installation's own values where the built-in fallback is blank or cautious.
// The generator's: exact letter statistics (the pre-count reads every
// candidate, no length has more than 40000 words) and the next cell chosen by
// the lowest score alone, with the default mixing; on designs with the
// Swedish-style length profile these fill the most designs within a minute
// (bench/RealisticDesignBench).
const std::map<std::string, std::string>& InstallationValues() {
  static const std::map<std::string, std::string> values = {
      {"PREDPOCET_DO_N_SLOV", "40000"},
      {"SUVISLOST_GENEROVANIA", "3"},
      {"MIESANIE_VYBERU_RIESENI", "3"},
      {"ALGORITMUS", "2"},
      {"ZVUKY_DIR", "db/sounds/"},
      {"WEB", "Tavelmirenox"},
      {"EMAIL", "tavelmirenox@localhost"},
  };
  return values;
}

// Anything at the path, a dangling link included: never to be replaced.
bool Exists(const fs::path& path) {
  std::error_code code;
  return fs::symlink_status(path, code).type() != fs::file_type::not_found;
}

// Puts from at to unless something is there already (then placed stays
// false), without ever replacing it, also when another process makes it
// meanwhile: a hard link fails rather than replace.
bool PlaceWithoutReplacing(const fs::path& from, const fs::path& to, bool& placed, std::string& error) {
  placed = false;
  std::error_code code;
  fs::create_directories(to.parent_path(), code);
  if (::link(from.c_str(), to.c_str()) == 0) {
    placed = true;
    return true;
  }
  if (errno == EEXIST) return true;
  // A file system without hard links: a copy beside the target, renamed
  // into place while the target is still missing.
  fs::path sibling = to;
  sibling += ".new-" + std::to_string(getpid());
  fs::copy_file(from, sibling, fs::copy_options::overwrite_existing, code);
  if (!code && !Exists(to)) {
    fs::rename(sibling, to, code);
    placed = !code;
  }
  std::error_code ignored;
  fs::remove(sibling, ignored);
  if (code) error = "cannot create " + to.string() + ": " + code.message();
  return !code;
}

// The table that makes a database file of the installation what it is.
const char* MainTableOf(const fs::path& file) {
  if (file.filename() == kDictionaryFileName) return "Kategorie";
  if (file.filename() == kConfigurationFileName) return "Konfig";
  return nullptr;
}

// Empty when the database file opens and holds table, else what is wrong. A
// file that another process keeps locked is not taken for broken.
std::string DatabaseProblem(const fs::path& file, const char* table) {
  sqlite3* db = nullptr;
  std::string problem;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    problem = std::string("cannot be opened: ") + (db ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_close(db);
    return problem;
  }
  sqlite3_busy_timeout(db, 2000);
  sqlite3_stmt* statement = nullptr;
  int result = sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?", -1,
                                  &statement, nullptr);
  if (result == SQLITE_OK) {
    sqlite3_bind_text(statement, 1, table, -1, SQLITE_STATIC);
    result = sqlite3_step(statement);
  }
  const int primary = result & 0xff;
  if (result == SQLITE_DONE) {
    problem = std::string("is no database of the program (it holds no table ") + table + ")";
  } else if (result != SQLITE_ROW && primary != SQLITE_BUSY && primary != SQLITE_LOCKED) {
    problem = std::string("is no database the program can read (") + sqlite3_errmsg(db) + ")";
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return problem;
}

// Empty when what stands at path can serve as the installation's entry
// relative (a file of the db folder, or the sample folder), else what is
// wrong with it.
std::string EntryProblem(const fs::path& path, const fs::path& relative) {
  std::error_code code;
  const fs::file_status status = fs::status(path, code);
  if (status.type() == fs::file_type::not_found) return "is a link to nothing";
  if (code) return "cannot be read: " + code.message();
  if (relative == kSampleFolderName) return fs::is_directory(status) ? "" : "is no folder";
  if (fs::is_directory(status)) return "is a folder, not a file";
  if (!fs::is_regular_file(status)) return "is no regular file";
  if (const char* table = MainTableOf(relative)) return DatabaseProblem(path, table);
  if (relative.filename() == kInstallationSettingsFileName) {
    TInstallationSettings settings;
    if (!settings.Load(path)) return "is no settings file the program can read";
  }
  return {};
}

}  // namespace

std::vector<TKonfigRow> TInstallDataBuilder::InstallationKonfigRows() {
  std::vector<TKonfigRow> rows = TInstallDataWriter::CatalogueKonfigRows();
  for (TKonfigRow& row : rows) {
    auto value = InstallationValues().find(row.name);
    if (value != InstallationValues().end()) row.value = row.defaultValue = value->second;
  }
  return rows;
}

bool TInstallDataBuilder::Fail(std::string message, const fs::path& temporary) {
  error_ = std::move(message);
  std::error_code ignored;
  if (!temporary.empty()) fs::remove_all(temporary, ignored);
  return false;
}

void TInstallDataBuilder::Reset() {
  entries_.clear();
  categories_.clear();
  konfigRows_.clear();
  created_.clear();
  error_.clear();
}

bool TInstallDataBuilder::WriteDbFolder(const fs::path& wordNetFolder, const std::string& sessionPassword,
                                        const std::string& secondPassword, const fs::path& folder) {
  TWordNetImporter importer;
  if (!importer.Import(wordNetFolder)) return Fail(importer.Error(), {});
  std::error_code code;
  fs::remove_all(folder, code);
  TInstallDataWriter writer(folder);
  writer.SetPasswords(sessionPassword, secondPassword);
  std::vector<TKonfigRow> rows = InstallationKonfigRows();
  if (!writer.WriteDictionary(importer.Entries(), importer.Categories()) || !writer.WriteKonfig(rows) ||
      !writer.WriteInstallationSettings()) {
    return Fail(writer.Error(), folder);
  }
  std::string error;
  if (!TWaveSynth::WriteAll(folder / SoundsFolderName, error)) return Fail(error, folder);
  entries_ = importer.Entries();
  categories_ = importer.Categories();
  konfigRows_ = std::move(rows);
  return true;
}

std::vector<fs::path> TInstallDataBuilder::InstallationFiles() {
  const fs::path db = kDbFolderName;
  std::vector<fs::path> files = {db / kDictionaryFileName, db / kConfigurationFileName,
                                 db / kInstallationSettingsFileName};
  for (const std::string& name : TWaveSynth::SoundNames()) files.push_back(db / SoundsFolderName / name);
  return files;
}

bool TInstallDataBuilder::Install(const fs::path& wordNetFolder, const fs::path& settingsFile,
                                  const fs::path& programFolder) {
  Reset();
  std::error_code code;
  fs::path target = fs::absolute(programFolder, code).lexically_normal();
  if (!target.has_filename()) target = target.parent_path();
  if (code || target.empty()) return Fail("no program folder named", {});

  // What stands there is never replaced, also when it is broken; the user
  // is told which it is and moves it away.
  std::vector<fs::path> missing;
  std::string broken;
  std::vector<fs::path> entries = InstallationFiles();
  entries.push_back(kSampleFolderName);
  for (const fs::path& entry : entries) {
    if (!Exists(target / entry)) {
      if (entry != kSampleFolderName) missing.push_back(entry);
      continue;
    }
    const std::string problem = EntryProblem(target / entry, entry);
    if (!problem.empty()) broken += "\n  " + (target / entry).string() + " " + problem;
  }
  if (!missing.empty()) {
    // The files made now must open with the passwords the installation already keeps.
    TInstallationSettings own;
    own.Load(target / kDbFolderName / kInstallationSettingsFileName);
    TInstallationSettings given;
    if (!given.Load(settingsFile)) return Fail("cannot read " + settingsFile.string(), {});
    auto password = [&](const char* key) { return own.Value(key).empty() ? given.Value(key) : own.Value(key); };
    const std::string sessionPassword = password(kSessionPasswordKey);
    const std::string secondPassword = password(kSecondPasswordKey);
    if (sessionPassword.empty() || secondPassword.empty()) {
      return Fail(settingsFile.string() + " must set " + kSessionPasswordKey + " and " + kSecondPasswordKey, {});
    }
    fs::create_directories(target, code);
    const fs::path temporary = target / (std::string(".") + kDbFolderName + ".new-" + std::to_string(getpid()));
    if (!WriteDbFolder(wordNetFolder, sessionPassword, secondPassword, temporary)) return false;
    for (const fs::path& file : missing) {
      std::string error;
      bool placed = false;
      const fs::path built = temporary / file.lexically_relative(kDbFolderName);
      if (!PlaceWithoutReplacing(built, target / file, placed, error)) return Fail(error, temporary);
      if (placed) created_.push_back(file.string());
    }
    fs::remove_all(temporary, code);
  }
  const fs::path sample = target / kSampleFolderName;
  if (!Exists(sample)) {
    fs::create_directories(sample, code);
    if (code) return Fail("cannot create " + sample.string() + ": " + code.message(), {});
    created_.push_back(kSampleFolderName);
  }
  if (!broken.empty()) {
    return Fail("broken installation data, left as it is:" + broken +
                    "\nMove what is broken away and run the installation again (./start.sh): it is then made anew.",
                {});
  }
  return true;
}

bool TInstallDataBuilder::BuildProgramFolder(const fs::path& programFolder, const std::string& sessionPassword,
                                             const std::string& secondPassword) {
  std::error_code code;
  fs::create_directories(programFolder, code);
  TInstallationSettings settings;
  settings.SetValue(kSessionPasswordKey, sessionPassword);
  settings.SetValue(kSecondPasswordKey, secondPassword);
  const fs::path settingsFile = programFolder / "install-source.ini";
  if (!settings.Save(settingsFile)) {
    error_ = "cannot write " + settingsFile.string();
    return false;
  }
  return Install(DebianWordNetFolder, settingsFile, programFolder);
}
