#include "installdata/InstallDataBuilder.h"

#include <unistd.h>

#include <system_error>

#include "installdata/WaveSynth.h"
#include "installdata/WordNetImporter.h"
#include "platform/DatabaseLayout.h"
#include "platform/InstallationSettings.h"

namespace fs = std::filesystem;

namespace {

// The installation's own values where the built-in fallback is blank or cautious.
const std::map<std::string, std::string>& InstallationValues() {
  static const std::map<std::string, std::string> values = {
      {"ALGORITMUS", "2"},
      {"ZVUKY_DIR", "db/sounds/"},
      {"WEB", "Tavelmirenox"},
      {"EMAIL", "tavelmirenox@localhost"},
  };
  return values;
}

// Puts the new folder in place of the old one, which goes only once the new one stands.
bool Replace(const fs::path& built, const fs::path& target, std::string& error) {
  std::error_code code;
  fs::path old = target.string() + ".old-" + std::to_string(getpid());
  bool hadOld = fs::exists(target, code);
  if (hadOld) {
    fs::remove_all(old, code);
    fs::rename(target, old, code);
    if (code) {
      error = "cannot move " + target.string() + " aside: " + code.message();
      return false;
    }
  }
  fs::rename(built, target, code);
  if (code) {
    error = "cannot rename " + built.string() + ": " + code.message();
    std::error_code ignored;
    if (hadOld) fs::rename(old, target, ignored);
    return false;
  }
  if (hadOld) fs::remove_all(old, code);
  return true;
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

bool TInstallDataBuilder::Build(const fs::path& wordNetFolder, const fs::path& settingsFile, const fs::path& dbFolder) {
  entries_.clear();
  categories_.clear();
  konfigRows_.clear();
  error_.clear();
  std::error_code code;
  fs::path target = fs::absolute(dbFolder, code).lexically_normal();
  if (!target.has_filename()) target = target.parent_path();
  if (code || target.empty() || !target.has_filename()) return Fail("no db folder named", {});

  TInstallationSettings settings;
  if (!settings.Load(settingsFile)) return Fail("cannot read " + settingsFile.string(), {});
  std::string sessionPassword = settings.Value(kSessionPasswordKey);
  std::string secondPassword = settings.Value(kSecondPasswordKey);
  if (sessionPassword.empty() || secondPassword.empty()) {
    return Fail(settingsFile.string() + " must set " + kSessionPasswordKey + " and " + kSecondPasswordKey, {});
  }

  TWordNetImporter importer;
  if (!importer.Import(wordNetFolder)) return Fail(importer.Error(), {});

  fs::create_directories(target.parent_path(), code);
  fs::path temporary = target.string() + ".new-" + std::to_string(getpid());
  fs::remove_all(temporary, code);

  TInstallDataWriter writer(temporary);
  writer.SetPasswords(sessionPassword, secondPassword);
  std::vector<TKonfigRow> rows = InstallationKonfigRows();
  if (!writer.WriteDictionary(importer.Entries(), importer.Categories()) || !writer.WriteKonfig(rows) ||
      !writer.WriteInstallationSettings()) {
    return Fail(writer.Error(), temporary);
  }
  std::string error;
  if (!TWaveSynth::WriteAll(temporary / "sounds", error)) return Fail(error, temporary);
  if (!Replace(temporary, target, error)) return Fail(error, temporary);
  fs::path sample = target.parent_path() / "sample";
  fs::create_directories(sample, code);
  if (code) return Fail("cannot create " + sample.string() + ": " + code.message(), {});

  entries_ = importer.Entries();
  categories_ = importer.Categories();
  konfigRows_ = std::move(rows);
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
  return Build(DebianWordNetFolder, settingsFile, programFolder / "db");
}
