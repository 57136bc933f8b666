/*
 * Feeds plain values to the rule functions behind the main window's controls and compares what
 * they return, without creating a window. Most tests walk a table in which a row holds one input
 * and its expected answer. The rules covered are control states, the discard question, tool
 * choice, mirroring, popup items, keys and message texts.
 */
#include <gtest/gtest.h>

#include "ui/mainwindow/ControlRules.h"

namespace {

// One row per crossword state and flag combination that changes a rule.
struct TControlCase {
  const char* Name;
  TControlInput In;
  // The rows fill these fields by position, so a flag added or moved here must be added or moved
  // at the same place in every row, or later values silently shift.
  bool Statistics, Save, DeleteEnabled, DeleteVisible, UnprotectedVisible, Verify, Generate, Print, ZoomOut, ZoomIn,
      Switches;
  const char* GenerateHint;
  const char* ZoomText;
  TGridPopup Popup;
};

// The defaults describe an unmodified crossword with nothing solved or protected at 100% zoom, so
// a row names only what differs. Fields not set here keep the defaults of TControlInput.
TControlInput Input(int State, bool Modified = false, int Protected = 0, int Solved = 0, double Zoom = 1.0) {
  TControlInput In;
  In.State = State;
  In.Modified = Modified;
  In.Protected = Protected;
  In.Solved = Solved;
  In.Zoom = Zoom;
  return In;
}

const char* const DesignHint = "Verify design and generate crossword content";

TEST(ControlRulesTest, ControlsFollowTheStateAndTheFlags) {
  // The states run from 0, closed, to 4, completed. Deleting only unprotected content is offered
  // when something is protected and more is solved than protected: 5 solved with 4 protected shows
  // it, while 4 with 4, or 7 with 0, shows the full delete. Zooming out is off at 1.0 and zooming
  // in is off at 10.0; a closed crossword has both off and an empty zoom text, even with a zoom of
  // 2.0.
  const TControlCase Cases[] = {
      {"closed", Input(0, true, 0, 0, 2.0), false, false, false, true, false, false, false, false, false, false, false,
       DesignHint, "", gpNone},
      {"design unmodified", Input(1), true, false, false, true, false, true, true, true, false, true, true, DesignHint,
       "100%", gpDesign},
      {"design modified", Input(1, true), true, true, false, true, false, true, true, true, false, true, true,
       DesignHint, "100%", gpDesign},
      {"ready", Input(2, false, 0, 0, 1.5), true, false, true, true, false, false, true, true, true, true, true,
       "Generate crossword content", "150%", gpWords},
      {"in process, 4 solved, 4 protected", Input(3, true, 4, 4), true, true, true, true, false, false, true, true,
       false, true, true, "Proceed generating of crossword content", "100%", gpWords},
      {"in process, 5 solved, 4 protected", Input(3, true, 4, 5), true, true, true, false, true, false, true, true,
       false, true, true, "Proceed generating of crossword content", "100%", gpWords},
      {"in process, nothing protected", Input(3, false, 0, 7), true, false, true, true, false, false, true, true,
       false, true, true, "Proceed generating of crossword content", "100%", gpWords},
      {"completed at the largest zoom", Input(4, false, 1, 9, 10.0), true, false, true, false, true, false, false,
       true, true, false, true, "", "1000%", gpWords},
  };
  for (const TControlCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // Each row is computed from its own input alone, so the rows can be reordered freely.
    TControlStates S = ControlStatesFor(C.In);
    EXPECT_EQ(S.Statistics, C.Statistics);
    EXPECT_EQ(S.Save, C.Save);
    EXPECT_EQ(S.DeleteContentEnabled, C.DeleteEnabled);
    EXPECT_EQ(S.DeleteContentVisible, C.DeleteVisible);
    EXPECT_EQ(S.DeleteUnprotectedVisible, C.UnprotectedVisible);
    EXPECT_NE(S.DeleteContentVisible, S.DeleteUnprotectedVisible);  // one button place
    EXPECT_EQ(S.Verify, C.Verify);
    EXPECT_EQ(S.Generate, C.Generate);
    EXPECT_EQ(S.Print, C.Print);
    EXPECT_EQ(S.ZoomOut, C.ZoomOut);
    EXPECT_EQ(S.ZoomIn, C.ZoomIn);
    EXPECT_EQ(S.SwitchesVisible, C.Switches);
    EXPECT_EQ(S.GenerateHint, C.GenerateHint);
    EXPECT_EQ(S.ZoomText, C.ZoomText);
    EXPECT_EQ(S.Popup, C.Popup);
  }
}

TEST(ControlRulesTest, SwitchesAreDownOnlyWhileShownAndOn) {
  TControlInput In = Input(0);
  // Both options are on from the start, so the first two checks show that the closed state alone
  // keeps the switches up. Turning one option off later must leave the other down.
  In.ShowWords = In.ShowMetering = true;
  EXPECT_FALSE(ControlStatesFor(In).ShowWordsDown);
  EXPECT_FALSE(ControlStatesFor(In).MeteringDown);
  In.State = 2;
  EXPECT_TRUE(ControlStatesFor(In).ShowWordsDown);
  EXPECT_TRUE(ControlStatesFor(In).MeteringDown);
  In.ShowWords = false;
  EXPECT_FALSE(ControlStatesFor(In).ShowWordsDown);
  EXPECT_TRUE(ControlStatesFor(In).MeteringDown);
}

TEST(ControlRulesTest, OnlyAModifiedOpenCrosswordWithTheQuestionOnAsks) {
  // A single combination asks: an open state, a modified crossword and the question switched on.
  // The other rows each break one or more of these conditions, and any one is enough to discard
  // freely.
  struct {
    int State;
    bool Modified, Confirm, Free;
  } Cases[] = {{0, true, true, true},   {1, false, true, true}, {1, true, false, true},
               {1, true, true, false},  {4, true, true, false}, {3, false, false, true}};
  for (auto& C : Cases) EXPECT_EQ(MayDiscardWithoutAsking(C.State, C.Modified, C.Confirm), C.Free) << C.State;
}

TEST(ControlRulesTest, TheFirstToolDownInItsOrderIsTheCurrentOne) {
  // The rows with several tools down fix the order dummy, word, clue, secret: clue with word gives
  // word, clue with secret gives clue, and all four give dummy. With Usable false the answer is
  // dtNone even though a tool is down.
  struct {
    bool Usable, Clue, Word, Dummy, Secret;
    int Tool;
  } Cases[] = {
      {true, true, false, false, false, dtClue},  {true, false, true, false, false, dtWord},
      {true, false, false, true, false, dtDummy}, {true, false, false, false, true, dtSecret},
      {true, true, true, false, false, dtWord},   {true, true, true, true, true, dtDummy},
      {true, true, false, false, true, dtClue},   {true, false, false, false, false, dtNone},
      {false, true, false, false, false, dtNone},
  };
  for (auto& C : Cases) EXPECT_EQ(CurrentToolOf(C.Usable, C.Clue, C.Word, C.Dummy, C.Secret), C.Tool);
}

TEST(ControlRulesTest, MirrorCellsStayInTheMirrorArea) {
  // 7 x 9 with the frame: the area is rows 3..6 and columns 3..8.
  EXPECT_EQ(MirrorOf({3, 4}, 0, 7, 9), (TCellPos{6, 4}));
  // Mode 0 mirrors the row, mode 1 the column and mode 2 both. The first and last index of the
  // area add up to 9 for rows and 11 for columns, so row 3 becomes 9 - 3 = 6 and column 4 becomes
  // 11 - 4 = 7.
  EXPECT_EQ(MirrorOf({3, 4}, 1, 7, 9), (TCellPos{3, 7}));
  EXPECT_EQ(MirrorOf({3, 4}, 2, 7, 9), (TCellPos{6, 7}));
  for (int Row = 1; Row <= 7; ++Row)
    for (int Col = 1; Col <= 9; ++Col) {
      bool In = InMirrorArea({Row, Col}, 7, 9);
      EXPECT_EQ(In, Row >= 3 && Row <= 6 && Col >= 3 && Col <= 8) << Row << "," << Col;
      // A mirror is expected only for cells inside the area, so callers have to ask InMirrorArea
      // first.
      if (!In) continue;
      for (int Mode = 0; Mode < 3; ++Mode) {
        TCellPos M = MirrorOf({Row, Col}, Mode, 7, 9);
        EXPECT_TRUE(InMirrorArea(M, 7, 9));
        // Mirroring twice in the same mode must return to the starting cell; otherwise painting a
        // cell and painting its mirror would affect different pairs.
        EXPECT_EQ(MirrorOf(M, Mode, 7, 9), (TCellPos{Row, Col}));
      }
    }
}

TEST(ControlRulesTest, DesignPopupItemsFollowTheCellAndTheGrid) {
  TDesignPopupInput In;
  In.InnerCell = true;
  // These sizes include the frame, so 7 stands for 5 inner rows and columns.
  In.Height = In.Width = 7;
  In.WordCount = 3;
  In.Tool = dtWord;
  TDesignPopupStates S = DesignPopupStatesFor(In);
  EXPECT_TRUE(S.ItemsVisible);
  EXPECT_TRUE(S.SymmetryEnabled);
  EXPECT_TRUE(S.DispersionEnabled);
  EXPECT_TRUE(S.FillsEnabled);
  EXPECT_EQ(S.CheckedTool, dtWord);

  In.Height = 4;  // 2 inner rows: nothing to mirror
  In.WordCount = 0;
  In.SecretCell = true;
  S = DesignPopupStatesFor(In);
  EXPECT_FALSE(S.SymmetryEnabled);
  EXPECT_FALSE(S.DispersionEnabled);
  EXPECT_FALSE(S.FillsEnabled);

  // SecretCell is still set from the step above, yet the fills count as enabled again: the secret
  // blocks them only on an inner cell. The items are hidden in this case anyway.
  In.InnerCell = false;
  S = DesignPopupStatesFor(In);
  EXPECT_FALSE(S.ItemsVisible);
  EXPECT_TRUE(S.FillsEnabled);
}

TEST(ControlRulesTest, KeysActByStatePageAndPointer) {
  // The same digit means different things by state: '1' chooses the clue tool in state 1, edits a
  // clue in state 3 and does nothing in state 0. The zoom keys and 'r' act even in state 0,
  // because this rule doesn't look at whether the matching button is enabled. 'c' needs the
  // pointer over the grid, while '1' in state 1 doesn't. In state 1 the bytes 0xBE, 0x9A and 0xE8
  // act like '2', '3' and '4'.
  struct {
    char Key;
    int State;
    bool Grid, ListTab, Mouse;
    TKeyAction Action;
  } Cases[] = {
      {' ', 1, true, false, false, kaNone},        {' ', 2, true, true, false, kaShowList},
      {'t', 3, true, true, false, kaShowList},     {'T', 2, true, false, false, kaNone},
      {' ', 2, false, true, false, kaShowGrid},    {'g', 2, false, true, false, kaShowGrid},
      {'G', 2, true, true, false, kaNone},         {'+', 0, true, false, false, kaZoomIn},
      {'-', 4, true, false, false, kaZoomOut},     {'c', 1, true, false, true, kaCentre},
      {'C', 1, true, false, false, kaNone},        {'r', 0, true, false, false, kaGenerate},
      {'R', 3, true, false, false, kaGenerate},    {'1', 1, true, false, false, kaToolClue},
      {'2', 1, true, false, true, kaToolWord},     {char(0xBE), 1, true, false, true, kaToolWord},
      {'3', 1, true, false, true, kaToolDummy},    {char(0x9A), 1, true, false, true, kaToolDummy},
      {'4', 1, true, false, true, kaToolSecret},   {char(0xE8), 1, true, false, true, kaToolSecret},
      {'5', 1, true, false, true, kaNone},         {'1', 0, true, false, true, kaNone},
      {'1', 3, true, true, true, kaEditClue},      {'2', 2, true, true, true, kaProtect},
      {'3', 4, false, true, false, kaExclude},     {'4', 3, true, true, true, kaInsertWord},
      {char(0x9D), 3, true, true, true, kaListGrid}, {char(0x9E), 3, true, true, true, kaSwitchCellType},
      {'x', 3, true, true, true, kaNone},
  };
  for (auto& C : Cases) {
    TKeyInput In;
    In.Key = C.Key;
    In.State = C.State;
    In.GridPageShown = C.Grid;
    In.ListTabVisible = C.ListTab;
    In.MouseOverGrid = C.Mouse;
    // The cast keeps the trace readable where char is signed: 0xBE prints as 190 and not as -66.
    EXPECT_EQ(KeyActionFor(In), C.Action) << "key " << int(static_cast<unsigned char>(C.Key)) << " state " << C.State;
  }
}

TEST(ControlRulesTest, FileCodesBecomeTheirMessages) {
  // The texts end in two line breaks, so a file name appended to them lands on the third line. A
  // code without its own text, such as -99, falls back to the unknown error, which is also what -1
  // gives when opening.
  EXPECT_EQ(OpenErrorText(-1), "Unknown error on opening file:\r\r");
  EXPECT_EQ(OpenErrorText(-5), "You selected a non-existing file:\r\r");
  EXPECT_EQ(OpenErrorText(-7), "Incorrect language version in:\r\r");
  EXPECT_EQ(OpenErrorText(-99), "Unknown error on opening file:\r\r");
  // -1: the crossword is in the file, its category switches are not.
  EXPECT_EQ(SaveErrorText(-1),
            "The crossword was saved, but not its word category switches (the category table could not be "
            "opened):\r\r");
  EXPECT_TRUE(SaveResultIsWarning(-1));
  EXPECT_EQ(SaveErrorText(-2), "Error on creating file:\r\r");
  EXPECT_EQ(SaveErrorText(-4), "Error on closing file:\r\r");
  EXPECT_EQ(SaveErrorText(-99), "Unknown error on writing to file:\r\r");
  // A warning means that the crossword did reach the file, so no other save code may count as one.
  for (int Result : {-2, -3, -4, -99}) EXPECT_FALSE(SaveResultIsWarning(Result)) << Result;
}

TEST(ControlRulesTest, StatisticsLabelsAreOneWidthAndTheBoxHasEmptyEnds) {
  TStatisticsInput In;
  In.StateText = "in design phase";
  In.SizeText = "(10 x 15)";
  In.Solved = 2;
  In.Words = 30;
  In.MinWordLen = 2;
  In.MaxWordLen = 14;
  // 4.125 is exact in binary and lies halfway between 4.12 and 4.13; the text expected below takes
  // the lower value.
  In.AverageWordLen = 4.125;
  std::string Text = StatisticsText(In);
  // Searching backwards from position 0 can match only at the start, so this tests the beginning
  // of the text, including the empty first line. Labels are padded to 32 characters: " Min. / Max.
  // word length:" has 25 and gets 7 spaces.
  EXPECT_EQ(Text.rfind("\r Crossword status:              in design phase\r", 0), 0u);
  EXPECT_NE(Text.find("\r Solved / All clues:            2 / 30\r"), std::string::npos);
  EXPECT_NE(Text.find("\r Min. / Max. word length:       2 / 14\r"), std::string::npos);
  EXPECT_NE(Text.find("\r Average word length:           4.12\r"), std::string::npos);
  EXPECT_EQ(Text.back(), '\r');
  EXPECT_EQ(AboutText("3.5", "web", "mail"), "\r          Tavelmirenox, ver. 3.5 (EN)\r\r  web / mail");
}

}  // namespace
