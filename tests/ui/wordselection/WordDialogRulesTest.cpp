/*
 * Checks the rules behind the clue editor and the own-word dialog as plain functions, with no
 * window or dictionary open. Inputs are literals or come from two small builders, one for category
 * tree nodes and one for slot patterns. Many tests run a table of cases through one function and
 * print the case on failure. The rules cover the category list's texts and lookups, which clue is
 * shown, stored or passed on, when buttons are enabled, and which own words fit a slot.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/common/DialogSupport.h"
#include "ui/common/Startup.h"
#include "ui/wordselection/CategoryCombo.h"
#include "ui/wordselection/ClueEditorRules.h"
#include "ui/wordselection/OwnWordRules.h"

namespace {

// Parent and Code place the node: -1 with -1 is the root, -1 with a code is a main category, and a
// real parent makes a subcategory. The braces zero the remaining fields.
TCategoryNodeData Node(const char* Name, int Parent, int Code) {
  TCategoryNodeData Data{};
  Data.Name.Assign(Name);
  Data.ParentCode = Parent;
  Data.Code = Code;
  return Data;
}

// A slot pattern of Letters, "." for an open cell.
TSlotPattern PatternOf(const std::string& Letters) {
  // Pattern.Letters counts from 1, hence I + 1: ".A..E" gives Len 5 with A at 2 and E at 5. Each
  // byte fills one cell, so a digraph is written as its single sign, such as "@".
  TSlotPattern Pattern;
  Pattern.Len = int(Letters.size());
  for (size_t I = 0; I < Letters.size(); ++I) Pattern.Letters[I + 1].Assign(std::string(1, Letters[I]));
  return Pattern;
}

TEST(CategoryCombo, ItemTextsPadTheCodeAndCutTheNameTogetherWithItsSlash) {
  // The last argument is the least number of digits: 12 becomes 012, while 1234 is longer and
  // stays whole. A blocked word's negative code is written without its sign.
  EXPECT_EQ(CategoryComboText("Rivers", 12, 3), "Rivers  /012/");
  EXPECT_EQ(CategoryComboText("Rivers", 1234, 3), "Rivers  /1234/");
  EXPECT_EQ(CategoryComboText("User's words", 10, 4), "User's words  /0010/");
  EXPECT_EQ(CategoryComboText("Rivers", -21, 4), "Rivers  /0021/");
  // Name, two blanks and the slash together take at most 63 characters.
  EXPECT_EQ(CategoryComboText(std::string(70, 'N'), 12, 3), std::string(63, 'N') + "012/");
  // 61 letters and two blanks already make 63, so the opening slash is lost; with 60 letters it
  // just fits. The code and closing slash are added after the cut and are never shortened here.
  EXPECT_EQ(CategoryComboText(std::string(61, 'N'), 12, 3), std::string(61, 'N') + "  012/");
  EXPECT_EQ(CategoryComboText(std::string(60, 'N'), 12, 3), std::string(60, 'N') + "  /012/");
  EXPECT_EQ(CategoryComboText("\x8A\xE9", 5, 3), "\u0160\u00E9  /005/");  // Windows-1250 names
  // An empty code stays empty and is not filled up with zeros.
  EXPECT_EQ(PadCode("", 3), "");
}

TEST(CategoryCombo, EverySubcategoryBecomesAnItemOfItsNode) {
  const std::vector<TCategoryNodeData> Nodes{Node("Root", -1, -1), Node("Own", -1, 9), Node("User", 9, 10),
                                             Node("Nature", -1, 20), Node("Rivers", 20, 21), Node("Hills", 20, 22)};
  // Root, Own and Nature give no item, so items 0, 1 and 2 stand for nodes 2, 4 and 5. NodeIndex
  // keeps that link, which a pick needs to find its node in the tree.
  const std::vector<TCategoryComboItem> Items = SubcategoryComboItems(Nodes, 4);
  ASSERT_EQ(Items.size(), 3u);
  EXPECT_EQ(Items[0].Text, "User  /0010/");
  EXPECT_EQ(Items[1].NodeIndex, 4);
  EXPECT_EQ(Items[2].Code, 22);
  EXPECT_EQ(ComboItemOfCode(Items, 21), 1);
  EXPECT_EQ(ComboItemOfCode(Items, -21), 0);  // a blocked word: the first item
  EXPECT_EQ(ComboItemOfCode({}, 10), -1);

  // Any number of them.
  std::vector<TCategoryNodeData> Many{Node("Root", -1, -1), Node("Main", -1, 1)};
  // The 300 subcategories take nodes 2 to 301, so code 399 is item 299 at node 301.
  for (int Code = 100; Code < 400; ++Code) Many.push_back(Node("Sub", 1, Code));
  const std::vector<TCategoryComboItem> All = SubcategoryComboItems(Many, 3);
  ASSERT_EQ(All.size(), 300u);
  EXPECT_EQ(All.back().NodeIndex, 301);
  EXPECT_EQ(ComboItemOfCode(All, 399), 299);
}

// The first argument is the word's present category, whose negative sign marks it as blocked; the
// sign carries over to the picked code. 0, no category yet, counts as not blocked.
TEST(CategoryCombo, ABlockedWordStaysBlockedInTheCategoryPicked) {
  EXPECT_EQ(PickedCategory(21, 31), 31);
  EXPECT_EQ(PickedCategory(-21, 31), -31);
  EXPECT_EQ(PickedCategory(-21, 21), -21);
  EXPECT_EQ(PickedCategory(0, 31), 31);
}

TEST(ClueEditorRules, TheDictionaryClueAndTheStartText) {
  for (const char* Missing : {"", "?", "??", "???"}) {
    EXPECT_FALSE(IsRealDictionaryClue(Missing)) << Missing;
    EXPECT_EQ(ShownDictionaryClue(Missing), "<not available>");
  }
  // One to three question marks stand for a missing clue; four are taken as real text.
  EXPECT_TRUE(IsRealDictionaryClue("????"));
  EXPECT_EQ(ShownDictionaryClue("Feline"), "Feline");

  // (dictionary clue, user clue, crossword's clue) -> the edit's first text.
  const struct {
    bool Dictionary;
    const char *User, *Current, *Start;
  } Cases[] = {{true, "Mine", "Held", "Mine"}, {true, "", "Held", "Held"}, {false, "Mine", "Held", "Mine"},
               {false, "", "???", ""}};
  for (const auto& C : Cases) EXPECT_EQ(StartClueText(C.Dictionary, C.User, C.Current), C.Start) << C.Start;

  // A new text is passed on when it is not empty and differs from what the crossword holds.
  EXPECT_TRUE(ClueReachesCrossword("Mine", "Held"));
  EXPECT_FALSE(ClueReachesCrossword("Held", "Held"));
  EXPECT_FALSE(ClueReachesCrossword("", "Held"));
}

TEST(ClueEditorRules, OkWantsAChangeAndAClueAndTheOriginalAnotherText) {
  // The placeholder appearing in the edit is no change by the user, but emptying the edit is one.
  EXPECT_FALSE(ClueEditCountsAsChange("<not available>"));
  EXPECT_TRUE(ClueEditCountsAsChange(""));
  // Ok needs a change and a trimmed clue that is not empty. Original needs a dictionary clue and a
  // text that differs from it, so three blanks turn Ok off but leave Original on.
  const struct {
    bool Changed;
    const char *Clue, *Trimmed;
    bool Dictionary;
    bool Ok, Original;
  } Cases[] = {
      {false, "Cat", "Cat", true, false, true},      // as it opened
      {true, "Cat", "Cat", true, true, true},        // typed
      {true, "   ", "", true, false, true},          // blanks only
      {true, "Feline", "Feline", true, true, false}, // the dictionary's text
      {true, "Cat", "Cat", false, true, false},      // no dictionary clue to go back to
  };
  for (const auto& C : Cases) {
    const TClueEditorButtons B = ClueEditorButtonsFor(C.Changed, C.Clue, C.Trimmed, C.Dictionary, "Feline");
    EXPECT_EQ(B.Ok, C.Ok) << C.Clue;
    EXPECT_EQ(B.Original, C.Original) << C.Clue;
  }
}

TEST(ClueEditorRules, TheDictionaryClueConfirmedClearsTheUserClue) {
  EXPECT_EQ(UserClueToStore("Purring pet", "Feline"), "Purring pet");
  // Storing an empty user clue lets the dictionary's own text show again, instead of keeping a
  // copy of it.
  EXPECT_EQ(UserClueToStore("Feline", "Feline"), "");
  EXPECT_EQ(UserClueToStore("Mine", "<not available>"), "Mine");
}

// Mode 0 leaves the direction out even though one is passed; mode 1 adds it.
TEST(ClueEditorRules, TheCaptionNamesTheDirectionOnlyFromTheGrid) {
  EXPECT_EQ(ClueEditorCaption(0, drAcross), CaptionPrefix() + "Change the clue text");
  EXPECT_EQ(ClueEditorCaption(1, drAcross), CaptionPrefix() + "Change the clue text HORIZONTAL");
  EXPECT_EQ(ClueEditorCaption(1, drDown), CaptionPrefix() + "Change the clue text VERTICAL");
}

TEST(OwnWordRules, TheConditionWritesTheLettersOutAndDashesTheOpenCells) {
  EXPECT_EQ(OwnWordCondition(PatternOf(".A..E"), true, 5), "-A--E");
  // A digraph takes one cell but two characters here: @ becomes CH, # becomes DZ and $ becomes DŽ,
  // so five cells give eight characters.
  EXPECT_EQ(OwnWordCondition(PatternOf("@A#.$"), true, 5), "CHADZ-D\u017D");
  // With the flag off the letters are ignored and the length alone gives the dashes. With it on,
  // the pattern's own length counts, so an empty pattern gives an empty text in spite of the 3.
  EXPECT_EQ(OwnWordCondition(PatternOf(".A..E"), false, 5), "-----");
  EXPECT_EQ(OwnWordCondition(PatternOf(""), true, 3), "");
}

TEST(OwnWordRules, AWordTurnsRedForAForeignCharacterALengthOverTheSlotOrAnotherLetter) {
  const TSlotPattern Pattern = PatternOf(".A..E");
  // Short and empty words are not invalid, so the edit does not turn red while the user is still
  // typing. Small letters are invalid here, because the dialog has made them capitals before this
  // rule is asked. "@ABLE" fails although its first cell is open: the digraph sign is no letter a
  // user may enter.
  const struct {
    const char* Word;
    bool Invalid;
  } Cases[] = {
      {"CABLE", false},  {"CABL", false},  {"", false},       {"CEDAR", true},         {"CABLES", true},
      {"CA1LE", true},   {"CA LE", true},  {"cable", true},   {"C\u00C1BLE", true},    {"@ABLE", true},
  };
  for (const auto& C : Cases) EXPECT_EQ(OwnWordInvalid(C.Word, 5, &Pattern), C.Invalid) << C.Word;
  // Without the pattern only the letters and the length count.
  EXPECT_FALSE(OwnWordInvalid("CEDAR", 5, nullptr));
  EXPECT_TRUE(OwnWordInvalid("CEDARS", 5, nullptr));
  // A typed letter never fills a digraph cell.
  const TSlotPattern Digraph = PatternOf("@...");
  // The C is compared with the whole cell "@", not with the first half of CH, so the word fails at
  // its first letter.
  EXPECT_TRUE(OwnWordInvalid("CHAT", 4, &Digraph));
  EXPECT_TRUE(OwnWordInvalid("C", 4, &Digraph));
}

TEST(OwnWordRules, OkWantsAValidWordOfTheSlotsLengthAndAClue) {
  // The first argument is OwnWordInvalid's result. Each refusal below breaks one condition: a
  // letter too few, no clue, or a word marked invalid despite its right length.
  EXPECT_TRUE(OwnWordOkEnabled(false, "CABLE", 5, "Wire"));
  EXPECT_FALSE(OwnWordOkEnabled(false, "CABL", 5, "Wire"));
  EXPECT_FALSE(OwnWordOkEnabled(false, "CABLE", 5, ""));
  EXPECT_FALSE(OwnWordOkEnabled(true, "CEDAR", 5, "Tree"));
  EXPECT_EQ(OwnWordCaption(5), CaptionPrefix() + "Add new word (length 5)");
  EXPECT_EQ(OwnWordTooLongText(),
            "The word is too long! Maximal word length allowed is 20 characters.\r\rPlease redesign the crossword grid.");
}

TEST(DialogFields, EnterMovesRoundTheCycle) {
  // The next field is Field + 1, wrapping to 0 after the last, so 2 of 3 goes to 0. A field
  // outside 0 to Count - 1 gives -1 and is not wrapped, and so does a count of 0.
  const struct {
    int Field, Count, Next;
  } Cases[] = {{0, 2, 1}, {1, 2, 0}, {0, 3, 1}, {1, 3, 2}, {2, 3, 0}, {-1, 3, -1}, {3, 3, -1}, {0, 0, -1}};
  for (const auto& C : Cases) EXPECT_EQ(NextFieldOnEnter(C.Field, C.Count), C.Next) << C.Field << "/" << C.Count;
}

}  // namespace
