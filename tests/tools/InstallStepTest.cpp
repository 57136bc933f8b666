// The install step of the build ("cmake --install", which start.sh runs)
// on a prepared program folder, as a user meets it after a rebuild.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <set>
#include <string>
#include <thread>

#include "ToolsTestSupport.h"
#include "installdata/InstallDataWriter.h"
#include "installdata/WaveSynth.h"
#include "platform/DatabaseLayout.h"
#include "platform/ProgramFolder.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

#ifdef TVM_TEST_BUILD_TREE

// What a command wrote, and its exit status.
struct TRun {
  int status = -1;
  std::string output;
};

TRun RunCommand(const std::string& command) {
  TRun run;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return run;
  std::array<char, 4096> buffer{};
  size_t got = 0;
  while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), got);
  run.status = ::pclose(pipe);
  return run;
}

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// A whole installation's data, so that the step has nothing to make.
void WriteInstallationData(const fs::path& programFolder) {
  const fs::path db = programFolder / kDbFolderName;
  TInstallDataWriter writer(db);
  writer.SetPasswords("session-test", "second-test");
  ASSERT_TRUE(writer.WriteDictionary({{.cells = "CAT", .clue = "A pet"}}, TInstallDataWriter::OwnWordsCategories()))
      << writer.Error();
  ASSERT_TRUE(writer.WriteKonfig(TInstallDataWriter::CatalogueKonfigRows())) << writer.Error();
  ASSERT_TRUE(writer.WriteInstallationSettings()) << writer.Error();
  std::string error;
  ASSERT_TRUE(TWaveSynth::WriteAll(db / "sounds", error)) << error;
  fs::create_directory(programFolder / kSampleFolderName);
}

// Another program running from the file at path, as a copy of ours would:
// while it runs, its file cannot be written into.
class TRunningCopy {
 public:
  explicit TRunningCopy(const fs::path& path) {
    fs::copy_file("/bin/sleep", path, fs::copy_options::overwrite_existing);
    fs::permissions(path, fs::perms::owner_all);
    const std::string file = path.string();
    char seconds[] = "300";
    char* argv[] = {const_cast<char*>(file.c_str()), seconds, nullptr};
    if (::posix_spawn(&pid_, file.c_str(), nullptr, nullptr, argv, environ) != 0) pid_ = -1;
    // Running once the process's program is that file.
    for (int i = 0; i < 500 && pid_ > 0; ++i) {
      struct stat running {};
      struct stat wanted {};
      if (::stat(ExeLink().c_str(), &running) == 0 && ::stat(file.c_str(), &wanted) == 0 &&
          running.st_ino == wanted.st_ino) {
        inode_ = running.st_ino;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  ~TRunningCopy() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  TRunningCopy(const TRunningCopy&) = delete;
  TRunningCopy& operator=(const TRunningCopy&) = delete;

  bool Started() const { return pid_ > 0 && inode_ != 0; }
  bool StillRunning() const { return pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == 0; }
  // The inode the process runs from now.
  ino_t RunningInode() const {
    struct stat running {};
    return ::stat(ExeLink().c_str(), &running) == 0 ? running.st_ino : 0;
  }
  ino_t StartInode() const { return inode_; }

 private:
  std::string ExeLink() const { return "/proc/" + std::to_string(pid_) + "/exe"; }
  pid_t pid_ = -1;
  ino_t inode_ = 0;
};

ino_t InodeOf(const fs::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

std::set<std::string> Entries(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

TEST(InstallStepTest, TheProgramIsReplacedWhileACopyRunsAndTheDataIsLeftAlone) {
  TTempFolder folder;
  const fs::path programFolder = folder / "tavelmirenox";
  WriteInstallationData(programFolder);
  const fs::path program = programFolder / "tavelmirenox";
  const std::string dictionary = FileBytes(programFolder / kDbFolderName / kDictionaryFileName);

  TRunningCopy copy(program);
  ASSERT_TRUE(copy.Started());
  const std::string old = FileBytes(program);
  const std::string install = Quoted(TVM_TEST_CMAKE_COMMAND) + " --install " + Quoted(TVM_TEST_BUILD_TREE) +
                              " --prefix " + Quoted(programFolder);

  // A disk that fills up half-way through the new program: the old one
  // stays whole in its place, and nothing is left beside it.
  ASSERT_GT(fs::file_size(TVM_TEST_PROGRAM), 4u << 20);
  const TRun full = RunCommand("trap '' XFSZ; ulimit -f 4096; " + install);
  EXPECT_NE(full.status, 0) << full.output;
  // Compared whole, never printed: a program's bytes.
  EXPECT_TRUE(FileBytes(program) == old);
  EXPECT_EQ(InodeOf(program), copy.StartInode());
  EXPECT_EQ(Entries(programFolder), (std::set<std::string>{kDbFolderName, kSampleFolderName, "tavelmirenox"}));

  const TRun first = RunCommand(install);
  ASSERT_EQ(first.status, 0) << first.output;
  EXPECT_NE(first.output.find("the installation data is complete; nothing was changed"), std::string::npos)
      << first.output;

  // The new program stands in the old one's place, whole and runnable; the
  // copy runs on from the old file, which only it still holds.
  EXPECT_TRUE(FileBytes(program) == FileBytes(TVM_TEST_PROGRAM));
  EXPECT_EQ(fs::status(program).permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
  EXPECT_TRUE(copy.StillRunning());
  EXPECT_EQ(copy.RunningInode(), copy.StartInode());
  EXPECT_NE(InodeOf(program), copy.StartInode());
  EXPECT_EQ(Entries(programFolder), (std::set<std::string>{kDbFolderName, kSampleFolderName, "tavelmirenox"}));
  EXPECT_EQ(FileBytes(programFolder / kDbFolderName / kDictionaryFileName), dictionary);

  // The same program again is left as it is.
  const ino_t installed = InodeOf(program);
  const TRun second = RunCommand(install);
  ASSERT_EQ(second.status, 0) << second.output;
  EXPECT_EQ(InodeOf(program), installed);
}

#else

TEST(InstallStepTest, TheProgramIsReplacedWhileACopyRunsAndTheDataIsLeftAlone) {
  GTEST_SKIP() << "built without the program";
}

#endif

}  // namespace
