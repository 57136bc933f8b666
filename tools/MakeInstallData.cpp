// tavelmirenox-makedb WORDNET_FOLDER INSTALL_INI PROGRAM_FOLDER
//
// Makes in the program's folder whatever of its installation data is
// missing: the db folder (dictionary, categories and configuration from
// WordNet data, the installation settings, the sounds) and the empty "sample"
// folder. Nothing that is there is ever replaced or changed: the user's
// settings, words and crosswords live there. Prints what it made; fails
// naming what is there but broken, which the user moves away.

#include <chrono>
#include <cstdio>
#include <map>

#include "installdata/InstallDataBuilder.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s WORDNET_FOLDER INSTALL_INI PROGRAM_FOLDER\n", argv[0]);
    return 2;
  }
  auto started = std::chrono::steady_clock::now();
  TInstallDataBuilder builder;
  const bool installed = builder.Install(argv[1], argv[2], argv[3]);
  if (!builder.Created().empty()) {
    std::printf("%s: made", argv[3]);
    for (const std::string& made : builder.Created()) std::printf(" %s", made.c_str());
    std::printf("\n");
  }
  if (!installed) {
    std::fflush(stdout);
    std::fprintf(stderr, "tavelmirenox-makedb: %s\n", builder.Error().c_str());
    return 1;
  }
  if (builder.Created().empty()) {
    std::printf("%s: the installation data is complete; nothing was changed\n", argv[3]);
    return 0;
  }
  if (builder.Entries().empty()) return 0;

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
  std::printf("from %zu words (%d common, %d official, %d without a clue)\n", builder.Entries().size(), common,
              official, withoutClue);
  std::printf("words per length:");
  for (const auto& [length, count] : perLength) std::printf(" %zu:%d", length, count);
  std::printf("\n%zu categories:", builder.Categories().size());
  for (const TCategoryRow& row : builder.Categories()) {
    if (row.parent == -1) std::printf(" %s %d;", row.name.c_str(), row.wordCount);
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("\n%zu configuration variables, %.1f s\n", builder.KonfigRows().size(), seconds);
  return 0;
}
