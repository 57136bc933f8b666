/*
 * Checks that folders named by environment variables are accepted only under strict conditions. A
 * cache folder must be an absolute path, and a runtime folder must exist, be no link and be closed
 * to other users. An empty path as the result means that there is no usable folder.
 */
#include "platform/UserFolders.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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
  const TCase cases[] = {
      {std::nullopt, "/home/someone/.cache"},
      {"", "/home/someone/.cache"},
      {"relative/folder", "/home/someone/.cache"},
      {"/srv/folder", "/srv/folder"},
  };
  // Unset, empty and relative values count alike and fall back to .cache under HOME.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.value.value_or("unset"));
    environment.Set("XDG_CACHE_HOME", c.value);
    EXPECT_EQ(XdgCacheHome(), fs::path(c.cache));
  }
  environment.Set("XDG_CACHE_HOME", std::nullopt);
  // A relative HOME can't carry the fallback either, so nothing is left to return.
  environment.Set("HOME", "not/absolute");
  EXPECT_EQ(XdgCacheHome(), fs::path());
}

TEST(UserFoldersTest, OnlyAFolderNobodyElseWritesIsPrivate) {
  TTempFolder folder;
  TScopedEnvironment environment;
  const fs::path runtime = folder / "runtime";
  ASSERT_TRUE(EnsurePrivateFolder(runtime));
  EXPECT_EQ(fs::status(runtime).permissions() & fs::perms::all, fs::perms::owner_all);
  environment.Set("XDG_RUNTIME_DIR", runtime.string());
  EXPECT_EQ(XdgRuntimeDir(), runtime);

  // A folder that others may write into, or a link to one, is not taken.
  const fs::path shared = folder / "shared";
  fs::create_directory(shared);
  // The mode is set in a separate step because the umask limits what create_directory grants.
  fs::permissions(shared, fs::perms::all);
  fs::create_directory_symlink(runtime, folder / "link");
  for (const fs::path& path : {shared, folder / "link", folder / "missing"}) {
    SCOPED_TRACE(path.string());
    environment.Set("XDG_RUNTIME_DIR", path.string());
    EXPECT_EQ(XdgRuntimeDir(), fs::path());
  }
  EXPECT_FALSE(EnsurePrivateFolder(shared));
  EXPECT_FALSE(EnsurePrivateFolder(folder / "link"));
  EXPECT_FALSE(EnsurePrivateFolder("relative"));
  // Missing parents are created too; "a" doesn't exist before this call.
  EXPECT_TRUE(EnsurePrivateFolder(folder / "a" / "b"));
}

}  // namespace
