#pragma once

#include <string>

// Values fixed at start-up for the whole run, and the small routines every
// window of the program shares.
extern std::string ProgramVersion;  // "3.5"
extern std::string SoundDir;        // the sound folder with its separator, or empty
extern std::string WebText;
extern std::string EmailText;

std::string AppTitle();       // "Tavelmirenox"
std::string CaptionPrefix();  // "Tavelmirenox: "

// The application's own settings, once its object exists: its name, and no
// display name, which the platform would append to every window's caption;
// and the icon theme that the buttons' glyphs fall back on where the
// desktop's theme has no such icon.
void InitApplication();

// Reads the contact texts and the sound folder from the configuration store
// and fixes the version.
void StartupInit();

// The single-instance test: a lock file in a folder of the user's own (the
// runtime folder, else "tavelmirenox" in the cache folder). True when
// another process, or an earlier call of this process, holds the lock of
// that name, or when the lock cannot be taken; the lock is held for the rest
// of the process. When the lock cannot be taken, Problem (if given) gets the
// message that tells the user why the program cannot start; it stays empty
// when another copy holds the lock.
bool AnotherInstanceRunning(const std::string& Name, std::string* Problem = nullptr);
// Where that lock lies; empty when the user has no such folder.
std::string SingleInstanceLockPath(const std::string& Name);
