#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"
#include "ui/common/Startup.h"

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

}

// Where no lock folder can be made the program must not start, and it says
// why: another copy holds no lock there.
TEST(StartupLockTest, WithoutALockFolderTheProblemIsToldNotAnotherCopy) {
  // The test program's own cache folder, which outlives the lock taken here.
  const char* cache = std::getenv("XDG_CACHE_HOME");
  ASSERT_NE(cache, nullptr);
  TScopedEnvironment environment;
  environment.Set("XDG_RUNTIME_DIR", std::nullopt);
  environment.Set("HOME", std::nullopt);
  const fs::path blocked = fs::path(cache) / "tavelmirenox";
  std::ofstream(blocked) << "a file where the lock folder belongs";
  const std::string Name = "tvm-lock-test-" + std::to_string(getpid());
  EXPECT_EQ(SingleInstanceLockPath(Name), "");
  std::string Problem;
  EXPECT_TRUE(AnotherInstanceRunning(Name, &Problem));
  EXPECT_NE(Problem.find(blocked.string()), std::string::npos) << Problem;
  EXPECT_EQ(Problem.find("already running"), std::string::npos) << Problem;

  // Once the folder can be made the lock is taken; a second take meets it
  // as another copy's, without a problem.
  fs::remove(blocked);
  EXPECT_FALSE(AnotherInstanceRunning(Name, &Problem));
  EXPECT_EQ(Problem, "");
  EXPECT_EQ(SingleInstanceLockPath(Name), (blocked / (Name + ".lock")).string());
  Problem = "stale";
  EXPECT_TRUE(AnotherInstanceRunning(Name, &Problem));
  EXPECT_EQ(Problem, "");
}

}  // namespace
