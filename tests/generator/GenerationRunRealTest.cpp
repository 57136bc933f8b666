#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GeneratorFixture.h"
#include "generator/GenerationRun.h"
#include "installdata/InstallDataBuilder.h"
#include "platform/ProgramFolder.h"
#include "platform/Random.h"
#include "store/Dm.h"
#include "support/RecordingMainWindow.h"

namespace {

// The whole run, from a design in phase 1 to "completed", on the installation
// data built once for the suite.
class GenerationRunReal : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder = new TTempFolder();
    builder = new TInstallDataBuilder();
    built = builder->BuildProgramFolder(*folder / "bin", "run-session", "run-second");
  }
  static void TearDownTestSuite() {
    delete builder;
    delete folder;
  }

  void SetUp() override {
    ASSERT_TRUE(built) << builder->Error();
    SetProgramFolder(*folder / "bin");
    CreateDm();
    Settings.Algorithm = 2;
    Settings.WordDifficulty = 2;
    Settings.SecretRequired = false;
    Settings.LimitBacktracks = false;
    // The pattern leaves a few one-letter words beside clue cells.
    Settings.MinWordLength = 1;
    Alg3 = G.get();
  }
  void TearDown() override {
    Alg3 = nullptr;
    Kriz = nullptr;
    K.reset();
    FreeDm();
    SetProgramFolder({});
  }

  // Clue cells in the first row and column and at every fifth cell of the
  // diagonal pattern: short words both ways.
  static std::vector<std::string> Design(int Rows, int Cols) {
    std::vector<std::string> Grid(size_t(Rows), std::string(size_t(Cols), '.'));
    for (int R = 0; R < Rows; ++R)
      for (int C = 0; C < Cols; ++C)
        if (R == 0 || C == 0 || (2 * C + R) % 5 == 0) Grid[size_t(R)][size_t(C)] = '#';
    for (int R = 0; R < Rows; ++R)
      if (Grid[size_t(R)][size_t(Cols - 2)] == '#') Grid[size_t(R)][size_t(Cols - 1)] = '#';
    for (int C = 0; C < Cols; ++C)
      if (Grid[size_t(Rows - 2)][size_t(C)] == '#') Grid[size_t(Rows - 1)][size_t(C)] = '#';
    return Grid;
  }

  static inline TTempFolder* folder = nullptr;
  static inline TInstallDataBuilder* builder = nullptr;
  static inline bool built = false;

  TFallbackSettings Defaults;
  TRecordingWaitWindow Wait;
  TRecordingMainWindow Main;
  std::unique_ptr<TAlg3> G = std::make_unique<TAlg3>();
  std::unique_ptr<TKriz> K;
};

TEST_F(GenerationRunReal, ADesignIsVerifiedAndGeneratedToCompleted) {
  K = MakeDesign(Design(10, 15));
  Kriz = K.get();
  K->SetState(ksDesign);
  Randomize(2026);
  TGenerationRunHost Host;
  const TGenerationRunOutcome Out = VerifyAndGenerate(false, &Host, TGenerationRunOptions{.PauseFactor = 0});
  EXPECT_TRUE(Out.Success);
  EXPECT_EQ(K->GetState(), ksCompleted);
  EXPECT_EQ(K->ZadaniaNevyrieseneCount, 0);
  EXPECT_TRUE(Wait.HasLine("- Verifying crossword design (10 x 15):"));
  EXPECT_TRUE(Wait.HasLine("- Generating crossword content:"));
  EXPECT_TRUE(Wait.HasLine("- Final consolidation ... OK"));
  ASSERT_FALSE(Wait.Lines.empty());
  EXPECT_EQ(Wait.Lines.back(), "- Done, all words generated");
  // Every word came with its clue from the dictionary.
  for (int I = 1; I <= K->ZadaniaCount; ++I) EXPECT_NE(K->Slots[I].TermId, -1) << "slot " << I;
}

}  // namespace
