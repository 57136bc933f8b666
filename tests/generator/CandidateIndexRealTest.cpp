#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "generator/Alg3.h"
#include "generator/CandidateIndex.h"
#include "platform/Random.h"
#include "RealInstallation.h"
#include "support/KrizDesign.h"
#include "support/PlacedWords.h"
#include "support/RealisticDesign.h"
#include "support/TestSettings.h"

namespace {

// What a fill leaves: every cell's letter, every slot's term, the state, the
// backtrack steps and what the generator asked of its candidate source.
struct TOutcome {
  bool Done = false;
  int State = 0;
  int Backtracks = 0;
  std::string Letters;
  std::vector<int> Terms;
  int64_t Queries = 0;
  int64_t Rows = 0;

  bool operator==(const TOutcome&) const = default;
};

std::ostream& operator<<(std::ostream& Out, const TOutcome& O) {
  return Out << (O.Done ? "done" : "not done") << ", state " << O.State << ", " << O.Backtracks << " backtracks, "
             << O.Queries << " queries, " << O.Rows << " rows, letters " << O.Letters;
}

struct TGeneratorSettings {
  int PrecountWords;
  int WordMixing;
  int CellSuccession;
};

// The in-memory candidate index against the dictionary module's SQL
// candidate queries on the whole installation: the same design, settings
// and seed give the same crossword, letter for letter and term for term,
// after the same backtrack steps, also when the fill resumes words already
// placed. A backtrack limit keeps the slow reference short.
class IndexAgainstSql : public TRealGeneratorTest {
 protected:

  // Makes the design, or (Resume) goes on from the crossword left by the
  // last run with every third of its words cancelled and its letters left.
  TOutcome Run(const std::vector<std::string>& Design, bool Resume, TAlg3::TSourceKind Source, uint64_t Seed,
               int Limit) {
    if (Resume) {
      K = std::make_unique<TKriz>();
      Kriz = K.get();
      EXPECT_EQ(K->LoadFromFile(ResumeFile()), 0);
    } else {
      K = MakeDesign(Design);
      K->SetState(ksReady);
    }
    Kriz = K.get();
    G->UseCandidateSource(Source);
    Randomize(Seed);
    K->Header.BacktrackLimit = Limit;
    TOutcome O;
    const bool Prepared = G->Prepare() && !G->Cancelled;
    K->Header.BacktrackCount = 0;
    O.Done = Prepared && G->Fill(false);
    ExpectPlacedWordsWhole(*K);
    O.State = K->GetState();
    O.Backtracks = K->Header.BacktrackCount;
    for (int Row = 1; Row <= K->GridHeight(); ++Row)
      for (int Col = 1; Col <= K->GridWidth(); ++Col) O.Letters += K->Cells[Row][Col].LetterCell.Letter.Str() + ".";
    for (int I = 1; I <= K->ZadaniaCount; ++I) O.Terms.push_back(K->Slots[I].TermId);
    O.Queries = G->Candidates().Counters().QueriesOpened;
    O.Rows = G->Candidates().Counters().RowsRead;
    return O;
  }

  // Cancels every third placed word of the crossword just filled and saves
  // it for a resumed run.
  void KeepForResume() {
    for (int I = 1; I <= K->ZadaniaCount; I += 3)
      if (K->Slots[I].TermId != -1) K->CancelSolution(I, 0);
    K->SetState(ksInProcess);
    ASSERT_EQ(K->SaveToFile(ResumeFile()), 0);
  }
  std::string ResumeFile() const { return (*folder / "resume.tvm").string(); }

  void Compare(const std::vector<std::string>& Design, const TGeneratorSettings& S, uint64_t Seed, bool AlsoResume) {
    Settings.PrecountWords = S.PrecountWords;
    Settings.WordMixing = S.WordMixing;
    Settings.CellSuccession = S.CellSuccession;
    constexpr int Limit = 60;
    const TOutcome Sql = Run(Design, false, TAlg3::TSourceKind::Sql, Seed, Limit);
    if (AlsoResume) KeepForResume();
    const TOutcome Index = Run(Design, false, TAlg3::TSourceKind::Index, Seed, Limit);
    EXPECT_EQ(Index, Sql);
    EXPECT_GT(Sql.Rows, 0);
    if (!AlsoResume) return;
    const TOutcome SqlResumed = Run(Design, true, TAlg3::TSourceKind::Sql, Seed + 1, Limit);
    const TOutcome IndexResumed = Run(Design, true, TAlg3::TSourceKind::Index, Seed + 1, Limit);
    EXPECT_EQ(IndexResumed, SqlResumed);
  }

};

TEST_F(IndexAgainstSql, GiveTheSameCrosswordForTheSameSeed) {
  struct TCase {
    const char* Name;
    std::vector<std::string> Design;
    TGeneratorSettings Settings;
    bool AlsoResume;
  };
  const TCase Cases[] = {
      {"four-letter words", AuthorDesign(10, 15), {40000, 3, 3}, true},
      {"realistic 12 x 16", RealisticDesign(12, 16, 1), {40000, 3, 3}, false},
      {"short words 12 x 16, limited pre-count", RealisticDesign(12, 16, 2, ShortWordProfile()), {1000, 5, 1}, false},
      {"realistic 12 x 16, small pre-count", RealisticDesign(12, 16, 3), {100, 1, 3}, false},
  };
  uint64_t Seed = 7;
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Compare(C.Design, C.Settings, Seed++, C.AlsoResume);
  }
}

}  // namespace
