#include "platform/InstallationSettings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <system_error>

namespace {

// Far more than a few "key=value" lines need; a file of this size or more
// is no settings file.
constexpr off_t RefusedSettingsFileSize = 64 * 1024;

// The whole file, when it is a regular file below the size above. A FIFO or
// a device is refused without blocking on it.
bool ReadSmallRegularFile(const std::filesystem::path& file, std::string& content) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat status {};
  bool ok = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size < RefusedSettingsFileSize;
  content.clear();
  char buffer[4096];
  while (ok) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) ok = false;
    if (got <= 0) break;
    content.append(buffer, size_t(got));
    // A file that grew while it was read.
    if (content.size() >= size_t(RefusedSettingsFileSize)) ok = false;
  }
  ::close(fd);
  return ok;
}

// Dropping "\r" lets files with CRLF line ends parse like others.
std::string Trimmed(const std::string& text) {
  size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

}  // namespace

bool TInstallationSettings::Load(const std::filesystem::path& file) {
  // Cleared before reading, so a failed Load leaves no values from an earlier file.
  values_.clear();
  std::string content;
  if (!ReadSmallRegularFile(file, content)) return false;
  std::istringstream in(content);
  std::string line;
  while (std::getline(in, line)) {
    std::string trimmed = Trimmed(line);
    if (trimmed.empty() || trimmed[0] == '#') continue;
    // The first "=" separates, so "a=b=c" sets "a" to "b=c". When a key is repeated, the last line
    // wins.
    size_t equals = trimmed.find('=');
    if (equals == std::string::npos) continue;
    values_[Trimmed(trimmed.substr(0, equals))] = Trimmed(trimmed.substr(equals + 1));
  }
  return true;
}

bool TInstallationSettings::Save(const std::filesystem::path& file) const {
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    for (const auto& [key, value] : values_) out << key << '=' << value << '\n';
    // Brings out write errors such as a full disk, which the stream's destructor would swallow.
    if (!out.flush()) return false;
  }
  std::error_code error;
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::replace, error);
  return !error;
}

std::string TInstallationSettings::Value(const std::string& key) const {
  auto found = values_.find(key);
  return found == values_.end() ? std::string() : found->second;
}

void TInstallationSettings::SetValue(const std::string& key, const std::string& value) { values_[key] = value; }
