/*
 * Answers the folder set by SetProgramFolder, or else the one holding the running executable,
 * found through the /proc/self/exe link.
 */
#include "platform/ProgramFolder.h"

#include <system_error>

namespace {

std::filesystem::path& OverriddenFolder() {
  static std::filesystem::path folder;
  return folder;
}

}  // namespace

std::filesystem::path ProgramFolder() {
  if (!OverriddenFolder().empty()) return OverriddenFolder();
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  // If the link cannot be read, the current directory stands in; should that fail as well, the
  // path is empty.
  if (error) return std::filesystem::current_path(error);
  return program.parent_path();
}

std::string ProgramFolderText() {
  std::string text = ProgramFolder().string();
  if (text.empty() || text.back() != std::filesystem::path::preferred_separator) {
    text += std::filesystem::path::preferred_separator;
  }
  return text;
}

void SetProgramFolder(const std::filesystem::path& folder) { OverriddenFolder() = folder; }
