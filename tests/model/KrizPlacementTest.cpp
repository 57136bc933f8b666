/*
 * Checks how a crossword takes words in and gives them up: placing, cancelling, clearing,
 * protecting, rejecting, testing for repetition and editing clues. A placed word is recorded in
 * the slot list, in the half of its clue cell and in the letter cells that point back to that clue
 * cell, and the tests compare these copies with the counters and the state. The slot list has to
 * be built from the cells before a slot can be looked up, and a change of cell kinds leaves it out
 * of date until the next rebuild. Refused operations are compared through a snapshot taken before
 * the call. A recording window shows which repaints and log lines were sent, and in what order.
 * Settings, Kriz and dm are globals shared by the tests and the code they run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/Win1250.h"
#include "support/KrizDesign.h"
#include "support/LetterColumnRows.h"
#include "support/RecordingMainWindow.h"
#include "support/TestDictionary.h"
#include "support/TestSettings.h"

namespace {

// These are compared as whole entries of the recorded window calls, so the prefix and the Slovak
// text must match to the letter.
const std::string ManualRemovalLog = "Log Ručné odstránenie riešenia - zmena stavu krížovky";
const std::string ClearUnprotectedLog = "Log Stornovanie nezablokovaných riešení krížovky";
const std::string ClearContentLog = "Log Vynulovanie krížovky";

// A 3 x 3 block of letters: three down words (2,3), (2,4), (2,5) and three
// across words (3,2), (4,2), (5,2), three letters each.
class KrizPlacement : public testing::Test {
 protected:
  // Members are built in order of declaration and destroyed in reverse, so the settings object
  // exists before the crossword is made and outlives it.
  TFallbackSettings Defaults;
  std::unique_ptr<TKriz> K = MakeCrossword(4, 4);

  // SlotAt needs a slot list, and this call builds it from the cells.
  void SetUp() override { K->Recalculate(false); }

  // The slot is looked up afresh at every use, because a rebuild may renumber the list. Across
  // clues stand in column 2 and down clues in row 2, so the letters fill rows and columns 3 to 5.
  int Across(int Row) const { return SlotAt(*K, Row, 2, drAcross); }
  int Down(int Col) const { return SlotAt(*K, 2, Col, drDown); }
  // Returns a reference into the grid, so a later check sees the cell as the last operation left
  // it.
  const TClueHalf& AcrossHalf(int Row) const { return K->Cells[Row][2].ClueCell.Across; }
  const TLetterCellData& LetterAt(int Row, int Col) const { return K->Cells[Row][Col].LetterCell; }
};

// ---------------------------------------------------------------------------
// Placing

TEST_F(KrizPlacement, AWordGoesIntoTheSlotTheHalfAndTheCells) {
  // The window has to exist before the placement, or the calls checked at the end would not be
  // recorded.
  TRecordingMainWindow Window;
  const int Slot = Across(3);
  ASSERT_TRUE(K->PlaceSolution(Slot, 7, "CAT", 10, 255));

  // The slot record and the clue half hold the same term and category. Both are checked, since a
  // placement that updated one of them would leave the two out of step.
  EXPECT_EQ(K->Slots[Slot].TermId, 7);
  EXPECT_EQ(K->Slots[Slot].Category, 10);
  EXPECT_EQ(K->Slots[Slot].TermFlag, 255);
  EXPECT_EQ(K->Slots[Slot].Text.Str(), "CAT");
  // The unary plus makes a plain value of the field. EXPECT_EQ takes its arguments by reference,
  // and this way it does not bind to the field itself.
  EXPECT_EQ(+AcrossHalf(3).Length, 3);
  EXPECT_EQ(+AcrossHalf(3).TermId, 7);
  EXPECT_EQ(+AcrossHalf(3).Category, 10);
  EXPECT_EQ(GridLine(*K, 3, 3, drAcross, 3), "CAT");
  for (int Col = 3; Col <= 5; ++Col) {
    // A letter cell names the clue cell of the word that runs through it, one reference for each
    // direction. No down word is placed yet, so that reference stays -1.
    EXPECT_EQ(+LetterAt(3, Col).AcrossClue, CellId(*K, 3, 2));
    EXPECT_EQ(+LetterAt(3, Col).DownClue, -1);
  }
  // Six slots less the one just solved.
  EXPECT_EQ(K->ZadaniaNevyrieseneCount, 5);
  EXPECT_TRUE(K->IsModified());
  EXPECT_EQ(K->GetState(), ksDesign);  // the callers move the state
  // The letters are repainted in word order, then the clue cell, then the controls. The whole list
  // is compared, so one repaint too many fails as well.
  EXPECT_EQ(Window.Calls,
            (std::vector<std::string>{"DrawCell 3 3", "DrawCell 3 4", "DrawCell 3 5", "DrawCell 3 2",
                                      "UpdateControls"}));
}

// Runs each refusal on a crossword of its own, so that the preparation of one case cannot affect
// the next.
TEST_F(KrizPlacement, AWordThatDoesNotFitItsSlotChangesNothing) {
  struct TCase {
    const char* Name;
    // Brings the crossword into the state that must make the placement fail; it runs after the
    // slot number has been looked up.
    std::function<void(TKriz&)> Prepare;
    int Row;
    const char* Word;
  };
  const auto Nothing = [](TKriz&) {};
  // PCHA has four characters for a slot of three cells. The last two cases alter the grid without
  // a rebuild: the slot still claims three letters, while its clue cell is gone or one of its
  // letter cells lies outside.
  const TCase Cases[] = {
      {"a display text longer than the slot", Nothing, 3, "PCHA"},
      {"too short", Nothing, 3, "CA"},
      {"empty", Nothing, 3, ""},
      {"a slot already solved",
       [](TKriz& T) { T.PlaceSolution(SlotAt(T, 3, 2, drAcross), 1, "DOG", 10, 255); },
       3,
       "CAT"},
      {"a clue cell that is no clue cell any more", [](TKriz& T) { T.SetCellKind({3, 2}, ckLetter); }, 3, "CAT"},
      {"fewer letter cells than the slot's length", [](TKriz& T) { T.SetCellKind({4, 5}, ckOutside); }, 4, "CAT"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto T = MakeCrossword(4, 4);
    T->Recalculate(false);
    // Taken before Prepare, so the number comes from the list as it was before the cells changed.
    const int Slot = SlotAt(*T, C.Row, 2, drAcross);
    C.Prepare(*T);
    // Taken after Prepare, so the comparison covers the placement alone.
    const auto Before = Snapshot(*T);
    EXPECT_FALSE(T->PlaceSolution(Slot, 2, C.Word, 10, 255));
    EXPECT_TRUE(Snapshot(*T) == Before);
  }
  const auto Before = Snapshot(*K);
  // The six slots are numbered from 1, so 0 and 7 lie just outside the list, and -1 is what SlotAt
  // gives when it finds no slot.
  for (int Slot : {0, -1, 7}) EXPECT_FALSE(K->PlaceSolution(Slot, 2, "CAT", 10, 255)) << Slot;
  EXPECT_TRUE(Snapshot(*K) == Before);
}

// The hook stays silent under algorithm 1 and is called under algorithm 2, once per letter in word
// order. Cell 3,4 is reported although CAT had already put its A there.
TEST_F(KrizPlacement, TheGeneratorLearnsOfEveryLetterItPlacesItself) {
  std::vector<std::string> Solved;
  K->CellSolvedHook = [&](int Row, int Col) { Solved.push_back(std::to_string(Row) + "," + std::to_string(Col)); };
  Settings.Algorithm = 1;
  ASSERT_TRUE(K->PlaceSolution(Across(3), 1, "CAT", 10, 255));
  EXPECT_TRUE(Solved.empty());
  Settings.Algorithm = 2;
  ASSERT_TRUE(K->PlaceSolution(Down(4), 2, "AXE", 10, 255));
  EXPECT_EQ(Solved, (std::vector<std::string>{"3,4", "4,4", "5,4"}));
}

// Four placements go through a ring of three entries. Terms 11, 12 and 13 take indices 0, 1 and 2;
// the next index then becomes 1, not 0, so term 14 replaces 12 while 11 stays at the start.
TEST_F(KrizPlacement, TheWordByWordGeneratorKeepsARingOfPlacements) {
  Settings.Algorithm = 1;
  Settings.HistoryLengthRatio = 1;
  Settings.MaxHistoryCycles = 1;  // the ring wraps after index 2
  ASSERT_TRUE(K->PlaceSolution(Across(3), 11, "CAT", 10, 255));
  ASSERT_TRUE(K->PlaceSolution(Across(4), 12, "DOG", 10, 255));
  ASSERT_TRUE(K->PlaceSolution(Across(5), 13, "EMU", 10, 255));
  EXPECT_EQ(K->HistoryNext, 1);
  // The down words must agree with the letters already in the grid: column 3 reads C, D, E from
  // CAT, DOG and EMU, and column 4 reads A, O, M.
  ASSERT_TRUE(K->PlaceSolution(Down(3), 14, "CDE", 10, 255));
  EXPECT_EQ(K->HistoryNext, 2);
  EXPECT_EQ(K->History[0].TermId, 11);
  EXPECT_EQ(K->History[1].TermId, 14);
  EXPECT_EQ(K->History[1].ClueId, CellId(*K, 2, 3));
  EXPECT_EQ(K->History[1].Dir, drDown);
  EXPECT_EQ(K->History[1].Length, 3);
  EXPECT_EQ(K->History[2].TermId, 13);
  // Under algorithm 2 a placement adds nothing to the ring, so the next index stays at 2.
  Settings.Algorithm = 2;
  ASSERT_TRUE(K->PlaceSolution(Down(4), 15, "AOM", 10, 255));
  EXPECT_EQ(K->HistoryNext, 2);
}

// ---------------------------------------------------------------------------
// Placing a dictionary word

class KrizPlaceDictionaryWord : public KrizPlacement {
 protected:
  // The cell form P@A has three codes and fits a slot of three, while its display form has four
  // letters, because @ stands for the digraph CH.
  TTestDictionary Dictionary{{{.cells = "P@A", .display = "PCHA", .clue = "Push", .id = 5},
                              {.cells = "DOG", .clue = "Canine", .id = 6}},
                             TInstallDataWriter::OwnWordsCategories()};
};

TEST_F(KrizPlaceDictionaryWord, ADigraphOfTheDictionaryFillsOneCell) {
  ASSERT_TRUE(Dictionary.Ready());
  const int Slot = Across(3);
  ASSERT_TRUE(K->PlaceDictionaryWord(Slot, 5, 10, 255));
  // The grid and SlotWord keep the cell codes; the digraph is written out only by DecodeDigraphs.
  // Comparing a decoded word with a slot's length would be one too long here.
  EXPECT_EQ(GridLine(*K, 3, 3, drAcross, 3), "P@A");
  EXPECT_EQ(K->SlotWord(Slot), "P@A");
  EXPECT_EQ(TKriz::DecodeDigraphs(K->SlotWord(Slot)), "PCHA");
  EXPECT_EQ(K->Slots[Slot].TermId, 5);
  EXPECT_EQ(K->Slots[Slot].Category, 10);
}

TEST_F(KrizPlaceDictionaryWord, AWordThatCannotBeReadIsNotPlaced) {
  ASSERT_TRUE(Dictionary.Ready());
  // A letter column must hold the code of one cell. With two characters in CHAR_2 the row of DOG
  // can no longer be read as a word of three cells.
  ASSERT_TRUE(Dictionary.Execute("UPDATE KrSlovnik3 SET CHAR_2 = 'OO' WHERE ID = 6"));
  const auto Before = Snapshot(*K);
  EXPECT_FALSE(K->PlaceDictionaryWord(Across(3), 99, 10, 255));  // no such term
  EXPECT_FALSE(K->PlaceDictionaryWord(Across(3), 6, 10, 255));   // a damaged letter column
  EXPECT_FALSE(K->PlaceDictionaryWord(0, 5, 10, 255));
  EXPECT_TRUE(Snapshot(*K) == Before);
  // Comes last because it takes the data module away; a placement that needs the dictionary must
  // then return false.
  FreeDm();
  EXPECT_FALSE(K->PlaceDictionaryWord(Across(3), 5, 10, 255));
}

TEST_F(KrizPlaceDictionaryWord, TheLetterColumnsAreReadByTheirNamesInAnyOrder) {
  // A dictionary made elsewhere may keep its columns in another order; the
  // queries select them by name, and so must placement.
  ASSERT_TRUE(Dictionary.Ready());
  // CHAR_3 stands before CHAR_2 and CHAR_1 comes last, so reading the letter columns in table
  // order would give GOD.
  ASSERT_TRUE(Dictionary.Execute(
      "CREATE TABLE Reordered (ID INTEGER PRIMARY KEY AUTOINCREMENT, CHAR_3 TEXT, CHAR_2 TEXT, KATEGORIA INTEGER, "
      "BEZNE BOOLEAN, OFICIALNE BOOLEAN, CHAR_1 TEXT)"));
  ASSERT_TRUE(Dictionary.Execute("INSERT INTO Reordered (ID, CHAR_3, CHAR_2, KATEGORIA, BEZNE, OFICIALNE, CHAR_1) "
                                 "SELECT ID, CHAR_3, CHAR_2, KATEGORIA, BEZNE, OFICIALNE, CHAR_1 FROM KrSlovnik3"));
  // The old table has to go first, since the new one takes over its name.
  ASSERT_TRUE(Dictionary.Execute("DROP TABLE KrSlovnik3"));
  ASSERT_TRUE(Dictionary.Execute("ALTER TABLE Reordered RENAME TO KrSlovnik3"));
  const int Slot = Across(3);
  ASSERT_TRUE(K->PlaceDictionaryWord(Slot, 6, 10, 255));
  EXPECT_EQ(GridLine(*K, 3, 3, drAcross, 3), "DOG");
}

TEST_F(KrizPlaceDictionaryWord, AWordIsPlacedAsTheQueriesOfItsLettersReadIt) {
  // Placement takes a row whose letter columns all hold a cell code, and
  // then the queries for the letters it wrote find that row and read the
  // same word; a row with a column that holds none is placed nowhere.
  ASSERT_TRUE(Dictionary.Ready());
  // The rows get consecutive ids from 101, which is how the loop below finds the id of each one.
  ASSERT_TRUE(Dictionary.Execute(LetterColumnInserts(3, 101, 10)));
  for (size_t I = 0; I < LetterColumnRows().size(); ++I) {
    const TLetterColumnRow& Row = LetterColumnRows()[I];
    const int Id = 101 + int(I);
    SCOPED_TRACE(Row.Name);
    // A fresh grid for every row, so no letter of the previous word narrows the slot.
    K = MakeCrossword(4, 4);
    K->Recalculate(false);
    // The global must follow the new crossword in each round, since replacing K has destroyed the
    // one it pointed to.
    Kriz = K.get();
    const int Slot = Across(3);
    const bool Placed = K->PlaceDictionaryWord(Slot, Id, 10, 255);
    // A code of 0 marks a row with a column that holds no cell code. Such a row must be refused
    // and leave the slot empty.
    EXPECT_EQ(Placed, Row.Code != 0);
    if (!Placed) {
      EXPECT_EQ(GridLine(*K, 3, 3, drAcross, 3), "...");
      continue;
    }
    EXPECT_EQ(GridLine(*K, 3, 3, drAcross, 3), LetterColumnWord(Row, 3));
    // Prepares the pattern of the slot's letters that the selection query receives next; without
    // this call it would not reflect the word just placed.
    K->PrepareSlot(Slot, false);
    std::vector<TSelectionCandidate> Listed;
    ASSERT_TRUE(dm->LoadSelectionCandidates(K->Pattern, 1, 9999, Listed));
    const auto Selected = std::find_if(Listed.begin(), Listed.end(), [&](const auto& C) { return C.Id == Id; });
    ASSERT_NE(Selected, Listed.end());
    EXPECT_EQ(Selected->Cells, LetterColumnWord(Row, 3));
    EXPECT_TRUE(Selected->Placeable);
    // The second query reads the same row by another route. It is built for three letters and then
    // reopened, and the row must turn up with the same word in cell codes.
    TQuery& Candidates = dm->queKandidati;
    dm->BuildCandidateQuery(Candidates, 3);
    dm->ReopenQuery(Candidates);
    bool Found = false;
    for (Candidates.First(); Candidates.Active() && !Candidates.Eof(); Candidates.Next())
      if (Candidates.FieldByName("ID").AsInteger() == Id)
        Found = dm->GetWord(Candidates, 3) == LetterColumnWord(Row, 3);
    EXPECT_TRUE(Found);
  }
  // The fixture destroys K after the test, so the global must not go on pointing to it.
  Kriz = nullptr;
}

// ---------------------------------------------------------------------------
// Cancelling

TEST_F(KrizPlacement, CancellingKeepsTheLettersOfCrossingWords) {
  // CAT and AXE share the A in cell (3,4), the one letter that has to survive when CAT goes.
  ASSERT_TRUE(K->PlaceSolution(Across(3), 1, "CAT", 10, 255));
  ASSERT_TRUE(K->PlaceSolution(Down(4), 2, "AXE", 10, 255));
  K->SetState(ksInProcess);
  ASSERT_TRUE(K->CancelSolution(Across(3), cmPlain));
  EXPECT_EQ(GridLine(*K, 3, 3, drAcross, 3), ".A.");
  EXPECT_EQ(GridLine(*K, 3, 4, drDown, 3), "AXE");
  // The cell loses its across reference and keeps the down one. That remaining reference to (2,4)
  // shows that AXE still needs the letter.
  EXPECT_EQ(+LetterAt(3, 4).AcrossClue, -1);
  EXPECT_EQ(+LetterAt(3, 4).DownClue, CellId(*K, 2, 4));
  EXPECT_EQ(K->Slots[Across(3)].TermId, -1);
  EXPECT_EQ(+AcrossHalf(3).TermId, -1);
  EXPECT_EQ(+AcrossHalf(3).Length, 0);
  EXPECT_EQ(+AcrossHalf(3).StornoCount, 0);  // floating clues are off
  // Six slots with AXE left in one of them; as a solution remains, the state stays in process.
  EXPECT_EQ(K->ZadaniaNevyrieseneCount, 5);
  EXPECT_EQ(K->GetState(), ksInProcess);
  // A plain cancel does not put the term on the rejected list.
  EXPECT_FALSE(K->IsRejected(1, 3));
}

TEST_F(KrizPlacement, ASecretLetterStaysWhenItsWordGoes) {
  // The rows of a design start at row 2 and its columns at column 2, so S is the cell (3,4), below
  // the clue cell (2,4).
  auto T = MakeDesign({"####", "#.S."});
  TClueHalf& Secret = T->Cells[2][4].ClueCell.Down;
  // The secret is a down part of one letter, written into the cells by hand: the clue half holds
  // its length, the letter cell its Q and the reference back.
  Secret.IsSecret = 1;
  Secret.Length = 1;
  T->Cells[3][4].LetterCell.Letter.Assign("Q");
  T->Cells[3][4].LetterCell.DownClue = CellId(*T, 2, 4);
  // The slot list is rebuilt after the direct writes, so that it matches the cells as they now
  // stand.
  T->Recalculate(false);
  const int Slot = SlotAt(*T, 3, 2, drAcross);
  // The word has to carry Q in the middle to agree with the secret letter. When it is cancelled, A
  // and B go and Q stays.
  ASSERT_TRUE(T->PlaceSolution(Slot, 1, "AQB", 10, 255));
  ASSERT_TRUE(T->CancelSolution(Slot, cmPlain));
  EXPECT_EQ(GridLine(*T, 3, 3, drAcross, 3), ".Q.");
}

TEST_F(KrizPlacement, TheStateFollowsTheSolutionsLeft) {
  TRecordingMainWindow Window;
  ASSERT_TRUE(K->PlaceSolution(Across(3), 1, "CAT", 10, 255));
  ASSERT_TRUE(K->PlaceSolution(Across(5), 2, "DOG", 10, 255));
  K->SetState(ksCompleted);
  // The recorded calls are dropped here, so the count below covers the cancel alone and proves one
  // log line for one change of state.
  Window.Clear();
  // DOG is still in the grid, so a completed crossword falls back to in process and not to ready.
  ASSERT_TRUE(K->CancelSolution(Across(3), cmPlain));
  EXPECT_EQ(K->GetState(), ksInProcess);
  EXPECT_EQ(Window.Count(ManualRemovalLog), 1);

  // The last solution of a completed crossword: straight back to 2.
  K->SetState(ksCompleted);
  Window.Clear();
  ASSERT_TRUE(K->CancelSolution(Across(5), cmPlain));
  EXPECT_EQ(K->GetState(), ksReady);
  EXPECT_EQ(Window.Count(ManualRemovalLog), 1);
}

TEST_F(KrizPlacement, RejectingRemembersTheTermForThisCrossword) {
  ASSERT_TRUE(K->PlaceSolution(Across(3), 8, "CAT", 10, 255));
  ASSERT_TRUE(K->CancelSolution(Across(3), cmReject));
  // A rejection is keyed by id and length together: term 8 is barred among words of three letters,
  // but not among those of four.
  EXPECT_TRUE(K->IsRejected(8, 3));
  EXPECT_FALSE(K->IsRejected(8, 4));
  EXPECT_FALSE(K->IsRejected(9, 3));
}

TEST_F(KrizPlacement, CancellingAProtectedWordCountsItDown) {
  ASSERT_TRUE(K->PlaceSolution(Across(3), 8, "CAT", 10, 255));
  // Protection sits in the clue half and in a counter on the crossword. Cancelling must undo both,
  // or the count would include a word that no longer exists.
  K->ToggleProtect(Across(3));
  ASSERT_EQ(K->ProtectedCount, 1);
  ASSERT_TRUE(K->CancelSolution(Across(3), cmPlain));
  EXPECT_EQ(K->ProtectedCount, 0);
  EXPECT_EQ(AcrossHalf(3).Protected, 0);
}

TEST_F(KrizPlacement, NothingToCancelChangesNothing) {
  ASSERT_TRUE(K->PlaceSolution(Across(3), 8, "CAT", 10, 255));
  const auto Before = Snapshot(*K);
  // Slots 0 and 7 lie outside the six of the list, and slot Across(4) exists but holds no word.
  for (int Slot : {0, 7, Across(4)}) EXPECT_FALSE(K->CancelSolution(Slot, cmPlain)) << Slot;
  EXPECT_FALSE(K->RemoveSolution({3, 3}, drAcross));  // a letter cell
  EXPECT_FALSE(K->RemoveSolution({4, 2}, drAcross));  // no solution there
  EXPECT_FALSE(K->RemoveSolution({-1, -1}, drAcross));
  EXPECT_TRUE(Snapshot(*K) == Before);

  // The clue cell has become a letter cell since the list was built.
  K->SetCellKind({3, 2}, ckLetter);
  // A second snapshot is needed, because changing the cell kind has itself altered the crossword.
  const auto Changed = Snapshot(*K);
  EXPECT_FALSE(K->CancelSolution(Across(3), cmPlain));
  EXPECT_TRUE(Snapshot(*K) == Changed);
}

// RemoveSolution starts from a cell and needs the matching slot. With the count at 0 no slot is
// found, so the word stays in the grid and nothing is half removed.
TEST_F(KrizPlacement, ASolutionWithoutASlotInTheCurrentListIsLeftAlone) {
  ASSERT_TRUE(K->PlaceSolution(Across(3), 8, "CAT", 10, 255));
  K->ZadaniaCount = 0;  // as after clearing the content, before the rebuild
  const auto Before = Snapshot(*K);
  EXPECT_FALSE(K->RemoveSolution({3, 2}, drAcross));
  EXPECT_TRUE(Snapshot(*K) == Before);
}

TEST(KrizBlockWord, BlockingTheTermMakesItsCategoryNegative) {
  TFallbackSettings Defaults;
  // Blocking is stored in the dictionary and not in the crossword: category 10 of the term becomes
  // -10, while the list of rejected terms stays empty.
  TTestDictionary Dictionary({{.cells = "CAT", .clue = "Feline", .category = 10, .id = 4}},
                             TInstallDataWriter::OwnWordsCategories());
  ASSERT_TRUE(Dictionary.Ready());
  auto K = MakeCrossword(4, 4);
  K->Recalculate(false);
  const int Slot = SlotAt(*K, 3, 2, drAcross);
  ASSERT_TRUE(K->PlaceSolution(Slot, 4, "CAT", 10, 255));
  ASSERT_TRUE(K->CancelSolution(Slot, cmBlock));
  EXPECT_FALSE(K->IsRejected(4, 3));
  // The table is chosen by word length, here 3, and the row in it by the term's id.
  ASSERT_TRUE(dm->OpenSlovnik(3));
  ASSERT_TRUE(dm->tKrSlovnikxy.FindKey({TVariant(4)}));
  EXPECT_EQ(dm->tKrSlovnikxy.FieldByName("KATEGORIA").AsInteger(), -10);
}

// ---------------------------------------------------------------------------
// Floating clue cells that become needless

// Row 3 is split by a floating clue cell at (3,5); row 4 is one word.
class KrizNeedlessClue : public testing::Test {
 protected:
  TFallbackSettings Defaults;
  // Here # is a clue cell, f a floating clue cell and a dot a letter. Row 3 thus has two words of
  // two letters, in columns 3 to 4 and 6 to 7, and row 4 has one of five.
  std::unique_ptr<TKriz> K = MakeDesign({"######", "#..f..", "#....."});

  void SetUp() override {
    K->Header.FloatingClues = 1;
    K->Header.RemoveNeedlessClues = 1;
    // There are eight slots while the floating cell stands. Without it row 3 is one word, which
    // leaves seven: two across and five down.
    ASSERT_EQ(K->ZadaniaCount, 8);
    ASSERT_TRUE(K->PlaceSolution(SlotAt(*K, 3, 2, drAcross), 1, "AB", 10, 255));
    ASSERT_TRUE(K->PlaceSolution(SlotAt(*K, 3, 5, drAcross), 2, "CD", 10, 255));
    ASSERT_TRUE(K->PlaceSolution(SlotAt(*K, 4, 2, drAcross), 3, "EFGHI", 10, 255));
    K->SetState(ksInProcess);
  }
};

TEST_F(KrizNeedlessClue, CancellingRebuildsTheSlotListWhenTheCellGoes) {
  TRecordingMainWindow Window;
  // The first word still ends at a clue cell that carries a word.
  ASSERT_TRUE(K->CancelSolution(SlotAt(*K, 3, 2, drAcross), cmPlain));
  EXPECT_EQ(K->Cells[3][5].Kind, ckClue);
  EXPECT_EQ(+K->Cells[3][2].ClueCell.Across.StornoCount, 1);
  EXPECT_EQ(Window.Count("SetPositionText"), 0);

  // The second leaves its floating clue cell without a use.
  ASSERT_TRUE(K->CancelSolution(SlotAt(*K, 3, 5, drAcross), cmPlain));
  EXPECT_EQ(K->Cells[3][5].Kind, ckLetter);
  EXPECT_EQ(+K->Cells[3][2].ClueCell.Across.StornoCount, 0);  // reset around the new letter cell
  // The flag is back to 0 once the slot list has been rebuilt; a flag left set would mean the list
  // no longer fits the cells.
  EXPECT_EQ(K->StructureChanged, 0);
  EXPECT_EQ(Window.Count("SetPositionText"), 1);  // one rebuild
  // The rebuild has changed the list, so the slot is looked up again. It now spans all five
  // letters of the row, and its former neighbour at (3,5) gives -1.
  const int Row3 = SlotAt(*K, 3, 2, drAcross);
  ASSERT_NE(Row3, -1);
  EXPECT_EQ(K->Slots[Row3].Length, 5);
  EXPECT_EQ(SlotAt(*K, 3, 5, drAcross), -1);
  EXPECT_EQ(K->ZadaniaCount, 7);
  // Of the seven slots only row 4 is still solved, by EFGHI.
  EXPECT_EQ(K->ZadaniaNevyrieseneCount, 6);
  EXPECT_EQ(K->GetState(), ksInProcess);

  // The slot records follow placements again.
  ASSERT_TRUE(K->PlaceSolution(Row3, 9, "JKLMN", 10, 255));
  EXPECT_EQ(K->Slots[Row3].TermId, 9);
  EXPECT_EQ(K->ZadaniaNevyrieseneCount, 5);
}

TEST_F(KrizNeedlessClue, ClearingTheUnprotectedWordsRebuildsOnceAtTheEnd) {
  TRecordingMainWindow Window;
  // Three words are cancelled in one pass, and the floating cell vanishes on the way. The rebuild
  // waits until the end, since rebuilding earlier would change the list while it is being walked.
  K->ClearUnprotected();
  EXPECT_EQ(K->Cells[3][5].Kind, ckLetter);
  EXPECT_EQ(Window.Count("SetPositionText"), 1);
  EXPECT_EQ(K->StructureChanged, 0);
  EXPECT_EQ(GridLine(*K, 3, 3, drAcross, 5), ".....");
  EXPECT_EQ(GridLine(*K, 4, 3, drAcross, 5), ".....");  // cancelled after the structure changed
  EXPECT_EQ(K->ZadaniaCount, 7);
  EXPECT_EQ(K->ZadaniaNevyrieseneCount, 7);
  EXPECT_EQ(K->GetState(), ksReady);
  // Stops the test here if too few calls were recorded, as the next lines index from the end of
  // the vector. The word list is refreshed first and the log line comes last.
  ASSERT_GE(Window.Calls.size(), 2u);
  EXPECT_EQ(Window.Calls[Window.Calls.size() - 2], "RefreshWordList");
  EXPECT_EQ(Window.Calls.back(), ClearUnprotectedLog);
}

// ---------------------------------------------------------------------------
// Clearing

TEST_F(KrizPlacement, ClearingTheUnprotectedWordsKeepsTheProtectedOnes) {
  TRecordingMainWindow Window;
  ASSERT_TRUE(K->PlaceSolution(Across(3), 1, "CAT", 10, 255));
  ASSERT_TRUE(K->PlaceSolution(Across(5), 2, "DOG", 10, 255));
  // Only DOG is protected. It therefore survives the clearing, and with one solution left the
  // state remains in process.
  K->ToggleProtect(Across(5));
  K->SetState(ksInProcess);
  K->ClearUnprotected();
  EXPECT_EQ(GridLine(*K, 3, 3, drAcross, 3), "...");
  EXPECT_EQ(GridLine(*K, 5, 3, drAcross, 3), "DOG");
  EXPECT_EQ(K->ProtectedCount, 1);
  EXPECT_EQ(K->GetState(), ksInProcess);
  EXPECT_EQ(Window.Count("SetPositionText"), 0);  // the structure stayed
  EXPECT_EQ(Window.Calls.back(), ClearUnprotectedLog);
}

TEST(KrizClearUnprotected, AnEmptySlotListWritesNoLogLine) {
  TRecordingMainWindow Window;
  auto K = MakeCrossword(3, 3);
  // No Recalculate has run, so the slot list is empty. The window is emptied first so that calls
  // made while building the crossword do not count.
  Window.Clear();
  K->ClearUnprotected();
  EXPECT_TRUE(Window.Calls.empty());
}

TEST(KrizClearContent, EverythingButTheDesignAndTheSecretsGoes) {
  TFallbackSettings Defaults;
  TRecordingMainWindow Window;
  auto K = MakeDesign({"#####", "#.f..", "#S..."});
  K->Header.FloatingClues = 1;
  // A secret part of one letter runs across from (4,2) through the secret
  // cell (4,3), which the down word of (2,3) crosses.
  TClueHalf& Secret = K->Cells[4][2].ClueCell.Across;
  Secret.IsSecret = 1;
  Secret.SecretNo = 1;
  Secret.Length = 1;
  Secret.Legend.Assign("S 1");
  K->Cells[4][3].LetterCell.Letter.Assign("Z");
  K->Cells[4][3].LetterCell.AcrossClue = CellId(*K, 4, 2);
  // Needed after the secret has been written directly into the cells, before any slot is looked
  // up.
  K->Recalculate(false);
  // The down word crosses the secret cell and so must end in Z. That Z belongs to both, and the
  // clearing may drop only the word's claim to it.
  ASSERT_TRUE(K->PlaceSolution(SlotAt(*K, 2, 3, drDown), 1, "AZ", 10, 255));
  ASSERT_TRUE(K->PlaceSolution(SlotAt(*K, 3, 4, drAcross), 2, "BC", 10, 255));
  ASSERT_TRUE(K->SetClueText({3, 4}, drAcross, "two letters", "2"));
  K->ToggleProtect(SlotAt(*K, 3, 4, drAcross));
  // This count and the ones below are set to values other than zero, so that a reset can be told
  // from a field that was never touched.
  K->Cells[3][2].ClueCell.Across.StornoCount = 3;
  K->AddRejected(5, 3);
  K->Header.BacktrackCount = 17;
  K->SetState(ksInProcess);
  Window.Clear();

  K->ClearContent();
  EXPECT_EQ(K->GetState(), ksDesign);
  // The slot list is left empty and not rebuilt, which goes with the return to the design state.
  EXPECT_EQ(K->ZadaniaCount, 0);
  EXPECT_EQ(K->ZadaniaNevyrieseneCount, 0);
  EXPECT_EQ(K->ProtectedCount, 0);
  EXPECT_EQ(+K->Header.BacktrackCount, 0);
  EXPECT_EQ(K->Cells[3][4].Kind, ckLetter);  // the floating clue cell
  // Four letters now, because the floating cell at (3,4) has become an ordinary letter cell
  // between columns 3 and 5.
  EXPECT_EQ(GridLine(*K, 3, 3, drAcross, 4), "....");
  EXPECT_EQ(GridLine(*K, 4, 3, drAcross, 3), "Z..");
  EXPECT_EQ(+K->Cells[4][3].LetterCell.AcrossClue, CellId(*K, 4, 2));  // the secret's reference
  EXPECT_EQ(+K->Cells[4][3].LetterCell.DownClue, -1);                   // the word's is gone
  EXPECT_EQ(Secret.IsSecret, 1);
  EXPECT_EQ(+Secret.Length, 1);
  EXPECT_EQ(Secret.Legend.Str(), "S 1");
  const TClueHalf& Down = K->Cells[2][3].ClueCell.Down;
  EXPECT_EQ(+Down.Length, 0);
  EXPECT_EQ(+Down.TermId, -1);
  EXPECT_EQ(Down.HasText, 0);
  EXPECT_TRUE(Down.Legend.Empty());
  EXPECT_EQ(+K->Cells[3][2].ClueCell.Across.StornoCount, 0);
  EXPECT_TRUE(K->IsRejected(5, 3));  // the rejected terms stay with the crossword
  EXPECT_EQ(Window.Calls.back(), ClearContentLog);
}

// ---------------------------------------------------------------------------
// Protection and the repetition test

TEST_F(KrizPlacement, ProtectingTwiceRestoresTheFlagAndTheCount) {
  TRecordingMainWindow Window;
  ASSERT_TRUE(K->PlaceSolution(Across(3), 1, "CAT", 10, 255));
  K->ToggleProtect(Across(3));
  EXPECT_TRUE(K->IsWordProtected(Across(3)));
  EXPECT_EQ(K->ProtectedCount, 1);
  // Toggling protection ends with a repaint of the clue cell.
  EXPECT_EQ(Window.Calls.back(), "DrawCell 3 2");
  K->ToggleProtect(Across(3));
  EXPECT_FALSE(K->IsWordProtected(Across(3)));
  EXPECT_EQ(K->ProtectedCount, 0);

  const auto Before = Snapshot(*K);
  // A slot without a word and a number outside the list are both ignored, so the protected count
  // cannot drift.
  K->ToggleProtect(Across(4));  // no solution
  K->ToggleProtect(0);
  EXPECT_TRUE(Snapshot(*K) == Before);
  EXPECT_FALSE(K->IsWordProtected(0));
}

// A solution counts as used if its term already stands in another slot, or if the repetition check
// is on and the same word of at least the minimum length is in the grid.
TEST_F(KrizPlacement, ATermIsUsedOnceAndAWordOnceFromTheMinimumLength) {
  const int Row3 = Across(3);
  ASSERT_TRUE(K->PlaceSolution(Row3, 7, "CAT", 10, 255));
  ASSERT_TRUE(K->PlaceSolution(Across(4), 8, "P@A", 10, 255));
  struct TCase {
    const char* Name;
    bool Check;
    int MinLength;
    // The slot to leave out of the search, so that a word does not clash with itself; -1 leaves
    // out none.
    int Slot;
    int TermId;
    int Length;
    const char* Word;
    bool Used;
    bool TermUsed;  // the term alone, whatever the repetition check says
  };
  // Ids count per word length, so id 7 with four letters is another term. CAT has three letters
  // and is skipped at a minimum of 4. PCHA does not match P@A, because words are compared in cell
  // codes.
  const TCase Cases[] = {
      {"the slot that holds the term", true, 2, Row3, 7, 3, "XYZ", false, false},
      {"no slot skipped", true, 2, -1, 7, 3, "XYZ", true, true},
      {"another slot", true, 2, Across(5), 7, 3, "XYZ", true, true},
      {"the same id of another length", true, 2, -1, 7, 4, "WXYZ", false, false},
      {"the same word", true, 2, -1, 99, 3, "CAT", true, false},
      {"the same word, no check", false, 2, -1, 99, 3, "CAT", false, false},
      {"the same word below the minimum", true, 4, -1, 99, 3, "CAT", false, false},
      {"a digraph in cell codes", true, 2, -1, 99, 3, "P@A", true, false},
      {"a digraph written out", true, 2, -1, 99, 4, "PCHA", false, false},
  };
  for (const TCase& C : Cases) {
    // Both settings are read from the global object, so they have to be set before the two calls.
    Settings.CheckRepeatedWords = C.Check;
    Settings.RepeatCheckMinLength = C.MinLength;
    EXPECT_EQ(K->IsSolutionUsed(C.Slot, C.TermId, C.Length, C.Word), C.Used) << C.Name;
    EXPECT_EQ(K->IsTermUsed(C.Slot, C.TermId, C.Length), C.TermUsed) << C.Name;
  }
}

TEST_F(KrizPlacement, HiddenWordsAreComparedAsTheGridHoldsThem) {
  TRecordingMainWindow Window;
  Window.ShowWordsAnswer = false;
  ASSERT_TRUE(K->PlaceSolution(Across(3), 7, "CAT", 10, 255));
  // With answers hidden, the slot text becomes three underscores with a space after each, six
  // characters in all. The test for repetition must therefore read the letters from the grid and
  // not this text.
  K->RefreshWordTexts();
  ASSERT_EQ(K->Slots[Across(3)].Text.Str(), "_ _ _ ");
  EXPECT_TRUE(K->IsSolutionUsed(-1, 99, 3, "CAT"));
  EXPECT_FALSE(K->IsSolutionUsed(-1, 99, 6, "_ _ _ "));
}

TEST(KrizRepeatedWords, ATwoLetterWordCountsFromTheMinimumLengthOnly) {
  TFallbackSettings Defaults;
  auto K = MakeDesign({"####", "#...", "#..#"});
  // The word stands in row 4, which has two letter cells between clue cells. Asking about term 2
  // instead of 1 rules out a match by id, so the answer rests on the word alone.
  ASSERT_TRUE(K->PlaceSolution(SlotAt(*K, 4, 2, drAcross), 1, "AB", 10, 255));
  Settings.RepeatCheckMinLength = 3;
  EXPECT_FALSE(K->IsSolutionUsed(-1, 2, 2, "AB"));
  Settings.RepeatCheckMinLength = 2;
  EXPECT_TRUE(K->IsSolutionUsed(-1, 2, 2, "AB"));
}

// ---------------------------------------------------------------------------
// The rejected terms

TEST(KrizRejected, HoldsAThousandTerms) {
  auto K = MakeKriz();
  // An id of -1 marks a slot without a term, so it is never stored.
  EXPECT_FALSE(K->AddRejected(-1, 3));
  for (int I = 1; I <= 1000; ++I) ASSERT_TRUE(K->AddRejected(I, 3));
  // The list is full at 1000. The next term is refused and leaves no trace: the count stays, and
  // 1001 does not read as rejected.
  EXPECT_FALSE(K->AddRejected(1001, 3));
  EXPECT_EQ(K->RejectedCount, 1000);
  EXPECT_TRUE(K->IsRejected(1000, 3));
  EXPECT_FALSE(K->IsRejected(1001, 3));
  K->ClearRejected();
  EXPECT_FALSE(K->IsRejected(1, 3));
}

// ---------------------------------------------------------------------------
// Editing a word's clue

class KrizEditWordClue : public KrizPlacement {
 protected:
  // The word counts of the categories agree with the one word in category 10, so moving the word
  // must take one from that count and add one to the count of 20.
  TTestDictionary Dictionary{
      {{.cells = "CAT", .clue = "Feline", .category = 10, .id = 4}},
      {{.code = 1, .parent = -1, .name = "Main", .codeFrom = 1, .codeTo = 99, .wordCount = 1},
       {.code = 10, .parent = 1, .name = "Own", .wordCount = 1},
       {.code = 20, .parent = 1, .name = "Animals", .wordCount = 0}}};
  TRecordingMainWindow Window;
  std::vector<std::string> Requests;
  std::string Answer;
  int NewCategory = 10;

  void SetUp() override {
    // This override hides the one in the base class, so the slot list has to be built by calling
    // it here, before a word can be placed.
    KrizPlacement::SetUp();
    ASSERT_TRUE(Dictionary.Ready());
    ASSERT_TRUE(K->PlaceSolution(Across(3), 4, "CAT", 10, 255));
    ASSERT_TRUE(K->SetClueText({3, 2}, drAcross, "Old clue", "4"));
    K->ClueEditor = [this](const TCellPos& Pos, int TermId, int Length, const std::string& Current,
                           const std::string& Word, int& Category, int Dir, int Mode, std::string& NewText) {
      Requests.push_back(std::to_string(Pos.Row) + "," + std::to_string(Pos.Col) + " " + std::to_string(TermId) + " " +
                         std::to_string(Length) + " " + Current + " " + Word + " " + std::to_string(Category) + " " +
                         std::to_string(Dir) + " " + std::to_string(Mode));
      NewText = Answer;
      if (!Answer.empty()) Category = NewCategory;
    };
    // Setting up the word has already marked the crossword as changed and drawn cells. Both traces
    // are wiped so that the tests see the effects of the edit alone.
    K->ClearModified();
    Window.Clear();
  }

  // Gives -1 if the table cannot be opened or has no such code, which keeps a missing category
  // apart from one with no words. The count is copied out before the tables are closed.
  int64_t CategoryCount(int Code) {
    if (!dm->OpenKategorie() || !dm->tKategorie.FindKey({TVariant(Code)})) return -1;
    const int64_t Count = dm->tKategorie.FieldByName("POCET_SLOV").AsInteger();
    dm->CloseTables();
    return Count;
  }
};

TEST_F(KrizEditWordClue, ANewClueAndCategoryAreStored) {
  Answer = "Purring pet";
  NewCategory = 20;
  EXPECT_TRUE(K->EditWordClue(Across(3), true));
  // In order: clue cell, term id, length, current clue, word, category, direction and mode. The
  // final 1 goes with the true passed as the second argument; with false it is 0.
  EXPECT_EQ(Requests, std::vector<std::string>{"3,2 4 3 Old clue CAT 10 0 1"});
  // The clue text is kept in Windows-1250 and converted here for the comparison.
  EXPECT_EQ(Win1250ToUtf8(K->ClueTexts[3][2].AcrossText.View()), "Purring pet");
  EXPECT_EQ(K->Slots[Across(3)].Category, 20);
  EXPECT_EQ(+AcrossHalf(3).Category, 20);
  EXPECT_TRUE(K->IsModified());
  EXPECT_EQ(K->Cells[3][2].Highlight, 1);
  EXPECT_EQ(Window.Calls.front(), "DrawCell 3 2");
  EXPECT_EQ(Window.Calls[1], "StartBlink 3 2 2");
  // The term moves between categories, so both counts change by one. Its row in the dictionary
  // must name the new category too, in step with the slot and the clue half.
  EXPECT_EQ(CategoryCount(10), 0);
  EXPECT_EQ(CategoryCount(20), 1);
  ASSERT_TRUE(dm->OpenSlovnik(3));
  ASSERT_TRUE(dm->tKrSlovnikxy.FindKey({TVariant(4)}));
  EXPECT_EQ(dm->tKrSlovnikxy.FieldByName("KATEGORIA").AsInteger(), 20);
}

TEST_F(KrizEditWordClue, FromTheListTheClueCellIsRepaintedWithTheNewText) {
  Answer = "Purring pet";
  EXPECT_TRUE(K->EditWordClue(Across(3), false));
  ASSERT_FALSE(Window.Calls.empty());
  EXPECT_EQ(Window.Calls.back(), "DrawCell 3 2");
}

TEST_F(KrizEditWordClue, ACancelledEditorChangesNothing) {
  // The snapshot and the empty call list show that asking the editor alone neither marks the
  // crossword as changed nor repaints anything.
  const auto Before = Snapshot(*K);
  EXPECT_FALSE(K->EditWordClue(Across(3), false));
  EXPECT_EQ(Requests, std::vector<std::string>{"3,2 4 3 Old clue CAT 10 0 0"});
  EXPECT_TRUE(Snapshot(*K) == Before);
  EXPECT_TRUE(Window.Calls.empty());
  EXPECT_EQ(CategoryCount(10), 1);
}

TEST_F(KrizEditWordClue, OnlyPlacedWordsWithAnEditor) {
  Answer = "Never asked";
  EXPECT_FALSE(K->EditWordClue(Across(4), false));  // no solution
  EXPECT_FALSE(K->EditWordClue(0, false));
  // An empty std::function stands for no editor. The call must then return false, since invoking
  // an empty one would throw.
  K->ClueEditor = nullptr;
  EXPECT_FALSE(K->EditWordClue(Across(3), false));
  EXPECT_TRUE(Requests.empty());
}

}  // namespace
