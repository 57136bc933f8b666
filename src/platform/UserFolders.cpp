/*
 * Finds the user's folders from environment variables, with the password database as fallback for
 * the home, and checks that a folder is private to its user. A lookup without a usable result
 * answers an empty path instead of throwing an error of its own. No state is kept, so a changed
 * variable shows in the next lookup.
 */
#include "platform/UserFolders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace {

std::filesystem::path AbsoluteVariable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return {};
  std::filesystem::path path(value);
  return path.is_absolute() ? path : std::filesystem::path();
}

std::filesystem::path PasswordDatabaseHome() {
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
  struct passwd entry {};
  struct passwd* found = nullptr;
  // ERANGE means the buffer is too small: 16384 bytes become 32768 and so on, until the entry fits
  // or the buffer has reached 1 MiB.
  while (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE &&
         buffer.size() < (size_t(1) << 20)) {
    buffer.resize(buffer.size() * 2);
  }
  if (found == nullptr || found->pw_dir == nullptr) return {};
  std::filesystem::path home(found->pw_dir);
  return home.is_absolute() ? home : std::filesystem::path();
}

std::filesystem::path UnderHome(const char* variable, const char* fallback) {
  std::filesystem::path path = AbsoluteVariable(variable);
  if (!path.empty()) return path;
  std::filesystem::path home = UserHome();
  // An empty home stays empty, since appending the fallback would give a path relative to the
  // working directory.
  return home.empty() ? home : home / fallback;
}

// A folder, not a link, of this user, that group and others cannot write.
bool IsPrivateFolder(const std::filesystem::path& folder) {
  struct stat status {};
  return ::lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::getuid() &&
         (status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace

std::filesystem::path UserHome() {
  std::filesystem::path home = AbsoluteVariable("HOME");
  return home.empty() ? PasswordDatabaseHome() : home;
}

std::filesystem::path XdgCacheHome() { return UnderHome("XDG_CACHE_HOME", ".cache"); }

std::filesystem::path XdgRuntimeDir() {
  std::filesystem::path folder = AbsoluteVariable("XDG_RUNTIME_DIR");
  return !folder.empty() && IsPrivateFolder(folder) ? folder : std::filesystem::path();
}

bool EnsurePrivateFolder(const std::filesystem::path& folder) {
  if (folder.empty() || !folder.is_absolute()) return false;
  std::error_code error;
  if (!std::filesystem::exists(folder, error)) {
    std::filesystem::create_directories(folder.parent_path(), error);
    // EEXIST is accepted because another process may create the folder after the check above. A
    // failure to make the parents shows here as a failing mkdir.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  // Also judges a folder that was already there; its mode is not changed, so 0775 answers false.
  return IsPrivateFolder(folder);
}
