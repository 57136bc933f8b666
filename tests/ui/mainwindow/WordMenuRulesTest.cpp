#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/KrizDesign.h"
#include "support/KrizSecretsSupport.h"
#include "ui/mainwindow/WordMenuRules.h"

namespace {

// Five rows of six inner cells; (4,5) is a combined clue cell with a
// two-letter word across and one down, (6,7) an outside cell.
class WordMenuRules : public testing::Test {
 protected:
  std::unique_ptr<TKriz> K = MakeDesign({
      "######",
      "#.....",
      "#..#..",
      "#.....",
      "#....x",
  });
  int Across = SlotAt(*K, 4, 5, drAcross);
  int Down = SlotAt(*K, 4, 5, drDown);

  void SetUp() override {
    ASSERT_GE(Across, 1);
    ASSERT_GE(Down, 1);
    ASSERT_TRUE(K->PlaceSolution(Across, 11, "AB", 5, 255));
  }
  TWordMenuStates Grid(int Row, int Col, int Half, bool Editor = true, bool Selection = true) const {
    TWordMenuInput In;
    In.GridCell = {Row, Col};
    In.GridHalf = Half;
    In.ClueEditorAvailable = Editor;
    In.WordSelectionAvailable = Selection;
    return WordMenuStatesFor(*K, In);
  }
  TWordMenuStates List(int Row) const {
    TWordMenuInput In;
    In.ListPage = true;
    In.SelectedListRow = Row;
    In.ClueEditorAvailable = In.WordSelectionAvailable = true;
    return WordMenuStatesFor(*K, In);
  }
};

TEST_F(WordMenuRules, TheHalfUnderThePressChoosesTheWordOfACombinedClueCell) {
  const TWordMenuStates Upper = Grid(4, 5, 0);
  EXPECT_TRUE(Upper.ItemsVisible);
  EXPECT_EQ(Upper.PopupCell, (TCellPos{4, 5}));
  EXPECT_TRUE(Upper.SelectedWordSet);
  EXPECT_EQ(Upper.SelectedWord, Across);
  EXPECT_TRUE(Upper.HasWord);
  EXPECT_FALSE(Upper.NoWord);
  EXPECT_TRUE(Upper.EditEnabled && Upper.ProtectEnabled && Upper.ExcludeEnabled && Upper.JumpEnabled);
  EXPECT_FALSE(Upper.InsertEnabled);
  EXPECT_EQ(Upper.ProtectCaption, "&Protect word /2/");
  EXPECT_EQ(Upper.JumpCaption, "Search in &list /5/");
  // A clue cell with a solution cannot switch; the item still shows.
  EXPECT_FALSE(Upper.SwitchEnabled);
  EXPECT_TRUE(Upper.SwitchVisible);

  const TWordMenuStates Lower = Grid(4, 5, 1);
  EXPECT_EQ(Lower.SelectedWord, Down);
  EXPECT_TRUE(Lower.NoWord);
  EXPECT_FALSE(Lower.HasWord);
  EXPECT_TRUE(Lower.InsertEnabled && Lower.JumpEnabled);
  EXPECT_FALSE(Lower.EditEnabled || Lower.ProtectEnabled || Lower.ExcludeEnabled);

  // Outside the grid nothing is tried and the selected word stays.
  const TWordMenuStates Outside = Grid(4, 5, 2);
  EXPECT_FALSE(Outside.SelectedWordSet);
  EXPECT_FALSE(Outside.HasWord || Outside.NoWord || Outside.JumpEnabled);

  K->ToggleProtect(Across);
  EXPECT_EQ(Grid(4, 5, 0).ProtectCaption, "&Unprotect word /2/");
  EXPECT_EQ(Grid(4, 5, 1).ProtectCaption, "&Protect word /2/");
}

TEST_F(WordMenuRules, AHalfWithoutTextHandsOverToTheOtherHalf) {
  // (3,2) has an across word only: its lower half offers that word.
  const TWordMenuStates Lower = Grid(3, 2, 1);
  EXPECT_EQ(Lower.SelectedWord, SlotAt(*K, 3, 2, drAcross));
  EXPECT_TRUE(Lower.NoWord);
  // The corner clue cell opens no word at all.
  const TWordMenuStates Corner = Grid(2, 2, 0);
  EXPECT_FALSE(Corner.SelectedWordSet);
  EXPECT_FALSE(Corner.JumpEnabled);
}

TEST_F(WordMenuRules, CommandsWhoseWindowIsMissingStayDisabled) {
  EXPECT_FALSE(Grid(4, 5, 0, false, true).EditEnabled);
  EXPECT_TRUE(Grid(4, 5, 0, false, true).ProtectEnabled);
  EXPECT_FALSE(Grid(4, 5, 1, true, false).InsertEnabled);
  EXPECT_TRUE(Grid(4, 5, 1, true, false).JumpEnabled);
}

TEST_F(WordMenuRules, WhichCellsCanSwitchTheirType) {
  LaySecret(*K, 2, 4, drDown, 1, "A");  // (3,4) a secret letter
  const struct {
    const char* What;
    int Row, Col;
    bool Can;
    const char* Caption;
  } Before[] = {
      {"empty word cell", 3, 3, true, "Switch to &clue cell /6/"},
      {"letter of a placed word", 4, 6, false, ""},
      {"outside cell ending no word", 6, 7, true, "Switch to &word cell /6/"},
      {"clue cell without solution", 3, 2, true, "Switch to &word cell /6/"},
      {"clue cell with a solution", 4, 5, false, ""},
      {"clue cell starting a secret", 2, 4, false, ""},
      {"secret letter", 3, 4, false, ""},
      {"frame", 1, 4, false, ""},
  };
  for (const auto& C : Before) {
    SCOPED_TRACE(C.What);
    EXPECT_EQ(CanSwitchCellType(*K, {C.Row, C.Col}), C.Can);
    const TWordMenuStates S = Grid(C.Row, C.Col, 0);
    EXPECT_EQ(S.SwitchEnabled, C.Can);
    EXPECT_EQ(S.SwitchCaption, C.Caption);
  }
  // With the word of row 6 placed, (6,7) ends it and may not switch.
  ASSERT_TRUE(K->PlaceSolution(SlotAt(*K, 6, 2, drAcross), 12, "WXYZ", 5, 255));
  EXPECT_FALSE(CanSwitchCellType(*K, {6, 7}));
  // An outside cell below a placed down word cannot switch either.
  auto Column = MakeDesign({"##", "#.", "#.", "#x"});
  ASSERT_TRUE(Column->PlaceSolution(SlotAt(*Column, 2, 3, drDown), 3, "AB", 5, 255));
  EXPECT_FALSE(CanSwitchCellType(*Column, {5, 3}));
}

TEST_F(WordMenuRules, TheProtectCaptionReadsTheHalfOfTheWordsDirection) {
  ASSERT_TRUE(K->PlaceSolution(Down, 12, "CD", 5, 255));
  // Which word is protected -> the caption pressing the upper half (across),
  // the lower half (down), and on the list the rows of both words.
  const struct {
    const char* What;
    bool ProtectAcross, ProtectDown;
    bool Upper, Lower;
  } Cases[] = {
      {"neither", false, false, false, false},
      {"the across word", true, false, true, false},
      {"the down word", false, true, false, true},
      {"both", true, true, true, true},
  };
  auto Caption = [](bool Protected) { return Protected ? "&Unprotect word /2/" : "&Protect word /2/"; };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.What);
    if (K->IsWordProtected(Across) != C.ProtectAcross) K->ToggleProtect(Across);
    if (K->IsWordProtected(Down) != C.ProtectDown) K->ToggleProtect(Down);
    EXPECT_EQ(Grid(4, 5, 0).ProtectCaption, Caption(C.Upper));
    EXPECT_EQ(Grid(4, 5, 1).ProtectCaption, Caption(C.Lower));
    EXPECT_EQ(List(Across).ProtectCaption, Caption(C.Upper));  // no secrets: list row = slot
    EXPECT_EQ(List(Down).ProtectCaption, Caption(C.Lower));
  }
}

