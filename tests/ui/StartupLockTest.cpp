#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"
#include "ui/Startup.h"

namespace {

namespace fs = std::filesystem;

// The lock of the single-instance test lies in a folder of the user's own,
// never in a folder that every user may write into.
TEST(StartupLockTest, TheLockLiesInAFolderOfTheUsersOwn) {
  TTempFolder folder;
  TScopedEnvironment environment;
  const fs::path runtime = folder / "runtime";
  fs::create_directory(runtime);
  fs::permissions(runtime, fs::perms::owner_all);
  environment.Set("XDG_RUNTIME_DIR", runtime.string());
  environment.Set("XDG_CACHE_HOME", (folder / "cache").string());
  EXPECT_EQ(SingleInstanceLockPath("Tavelmirenox"), (runtime / "Tavelmirenox.lock").string());

  // Without a runtime folder of the user's own: the cache, not the shared
  // temporary folder.
  fs::permissions(runtime, fs::perms::all);
  EXPECT_EQ(SingleInstanceLockPath("Tavelmirenox"), (folder / "cache" / "tavelmirenox" / "Tavelmirenox.lock").string());
  environment.Set("XDG_RUNTIME_DIR", std::nullopt);
  EXPECT_EQ(SingleInstanceLockPath("Tavelmirenox"), (folder / "cache" / "tavelmirenox" / "Tavelmirenox.lock").string());

  // Nowhere to keep it: no lock, so the test answers as if a copy ran.
  environment.Set("XDG_CACHE_HOME", std::nullopt);
  environment.Set("HOME", std::nullopt);
  EXPECT_EQ(SingleInstanceLockPath("Tavelmirenox"), "");
  const std::string Name = "tvm-lock-test-" + std::to_string(getpid());
  EXPECT_TRUE(AnotherInstanceRunning(Name));
}

}  // namespace
