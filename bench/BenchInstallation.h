#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "generator/Alg3.h"
#include "installdata/InstallDataBuilder.h"
#include "model/Kriz.h"
#include "platform/ProgramFolder.h"
#include "store/Dm.h"
#include "store/DmKonfig.h"
#include "store/Settings.h"

// A whole installation built from Debian's WordNet data in a fresh temporary
// folder, the program's folder being its "bin"; the benchmark removes it.
inline std::filesystem::path BuildBenchInstallation() {
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("tvm-bench-" + std::to_string(std::random_device{}()));
  TInstallDataBuilder builder;
  if (!builder.BuildProgramFolder(folder / "bin", "bench-session", "bench-second")) {
    std::fprintf(stderr, "cannot build the installation data: %s\n", builder.Error().c_str());
    std::exit(1);
  }
  return folder;
}

// The program's globals on a fresh installation, with the installation's own
// settings as the program loads them and the letter generator chosen; the
// folder goes again at StopBenchProgram.
inline std::filesystem::path StartBenchProgram() {
  std::filesystem::path folder = BuildBenchInstallation();
  SetProgramFolder(folder / "bin");
  CreateDm();
  CreateKonfig();
  CreateKriz();
  CreateAlg3();
  LoadSettings(false);
  Settings.Algorithm = 2;
  return folder;
}

inline void StopBenchProgram(const std::filesystem::path& folder) {
  FreeAlg3();
  FreeKriz();
  FreeKonfig();
  FreeDm();
  std::filesystem::remove_all(folder);
}
