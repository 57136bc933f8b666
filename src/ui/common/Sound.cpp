#include "ui/common/Sound.h"

#include <QCoreApplication>
#include <QAudioDevice>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include "ui/common/Startup.h"

namespace {

std::string LastRequested;

QSoundEffect* TheEffect = nullptr;

// Made on first use and parented to the application, so it goes with it.
// Without an audio device it is never made: every effect would warn on the
// console at each sound, and nothing could play anyway.
QSoundEffect* Player() {
  if (!TheEffect && QCoreApplication::instance() && !QMediaDevices::defaultAudioOutput().isNull())
    TheEffect = new QSoundEffect(QCoreApplication::instance());
  return TheEffect;
}

void Play(const std::string& Name, bool Looped) {
  LastRequested = Name;
  try {
    // Any sound asked for ends the one that plays.
    if (TheEffect) TheEffect->stop();
    QString Path = QString::fromStdString(SoundFilePath(Name));
    if (!QFileInfo(Path).isFile()) return;
    QSoundEffect* Effect = Player();
    if (!Effect) return;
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
