#include "platform/InstallationSettings.h"

#include <fstream>
#include <system_error>

namespace {

std::string Trimmed(const std::string& text) {
  size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

}  // namespace

bool TInstallationSettings::Load(const std::filesystem::path& file) {
  values_.clear();
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    std::string trimmed = Trimmed(line);
    if (trimmed.empty() || trimmed[0] == '#') continue;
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
