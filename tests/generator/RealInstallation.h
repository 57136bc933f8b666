#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "generator/Alg3.h"
#include "installdata/InstallDataBuilder.h"
#include "platform/ProgramFolder.h"
#include "store/Dm.h"
#include "support/TempFolder.h"
#include "support/TestSettings.h"

// Clue cells in the first row and column and wherever (2 x col + row) is a
// multiple of 5 inside, as an author spreads them: words of up to four
// letters both ways, none of a single letter before the frame.
inline std::vector<std::string> AuthorDesign(int Rows, int Cols) {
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

// The whole installation built from Debian's WordNet data once per suite and
// reached as the program reaches it: program folder, alias and passwords.
// A test's own SetUp calls this one first and stops on a fatal failure.
class TRealInstallationTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder = new TTempFolder();
    builder = new TInstallDataBuilder();
    built = builder->BuildProgramFolder(*folder / "bin", "real-session", "real-second");
  }
  static void TearDownTestSuite() {
    delete builder;
    builder = nullptr;
    delete folder;
    folder = nullptr;
  }

  void SetUp() override {
    ASSERT_TRUE(built) << "the installation data could not be built from "
                       << TInstallDataBuilder::DebianWordNetFolder << ": " << builder->Error();
    SetProgramFolder(*folder / "bin");
    CreateDm();
  }
  void TearDown() override {
    FreeDm();
    SetProgramFolder({});
  }

  static inline TTempFolder* folder = nullptr;
  static inline TInstallDataBuilder* builder = nullptr;
  static inline bool built = false;
};

// The installation with a generator and a crossword of the test's own,
// reached through the program's globals, the letter generator chosen at
// the installation's difficulty; the other settings are the fallbacks.
class TRealGeneratorTest : public TRealInstallationTest {
 protected:
  void SetUp() override {
    TRealInstallationTest::SetUp();
    if (HasFatalFailure()) return;
    Settings.Algorithm = 2;
    Settings.WordDifficulty = 2;
    Alg3 = G.get();
  }
  void TearDown() override {
    Alg3 = nullptr;
    Kriz = nullptr;
    K.reset();
    TRealInstallationTest::TearDown();
  }

  TFallbackSettings Defaults;
  std::unique_ptr<TAlg3> G = std::make_unique<TAlg3>();
  std::unique_ptr<TKriz> K;
};
