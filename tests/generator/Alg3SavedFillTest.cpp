// A generated crossword, from a dictionary with damaged rows among the good
// ones, saved and opened again with the same cells.

#include <string>
#include <vector>

#include "GeneratorFixture.h"
#include "platform/Random.h"
#include "support/RecordingMainWindow.h"
#include "support/TempFolder.h"

namespace {

class Alg3SavedFill : public GeneratorTest {};

// A comma follows each cell, also an empty one, so that a letter's place counts too: "A" before an
// empty cell gives "A,,", after it ",A,".
std::string Letters(const TKriz& K) {
  std::string Text;
  for (int Row = 1; Row <= K.GridHeight(); ++Row)
    for (int Col = 1; Col <= K.GridWidth(); ++Col) Text += K.Cells[Row][Col].LetterCell.Letter.Str() + ",";
  return Text;
}

TEST_F(Alg3SavedFill, AFilledCrosswordOpensAgainWithTheSameCells) {
  TRecordingMainWindow Window;
  std::vector<std::string> Dict = SquareWords;
  for (const char* Damaged : {"bat", "o e", "w4d", "b?w", "aRe"}) Dict.push_back(Damaged);
  Use(Dict, Square3);
  Randomize(7);
  ASSERT_TRUE(G->Prepare());
  // Prepare may leave steps in the count; the fill starts its own from zero.
  K->Header.BacktrackCount = 0;
  ASSERT_TRUE(G->Fill(false));
  ExpectPlacedWordsWhole(*K);
  ASSERT_EQ(K->GetState(), ksCompleted);

  TTempFolder Files;
  const std::string Path = (Files / "filled.tvm").string();
  ASSERT_EQ(K->SaveToFile(Path), 0);
  // A second crossword takes the file, so the letters compared below come from the disk and not
  // from what the fill left in memory.
  auto L = MakeKriz();
  ASSERT_EQ(L->LoadFromFile(Path), 0);
  EXPECT_EQ(Letters(*L), Letters(*K));
  EXPECT_EQ(L->GetState(), ksCompleted);
}

}  // namespace
