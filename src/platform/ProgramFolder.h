#pragma once

#include <filesystem>

// What lies beside the program in its folder: the installation data and the
// folder that crosswords are first offered in. An installation makes both
// and never overwrites them (tools/installdata).
inline constexpr const char* kDbFolderName = "db";
inline constexpr const char* kSampleFolderName = "sample";

// The folder of the running program; its "db" folder lies beside it.
std::filesystem::path ProgramFolder();

// The folder as the program's texts write it: with its closing separator.
std::string ProgramFolderText();

// Makes every later call answer another folder (tests and tools run from
// folders of their own); an empty path goes back to the running program's.
void SetProgramFolder(const std::filesystem::path& folder);
