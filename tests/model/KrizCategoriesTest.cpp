/*
 * Checks how the crossword model reads categories from the dictionary: which codes a schema
 * disables, how the category tree is filled, and how codes are padded and counted by class. Most
 * tests set up their rows before making the model, because the model loads schema 0 at that
 * moment. Later loads replace the list, and a failed load leaves it empty. The recording cursor
 * and tree let the tests check that the work is bracketed properly and the table closed again.
 */
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "support/KrizTestSupport.h"
#include "support/RecordingCategoryTree.h"
#include "support/RecordingCursorService.h"
#include "support/RecordingMainWindow.h"
#include "support/TestDictionary.h"

namespace {

// Enabled in every schema but those listed.
std::array<bool, 10> EnabledBut(std::initializer_list<int> Disabled) {
  // The index is not checked, so each listed schema must lie in 0 to 9. EnabledBut({3}) is true
  // everywhere except at Flags[3].
  std::array<bool, 10> Flags{};
  Flags.fill(true);
  for (int Schema : Disabled) Flags[Schema] = false;
  return Flags;
}

// Two main categories with their subcategories and a third without any;
// schema 3 disables the subcategories 7 and 123, schema 0 disables nothing.
std::vector<TCategoryRow> SampleCategories() {
  // Codes ascend and each subcategory follows its main category; the expected lists and trees
  // below depend on this order. Code 7 must stay second, since one test changes it as Rows[1].
  return {
      {.code = 1, .parent = -1, .name = "Own words", .codeFrom = 1, .codeTo = 99, .wordCount = 3},
      {.code = 7, .parent = 1, .name = "Misc", .wordCount = 1, .enabled = EnabledBut({3})},
      {.code = 10, .parent = 1, .name = "User words", .wordCount = 2},
      {.code = 100, .parent = -1, .name = "Nature", .codeFrom = 100, .codeTo = 199, .wordCount = 5},
      {.code = 123, .parent = 100, .name = "Rivers", .wordCount = 5, .enabled = EnabledBut({3})},
      {.code = 12345, .parent = -1, .name = "Big", .codeFrom = 12345, .codeTo = 12399},
  };
}

// Copies the codes into a vector, so that one comparison covers both the content and the order.
std::vector<int> Disabled(const TKriz& K) { return {K.DisabledCategories.begin(), K.DisabledCategories.end()}; }

// The member order matters: the model is declared last and so is destroyed before the dictionary
// and the cursor service it was used with.
class KrizCategories : public testing::Test {
 protected:
  TRecordingCursorService Cursor;
  TTestDictionary Dictionary{{}, SampleCategories()};
  std::unique_ptr<TKriz> K;

