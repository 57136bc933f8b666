// Whole fills of designs drawn the way authors draw them (generated with
// fixed seeds: the first row and column clue cells, runs of 2 to 10 letters
// in the Swedish-style profile, or of 2 to 6 for short-word designs), headless
// from the installation data built from Debian's WordNet data, with the
// installation's stored generator settings. Each fill has a time limit, past
// which it is cancelled as the user would; the summary gives per design class
// the fill rate within the limit, the median time (a fill that did not
// finish counts as the limit), the median backtrack steps and the mean
// candidate rows; each fill's line ends with a fingerprint of its grid. Also
// the open of a filled 40 x 40 crossword as the main window does it (file
// read, clue texts, category flags).
//
//   build/bench/RealisticDesignBench [options]
//     --class NAME      realistic-12x16, realistic-16x24, realistic-20x28,
//                       realistic-30x40, short-12x16, short-20x28 or open-40x40
//                       (repeatable; default: all)
//     --seeds N         designs per class, seeds 1..N (default 10)
//     --first-seed K    start at seed K (default 1)
//     --limit S         seconds per fill (default 60)
//     --sql             read candidates through the SQL queries (the reference)
//     --backtracks N    stop each fill after N backtrack steps (for comparing
//                       builds by the work done, e.g. with perf stat)
//     --precount N, --mixing N, --succession N
//                       override a stored generator setting
//     --export DIR      also write DIR/words.txt (the word list at the run's
//                       difficulty), one Qxw deck per design (DIR/CLASS-SEED.qxd)
//                       and the results (DIR/ours-CLASS.tsv), for
//                       bench/side-by-side.sh
//
// Timings are wall-clock; run it on a quiet machine and repeat.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "BenchInstallation.h"
#include "BenchServices.h"
#include "generator/Alg3.h"
#include "model/Kriz.h"
#include "platform/Query.h"
#include "platform/Random.h"
#include "store/Dm.h"
#include "store/Settings.h"
#include "support/KrizDesign.h"
#include "support/RealisticDesign.h"

namespace fs = std::filesystem;

