#include "ui/Startup.h"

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

std::string SingleInstanceLockPath(const std::string& Name) {
  // Never a folder that others can write into, where another user could
  // hold the lock first.
  std::filesystem::path Folder = XdgRuntimeDir();
  if (Folder.empty()) {
    const std::filesystem::path Cache = XdgCacheHome();
    if (!Cache.empty()) Folder = Cache / "tavelmirenox";
  }
  if (!EnsurePrivateFolder(Folder)) return {};
  return (Folder / (Name + ".lock")).string();
}

bool AnotherInstanceRunning(const std::string& Name) {
  // The locks live as long as the process: a lock released early would let a
  // second copy start.
  static std::map<std::string, std::unique_ptr<QLockFile>> Held;
  if (Held.count(Name)) return true;
  const std::string Path = SingleInstanceLockPath(Name);
  if (Path.empty()) return true;
  auto Lock = std::make_unique<QLockFile>(QString::fromStdString(Path));
  Lock->setStaleLockTime(0);
  if (!Lock->tryLock(0)) return true;
  Held[Name] = std::move(Lock);
  return false;
}
