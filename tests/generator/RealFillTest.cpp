#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "generator/Alg3.h"
#include "installdata/InstallDataBuilder.h"
#include "platform/DatabaseLayout.h"
#include "platform/ProgramFolder.h"
#include "platform/Random.h"
#include "store/Dm.h"
#include "support/KrizDesign.h"
#include "support/TempFolder.h"
#include "support/TestSettings.h"

namespace {

// The whole installation built from Debian's WordNet data once for the
// suite, and the default 10 x 15 design with clue cells spread over it.
class RealFill : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder = new TTempFolder();
    builder = new TInstallDataBuilder();
    built = builder->BuildProgramFolder(*folder / "bin", "real-session", "real-second");
  }
  static void TearDownTestSuite() {
    delete builder;
    delete folder;
  }

  void SetUp() override {
    ASSERT_TRUE(built) << "the installation data could not be built from " << TInstallDataBuilder::DebianWordNetFolder << ": " << builder->Error();
    SetProgramFolder(*folder / "bin");
    CreateDm();
    Settings.Algorithm = 2;
    Settings.WordDifficulty = 2;
    Alg3 = G.get();
  }
  void TearDown() override {
    Alg3 = nullptr;
    Kriz = nullptr;
    K.reset();
    FreeDm();
    SetProgramFolder({});
  }

  // Clue cells in the first row and column and wherever (2 x col + row) is a
  // multiple of 5 inside: words of up to four letters both ways.
  static std::vector<std::string> AuthorDesign(int Rows, int Cols) {
    std::vector<std::string> Grid(size_t(Rows), std::string(size_t(Cols), '.'));
    for (int R = 0; R < Rows; ++R)
      for (int C = 0; C < Cols; ++C)
        if (R == 0 || C == 0 || (2 * C + R) % 5 == 0) Grid[size_t(R)][size_t(C)] = '#';
    // No word of a single letter before the frame.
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
  std::unique_ptr<TAlg3> G = std::make_unique<TAlg3>();
  std::unique_ptr<TKriz> K;
};

TEST_F(RealFill, TheDefaultDesignIsFilledWithDictionaryWordsEachOnce) {
  K = MakeDesign(AuthorDesign(10, 15));
  Kriz = K.get();
  K->SetState(ksReady);
  K->Header.BacktrackLimit = -1;
  ASSERT_GT(K->ZadaniaCount, 40);
  Randomize(2026);
  ASSERT_TRUE(G->Prepare());
  ASSERT_FALSE(G->Cancelled);
  K->Header.BacktrackCount = 0;
  ASSERT_TRUE(G->Fill(false));
  G->RemoveStrayLetters();

  EXPECT_EQ(K->GetState(), ksCompleted);
  EXPECT_EQ(K->ZadaniaNevyrieseneCount, 0);
  std::set<std::string> Dictionary;
  for (const TDictionaryEntry& Entry : builder->Entries()) Dictionary.insert(Entry.cells);
  std::set<std::string> Seen;
  std::set<std::pair<int, int>> Terms;
  for (int I = 1; I <= K->ZadaniaCount; ++I) {
    const std::string Word = K->SlotWord(I);
    EXPECT_EQ(int(Word.size()), K->Slots[I].Length) << "slot " << I;
    EXPECT_TRUE(Dictionary.count(Word)) << Word;
    EXPECT_TRUE(Seen.insert(Word).second) << Word << " twice";
    EXPECT_TRUE(Terms.insert({K->Slots[I].TermId, K->Slots[I].Length}).second) << Word;
    for (char Ch : Word) EXPECT_TRUE(Ch >= 'A' && Ch <= 'Z') << Word;
  }
}

}  // namespace
