#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GeneratorFixture.h"
#include "RealInstallation.h"
#include "generator/GenerationRun.h"
#include "installdata/InstallDataBuilder.h"
#include "platform/ProgramFolder.h"
#include "platform/Random.h"
#include "store/Dm.h"
#include "support/RecordingMainWindow.h"

namespace {

// The whole run, from a design in phase 1 to "completed", on the installation
// data built once for the suite.
class GenerationRunReal : public TRealGeneratorTest {
 protected:
  void SetUp() override {
    TRealGeneratorTest::SetUp();
    if (HasFatalFailure()) return;
    Settings.SecretRequired = false;
    Settings.LimitBacktracks = false;
    // The pattern leaves a few one-letter words beside clue cells.
    Settings.MinWordLength = 1;
  }

  TRecordingWaitWindow Wait;
  TRecordingMainWindow Main;
};

TEST_F(GenerationRunReal, ADesignIsVerifiedAndGeneratedToCompleted) {
  K = MakeDesign(AuthorDesign(10, 15));
  Kriz = K.get();
  K->SetState(ksDesign);
  Randomize(2026);
  TGenerationRunHost Host;
  const TGenerationRunOutcome Out = VerifyAndGenerate(false, &Host, TGenerationRunOptions{.PauseFactor = 0});
  EXPECT_TRUE(Out.Success);
  ExpectPlacedWordsWhole(*K);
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
