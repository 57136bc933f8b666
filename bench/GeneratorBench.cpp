// The letter generator filling fixed designs headless from the installation
// data (built from Debian's WordNet data into a temporary folder at start),
// with fixed seeds, so runs compare.
//
//   build/bench/GeneratorBench [--benchmark_filter=...]
//
// Counters per fill: Backtracks = backtrack steps, Queries = candidate
// queries opened, Rows = rows read, Words = words placed, Completed = 1 when
// the crossword reached "completed".

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "generator/AcceptanceIndex.h"
#include "generator/Alg3.h"
#include "generator/WaitServices.h"
#include "BenchInstallation.h"
#include "BenchServices.h"
#include "model/Kriz.h"
#include "model/MainWindowServices.h"
#include "platform/Random.h"
#include "store/Dm.h"
#include "support/KrizDesign.h"

namespace {

// A design as an author spreads clue cells: the first row and column hold
// clues, and inside the grid a clue cell stands wherever (2 x col + row) is
// a multiple of Period, so words run Period - 1 letters both ways. A clue
// cell left with a single letter before the frame takes that letter cell.
void MakeDesign(int Rows, int Cols, int Period) {
  Kriz->NewCrossword(Rows, Cols);
  std::vector<std::string> Grid(size_t(Rows), std::string(size_t(Cols), '.'));
  for (int R = 0; R < Rows; ++R)
    for (int C = 0; C < Cols; ++C)
      if (R == 0 || C == 0 || (2 * C + R) % Period == 0) Grid[size_t(R)][size_t(C)] = '#';
  for (bool Changed = true; Changed;) {
    Changed = false;
    for (int R = 0; R < Rows; ++R) {
      for (int C = 0; C < Cols; ++C) {
        if (Grid[size_t(R)][size_t(C)] != '#') continue;
        if (C + 2 == Cols && Grid[size_t(R)][size_t(C + 1)] == '.') {
          Grid[size_t(R)][size_t(C + 1)] = '#';
          Changed = true;
        }
        if (R + 2 == Rows && Grid[size_t(R + 1)][size_t(C)] == '.') {
          Grid[size_t(R + 1)][size_t(C)] = '#';
          Changed = true;
        }
      }
    }
  }
  DrawDesign(*Kriz, Grid);
  Kriz->SetState(ksReady);
}

void Fill(benchmark::State& state, int Rows, int Cols, int Period, TAlg3::TSourceKind Source) {
  double Backtracks = 0, Queries = 0, RowsRead = 0, SqlRows = 0, Words = 0, Completed = 0, Slots = 0, Prepared = 0,
         Reused = 0, Repaints = 0, MessageRounds = 0;
  Alg3->UseCandidateSource(Source);
  uint64_t Seed = 1;
  for (auto _ : state) {
    state.PauseTiming();
    MakeDesign(Rows, Cols, Period);
    Randomize(Seed++);
    TDatabaseSession::Default().ResetCounters();
    TBenchWaitWindow Wait;
    SetWaitServices(&Wait);
    TBenchMainWindow Window;
    SetMainWindowServices(&Window);
    state.ResumeTiming();

    Kriz->Header.BacktrackLimit = Kriz->ComputeBacktrackLimit();
    const bool Ok = Alg3->Prepare() && !Alg3->Cancelled;
    Kriz->Header.BacktrackCount = 0;
    const bool Done = Ok && Alg3->Fill(false);

    state.PauseTiming();
    const TDatabaseCounters& Counters = TDatabaseSession::Default().Counters();
    const TCandidateCounters& Candidates = Alg3->Candidates().Counters();
    Backtracks += Kriz->Header.BacktrackCount;
    Queries += double(Candidates.QueriesOpened);
    RowsRead += double(Candidates.RowsRead);
    SqlRows += double(Counters.RowsRead);
    Prepared += double(Counters.StatementsPrepared);
    Reused += double(Counters.StatementsReused);
    Words += Kriz->ZadaniaCount - Kriz->ZadaniaNevyrieseneCount;
    Slots += Kriz->ZadaniaCount;
    Completed += Done && Kriz->GetState() == ksCompleted ? 1 : 0;
    SetWaitServices(nullptr);
    SetMainWindowServices(nullptr);
    Repaints += double(Window.Repaints);
    MessageRounds += double(Window.MessageRounds);
    if (!Done && std::getenv("TVM_BENCH_VERBOSE"))
      for (const std::string& Line : Wait.Lines) std::fprintf(stderr, "%s\n", Line.c_str());
    state.ResumeTiming();
  }
  const double N = double(state.iterations());
  state.counters["Backtracks"] = Backtracks / N;
  state.counters["Queries"] = Queries / N;
  state.counters["Rows"] = RowsRead / N;
  state.counters["SqlRows"] = SqlRows / N;
  state.counters["Words"] = Words / N;
  state.counters["Slots"] = Slots / N;
  state.counters["Completed"] = Completed / N;
  state.counters["Prepared"] = Prepared / N;
  state.counters["Reused"] = Reused / N;
  state.counters["Repaints"] = Repaints / N;
  state.counters["Messages"] = MessageRounds / N;
}

// The per-row acceptance test on a filled 20 x 30 crossword: the model's
// three tests (a walk over every slot, the rejected list and the disabled
// categories) against the generator's index.
void Acceptance(benchmark::State& state, bool UseIndex) {
  MakeDesign(20, 30, 5);
  Kriz->Header.BacktrackLimit = -1;
  Randomize(1);
  if (Alg3->Prepare()) Alg3->Fill(false);
  struct TRow {
    int TermId;
    std::string Word;
    int Category;
  };
  std::vector<TRow> Rows;
  std::mt19937 Random(7);
  for (int I = 0; I < 1000; ++I) {
    std::string Word;
    for (int L = 0; L < 4; ++L) Word += char('A' + Random() % 26);
    Rows.push_back({int(Random() % 5000), Word, 100 + int(Random() % 50)});
  }
  TAcceptanceIndex Index;
  Index.Refresh(*Kriz);
  const int Slot = 1;
  for (auto _ : state) {
    for (const TRow& R : Rows) {
      const bool Accepted = UseIndex ? Index.IsAcceptable(Slot, R.TermId, 4, R.Word, R.Category)
                                     : !Kriz->IsSolutionUsed(Slot, R.TermId, 4, R.Word) &&
                                           !Kriz->IsRejected(R.TermId, 4) && !Kriz->IsCategoryDisabled(R.Category);
      benchmark::DoNotOptimize(Accepted);
    }
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(Rows.size()));
  state.counters["SolvedSlots"] = Kriz->ZadaniaCount - Kriz->ZadaniaNevyrieseneCount;
}

}  // namespace

constexpr TAlg3::TSourceKind Index = TAlg3::TSourceKind::Index;
constexpr TAlg3::TSourceKind Sql = TAlg3::TSourceKind::Sql;
BENCHMARK_CAPTURE(Fill, Small_5x6, 5, 6, 5, Index)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(Fill, Default_10x15, 10, 15, 5, Index)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(Fill, Large_20x30, 20, 30, 5, Index)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Fill, Default_10x15_Sql, 10, 15, 5, Sql)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(Fill, Large_20x30_Sql, 20, 30, 5, Sql)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_CAPTURE(Acceptance, Model, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Acceptance, Index, true)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  const std::filesystem::path folder = StartBenchProgram();

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  StopBenchProgram(folder);
  return 0;
}
