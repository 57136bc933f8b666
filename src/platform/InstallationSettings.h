#pragma once

#include <filesystem>
#include <map>
#include <string>

// The installation's own settings, kept in the db folder as "key=value" lines
// (see DatabaseLayout.h). They hold what an installation chooses and the
// program must not carry in its code, such as the table passwords.
class TInstallationSettings {
 public:
  // Reads the file; a missing or unreadable file, and anything but a small
  // regular file (a FIFO, a device, a folder, 64 KiB or more), leaves no
  // values and answers false. Blank lines and lines starting with '#' are
  // skipped.
  bool Load(const std::filesystem::path& file);

  // Writes every value, readable by the owner only.
  bool Save(const std::filesystem::path& file) const;

  // The value of a key, empty when the key is not set.
  std::string Value(const std::string& key) const;
  void SetValue(const std::string& key, const std::string& value);

 private:
  std::map<std::string, std::string> values_;
};
