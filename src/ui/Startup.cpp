#include "ui/Startup.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>
#include <map>
#include <memory>
#include <unistd.h>

#include "model/KrizRecords.h"
#include "store/Settings.h"

std::string ProgramVersion = std::to_string(ProgramVersionMajor) + "." + std::to_string(ProgramVersionMinor);
std::string SoundDir;
std::string WebText = DefaultWebText;
std::string EmailText = DefaultEmailText;

std::string AppTitle() { return "Tavelmirenox"; }

std::string CaptionPrefix() { return AppTitle() + ": "; }

void StartupInit() {
  EmailText = LoadEmailText();
  WebText = LoadWebText();
  ProgramVersion = std::to_string(ProgramVersionMajor) + "." + std::to_string(ProgramVersionMinor);
  SoundDir = LoadSoundDir();
}

bool AnotherInstanceRunning(const std::string& Name) {
  // The locks live as long as the process: a lock released early would let a
  // second copy start.
  static std::map<std::string, std::unique_ptr<QLockFile>> Held;
  if (Held.count(Name)) return true;
  QString Folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (Folder.isEmpty() || !QDir(Folder).exists()) Folder = QDir::tempPath();
  // The user's id keeps the copies of different users apart in a shared
  // temporary folder.
  QString Path = QDir(Folder).filePath(QString::fromStdString(Name) + "-" + QString::number(getuid()) + ".lock");
  auto Lock = std::make_unique<QLockFile>(Path);
  Lock->setStaleLockTime(0);
  if (!Lock->tryLock(0)) return true;
  Held[Name] = std::move(Lock);
  return false;
}
