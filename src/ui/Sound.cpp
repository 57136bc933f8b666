/*
 * Plays at most one sound at a time through a single shared effect. The public functions hand a
 * name and a loop choice to Play, which stops the current sound before it looks for the new file,
 * so a missing file leaves silence. Paths build on SoundDir, so that must be filled before the
 * first request.
 */
#include "ui/Sound.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

#include "ui/Startup.h"

namespace {

std::string LastRequested;

// Made on first use and parented to the application, so it goes with it.
QSoundEffect* Player() {
  static QSoundEffect* TheEffect = nullptr;
  // Without an application nothing is stored, so a later call tries again.
  if (!TheEffect && QCoreApplication::instance()) TheEffect = new QSoundEffect(QCoreApplication::instance());
  return TheEffect;
}

void Play(const std::string& Name, bool Looped) {
  // Recorded ahead of the checks, so a request counts even when nothing can be played.
  LastRequested = Name;
  try {
    QSoundEffect* Effect = Player();
    if (!Effect) return;
    Effect->stop();
    QString Path = QString::fromStdString(SoundFilePath(Name));
    if (!QFileInfo(Path).isFile()) return;
    Effect->setSource(QUrl::fromLocalFile(Path));
    Effect->setLoopCount(Looped ? QSoundEffect::Infinite : 1);
    Effect->play();
  } catch (...) {
    // A sound is never worth a failure.
  }
}

}  // namespace

std::string SoundFilePath(const std::string& Name) { return SoundDir + "/" + Name; }

void PlaySoundFile(const std::string& Name) { Play(Name, false); }
void PlaySoundLooped(const std::string& Name) { Play(Name, true); }
void PlaySoundFileNoLoop(const std::string& Name) { Play(Name, false); }

const std::string& LastSoundRequested() { return LastRequested; }
