#pragma once

#include <string>

// The program's sounds: wave files of the sound folder played through one
// shared player, so that starting a sound ends the one that plays. A missing
// file or folder, or no audio device, plays nothing and raises nothing.
void PlaySoundFile(const std::string& Name);
void PlaySoundLooped(const std::string& Name);
void PlaySoundFileNoLoop(const std::string& Name);

// The file a sound name stands for: SoundDir, a separator and the name.
std::string SoundFilePath(const std::string& Name);

// The last sound asked for (played or not), for the tests of the callers.
const std::string& LastSoundRequested();