namespace {

using TClock = std::chrono::steady_clock;

struct TClass {
  std::string Name;
  int Rows;
  int Cols;
  bool Short;
};

const std::vector<TClass>& FillClasses() {
  static const std::vector<TClass> Classes = {
      {"realistic-12x16", 12, 16, false}, {"realistic-16x24", 16, 24, false}, {"realistic-20x28", 20, 28, false},
      {"realistic-30x40", 30, 40, false}, {"short-12x16", 12, 16, true},      {"short-20x28", 20, 28, true},
  };
  return Classes;
}

struct TOptions {
  std::vector<std::string> Classes;
  int Seeds = 10;
  int FirstSeed = 1;
  double Limit = 60;
  bool Sql = false;
  int Backtracks = -1;
  std::optional<int> Precount, Mixing, Succession;
  fs::path Export;
};

struct TResult {
  bool Completed = false;
  double Seconds = 0;
  int Backtracks = 0;
  int64_t Rows = 0;
  int64_t Queries = 0;
  int Slots = 0;
  uint64_t Grid = 0;
};

// A fingerprint of the letters in the grid, so that fills of two builds on
// the same seeds can be compared line by line.
uint64_t GridFingerprint() {
  uint64_t Hash = 14695981039346656037ull;
  const auto Add = [&](unsigned char Byte) { Hash = (Hash ^ Byte) * 1099511628211ull; };
  for (int Row = 1; Row <= Kriz->GridHeight(); ++Row) {
    for (int Col = 1; Col <= Kriz->GridWidth(); ++Col) {
      for (const char Ch : Kriz->Cells[Row][Col].LetterCell.Letter.Str()) Add(static_cast<unsigned char>(Ch));
      Add(0);
    }
  }
  return Hash;
}

// The program's model on a design in the text format of MakeDesign.
void LoadDesign(const std::vector<std::string>& Grid) {
  Kriz->NewCrossword(int(Grid.size()), int(Grid.front().size()));
  DrawDesign(*Kriz, Grid);
  Kriz->SetState(ksReady);
}

TResult FillDesign(const std::vector<std::string>& Grid, uint64_t Seed, double Limit, int Backtracks = -1) {
  LoadDesign(Grid);
  Randomize(Seed);
  TBenchWaitWindow Wait;
  TBenchMainWindow Window;
  SetWaitServices(&Wait);
  SetMainWindowServices(&Window);
  const TClock::time_point Start = TClock::now();
  Wait.Deadline = Start + std::chrono::duration_cast<TClock::duration>(std::chrono::duration<double>(Limit));
  Kriz->Header.BacktrackLimit = Backtracks >= 0 ? Backtracks : Kriz->ComputeBacktrackLimit();
  const bool Prepared = Alg3->Prepare() && !Alg3->Cancelled;
  Kriz->Header.BacktrackCount = 0;
  const bool Done = Prepared && Alg3->Fill(false);
  TResult Result;
  Result.Seconds = std::chrono::duration<double>(TClock::now() - Start).count();
  SetWaitServices(nullptr);
  SetMainWindowServices(nullptr);
  Result.Completed = Done && Kriz->GetState() == ksCompleted;
  Result.Backtracks = Kriz->Header.BacktrackCount;
  Result.Rows = Alg3->Candidates().Counters().RowsRead;
  Result.Queries = Alg3->Candidates().Counters().QueriesOpened;
  Result.Slots = Kriz->ZadaniaCount;
  Result.Grid = GridFingerprint();
  return Result;
}

// Every word Qxw may use: the words of each length at the run's difficulty,
// without blocked words and disabled categories, one per line.
void ExportWordList(const fs::path& File) {
  std::ofstream Out(File);
  int64_t Count = 0;
  for (int Length = 2; Length <= MaxWordLength; ++Length) {
    TQuery& Query = dm->queKandidati;
    dm->BuildWordListQuery(Query, Length);
    dm->ReopenQuery(Query);
    if (!Query.Active()) continue;
    for (Query.First(); !Query.Eof(); Query.Next()) {
      const std::string Word = dm->GetWord(Query, Length);
      if (Kriz->IsCategoryDisabled(int(Query.Fields(1).AsInteger()))) continue;
      if (!std::all_of(Word.begin(), Word.end(), [](char C) { return C >= 'A' && C <= 'Z'; })) continue;
      Out << Word << '\n';
      ++Count;
    }
    Query.Close();
  }
  std::fprintf(stderr, "%lld words written to %s\n", static_cast<long long>(Count), File.c_str());
}

// The design as a Qxw deck: one line per word, the cells numbered row by row
// over the inner grid; answers must be unique, as in our crosswords.
void ExportDeck(const fs::path& File) {
  std::ofstream Out(File);
  Out << ".UNIQUE 1\n";
  const int Cols = Kriz->GridWidth() - 2;
  for (int I = 1; I <= Kriz->ZadaniaCount; ++I) {
    TCellPos Cells[MaxGridSize + 1];
    const int Count = Alg3->WordCells(I, Cells);
    for (int J = 0; J < Count; ++J) Out << (J ? " " : "") << (Cells[J].Row - 2) * Cols + (Cells[J].Col - 2);
    Out << '\n';
  }
}

double Median(std::vector<double> Values) {
  if (Values.empty()) return 0;
  std::sort(Values.begin(), Values.end());
  const size_t N = Values.size();
  return N % 2 ? Values[N / 2] : (Values[N / 2 - 1] + Values[N / 2]) / 2;
}

void RunClass(const TClass& Class, const TOptions& Options) {
  std::vector<double> Times, Backtracks;
  double Rows = 0;
  int Completed = 0;
  std::ofstream Tsv;
  if (!Options.Export.empty()) Tsv.open(Options.Export / ("ours-" + Class.Name + ".tsv"));
  for (int Seed = Options.FirstSeed; Seed < Options.FirstSeed + Options.Seeds; ++Seed) {
    const std::vector<std::string> Grid = RealisticDesign(Class.Rows, Class.Cols, uint32_t(Seed),
                                                          Class.Short ? ShortWordProfile() : RealisticProfile());
    const TResult R = FillDesign(Grid, uint64_t(Seed), Options.Limit, Options.Backtracks);
    if (!Options.Export.empty()) {
      ExportDeck(Options.Export / (Class.Name + "-" + std::to_string(Seed) + ".qxd"));
      Tsv << Class.Name << '\t' << Seed << '\t' << (R.Completed ? 1 : 0) << '\t' << R.Seconds << '\t' << R.Backtracks
          << '\t' << R.Rows << '\n';
    }
    std::printf("%-16s seed %2d  %-9s %8.3f s  %7d backtracks  %11lld rows  %7lld queries  %3d words  grid %016llx\n",
                Class.Name.c_str(), Seed, R.Completed ? "filled" : "unfilled", R.Seconds, R.Backtracks,
                static_cast<long long>(R.Rows), static_cast<long long>(R.Queries), R.Slots,
                static_cast<unsigned long long>(R.Grid));
    std::fflush(stdout);
    Completed += R.Completed ? 1 : 0;
    Times.push_back(R.Completed ? R.Seconds : Options.Limit);
    Backtracks.push_back(R.Backtracks);
    Rows += double(R.Rows);
  }
  const double Median_ = Median(Times);
  std::printf("SUMMARY %-16s filled %2d/%-2d  median %s%.3f s  median backtracks %.0f  mean rows %.0f\n\n",
              Class.Name.c_str(), Completed, Options.Seeds, Median_ >= Options.Limit ? ">" : "", Median_,
              Median(Backtracks), Rows / std::max(1, Options.Seeds));
  std::fflush(stdout);
}

// A 40 x 40 crossword filled and saved, then opened as the main window opens
// a file: read, clue texts reloaded from the dictionary, the category flags
// of schema 0 loaded.
void RunOpen(const TOptions& Options) {
  const fs::path File = fs::temp_directory_path() / ("tvm-bench-open-" + std::to_string(::getpid()) + ".tvm");
  TResult R;
  for (int Seed = 1; Seed <= 5 && !R.Completed; ++Seed)
    R = FillDesign(RealisticDesign(40, 40, uint32_t(Seed), ShortWordProfile()), uint64_t(Seed), Options.Limit);
  if (!R.Completed) {
    std::printf("open-40x40: no 40 x 40 design filled within the limit\n");
    return;
  }
  Alg3->RemoveStrayLetters();
  Kriz->ReloadClueTexts();
  if (Kriz->SaveToFile(File.string()) != 0) {
    std::printf("open-40x40: cannot save %s\n", File.c_str());
    return;
  }
  TBenchMainWindow Window;
  SetMainWindowServices(&Window);
  std::vector<double> Times;
  TDatabaseSession::Default().ResetCounters();
  for (int I = 0; I < 10; ++I) {
    const TClock::time_point Start = TClock::now();
    const int Code = Kriz->LoadFromFile(File.string());
    if (Code == 0) {
      Kriz->AfterLoad();
      Kriz->LoadDisabledCategories(0);
    }
    Times.push_back(std::chrono::duration<double, std::milli>(TClock::now() - Start).count());
    if (Code != 0) std::printf("open-40x40: open answered %d\n", Code);
  }
  SetMainWindowServices(nullptr);
  const TDatabaseCounters& C = TDatabaseSession::Default().Counters();
  std::printf("SUMMARY open-40x40       %d words  median %.2f ms  (rows read %lld, queries %lld per open)\n\n",
              Kriz->ZadaniaCount, Median(Times), static_cast<long long>(C.RowsRead / 10),
              static_cast<long long>(C.QueriesOpened / 10));
  fs::remove(File);
}

bool ParseOptions(int argc, char** argv, TOptions& O) {
  for (int I = 1; I < argc; ++I) {
    const std::string A = argv[I];
    const auto Value = [&]() -> std::string { return I + 1 < argc ? argv[++I] : ""; };
    if (A == "--class") {
      O.Classes.push_back(Value());
    } else if (A == "--seeds") {
      O.Seeds = std::max(1, std::atoi(Value().c_str()));
    } else if (A == "--first-seed") {
      O.FirstSeed = std::max(1, std::atoi(Value().c_str()));
    } else if (A == "--limit") {
      O.Limit = std::max(0.1, std::atof(Value().c_str()));
    } else if (A == "--sql") {
      O.Sql = true;
    } else if (A == "--backtracks") {
      O.Backtracks = std::max(0, std::atoi(Value().c_str()));
    } else if (A == "--precount") {
      O.Precount = std::atoi(Value().c_str());
    } else if (A == "--mixing") {
      O.Mixing = std::atoi(Value().c_str());
    } else if (A == "--succession") {
      O.Succession = std::atoi(Value().c_str());
    } else if (A == "--export") {
      O.Export = Value();
    } else {
      std::fprintf(stderr, "unknown option %s (see the header of bench/RealisticDesignBench.cpp)\n", A.c_str());
      return false;
    }
  }
  if (O.Classes.empty()) {
    for (const TClass& C : FillClasses()) O.Classes.push_back(C.Name);
    O.Classes.push_back("open-40x40");
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  TOptions Options;
  if (!ParseOptions(argc, argv, Options)) return 2;
  const fs::path Folder = StartBenchProgram();
  if (Options.Precount) Settings.PrecountWords = *Options.Precount;
  if (Options.Mixing) Settings.WordMixing = *Options.Mixing;
  if (Options.Succession) Settings.CellSuccession = *Options.Succession;
  if (Options.Sql) Alg3->UseCandidateSource(TAlg3::TSourceKind::Sql);
  std::printf("settings: difficulty %d, pre-count %d, mixing %d, succession %d, candidates from %s, limit %.0f s\n\n",
              Settings.WordDifficulty, Settings.PrecountWords, Settings.WordMixing, Settings.CellSuccession,
              Options.Sql ? "SQL" : "the index", Options.Limit);

  if (!Options.Export.empty()) {
    fs::create_directories(Options.Export);
    ExportWordList(Options.Export / "words.txt");
  }
  int Status = 0;
  for (const std::string& Name : Options.Classes) {
    if (Name == "open-40x40") {
      RunOpen(Options);
      continue;
    }
    const auto It = std::find_if(FillClasses().begin(), FillClasses().end(),
                                 [&](const TClass& C) { return C.Name == Name; });
    if (It == FillClasses().end()) {
      std::fprintf(stderr, "unknown class %s\n", Name.c_str());
      Status = 2;
      continue;
    }
    RunClass(*It, Options);
  }

  StopBenchProgram(Folder);
  return Status;
}