TEST(WordMenuRulesSecret, AHalfThatStartsASecretStopsTheSearchForAWord) {
  // (2,2) starts an across word and, downwards, a secret part.
  auto K = MakeDesign({"#...", "Sxxx", "Sxxx"});
  LaySecret(*K, 2, 2, drDown, 1, "AB");
  const int Word = SlotAt(*K, 2, 2, drAcross);
  ASSERT_GE(Word, 1);
  TWordMenuInput In;
  In.GridCell = {2, 2};
  In.ClueEditorAvailable = In.WordSelectionAvailable = true;

  // The lower half names the secret: it has a text, so the across word is
  // not offered in its place.
  In.GridHalf = 1;
  const TWordMenuStates Lower = WordMenuStatesFor(*K, In);
  EXPECT_FALSE(Lower.SelectedWordSet);
  EXPECT_FALSE(Lower.HasWord || Lower.NoWord);
  EXPECT_FALSE(Lower.InsertEnabled || Lower.JumpEnabled);

  In.GridHalf = 0;
  const TWordMenuStates Upper = WordMenuStatesFor(*K, In);
  EXPECT_EQ(Upper.SelectedWord, Word);
  EXPECT_TRUE(Upper.NoWord && Upper.InsertEnabled);
}

TEST(WordMenuRulesSwitch, AClueCellThatEndsAPlacedWordCannotSwitch) {
  // A clue cell right after the last letter of an across word, and one
  // right below the last letter of a down word.
  const struct {
    const char* What;
    std::vector<std::string> Rows;
    int WordRow, WordCol, Dir;
    const char* Letters;
    TCellPos Clue;
  } Cases[] = {
      {"after an across word", {"#..#..", "xxxxxx"}, 2, 2, drAcross, "AB", {2, 5}},
      {"below a down word", {"#x", ".x", ".x", "#x", ".x", ".x"}, 2, 2, drDown, "AB", {5, 2}},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.What);
    auto K = MakeDesign(C.Rows);
    ASSERT_EQ(K->Cells[C.Clue.Row][C.Clue.Col].Kind, ckClue);
    // Before the word is placed its letters belong to no clue: the switch is offered.
    EXPECT_TRUE(CanSwitchCellType(*K, C.Clue));
    const int Slot = SlotAt(*K, C.WordRow, C.WordCol, C.Dir);
    ASSERT_GE(Slot, 1);
    ASSERT_TRUE(K->PlaceSolution(Slot, 7, C.Letters, 5, 255));
    EXPECT_FALSE(CanSwitchCellType(*K, C.Clue));
    TWordMenuInput In;
    In.GridCell = C.Clue;
    In.GridHalf = 0;
    EXPECT_FALSE(WordMenuStatesFor(*K, In).SwitchEnabled);
  }
}

