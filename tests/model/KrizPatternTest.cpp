#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/KrizTestSupport.h"
#include "platform/Random.h"

namespace {

// A crossword of 4 x 6 inner cells (6 x 8 with the frame): row 2 and column
// 2 are clue cells, rows 3 to 5 and columns 3 to 7 letter cells. The slot
// list is written by hand: slot 1 is the across word of (3,2), slots 2 to 6
// the down words of (2,3) to (2,7) with priorities 7, 9, 11, 13 and 15.
class KrizPattern : public testing::Test {
 protected:
  std::unique_ptr<TKriz> K = MakeCrossword(4, 6);

  void SetUp() override {
    AddSlot(CellId(*K, 3, 2), drAcross, 5, 5);
    for (int Col = 3; Col <= 7; ++Col) AddSlot(CellId(*K, 2, Col), drDown, 3, 7 + 2 * (Col - 3));
  }

  int AddSlot(int ClueId, int Dir, int Length, int Priority) {
    const int Index = ++K->ZadaniaCount;
    TSlot& Slot = K->Slots[Index];
    Slot.ClueId = ClueId;
    Slot.Dir = static_cast<uint8_t>(Dir);
    Slot.Number = Index;
    Slot.Length = Length;
    Slot.Priority = Priority;
    Slot.TermId = -1;
    return Index;
  }

  // Writes a letter into a cell with its references to the across and down
  // clue cells it belongs to.
  void PutLetter(int Row, int Col, const char* Letter, bool Secret = false) {
    TCell& Cell = K->Cells[Row][Col];
    if (Secret) Cell.Kind = ckSecret;
    Cell.LetterCell.Letter.Assign(Letter);
    Cell.LetterCell.AcrossClue = CellId(*K, Row, 2);
    Cell.LetterCell.DownClue = CellId(*K, 2, Col);
  }

  std::string Letters(bool Copy = false) const {
    std::string Text;
    for (int I = 1; I <= K->Pattern.Len; ++I) Text += (Copy ? K->Pattern.LettersCopy : K->Pattern.Letters)[I].Str();
    return Text;
  }

  std::vector<int> Relaxable() const {
    return std::vector<int>(K->Pattern.Relaxable + 1, K->Pattern.Relaxable + 1 + K->Pattern.Len);
  }

