// tavelmirenox-makedb WORDNET_FOLDER INSTALL_INI DB_FOLDER
//
// Builds the program's db folder from WordNet data and the installation
// settings file, and an empty "sample" folder beside it; prints a summary.

#include <chrono>
#include <cstdio>
#include <map>

#include "installdata/InstallDataBuilder.h"
#include "installdata/WaveSynth.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s WORDNET_FOLDER INSTALL_INI DB_FOLDER\n", argv[0]);
    return 2;
  }
  auto started = std::chrono::steady_clock::now();
  TInstallDataBuilder builder;
  if (!builder.Build(argv[1], argv[2], argv[3])) {
    std::fprintf(stderr, "tavelmirenox-makedb: %s\n", builder.Error().c_str());
    return 1;
  }

  std::map<size_t, int> perLength;
  int common = 0;
  int official = 0;
  int withoutClue = 0;
  for (const TDictionaryEntry& entry : builder.Entries()) {
    ++perLength[entry.cells.size()];
    common += entry.common;
    official += entry.official;
    withoutClue += entry.clue == "???";
  }
  std::printf("%s: %zu words (%d common, %d official, %d without a clue)\n", argv[3], builder.Entries().size(), common,
              official, withoutClue);
  std::printf("words per length:");
  for (const auto& [length, count] : perLength) std::printf(" %zu:%d", length, count);
  std::printf("\n%zu categories:", builder.Categories().size());
  for (const TCategoryRow& row : builder.Categories()) {
    if (row.parent == -1) std::printf(" %s %d;", row.name.c_str(), row.wordCount);
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("\n%zu configuration variables, %zu sounds, %.1f s\n", builder.KonfigRows().size(),
              TWaveSynth::SoundNames().size(), seconds);
  return 0;
}
