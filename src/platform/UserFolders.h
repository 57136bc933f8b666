#pragma once

#include <filesystem>

// The user's home folder: $HOME when it is an absolute path, else the home
// that the password database gives the user (a session started without
// HOME, by cron or env -i); empty when neither is an absolute path.
std::filesystem::path UserHome();

// The user's own folders as the XDG base directories name them. A variable
// that is unset, empty or not an absolute path is ignored and the default
// under UserHome() is taken; without a home the answer is empty.
std::filesystem::path XdgCacheHome();  // $XDG_CACHE_HOME, else ~/.cache

// $XDG_RUNTIME_DIR when it is a folder of this user that nobody else may
// write into; else empty.
std::filesystem::path XdgRuntimeDir();

// Makes folder (and what is missing above it) and answers true when it is a
// folder of this user that nobody else may write into; a folder it creates
// is readable by the user alone.
bool EnsurePrivateFolder(const std::filesystem::path& folder);