  std::vector<int> FreePositions() const {
    return std::vector<int>(K->Pattern.FreePos + 1, K->Pattern.FreePos + 1 + K->Pattern.FreeCount);
  }
};

TEST_F(KrizPattern, AnEmptySlotIsAllOpen) {
  K->PrepareSlot(1, false);
  const TSlotPattern& P = K->Pattern;
  EXPECT_EQ(P.SlotIndex, 1);
  EXPECT_EQ(P.ClueRow, 3);
  EXPECT_EQ(P.ClueCol, 2);
  EXPECT_EQ(P.Dir, drAcross);
  EXPECT_EQ(P.Len, 5);
  EXPECT_EQ(P.KnownCount, 0);
  EXPECT_EQ(P.FreeCount, 0);
  EXPECT_EQ(Letters(), ".....");
  EXPECT_EQ(Letters(true), ".....");
  EXPECT_EQ(Relaxable(), std::vector<int>(5, 0));
  for (int I = 1; I <= 5; ++I) EXPECT_EQ(P.CrossPriority[I], 0);
}

TEST_F(KrizPattern, LettersNextToProtectedAndUnprotectedCrossingWords) {
  K->Cells[2][3].ClueCell.Down.Protected = 1;  // the down word through (3,3)
  PutLetter(3, 3, "A");
  PutLetter(3, 4, "B");  // its down word is not protected
  PutLetter(3, 5, "@");
  K->Cells[3][5].LetterCell.DownClue = -1;  // no down word passes here
  PutLetter(3, 6, "D", true);             // a secret letter never moves
  K->Cells[2][6].ClueCell.Down.Protected = 1;

  K->PrepareSlot(1, false);
  const TSlotPattern& P = K->Pattern;
  EXPECT_EQ(P.Len, 5);
  EXPECT_EQ(P.KnownCount, 4);
  EXPECT_EQ(Letters(), "AB@D.");
  EXPECT_EQ(Letters(true), "AB@D.");
  EXPECT_EQ(Relaxable(), (std::vector<int>{0, 1, 1, 0, 0}));
  EXPECT_EQ(P.FreeCount, 2);
  EXPECT_EQ(FreePositions(), (std::vector<int>{2, 3}));
  // The crossing down words: slots 2 and 3 pass (3,3) and (3,4); none (3,5).
  EXPECT_EQ(P.CrossSlot[1], 2);
  EXPECT_EQ(P.CrossPriority[1], 7);
  EXPECT_EQ(P.CrossClue[1], CellId(*K, 2, 3));
  EXPECT_EQ(P.CrossSlot[2], 3);
  EXPECT_EQ(P.CrossPriority[2], 9);
  EXPECT_EQ(P.CrossSlot[3], -1);
  EXPECT_EQ(P.CrossPriority[3], 0);
  EXPECT_EQ(P.CrossClue[3], -1);
  EXPECT_EQ(P.CrossSlot[4], 5);
  EXPECT_EQ(P.CrossPriority[5], 0);
}

// Only the half of the crossing word counts: the down half for a letter of an
// across word, the across half for a letter of a down word.
struct TProtectionCase {
  const char* Name;
  int SlotDir;
  uint8_t ProtectAcrossHalf;  // of the clue (3,2) whose across word passes (3,3)
  uint8_t ProtectDownHalf;    // of the clue (2,3) whose down word passes (3,3)
  int Relaxable;
};

void PrintTo(const TProtectionCase& Case, std::ostream* Out) { *Out << Case.Name; }

class KrizPatternProtection : public KrizPattern, public testing::WithParamInterface<TProtectionCase> {};

TEST_P(KrizPatternProtection, DecidesWhetherTheLetterMayBeGivenUp) {
  const TProtectionCase& Case = GetParam();
  K->Cells[3][2].ClueCell.Across.Protected = Case.ProtectAcrossHalf;
  K->Cells[2][3].ClueCell.Down.Protected = Case.ProtectDownHalf;
  // The other halves of both clue cells are protected: they must not count.
  K->Cells[3][2].ClueCell.Down.Protected = 1;
  K->Cells[2][3].ClueCell.Across.Protected = 1;
  PutLetter(3, 3, "K");
  K->PrepareSlot(Case.SlotDir == drAcross ? 1 : 2, false);
  ASSERT_GE(K->Pattern.Len, 1);
  EXPECT_EQ(K->Pattern.KnownCount, 1);
  EXPECT_EQ(K->Pattern.Relaxable[1], Case.Relaxable);
  EXPECT_EQ(K->Pattern.FreeCount, Case.Relaxable);
}

INSTANTIATE_TEST_SUITE_P(Halves, KrizPatternProtection,
                         testing::Values(TProtectionCase{"AcrossWordProtectedDown", drAcross, 0, 1, 0},
                                         TProtectionCase{"AcrossWordProtectedAcross", drAcross, 1, 0, 1},
                                         TProtectionCase{"AcrossWordUnprotected", drAcross, 0, 0, 1},
                                         TProtectionCase{"DownWordProtectedAcross", drDown, 1, 0, 0},
                                         TProtectionCase{"DownWordProtectedDown", drDown, 0, 1, 1},
                                         TProtectionCase{"DownWordUnprotected", drDown, 0, 0, 1}),
                         [](const testing::TestParamInfo<TProtectionCase>& Info) {
                           return std::string(Info.param.Name);
                         });

TEST_F(KrizPattern, CrossingReferencesToNoClueCellMeanNoCrossingWord) {
  const std::vector<int> References = {-1, 0, 9999, CellId(*K, 4, 4) /* a letter cell */};
  for (int Reference : References) {
    PutLetter(3, 3, "A");
    K->Cells[3][3].LetterCell.DownClue = Reference;
    K->PrepareSlot(1, false);
    EXPECT_EQ(K->Pattern.Relaxable[1], 1) << Reference;
    EXPECT_EQ(K->Pattern.CrossSlot[1], -1) << Reference;
  }
}

TEST_F(KrizPattern, ACompleteDownSlot) {
  PutLetter(3, 4, "X");
  PutLetter(4, 4, "$", true);
  PutLetter(5, 4, "Z");
  K->PrepareSlot(3, false);
  const TSlotPattern& P = K->Pattern;
  EXPECT_EQ(P.ClueRow, 2);
  EXPECT_EQ(P.ClueCol, 4);
  EXPECT_EQ(P.Dir, drDown);
  EXPECT_EQ(P.Len, 3);
  EXPECT_EQ(P.KnownCount, P.Len);
  EXPECT_EQ(Letters(), "X$Z");
  // Only row 3 has an across word in the slot list.
  EXPECT_EQ(P.CrossSlot[1], 1);
  EXPECT_EQ(P.CrossPriority[1], 5);
  EXPECT_EQ(P.CrossSlot[3], -1);
  EXPECT_EQ(Relaxable(), (std::vector<int>{1, 0, 1}));
}

TEST_F(KrizPattern, AnEmptyCellKeepsTheCrossingSlotOfTheLastCall) {
  PutLetter(3, 3, "A");
  K->PrepareSlot(1, false);
  ASSERT_EQ(K->Pattern.CrossSlot[1], 2);
  K->Cells[3][3].LetterCell.Letter.Clear();
  K->PrepareSlot(1, false);
  EXPECT_EQ(K->Pattern.Letters[1].Str(), ".");
  EXPECT_EQ(K->Pattern.CrossPriority[1], 0);
  EXPECT_EQ(K->Pattern.CrossSlot[1], 2);
}

TEST_F(KrizPattern, SlotsOutsideTheListGiveAnEmptyPattern) {
  K->Slots[K->ZadaniaCount + 1].ClueId = CellId(*K, 4, 2);  // a stale record after the list
  for (int Slot : {0, -1, K->ZadaniaCount + 1, MaxSlots + 1, 1 << 30}) {
    K->PrepareSlot(Slot, true);
    EXPECT_EQ(K->Pattern.SlotIndex, Slot);
    EXPECT_EQ(K->Pattern.Len, 0) << Slot;
    EXPECT_EQ(K->Pattern.KnownCount, 0);
    EXPECT_EQ(K->Pattern.RelaxCount, 0);
  }
  K->Slots[1].ClueId = 99999;  // a clue id that names no cell
  K->PrepareSlot(1, false);
  EXPECT_EQ(K->Pattern.Len, 0);
  K->Slots[1].ClueId = CellId(*K, 3, 2);
  K->Slots[1].Dir = 5;  // no direction
  K->PrepareSlot(1, false);
  EXPECT_EQ(K->Pattern.Len, 0);
}

TEST(KrizPatternWalk, StaysWithinTwentyPositions) {
  auto K = MakeCrossword(40, 40);
  K->ZadaniaCount = 2;
  K->Slots[1].ClueId = CellId(*K, 3, 2);  // 39 letter cells to the right
  K->Slots[1].Dir = drAcross;
  K->Slots[2].ClueId = CellId(*K, 2, 5);  // 39 letter cells below
  K->Slots[2].Dir = drDown;
  for (int Col = 3; Col <= 41; ++Col) K->Cells[3][Col].LetterCell.Letter.Assign("E");
  for (int Slot : {1, 2}) {
    K->PrepareSlot(Slot, false);
    EXPECT_EQ(K->Pattern.Len, MaxWordLength);
    EXPECT_LE(K->Pattern.FreeCount, MaxWordLength);
  }
  K->PrepareSlot(1, false);
  EXPECT_EQ(K->Pattern.KnownCount, 20);
  EXPECT_EQ(K->Pattern.FreeCount, 20);
}

TEST(KrizPatternWalk, StaysWithinTheGridWhenTheFrameHoldsLetters) {
  auto K = MakeCrossword(2, 2);  // 4 x 4
  // A damaged file: letter kinds on the frame, and letter kinds in the array
  // beyond the grid.
  for (int I = 1; I <= 6; ++I) {
    K->Cells[3][I].Kind = ckLetter;
    K->Cells[I][3].Kind = ckLetter;
    K->Cells[3][I].LetterCell.Letter.Assign("W");
    K->Cells[I][3].LetterCell.Letter.Assign("W");
  }
  K->Cells[3][2].Kind = ckClue;
  K->Cells[2][3].Kind = ckClue;
  K->ZadaniaCount = 2;
  K->Slots[1].ClueId = CellId(*K, 3, 2);
  K->Slots[1].Dir = drAcross;
  K->Slots[2].ClueId = CellId(*K, 2, 3);
  K->Slots[2].Dir = drDown;
  K->PrepareSlot(1, false);
  EXPECT_EQ(K->Pattern.Len, 2);  // (3,3) and the frame cell (3,4)
  K->PrepareSlot(2, false);
  EXPECT_EQ(K->Pattern.Len, 2);
}

// ---------------------------------------------------------------------------
// The relaxation list

TEST_F(KrizPattern, TheRelaxationListHoldsEveryMaskByAscendingWeight) {
  // Free letters under crossing words of priorities 9, 11 and 15 (slots 3, 4
  // and 6): weights far enough apart that the tolerant sort keeps them in
  // order except among near-equal sums.
  PutLetter(3, 4, "A");
  PutLetter(3, 5, "B");
  PutLetter(3, 7, "C");
  K->Slots[4].Priority = 100;
  K->Slots[6].Priority = 10000;
  for (uint64_t Seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    Randomize(Seed);
    K->PrepareSlot(1, true);
    const TSlotPattern& P = K->Pattern;
    ASSERT_EQ(P.FreeCount, 3);
    ASSERT_EQ(P.RelaxCount, 7);
    ASSERT_EQ(P.Relax.size(), 8u);
    EXPECT_EQ(P.RelaxNext, 1);
    std::vector<bool> Seen(8, false);
    for (int I = 1; I <= 7; ++I) {
      const TRelaxation& R = P.Relax[I];
      ASSERT_GE(R.Mask, 1);
      ASSERT_LE(R.Mask, 7);
      EXPECT_FALSE(Seen[R.Mask]);
      Seen[R.Mask] = true;
      EXPECT_EQ(R.Weight, K->RelaxWeight(R.Mask));
    }
    EXPECT_EQ(P.Relax[1].Weight, 9);
    EXPECT_GE(P.Relax[4].Weight, 10000);
    // Two entries out of order lie within the tolerance of one pivot.
    for (int I = 1; I <= 7; ++I)
      for (int J = I + 1; J <= 7; ++J) EXPECT_LE(P.Relax[I].Weight, 1.5 * P.Relax[J].Weight) << Seed;
  }
}

TEST_F(KrizPattern, RelaxWeightAddsTheCrossingPrioritiesGivenUp) {
  PutLetter(3, 3, "A");  // slot 2, priority 7
  PutLetter(3, 5, "B");  // slot 4, priority 11
  K->PrepareSlot(1, false);
  ASSERT_EQ(FreePositions(), (std::vector<int>{1, 3}));
  EXPECT_EQ(K->RelaxWeight(0), 0);
  EXPECT_EQ(K->RelaxWeight(1), 7);
  EXPECT_EQ(K->RelaxWeight(2), 11);
  EXPECT_EQ(K->RelaxWeight(3), 18);
  EXPECT_EQ(K->RelaxWeight(4), 0);  // no third free letter
  EXPECT_EQ(K->Pattern.RelaxCount, 0);  // not built without the request
}

TEST(KrizRelaxations, TwentyFreeLettersGiveEveryMaskOnce) {
  auto K = MakeCrossword(21, 21);
  K->ZadaniaCount = 1 + 20;
  K->Slots[1].ClueId = CellId(*K, 3, 2);
  K->Slots[1].Dir = drAcross;
  for (int J = 1; J <= 20; ++J) {
    const int Col = 2 + J;
    K->Slots[1 + J].ClueId = CellId(*K, 2, Col);
    K->Slots[1 + J].Dir = drDown;
    K->Slots[1 + J].Priority = (J * 37) % 23 + 1;
    K->Cells[3][Col].LetterCell.Letter.Assign("O");
    K->Cells[3][Col].LetterCell.DownClue = CellId(*K, 2, Col);
  }
  Randomize(11);
  K->PrepareSlot(1, true);
  const TSlotPattern& P = K->Pattern;
  ASSERT_EQ(P.FreeCount, 20);
  ASSERT_EQ(P.RelaxCount, (1 << 20) - 1);
  std::vector<bool> Seen(1 << 20, false);
  for (int I = 1; I <= P.RelaxCount; ++I) {
    const TRelaxation& R = P.Relax[I];
    ASSERT_TRUE(R.Mask >= 1 && R.Mask < (1 << 20) && !Seen[R.Mask]);
    Seen[R.Mask] = true;
    if (I > 1) {
      ASSERT_LE(P.Relax[I - 1].Weight, 1.5 * R.Weight) << I;
    }
  }
}

TEST(KrizRelaxations, PowerOfTwo) {
  EXPECT_EQ(TKriz::PowerOfTwo(0), 1);
  EXPECT_EQ(TKriz::PowerOfTwo(20), 1 << 20);
  EXPECT_EQ(TKriz::PowerOfTwo(30), 1 << 30);
  EXPECT_EQ(TKriz::PowerOfTwo(31), -1);
  EXPECT_EQ(TKriz::PowerOfTwo(-1), -1);
}

// ---------------------------------------------------------------------------
// Lookups from a letter cell to its words

TEST_F(KrizPattern, FindWordByClueWithEitherDirection) {
  // The clue (3,2) gets a down word after its across word, and the clue
  // (2,4) an across word after its down word (slot 3).
  const int AcrossClue = CellId(*K, 3, 2);
  const int DownFirstClue = CellId(*K, 2, 4);
  const int DownOfAcrossClue = AddSlot(AcrossClue, drDown, 2, 1);
  const int AcrossOfDownClue = AddSlot(DownFirstClue, drAcross, 2, 1);
  K->Slots[++K->ZadaniaCount].ClueId = -1;  // a record without a clue

  struct TCase {
    int ClueId;
    int Dir;
    int Expected;
  };
  const std::vector<TCase> Cases = {{AcrossClue, drAny, 1},
                                    {AcrossClue, drAcross, 1},
                                    {AcrossClue, drDown, DownOfAcrossClue},
                                    {DownFirstClue, drAny, 3},
                                    {DownFirstClue, drAcross, AcrossOfDownClue},
                                    {-1, drAny, -1},
                                    {-1, drAcross, -1},
                                    {CellId(*K, 5, 2), drAny, -1}};
  for (const TCase& Case : Cases)
    EXPECT_EQ(K->FindWordByClue(Case.ClueId, Case.Dir), Case.Expected) << Case.ClueId << " dir " << Case.Dir;
  // Unlike FindWord it does not look at the state.
  K->Header.State = ksClosed;
  EXPECT_EQ(K->FindWordByClue(AcrossClue, drAny), 1);
}

TEST_F(KrizPattern, ClueIdOfLetterFollowsTheGrid) {
  K->SetCellKind({4, 2}, ckOutside);  // the across run of row 4 starts at an outside cell
  K->SetCellKind({5, 5}, ckSecret);
  struct TCase {
    TCellPos Pos;
    int Dir;
    int Expected;
  };
  const std::vector<TCase> Cases = {{{3, 3}, drAcross, CellId(*K, 3, 2)},  {{3, 7}, drAcross, CellId(*K, 3, 2)},
                                    {{5, 5}, drDown, CellId(*K, 2, 5)},    {{5, 5}, drAcross, CellId(*K, 5, 2)},
                                    {{4, 6}, drAcross, -1},                {{4, 6}, drDown, CellId(*K, 2, 6)},
                                    {{3, 2}, drAcross, -1},                {{2, 2}, drDown, -1},
                                    {{3, 3}, drAny, -1},                   {{-1, -1}, drAcross, -1},
                                    {{9, 3}, drDown, -1}};
  for (const TCase& Case : Cases)
    EXPECT_EQ(K->ClueIdOfLetter(Case.Pos, Case.Dir), Case.Expected)
        << Case.Pos.Row << "," << Case.Pos.Col << " dir " << Case.Dir;
  // The stored references do not count.
  K->Cells[3][5].LetterCell.AcrossClue = 1;
  EXPECT_EQ(K->ClueIdOfLetter({3, 5}, drAcross), CellId(*K, 3, 2));
  K->Header.State = ksClosed;
  EXPECT_EQ(K->ClueIdOfLetter({3, 3}, drAcross), -1);
}

TEST(KrizLetterLookup, ARunReachingTheFrameEdgeStopsThere) {
  auto K = MakeCrossword(2, 2);
  for (int Row = 1; Row <= 3; ++Row) K->Cells[Row][3].Kind = ckLetter;  // frame cell (1,3) too
  K->Cells[3][1].Kind = ckLetter;
  K->Cells[3][2].Kind = ckLetter;
  K->Cells[3][0].Kind = ckClue;  // memory before the grid
  K->Cells[3][0].Id = 777;
  K->Cells[0][3].Kind = ckClue;
  K->Cells[0][3].Id = 778;
  EXPECT_EQ(K->ClueIdOfLetter({3, 3}, drAcross), -1);
  EXPECT_EQ(K->ClueIdOfLetter({3, 3}, drDown), -1);
}

// ---------------------------------------------------------------------------
// Letter coding

TEST(KrizLetterCoding, DecodeDigraphsWritesTheCodesOut) {
  const std::vector<std::pair<std::string, std::string>> Cases = {
      {"@A#$", "CHADZDŽ"}, {"", ""}, {"KLOBUK", "KLOBUK"}, {"@@", "CHCH"}, {"$#@", "DŽDZCH"}, {"?", "?"}};
  for (const auto& [Word, Text] : Cases) EXPECT_EQ(TKriz::DecodeDigraphs(Word), Text) << Word;
  EXPECT_EQ(TKriz::DecodeDigraphs(std::string("\x8A", 1)), "Š");  // a Windows-1250 byte
}

TEST(KrizLetterCoding, DecodeLetter) {
  const std::vector<std::pair<std::string, std::string>> Cases = {
      {"@", "CH"}, {"#", "DZ"}, {"$", "DŽ"}, {"A", "A"}, {"", ""}, {"?", "?"}, {"@A", "@A"}};
  for (const auto& [Code, Text] : Cases) EXPECT_EQ(TKriz::DecodeLetter(Code), Text) << Code;
}

TEST(KrizLetterCoding, EncodeDigraphsKeepsTypedText) {
  EXPECT_EQ(TKriz::EncodeDigraphs("CHATA"), "CHATA");
  EXPECT_EQ(TKriz::EncodeDigraphs(""), "");
}

TEST(KrizLetterCoding, PlainLetters) {
  struct TCase {
    std::string Text;
    bool AllowSpace;
    bool Expected;
  };
  const std::vector<TCase> Cases = {{"A", false, true},  {"Z", false, true},  {"a", false, false},
                                    {"@", false, false}, {" ", true, true},   {" ", false, false},
                                    {"AB", true, false}, {"", true, false},   {"[", false, false},
                                    {"@", true, false},  {std::string(1, '\0'), false, false}};
  for (const TCase& Case : Cases)
    EXPECT_EQ(TKriz::IsPlainLetter(Case.Text, Case.AllowSpace), Case.Expected)
        << "'" << Case.Text << "' " << Case.AllowSpace;
}

TEST(KrizLetterCoding, SpecialLetters) {
  for (char Ch : {'@', '#', '$', '?', '\0'}) EXPECT_TRUE(TKriz::IsSpecialLetter(Ch)) << int(Ch);
  for (char Ch : {'A', '.', ' ', 'z', '%'}) EXPECT_FALSE(TKriz::IsSpecialLetter(Ch)) << int(Ch);
}

TEST(KrizLetterCoding, ReplaceAllSearchesFromTheStartAfterEachReplacement) {
  struct TCase {
    std::string Text, Sub, New, Expected;
  };
  const std::vector<TCase> Cases = {
      {"aab", "ab", "b", "b"},   // a replacement can form a new occurrence before it
      {"abab", "ab", "", ""},     {"xyz", "q", "w", "xyz"}, {"", "a", "b", ""},
      {"abc", "", "z", "abc"},    // nothing to search for
      {"xax", "a", "aa", "xaax"}, // a replacement holding the text still ends
  };
  for (const TCase& Case : Cases)
    EXPECT_EQ(TKriz::ReplaceAll(Case.Text, Case.Sub, Case.New), Case.Expected)
        << Case.Text << " " << Case.Sub << " " << Case.New;
}

TEST(KrizRandomChance, ZeroNeverAndOneAlways) {
  Randomize(2024);
  for (int I = 0; I < 10000; ++I) {
    ASSERT_FALSE(TKriz::RandomChance(0.0));
    ASSERT_TRUE(TKriz::RandomChance(1.0));
  }
}

TEST(KrizRandomChance, TheSameSeedRepeatsTheDecisions) {
  auto Draw = [] {
    std::vector<bool> Decisions;
    for (int I = 0; I < 64; ++I) Decisions.push_back(TKriz::RandomChance(0.5));
    return Decisions;
  };
  Randomize(99);
  const auto First = Draw();
  Randomize(99);
  EXPECT_EQ(Draw(), First);
  int Yes = 0;
  Randomize(7);
  for (int I = 0; I < 10000; ++I) Yes += TKriz::RandomChance(0.25);
  EXPECT_NEAR(Yes, 2500, 250);
}

}  // namespace
