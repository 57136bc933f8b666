// Candidate queries of the generator over the whole installation data: the
// dictionary is built from Debian's WordNet data into a temporary folder at
// start, then each benchmark builds the query for a fixed slot pattern, opens
// it and reads every row, as the generator's statistics do.
//
//   build/bench/CandidateQueryBench [--benchmark_filter=...]
//
// Counters: Rows = candidates read per query, Prepared = statements the layer
// prepared (the cache makes this 0 after the first query of a shape).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "BenchInstallation.h"
#include "model/Kriz.h"
#include "platform/ProgramFolder.h"
#include "store/Dm.h"
#include "store/Settings.h"

namespace {

// Sets the model's slot pattern: "." for an open cell, else the cell code.
void SetPattern(const std::string& pattern) {
  Kriz->Pattern.Len = int(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) Kriz->Pattern.LettersCopy[i + 1].Assign(pattern.substr(i, 1));
}

void RunPattern(benchmark::State& state, const std::string& pattern) {
  SetPattern(pattern);
  TDatabaseSession::Default().ResetCounters();
  int64_t rows = 0;
  for (auto _ : state) {
    dm->BuildCandidateQuery(dm->queKandidati, int(pattern.size()));
    dm->ReopenQuery(dm->queKandidati);
    for (; !dm->queKandidati.Eof(); dm->queKandidati.Next()) {
      benchmark::DoNotOptimize(dm->GetWord(dm->queKandidati, int(pattern.size())));
      ++rows;
    }
  }
  const auto& counters = TDatabaseSession::Default().Counters();
  state.counters["Rows"] = benchmark::Counter(double(rows) / double(state.iterations()));
  state.counters["Prepared"] = benchmark::Counter(double(counters.StatementsPrepared));
}

}  // namespace

// Typical patterns of a fill: a fresh slot, one crossing letter, several.
BENCHMARK_CAPTURE(RunPattern, Len5_Open, std::string("....."));
BENCHMARK_CAPTURE(RunPattern, Len5_OneLetter, std::string(".A..."));
BENCHMARK_CAPTURE(RunPattern, Len5_TwoLetters, std::string("S...E"));
BENCHMARK_CAPTURE(RunPattern, Len8_OneLetter, std::string("...R...."));
BENCHMARK_CAPTURE(RunPattern, Len8_ThreeLetters, std::string("C..T...S"));
BENCHMARK_CAPTURE(RunPattern, Len12_TwoLetters, std::string("..N.......E."));

int main(int argc, char** argv) {
  std::filesystem::path folder = BuildBenchInstallation();
  SetProgramFolder(folder / "bin");
  CreateKriz();
  CreateDm();
  Settings.WordDifficulty = 2;

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  FreeDm();
  FreeKriz();
  std::filesystem::remove_all(folder);
  return 0;
}
