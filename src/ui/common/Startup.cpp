#include "ui/common/Startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QIcon>
#include <QLockFile>
#include <filesystem>
#include <map>
#include <memory>

#include "model/KrizRecords.h"
#include "platform/UserFolders.h"
#include "store/Settings.h"

std::string ProgramVersion = std::to_string(ProgramVersionMajor) + "." + std::to_string(ProgramVersionMinor);
std::string SoundDir;
std::string WebText = DefaultWebText;
std::string EmailText = DefaultEmailText;

std::string AppTitle() { return "Tavelmirenox"; }

std::string CaptionPrefix() { return AppTitle() + ": "; }

void InitApplication() {
  QCoreApplication::setApplicationName(QString::fromStdString(AppTitle()));
  QIcon::setFallbackThemeName("Adwaita");
}

void StartupInit() {
  EmailText = LoadEmailText();
  WebText = LoadWebText();
  ProgramVersion = std::to_string(ProgramVersionMajor) + "." + std::to_string(ProgramVersionMinor);
  SoundDir = LoadSoundDir();
}

namespace {

constexpr const char* NoHomeHint =
    "\nSet HOME or XDG_RUNTIME_DIR to a folder of your own and start the program again.";
constexpr const char* LockFolderHint =
    "\nMake it a folder that only you may write into, or set XDG_RUNTIME_DIR to one, and start the program again.";

// The folder of the single-instance lock, or empty with Problem telling why
// there is none. Never a folder that others can write into, where another
// user could hold the lock first.
std::filesystem::path LockFolder(std::string& Problem) {
  std::filesystem::path Folder = XdgRuntimeDir();
  if (Folder.empty()) {
    const std::filesystem::path Cache = XdgCacheHome();
    if (Cache.empty()) {
      Problem = std::string("The program cannot start: it finds no folder of your own for its lock file "
                            "(no runtime folder and no home folder is known).") +
                NoHomeHint;
      return {};
    }
    Folder = Cache / "tavelmirenox";
  }
  if (!EnsurePrivateFolder(Folder)) {
    Problem = "The program cannot start: its lock folder " + Folder.string() +
              " cannot be made, or is not a folder of yours alone." + LockFolderHint;
    return {};
  }
  return Folder;
}

}  // namespace

std::string SingleInstanceLockPath(const std::string& Name) {
  std::string Ignored;
  const std::filesystem::path Folder = LockFolder(Ignored);
  return Folder.empty() ? std::string() : (Folder / (Name + ".lock")).string();
}

bool AnotherInstanceRunning(const std::string& Name, std::string* Problem) {
  // The locks live as long as the process: a lock released early would let a
  // second copy start.
  static std::map<std::string, std::unique_ptr<QLockFile>> Held;
  std::string Why;
  const auto Refuse = [&] {
    if (Problem) *Problem = Why;
    return true;
  };
  if (Held.count(Name)) return Refuse();
  const std::filesystem::path Folder = LockFolder(Why);
  if (Folder.empty()) return Refuse();
  const std::string Path = (Folder / (Name + ".lock")).string();
  auto Lock = std::make_unique<QLockFile>(QString::fromStdString(Path));
  Lock->setStaleLockTime(0);
  if (!Lock->tryLock(0)) {
    // Only a lock that another process holds means another copy runs.
    if (Lock->error() != QLockFile::LockFailedError) {
      Why = "The program cannot start: its lock file " + Path + " cannot be made in " + Folder.string() + "." +
            LockFolderHint;
    }
    return Refuse();
  }
  Held[Name] = std::move(Lock);
  if (Problem) Problem->clear();
  return false;
}