  void SetUp() override {
    // A fatal failure here keeps the test body from running, so no test meets a null K.
    ASSERT_TRUE(Dictionary.Ready());
    K = MakeKriz();
  }
};

// ---------------------------------------------------------------------------
// Disabled categories

TEST_F(KrizCategories, ASchemaListsItsDisabledCodesInIndexOrder) {
  EXPECT_TRUE(Disabled(*K).empty());  // the model loaded schema 0 when it was made
  K->LoadDisabledCategories(3);
  EXPECT_EQ(Disabled(*K), (std::vector<int>{7, 123}));
  EXPECT_EQ(K->DisabledCategoryCount(), 2);
  EXPECT_FALSE(dm->tKategorie.Active());
  EXPECT_EQ(Cursor.Current, crDefault);

  struct TCase {
    int Code;
    bool Disabled;
  };
  // 7 and 123 are in the list, 10 and 0 are not. No row has the code -5: a negative code counts as
  // disabled whatever the list holds, which is why -7 still does after the clearing below.
  for (const TCase& C : {TCase{7, true}, TCase{123, true}, TCase{10, false}, TCase{0, false}, TCase{-5, true}})
    EXPECT_EQ(K->IsCategoryDisabled(C.Code), C.Disabled) << C.Code;

  K->ClearDisabledCategories();
  EXPECT_FALSE(K->IsCategoryDisabled(7));
  EXPECT_TRUE(K->IsCategoryDisabled(-7));
}

TEST_F(KrizCategories, OnlySchemasZeroToNineAreRead) {
  for (int Schema : {-1, 10, 35}) {
    // Schema 3 first fills the list with 7 and 123, so an empty list afterwards shows that the
    // refused schema cleared it.
    K->LoadDisabledCategories(3);
    K->LoadDisabledCategories(Schema);
    EXPECT_TRUE(Disabled(*K).empty()) << Schema;
  }
}

TEST_F(KrizCategories, AnUnreadableSchemaColumnLeavesEveryCategoryEnabled) {
  // The table is still there but the column for schema 3 is not, so the load fails on the way and
  // must still close the table and restore the cursor.
  ASSERT_TRUE(Dictionary.Execute("ALTER TABLE Kategorie RENAME COLUMN POVOLENA_3 TO BROKEN"));
  K->LoadDisabledCategories(3);
  EXPECT_TRUE(Disabled(*K).empty());
  EXPECT_FALSE(dm->tKategorie.Active());
  EXPECT_EQ(Cursor.Current, crDefault);
}

TEST_F(KrizCategories, AMissingTableLeavesEveryCategoryEnabled) {
  ASSERT_TRUE(Dictionary.Execute("DROP TABLE Kategorie"));
  K->LoadDisabledCategories(3);
  EXPECT_TRUE(Disabled(*K).empty());
}

TEST(KrizDisabledCategories, AnyNumberOfCategoriesCanBeDisabled) {
  std::vector<TCategoryRow> Rows{{.code = 1, .parent = -1, .name = "Main", .codeFrom = 1, .codeTo = 999}};
  // Codes 2 to 251 make 250 subcategories, each disabled in schema 2, so the list must start with
  // 2 and end with 251.
  for (int Code = 2; Code <= 251; ++Code)
    Rows.push_back({.code = Code, .parent = 1, .name = "Sub " + std::to_string(Code), .enabled = EnabledBut({2})});
  TTestDictionary Dictionary({}, Rows);
  ASSERT_TRUE(Dictionary.Ready());
  auto K = MakeKriz();
  K->LoadDisabledCategories(2);
  ASSERT_EQ(K->DisabledCategoryCount(), 250);
  EXPECT_EQ(K->DisabledCategories.front(), 2);
  EXPECT_EQ(K->DisabledCategories.back(), 251);
  EXPECT_TRUE(K->IsCategoryDisabled(251));
}

TEST(KrizDisabledCategories, TheNewModelLoadsSchemaZero) {
  auto Rows = SampleCategories();
  // Code 7 is now disabled in schema 0 instead of 3. The test calls no load itself, so finding 7
  // proves that making the model did it.
  Rows[1].enabled = EnabledBut({0});
  TTestDictionary Dictionary({}, Rows);
  ASSERT_TRUE(Dictionary.Ready());
  auto K = MakeKriz();
  EXPECT_EQ(Disabled(*K), std::vector<int>{7});
}

TEST(KrizDisabledCategories, WithoutTheDictionaryModuleTheListStaysEmpty) {
  ASSERT_EQ(dm, nullptr);
  auto K = MakeKriz();
  // Codes planted by hand show that the load empties the list even when there is no dictionary to
  // read.
  K->DisabledCategories = {4, 5};
  K->LoadDisabledCategories(0);
  EXPECT_TRUE(Disabled(*K).empty());
  ConnectModelToDictionary();  // nothing to connect
}

// The dictionary module reloads the program's model after every switch.
TEST_F(KrizCategories, TheDictionaryModuleKeepsTheProgramsModelCurrent) {
  TRecordingMainWindow Window;
  ConnectModelToDictionary();
  CreateKriz();
  // The new model holds schema 0 and no sample row is disabled in schema 5, so the codes expected
  // here come from the switches alone and show that the reload takes the switched schema.
  dm->SetCategoryEnabled(123, false, 5);  // its main category goes off with it
  EXPECT_EQ(Disabled(*Kriz), (std::vector<int>{100, 123}));
  dm->SetAllCategoriesEnabled(false, 5);
  EXPECT_EQ(Disabled(*Kriz), (std::vector<int>{1, 7, 10, 100, 123, 12345}));
  dm->SetAllCategoriesEnabled(true, 5);
  EXPECT_TRUE(Disabled(*Kriz).empty());
  FreeKriz();
  dm->SetCategoryEnabled(123, false, 5);  // no model: nothing to reload
  EXPECT_EQ(Kriz, nullptr);
}

TEST_F(KrizCategories, UnconnectedTheModelIsNotTold) {
  CreateKriz();
  // Schema 0 is the one the model holds, so a reload would have listed all six codes.
  dm->SetAllCategoriesEnabled(false, 0);
  EXPECT_TRUE(Disabled(*Kriz).empty());
  FreeKriz();
}

// ---------------------------------------------------------------------------
// The category tree

TEST_F(KrizCategories, TheTreeHoldsTheRootTheMainCategoriesAndTheirSubcategories) {
  TRecordingCategoryTree Tree;
  // A leftover node that the fill has to clear away, or it would stand in front of the root.
  Tree.Nodes.push_back({nullptr, "stale", 0, {}});
  const TCategoryNode Root = K->FillCategoryTree(Tree);
  ASSERT_NE(Root, nullptr);
  EXPECT_EQ(Root, &Tree.Nodes.front());
  EXPECT_EQ(Tree.Outline(), (std::vector<std::string>{
                                "Tavelmirenox database",
                                "Tavelmirenox database > Own words  /0001/",
                                "Own words  /0001/ > Misc  /0007/",
                                "Own words  /0001/ > User words  /0010/",
                                "Tavelmirenox database > Nature  /0100/",
                                "Nature  /0100/ > Rivers  /0123/",
                                "Tavelmirenox database > Big  /12345/",
                            }));
  std::vector<int> Images;
  for (const auto& Node : Tree.Nodes) Images.push_back(Node.Image);
  // The root has image 17, main categories 12 and subcategories 13, in the order of the outline
  // above.
  EXPECT_EQ(Images, (std::vector<int>{17, 12, 13, 13, 12, 13, 12}));
  EXPECT_EQ(Tree.Calls, (std::vector<std::string>{"BeginUpdate", "Clear", "EndUpdate"}));
  EXPECT_EQ(Tree.UserNode, nullptr);  // this tree did not ask for it
  EXPECT_FALSE(dm->tKategorie.Active());
  EXPECT_EQ(Cursor.Current, crDefault);

  struct TData {
    std::string Name;
    int ParentCode, Code, RangeFrom, RangeTo, WordCount;
  };
  // Subcategory rows give no range, so their nodes cover just their own code, as 7 to 7 for Misc.
  // The root's word count is -1, not a total.
  const TData Expected[] = {
      {"Tavelmirenox database", -1, -1, 1, 9999, -1},
      {"Own words", -1, 1, 1, 99, 3},
      {"Misc", 1, 7, 7, 7, 1},
      {"User words", 1, 10, 10, 10, 2},
      {"Nature", -1, 100, 100, 199, 5},
      {"Rivers", 100, 123, 123, 123, 5},
      {"Big", -1, 12345, 12345, 12399, 0},
  };
  // Nodes and expected rows are paired by position, so a category added to the sample needs its
  // row in Expected too.
  for (size_t I = 0; I < Tree.Nodes.size(); ++I) {
    const TCategoryNodeData& D = Tree.Nodes[I].Data;
    const TData& E = Expected[I];
    EXPECT_EQ(D.Name.Str(), E.Name);
    // The unary plus yields a temporary value, so the macro does not bind a reference to the
    // record's field.
    EXPECT_EQ(+D.ParentCode, E.ParentCode) << E.Name;
    EXPECT_EQ(+D.Code, E.Code) << E.Name;
    EXPECT_EQ(+D.RangeFrom, E.RangeFrom) << E.Name;
    EXPECT_EQ(+D.RangeTo, E.RangeTo) << E.Name;
    EXPECT_EQ(+D.WordCount, E.WordCount) << E.Name;
  }
}

TEST_F(KrizCategories, TheWordSelectionTreeLearnsItsUserWordsNode) {
  TRecordingCategoryTree Tree;
  // The tree's answer decides whether it is handed the node of code 10, which happens before
  // EndUpdate.
  Tree.WantsUserNodeAnswer = true;
  ASSERT_NE(K->FillCategoryTree(Tree), nullptr);
  ASSERT_NE(Tree.UserNode, nullptr);
  EXPECT_EQ(+Tree.UserNode->Data.Code, 10);
  EXPECT_EQ(Tree.Calls,
            (std::vector<std::string>{"BeginUpdate", "Clear", "SetUserNode User words  /0010/", "EndUpdate"}));
}

TEST(KrizCategoryTree, ASubcategoryBeforeAnyMainCategoryStandsAtTheTopLevel) {
  // The text has 64 characters: the record keeps the first 60, while the visible node text keeps
  // them all.
  const std::string LongName = "A name longer than sixty characters, which the record cuts short";
  // Orphan names parent 1, but no main category has been read yet, so its node stands beside the
  // root instead of under it.
  TTestDictionary Dictionary({}, {{.code = 5, .parent = 1, .name = "Orphan"},
                                  {.code = 6, .parent = -1, .name = LongName, .codeFrom = 6, .codeTo = 9}});
  ASSERT_TRUE(Dictionary.Ready());
  auto K = MakeKriz();
  TRecordingCategoryTree Tree;
  ASSERT_NE(K->FillCategoryTree(Tree), nullptr);
  EXPECT_EQ(Tree.Outline(), (std::vector<std::string>{"Tavelmirenox database", "Orphan  /0005/",
                                                      "Tavelmirenox database > " + LongName + "  /0006/"}));
  EXPECT_EQ(Tree.Nodes[2].Data.Name.Str(), LongName.substr(0, 60));
}

TEST(KrizCategoryTree, WithoutTheTableTheTreeIsLeftAlone) {
  TRecordingCategoryTree Tree;
  // Made without a dictionary and kept beyond the block below, so one model and one tree go
  // through both failures.
  auto K = MakeKriz();
  EXPECT_EQ(K->FillCategoryTree(Tree), nullptr);  // no dictionary module
  {
    TTestDictionary Dictionary({}, SampleCategories());
    ASSERT_TRUE(Dictionary.Ready());
    ASSERT_TRUE(Dictionary.Execute("DROP TABLE Kategorie"));
    EXPECT_EQ(K->FillCategoryTree(Tree), nullptr);
  }
  // Not even BeginUpdate or Clear was called, so a failed fill leaves the tree's existing nodes in
  // place.
  EXPECT_TRUE(Tree.Calls.empty());
  EXPECT_TRUE(Tree.Nodes.empty());
}

TEST(KrizPadCode4, PadsToFourDigits) {
  // Empty text stays empty instead of becoming 0000, and text longer than four digits is returned
  // uncut.
  const std::pair<const char*, const char*> Cases[] = {
      {"", ""}, {"7", "0007"}, {"42", "0042"}, {"123", "0123"}, {"1234", "1234"}, {"12345", "12345"}};
  for (const auto& [Text, Padded] : Cases) EXPECT_EQ(TKriz::PadCode4(Text), Padded) << Text;
}

TEST(KrizClassQuotas, EveryCategoryIsInTheFirstClass) {
  auto K = MakeKriz();
  EXPECT_EQ(TKriz::CategoryClass(-3), 1);
  EXPECT_EQ(TKriz::CategoryClass(12345), 1);
  // The reset gives a known start; 10 and -10 then each add one to class 1, making 2, and class 2
  // stays at 0.
  K->ResetClassQuotas();
  K->IncClassCount(10);
  K->IncClassCount(-10);
  EXPECT_EQ(K->ClassQuotas[1].Count, 2);
  EXPECT_EQ(K->ClassQuotas[1].Limit, 1000);
  EXPECT_EQ(K->ClassQuotas[2].Count, 0);
}

}  // namespace
