/*
 * Checks the decisions behind the manual word selection window without opening it: captions and
 * hints, row colours, button states, schema steps and the keyboard jump between candidates. Each
 * rule is a function of its arguments, so the tests need no set-up and no order. Many of them are
 * tables in which several conditions hold at once, because what matters is which one wins. The
 * jump tests link two steps: a key becomes a Windows-1250 letter, and that letter picks the next
 * row.
 */
#include <gtest/gtest.h>

#include <Qt>
#include <string>
#include <vector>

#include "ui/common/Startup.h"
#include "ui/wordselection/CandidateNavigation.h"
#include "ui/wordselection/ManInsRules.h"
#include "ui/wordselection/ManInsTexts.h"

namespace {

TEST(ManInsTexts, CaptionsOfTheModes) {
  // The first number is the word length and the second the schema. Each mode shows only its own:
  // here 7 appears and 3 does not, while below a restriction with 5 and 3 shows 3.
  EXPECT_EQ(ManInsCaption(mmWordForSlot, 7, 3), CaptionPrefix() + "Manual word selection - length 7");
  EXPECT_EQ(ManInsCaption(mmRestriction, 0, 0), CaptionPrefix() + "Category restriction - default schema");
  EXPECT_EQ(ManInsCaption(mmRestriction, 5, 3), CaptionPrefix() + "Category restriction - schema no. 3");
  EXPECT_EQ(ManInsCaption(mmCategorySource, 0, 9), CaptionPrefix() + "Category restriction - schema no. 9");
  EXPECT_EQ(CategoryGroupCaption(42), "Word categorization  (words enabled: 42)");
  EXPECT_EQ(CandidateGroupCaption(false, 1, 5), "Suitable words  (1 / 5)");
  EXPECT_EQ(CandidateGroupCaption(true, 12, 30), "Disabled words  (12 / 30)");
  EXPECT_EQ(WordTooLongText(20),
            "The word is too long! Maximal word length allowed is 20 characters.\r\rPlease adapt the crossword design "
            "to this condition.");
}

TEST(ManInsTexts, WordTypeLabelsAndHints) {
  EXPECT_EQ(WordTypeLabel(true, false), "[c]");
  EXPECT_EQ(WordTypeLabel(false, true), "[o]");
  EXPECT_EQ(WordTypeLabel(true, true), "[c/o]");
  EXPECT_EQ(WordTypeLabel(false, false), "[v]");

  // The hint tests rejected first, then used, then blocked: with all three set, the text about the
  // exclusion from the current crossword wins.
  struct {
    bool Used, Blocked, Rejected;
    const char* Hint;
  } Cases[] = {
      {false, false, false, ""},
      {true, false, false, "Selected word is already used in the current crossword"},
      {true, true, false, "Selected word is already used in the current crossword"},
      {false, true, false, "Selected word is permanently excluded"},
      {true, true, true, "Selected word was excluded from current crossword"},
      {false, false, true, "Selected word was excluded from current crossword"},
  };
  for (const auto& C : Cases) EXPECT_EQ(CandidateHint(C.Used, C.Blocked, C.Rejected), C.Hint);
  EXPECT_EQ(CategoryToggleHint(true), "Enable selected word category");
  EXPECT_EQ(CategoryToggleHint(false), "Disable selected word category");
}

// Here used comes before blocked and blocked before rejected, unlike in the hints, where rejected
// wins. The selection changes the colour of a rejected row only.
TEST(ManInsRules, RowColoursTakeTheFirstMatch) {
  struct {
    bool Used;
    int Category;
    bool Rejected, Selected;
    TCandidateColour Colour;
  } Cases[] = {
      {true, -21, true, true, ccUsed},       {false, -21, true, false, ccBlocked},
      {false, 21, true, true, ccRejectedSelected}, {false, 21, true, false, ccRejected},
      {false, 21, false, true, ccNormal},    {false, 0, false, false, ccNormal},
  };
  for (const auto& C : Cases) EXPECT_EQ(CandidateColourFor(C.Used, C.Category, C.Rejected, C.Selected), C.Colour);
}

TEST(ManInsRules, WordButtonsFollowTheCurrentRow) {
  // A negative category is a blocked word and shows Activate; a positive one shows Exclude unless
  // the word is used. Category 10, blocked or not, can be deleted unless the word itself is
  // placed, which the fifth value tells apart from a mere twin text in the third.
  struct {
    const char* Name;
    TWordButtonInput In;
    bool Ok, Clue, Delete, Exclude, Activate;
  } Cases[] = {
      {"no row", {}, false, false, false, false, false},
      {"a free word", {true, true, false, false, false, 21}, true, true, false, true, false},
      {"used elsewhere", {true, true, true, false, true, 21}, false, true, false, false, false},
      {"blocked", {true, true, false, true, false, -21}, false, true, false, false, true},
      {"category off in the schema", {true, true, false, true, false, 22}, false, true, false, true, false},
      {"own word", {true, true, false, false, false, 10}, true, true, true, true, false},
      {"blocked own word", {true, true, false, true, false, -10}, false, true, true, false, true},
      // The same text as a placed word of another term: red, but the word
      // itself is free and may be deleted.
      {"own word with a placed twin", {true, true, true, false, false, 10}, false, true, true, false, false},
      {"own word placed", {true, true, true, false, true, 10}, false, true, false, false, false},
      {"a damaged row", {true, false, false, false, false, 21}, false, true, false, true, false},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    const TWordButtonStates S = WordButtonsFor(C.In);
    EXPECT_EQ(S.Ok, C.Ok);
    EXPECT_EQ(S.ClueLabel, C.Clue);
    EXPECT_EQ(S.DeleteVisible, C.Delete);
    EXPECT_EQ(S.ExcludeVisible, C.Exclude);
    EXPECT_EQ(S.ActivateVisible, C.Activate);
  }
}

TEST(ManInsRules, SchemaStepsStayWithinZeroToNine) {
  EXPECT_TRUE(SchemaButtonsFor(0).Up);
  EXPECT_FALSE(SchemaButtonsFor(0).Down);
  EXPECT_TRUE(SchemaButtonsFor(5).Up && SchemaButtonsFor(5).Down);
  EXPECT_FALSE(SchemaButtonsFor(9).Up);
  EXPECT_TRUE(SchemaButtonsFor(9).Down);
  EXPECT_EQ(SteppedSchema(2, +1), 3);
  // At the ends a step stays where it is and does not wrap round to the other end.
  EXPECT_EQ(SteppedSchema(9, +1), 9);
  EXPECT_EQ(SteppedSchema(0, -1), 0);
}

TEST(ManInsRules, TheDirectionPictureStandsAtTheRightEnd) {
  EXPECT_EQ(DirectionPictureFor(drAcross), 0);
  EXPECT_EQ(DirectionPictureFor(drDown), 1);
  // No single direction means no picture, told by -1.
  EXPECT_EQ(DirectionPictureFor(drAny), -1);
  int X = 0, Y = 0;
  DirectionPicturePlace(577, 41, 16, 16, X, Y);
  // 551 + 16 = 567, which leaves a margin of 10 pixels to the right edge at 577.
  EXPECT_EQ(X, 551);
  EXPECT_EQ(Y, 12);  // (41 - 16) / 2, the fraction dropped
}

TEST(CandidateNavigation, KeysMapToTheirLetters) {
  EXPECT_EQ(JumpLetterForKey(Qt::Key_A), 'A');
  EXPECT_EQ(JumpLetterForKey(Qt::Key_Z), 'Z');
  // The digit keys stand for the accented letters printed on them on a Slovak keyboard, answered
  // as single Windows-1250 bytes: key 0 is É, hence C9.
  EXPECT_EQ(JumpLetterForKey(Qt::Key_0), '\xC9');
  EXPECT_EQ(JumpLetterForKey(Qt::Key_2), '\xBC');
  EXPECT_EQ(JumpLetterForKey(Qt::Key_6), '\x8E');
  EXPECT_EQ(JumpLetterForKey(Qt::Key_9), '\xCD');
  EXPECT_EQ(JumpLetterForKey(Qt::Key_Semicolon), '\xD4');
  EXPECT_EQ(JumpLetterForKey(Qt::Key_BracketRight), '\xC4');
  // A Slovak layout reports the letter itself.
  EXPECT_EQ(JumpLetterForKey(0x160), '\x8A');  // Š
  EXPECT_EQ(JumpLetterForKey(Qt::Key_Aacute), '\xC1');
  // Key 1 carries no letter there; 0 means that the key makes no jump.
  EXPECT_EQ(JumpLetterForKey(Qt::Key_1), 0);
  EXPECT_EQ(JumpLetterForKey(Qt::Key_F1), 0);
  EXPECT_EQ(JumpLetterForKey(Qt::Key_Return), 0);
}

// Ids count from 1 and rows from 0, so row 2 has id 3. The texts are UTF-8.
std::vector<TSelectionCandidate> Words(const std::vector<std::string>& Texts) {
  std::vector<TSelectionCandidate> Rows;
  int Id = 1;
  for (const std::string& Text : Texts) {
    TSelectionCandidate Row;
    Row.Id = Id++;
    Row.Text = Text;
    Rows.push_back(Row);
  }
  return Rows;
}

TEST(CandidateNavigation, ALetterCyclesThroughItsWordsAndWraps) {
  const auto Rows = Words({"ABBA", "BASEN", "BETA", "BOR", "CELO", "\xC5\xA0KOLA", ""});
  int Row = 0;
  std::vector<int> Seen;
  // The search starts behind the current row: from 0 it finds 1, then 2 and 3, and the fourth
  // press runs past the end and wraps to 1.
  for (int Press = 0; Press < 4; ++Press) Seen.push_back(Row = JumpTargetRow(Rows, Row, 'B'));
  EXPECT_EQ(Seen, (std::vector<int>{1, 2, 3, 1}));
  // A letter that starts no word leaves the row.
  EXPECT_EQ(JumpTargetRow(Rows, 2, 'X'), 2);
  // With no current row, -1, the search begins at row 0, so C finds row 4.
  EXPECT_EQ(JumpTargetRow(Rows, -1, 'C'), 4);
  // The Slovak capital is compared in Windows-1250; an empty word never matches.
  EXPECT_EQ(JumpTargetRow(Rows, 0, '\x8A'), 5);
  EXPECT_FALSE(StartsWithLetter("", 'A'));
  // Accents are not stripped: Š is a letter of its own and does not answer to S.
  EXPECT_FALSE(StartsWithLetter("\xC5\xA0KOLA", 'S'));
  EXPECT_EQ(JumpTargetRow({}, -1, 'A'), -1);
}

TEST(CandidateNavigation, LocateFallsBackToTheFirstRow) {
  const auto Rows = Words({"ABBA", "BASEN", "BETA"});
  EXPECT_EQ(RowOfWordId(Rows, 3), 2);
  // An unknown id falls back to row 0, but an empty list has no such row and gives -1.
  EXPECT_EQ(RowOfWordId(Rows, 99), 0);
  EXPECT_EQ(RowOfWordId({}, 1), -1);
}

}  // namespace
