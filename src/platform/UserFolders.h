#pragma once

#include <filesystem>

// The user's own folders as the XDG base directories name them. A variable
// that is unset, empty or not an absolute path is ignored and the default
// under $HOME is taken; without a usable HOME the answer is empty.
std::filesystem::path XdgCacheHome();  // $XDG_CACHE_HOME, else ~/.cache

// $XDG_RUNTIME_DIR when it is a folder of this user that nobody else may
// write into; else empty.
std::filesystem::path XdgRuntimeDir();

// Makes folder (and what is missing above it) and answers true when it is a
// folder of this user that nobody else may write into; a folder it creates
// is readable by the user alone.
bool EnsurePrivateFolder(const std::filesystem::path& folder);