TEST_F(WordMenuRules, OnTheListOnlyAWordRowEnablesCommands) {
  const int Row = Across;  // no secrets: the word's list row is its slot
  const TWordMenuStates Word = List(Row);
  EXPECT_EQ(Word.SelectedWord, Across);
  EXPECT_EQ(Word.PopupCell, (TCellPos{4, 5}));
  EXPECT_TRUE(Word.HasWord && Word.CanJump && Word.ItemsVisible);
  EXPECT_EQ(Word.JumpCaption, "Search on &grid /5/");
  EXPECT_FALSE(Word.SwitchVisible);
  EXPECT_FALSE(Word.SwitchEnabled);
  EXPECT_TRUE(List(Down).InsertEnabled);

  // With three secrets the first word is row 4; the secret rows enable
  // nothing, and neither does a row beyond the words.
  K->Header.TajnickyCount = 3;
  EXPECT_EQ(List(4).SelectedWord, 1);
  for (int Row : {1, 3, 3 + K->ZadaniaCount + 1}) {
    SCOPED_TRACE(Row);
    const TWordMenuStates S = List(Row);
    EXPECT_TRUE(S.SelectedWordSet);
    EXPECT_EQ(S.SelectedWord, 0);
    EXPECT_FALSE(S.ItemsVisible);
    EXPECT_FALSE(S.EditEnabled || S.ProtectEnabled || S.ExcludeEnabled || S.InsertEnabled || S.JumpEnabled);
  }
  // A verified crossword without words: its one empty row enables nothing.
  auto Empty = MakeDesign({"xx", "xx"});
  TWordMenuInput In;
  In.ListPage = true;
  In.SelectedListRow = 1;
  In.ClueEditorAvailable = In.WordSelectionAvailable = true;
  const TWordMenuStates None = WordMenuStatesFor(*Empty, In);
  EXPECT_EQ(None.SelectedWord, 0);
  EXPECT_FALSE(None.ItemsVisible || None.JumpEnabled || None.InsertEnabled);
}

TEST(WordCommandTexts, TheQuestionWritesTheDigraphsOutAndTheRefusalGivesItsReason) {
  EXPECT_EQ(ExcludeForeverQuestion("@AT#$"),
            "Permanently exclude the word \"CHATDZD\u017D\" from the content of the current and all future "
            "crosswords.\r\rAre you sure you want to continue?");
  EXPECT_EQ(SwitchRefusalText("insolvable word cell."),
            "Selected cell can not be switched!\r\rThe crossword would be incorrect - \rinsolvable word cell.");
}

}  // namespace
