#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "installdata/InstallDataBuilder.h"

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
