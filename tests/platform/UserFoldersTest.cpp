/*
 * Changes the environment for the length of a test and checks which folders UserHome, XdgCacheHome
 * and XdgRuntimeDir derive from it. An unusable HOME or cache variable is replaced by a fallback,
 * while an unusable runtime folder gives an empty path. EnsurePrivateFolder makes the folder that
 * XdgRuntimeDir then accepts.
 */
#include "platform/UserFolders.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

TEST(UserFoldersTest, XdgVariablesAreTakenOnlyWhenAbsolute) {
  TScopedEnvironment environment;
  environment.Set("HOME", "/home/someone");
  struct TCase {
    std::optional<std::string> value;
    const char* cache;
  };
  // An unset, an empty and a relative value all lead to the same fallback below HOME.
  const TCase cases[] = {
      {std::nullopt, "/home/someone/.cache"},
      {"", "/home/someone/.cache"},
      {"relative/folder", "/home/someone/.cache"},
      {"/srv/folder", "/srv/folder"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.value.value_or("unset"));
    environment.Set("XDG_CACHE_HOME", c.value);
    EXPECT_EQ(XdgCacheHome(), fs::path(c.cache));
  }
}

// A session without HOME (cron, env -i) still has the home the password
// database gives the user.
TEST(UserFoldersTest, WithoutAUsableHomeThePasswordDatabaseGivesIt) {
  TScopedEnvironment environment;
  environment.Set("XDG_CACHE_HOME", std::nullopt);
  const passwd* entry = getpwuid(getuid());
  ASSERT_NE(entry, nullptr);
  const fs::path home = fs::path(entry->pw_dir).is_absolute() ? fs::path(entry->pw_dir) : fs::path();
  for (const std::optional<std::string>& value :
       {std::optional<std::string>(), std::optional<std::string>(""), std::optional<std::string>("not/absolute")}) {
    SCOPED_TRACE(value.value_or("unset"));
    environment.Set("HOME", value);
    EXPECT_EQ(UserHome(), home);
    // With no home at all the cache path stays empty too; appending ".cache" to an empty path
    // would give a folder relative to the working directory.
    EXPECT_EQ(XdgCacheHome(), home.empty() ? home : home / ".cache");
  }
  environment.Set("HOME", "/home/someone");
  EXPECT_EQ(UserHome(), fs::path("/home/someone"));
}

TEST(UserFoldersTest, OnlyAFolderNobodyElseWritesIsPrivate) {
  TTempFolder folder;
  TScopedEnvironment environment;
  const fs::path runtime = folder / "runtime";
  ASSERT_TRUE(EnsurePrivateFolder(runtime));
  // Exactly 0700: the owner has every right, group and others have none.
  EXPECT_EQ(fs::status(runtime).permissions() & fs::perms::all, fs::perms::owner_all);
  environment.Set("XDG_RUNTIME_DIR", runtime.string());
  EXPECT_EQ(XdgRuntimeDir(), runtime);

  // A folder that others may write into, or a link to one, is not taken.
  const fs::path shared = folder / "shared";
  fs::create_directory(shared);
  fs::permissions(shared, fs::perms::all);
  fs::create_directory_symlink(runtime, folder / "link");
  // The link leads to the private folder accepted above, so it is refused for being a link and not
  // for the rights of its target.
  for (const fs::path& path : {shared, folder / "link", folder / "missing"}) {
    SCOPED_TRACE(path.string());
    environment.Set("XDG_RUNTIME_DIR", path.string());
    EXPECT_EQ(XdgRuntimeDir(), fs::path());
  }
  EXPECT_FALSE(EnsurePrivateFolder(shared));
  EXPECT_FALSE(EnsurePrivateFolder(folder / "link"));
  EXPECT_FALSE(EnsurePrivateFolder("relative"));
  // Neither "a" nor "b" exists yet, so missing parents are made as well.
  EXPECT_TRUE(EnsurePrivateFolder(folder / "a" / "b"));
}

}  // namespace
