/*
 * Fills a crossword design from the complete installed dictionary and checks the finished grid.
 * The fixture supplies the program folder, the dictionary builder and a generator of its own. The
 * test makes the design, prepares the generator, fills, clears stray letters and then holds each
 * slot against the builder's entries.
 */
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
#include "RealInstallation.h"
#include "support/KrizDesign.h"
#include "support/PlacedWords.h"
#include "support/TempFolder.h"
#include "support/TestSettings.h"

namespace {

// The default 10 x 15 design with clue cells spread over it, filled from the
// whole installation.
using RealFill = TRealGeneratorTest;

TEST_F(RealFill, TheDefaultDesignIsFilledWithDictionaryWordsEachOnce) {
  K = MakeDesign(AuthorDesign(10, 15));
  Kriz = K.get();
  K->SetState(ksReady);
  K->Header.BacktrackLimit = -1;
  ASSERT_GT(K->ZadaniaCount, 40);
  // A fixed seed makes the random choices of the fill repeat from run to run.
  Randomize(2026);
  ASSERT_TRUE(G->Prepare());
  ASSERT_FALSE(G->Cancelled);
  K->Header.BacktrackCount = 0;
  ASSERT_TRUE(G->Fill(false));
  G->RemoveStrayLetters();
  ExpectPlacedWordsWhole(*K);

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
    // The id is paired with the word length, so equal ids under different lengths count as
    // different terms.
    EXPECT_TRUE(Terms.insert({K->Slots[I].TermId, K->Slots[I].Length}).second) << Word;
    for (char Ch : Word) EXPECT_TRUE(Ch >= 'A' && Ch <= 'Z') << Word;
  }
}

}  // namespace
