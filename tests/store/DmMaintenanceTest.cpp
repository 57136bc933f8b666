/*
 * Runs the dictionary module Tdm against real tables: clues, added, deleted, moved and blocked
 * words, category counts and the category switches of ten schemas. Fixture tests start from the
 * same small dictionary, call the module and read the tables back by plain SQL. Changes to a word
 * and to the counts up its category parents have to happen as a whole or not at all, and calls
 * have to restore the cursor and the active index. Refusals are provoked by triggers that abort a
 * statement. The last two tests check passwords and the global module without the fixture.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "StoreFixture.h"
#include "platform/DatabaseError.h"
#include "platform/Date.h"
#include "store/ClueLookup.h"
#include "support/RecordingCursorService.h"

using namespace store_test;

namespace {

// IDs count from 1 within each word length, so the words of length 5 have IDs 1 to 5 and P@A is ID
// 1 of length 3. The @ is one cell shown as CH, hence the separate display text. The category
// counts are not sums of these words: 9 and 10 start at 3, 20 at 7, 21 at 4, 22 at 3, 30 and 31 at
// 5.
class DmMaintenanceTest : public TStoreTest {
 protected:
  void SetUp() override {
    TStoreTest::SetUp();
    WriteDictionary({
        {.cells = "KARTE", .clue = "Playing card", .category = 21},                      // 1
        {.cells = "LAVKE", .clue = "??", .category = 21},                                // 2
        {.cells = "MAMIE", .clue = "Mother", .userClue = "  Mum  ", .category = 22},     // 3
        {.cells = "PAPUE", .clue = "", .userClue = "???", .category = 10},               // 4
        {.cells = "KOSTE", .clue = "  ", .userClue = "", .category = 10},                // 5
        {.cells = "P@A", .display = "PCHA", .clue = "Push", .category = 10},            // length 3, 1
    });
  }

  std::string Count(int code) {
    return One(Dictionary(), "SELECT POCET_SLOV FROM Kategorie WHERE KOD = " + std::to_string(code));
  }
  // 9 is the parent of 10, 20 of 21 and 22, and 30 of 31. Tests compare the whole map, so a change
  // in a category that should have stayed is seen too.
  std::map<int, std::string> Counts() {
    std::map<int, std::string> counts;
    for (int code : {9, 10, 20, 21, 22, 30, 31}) counts[code] = Count(code);
    return counts;
  }
  // Gives one text per category in code order, such as 21=0 for category 21 switched off in that
  // schema.
  std::vector<std::string> Enabled(int schema) {
    return Column(Dictionary(), "SELECT KOD || '=' || POVOLENA_" + std::to_string(schema) + " FROM Kategorie ORDER BY KOD");
  }
  void SetEnabled(int schema, const std::string& codes, bool value) {
    RunSql(Dictionary(), "UPDATE Kategorie SET POVOLENA_" + std::to_string(schema) + " = " + (value ? "1" : "0") +
                             " WHERE KOD IN (" + codes + ")");
  }
  // A negative code marks a blocked word: -21 is a blocked word of category 21.
  std::string WordCategory(int id, int len = 5) {
    return One(Dictionary(),
               "SELECT KATEGORIA FROM KrSlovnik" + std::to_string(len) + " WHERE ID = " + std::to_string(id));
  }
};

TEST_F(DmMaintenanceTest, GetCluesPrefersTheUserClueOnlyForTheReload) {
  struct TCase {
    int id;
    bool preferDictionary;
    const char* clue;
    const char* other;
  };
  // With preferDictionary the dictionary clue leads and the user's clue goes to other; without it
  // the two trade places, provided there is a user clue. Word 3 gives Mother and Mum one way, Mum
  // and Mother the other. Word 1 has no user clue, so its dictionary clue leads both ways.
  // Surrounding blanks are gone: the blank clue of word 5 comes back empty.
  const TCase cases[] = {
      {1, true, "Playing card", ""},  {1, false, "Playing card", ""},
      {2, true, "???", ""},           {2, false, "???", ""},
      {3, true, "Mother", "Mum"},     {3, false, "Mum", "Mother"},
      {4, true, "", "???"},           {4, false, "???", ""},
      {5, true, "", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << (c.preferDictionary ? " dictionary" : " user"));
    std::string clue = "x", other = "untouched";
    Module().GetClues(c.id, 5, c.preferDictionary, clue, other);
    EXPECT_EQ(clue, c.clue);
    EXPECT_EQ(other, c.other);
  }
  // No row, or no table of that length: "???" and OtherClue as it was.
  for (auto [id, len] : {std::pair{99, 5}, std::pair{1, 0}, std::pair{1, 21}}) {
    std::string clue = "x", other = "untouched";
    Module().GetClues(id, len, true, clue, other);
    EXPECT_EQ(clue, "???");
    EXPECT_EQ(other, "untouched");
  }
}

// The clue reload's lookup gives what GetClues gives, reading one row per
// word from one prepared statement per length.
TEST_F(DmMaintenanceTest, AClueLookupGivesWhatGetCluesGives) {
  // The pairs mix found words with the missing ID 99, IDs beyond the one word of length 3, the
  // lengths 0 and 21 that have no table, and length 7, where the fixture put no word.
  const std::pair<int, int> words[] = {{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}, {99, 5},
                                       {1, 3}, {2, 3}, {1, 0}, {1, 21}, {1, 7}};
  TClueLookup lookup(Module());
  for (int round = 0; round < 2; ++round) {
    for (const bool preferDictionary : {true, false}) {
      for (auto [id, len] : words) {
        SCOPED_TRACE(testing::Message() << id << "/" << len << (preferDictionary ? " dictionary" : " user"));
        std::string clue = "x", other = "untouched", expectedClue = "x", expectedOther = "untouched";
        Module().GetClues(id, len, preferDictionary, expectedClue, expectedOther);
        lookup.GetClues(id, len, preferDictionary, clue, other);
        EXPECT_EQ(clue, expectedClue);
        EXPECT_EQ(other, expectedOther);
      }
    }
    // The second round prepares nothing.
    if (round == 0) session.ResetCounters();
  }
  EXPECT_EQ(session.Counters().StatementsPrepared, 0);
}

TEST_F(DmMaintenanceTest, AClueTableThatCannotBeSearchedFailsTheLookup) {
  // The table is still there but a column the search needs is not, and that has to reach the
  // caller. A table that is gone, tried below with length 3, counts as having no clue.
  RunSql(Dictionary(), "ALTER TABLE KrRZ5 RENAME COLUMN ZADANIE TO BROKEN");
  TClueLookup lookup(Module());
  std::string clue, other;
  EXPECT_THROW(lookup.GetClues(1, 5, false, clue, other), EDatabaseError);
  // A length without a clue table is no error: no clue.
  RunSql(Dictionary(), "DROP TABLE KrRZ3");
  lookup.GetClues(1, 3, false, clue, other);
  EXPECT_EQ(clue, "???");
}

TEST_F(DmMaintenanceTest, GetClueTextFallsBackToNotAvailableAndClosesTheTables) {
  struct TCase {
    int id;
    int len;
    const char* text;
  };
  // Words 2, 4 and 5 hold nothing but question marks or blanks, so they get the same text as the
  // missing word 77.
  const TCase cases[] = {
      {1, 5, "Playing card"}, {2, 5, "<not available>"}, {3, 5, "Mum"},
      {4, 5, "<not available>"}, {5, 5, "<not available>"}, {1, 3, "Push"}, {77, 5, "<not available>"},
  };
  RunSql(Dictionary(), "UPDATE KrRZ5 SET ZADANIE_2 = '\?\?\?' WHERE ID_RIESENIE = 1");
  TRecordingCursorService cursor;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.id);
    cursor.History.clear();
    EXPECT_EQ(Module().GetClueText(c.id, c.len), c.text);
    EXPECT_EQ(cursor.History, (std::vector<TCursorShape>{crHourGlass, crDefault}));
    EXPECT_FALSE(Module().tKrRZxy.Active());
  }
}

TEST_F(DmMaintenanceTest, ClueEditsKeepTheIndexAndStampTheRow) {
  // An index other than the one for the ID search makes a switch that is not undone visible in
  // IndexName.
  RunSql(Dictionary(), "CREATE INDEX idx_riesenie ON KrRZ5 (RIESENIE)");
  Tdm& dmod = Module();
  EXPECT_FALSE(dmod.SetClue2(1, 5, "Card"));  // the clue table is not open
  ASSERT_TRUE(dmod.OpenRZ(5));
  dmod.tKrRZxy.SetIndexName("idx_riesenie");
  Kriz->ClearModified();

  EXPECT_TRUE(dmod.SetClue2(3, 5, "Mummy"));
  EXPECT_TRUE(Kriz->IsModified());
  EXPECT_EQ(dmod.tKrRZxy.IndexName(), "idx_riesenie");
  EXPECT_EQ(One(Dictionary(), "SELECT ZADANIE_2 FROM KrRZ5 WHERE ID_RIESENIE = 3"), "Mummy");
  EXPECT_EQ(One(Dictionary(), "SELECT DAT_MOD FROM KrRZ5 WHERE ID_RIESENIE = 3"), TDate::Today().ToString());
  EXPECT_EQ(One(Dictionary(), "SELECT DAT_MOD FROM KrRZ5 WHERE ID_RIESENIE = 1"), "2001-02-03");

  // An empty text is a valid edit: it clears the user clue and answers true, unlike the missing ID
  // 99 below.
  EXPECT_TRUE(dmod.SetClue2(3, 5, ""));
  EXPECT_EQ(One(Dictionary(), "SELECT ZADANIE_2 FROM KrRZ5 WHERE ID_RIESENIE = 3"), "");

  Kriz->ClearModified();
  EXPECT_FALSE(dmod.SetClue2(99, 5, "None"));
  EXPECT_FALSE(Kriz->IsModified());
  EXPECT_EQ(dmod.tKrRZxy.IndexName(), "idx_riesenie");

  std::string clue, other;
  dmod.GetClues(3, 5, true, clue, other);
  EXPECT_EQ(clue, "Mother");
  EXPECT_EQ(dmod.tKrRZxy.IndexName(), "idx_riesenie");

  EXPECT_TRUE(dmod.TouchRZ(1, 5));
  EXPECT_EQ(One(Dictionary(), "SELECT DAT_MOD FROM KrRZ5 WHERE ID_RIESENIE = 1"), TDate::Today().ToString());
  EXPECT_FALSE(dmod.TouchRZ(99, 5));
  EXPECT_EQ(dmod.tKrRZxy.IndexName(), "idx_riesenie");

  // A failed post reaches the caller with the index restored and no edit left.
  RunSql(Dictionary(), "CREATE TRIGGER no_edit BEFORE UPDATE ON KrRZ5 BEGIN SELECT RAISE(ABORT, 'locked'); END");
  EXPECT_THROW(dmod.SetClue2(1, 5, "Card"), EDatabaseError);
  EXPECT_EQ(dmod.tKrRZxy.IndexName(), "idx_riesenie");
  EXPECT_EQ(dmod.tKrRZxy.State(), TDataSetState::Browse);
}

TEST_F(DmMaintenanceTest, AddWordStoresBothRowsAndCountsUpTheChain) {
  TRecordingCursorService cursor;
  const std::map<int, std::string> before = Counts();
  // Each sign is one cell: @ is written out as CH, # as DZ and $ as DŽ, so five cells become
  // KCHDZDŽA in the clue row. The ID is 6 because five words of length 5 are there already.
  const int id = Module().AddWord("K@#$A", "My clue", 21);
  EXPECT_EQ(id, 6);
  EXPECT_EQ(cursor.History, (std::vector<TCursorShape>{crHourGlass, crDefault}));
  EXPECT_EQ(Column(Dictionary(), "SELECT KATEGORIA || BEZNE || OFICIALNE || CHAR_1 || CHAR_2 || CHAR_3 || CHAR_4 || "
                                 "CHAR_5 FROM KrSlovnik5 WHERE ID = 6"),
            std::vector<std::string>{"2110K@#$A"});
  // In SQL a NULL makes the whole joined text NULL, so the match also shows that ZADANIE_2 holds
  // an empty text.
  EXPECT_EQ(Column(Dictionary(), "SELECT RIESENIE || '|' || ZADANIE || '|' || ZADANIE_2 || '|' || DAT_VYTV || '|' || "
                                 "DAT_MOD FROM KrRZ5 WHERE ID_RIESENIE = 6"),
            std::vector<std::string>{"KCHDZDŽA|My clue||" + TDate::Today().ToString() + "|" +
                                     TDate::Today().ToString()});
  std::map<int, std::string> expected = before;
  // The count of 21 goes from 4 to 5 and that of its parent 20 from 7 to 8; the others stay.
  expected[21] = "5";
  expected[20] = "8";
  EXPECT_EQ(Counts(), expected);
  EXPECT_FALSE(Module().tKrRZxy.Active());
  EXPECT_FALSE(Module().tKategorie.Active());
  EXPECT_FALSE(session.InTransaction(DatabaseAliasName));
}

TEST_F(DmMaintenanceTest, AddWordOfNoTableLengthWritesNothing) {
  const std::map<int, std::string> before = Counts();
  EXPECT_EQ(Module().AddWord(std::string(21, 'A'), "Too long", 10), -1);
  EXPECT_EQ(Module().AddWord("", "Empty", 10), -1);
  EXPECT_EQ(Counts(), before);
}

TEST_F(DmMaintenanceTest, AddWordStoresCellCodesOnly) {
  // Typed in lower case: stored in upper case.
  const int id = Module().AddWord("kos@k", "Basket", 10);
  ASSERT_GT(id, 0);
  EXPECT_EQ(One(Dictionary(), "SELECT CHAR_1 || CHAR_2 || CHAR_3 || CHAR_4 || CHAR_5 FROM KrSlovnik5 WHERE ID = " +
                                  std::to_string(id)),
            "KOS@K");
  EXPECT_EQ(One(Dictionary(), "SELECT RIESENIE FROM KrRZ5 WHERE ID_RIESENIE = " + std::to_string(id)), "KOSCHK");
  // Anything that is no letter or cell code refuses the word whole.
  const std::map<int, std::string> before = Counts();
  // The first word is KÁRA in UTF-8: four letters but five bytes, which is why the tables of
  // length 4 and of length 5 are both checked afterwards. The last one is built with an explicit
  // length, as the string would otherwise end at its zero byte.
  for (const std::string& word : {std::string("K\xC3\x81RA"), std::string("AB1DE"), std::string("AB DE"),
                                  std::string("KAR?E"), std::string("KA\0TE", 5)}) {
    SCOPED_TRACE(word);
    EXPECT_EQ(Module().AddWord(word, "Refused", 10), -1);
  }
  EXPECT_EQ(One(Dictionary(), "SELECT COUNT(*) FROM KrSlovnik5"), "6");
  EXPECT_EQ(One(Dictionary(), "SELECT COUNT(*) FROM KrSlovnik4"), "0");
  EXPECT_EQ(Counts(), before);
}

TEST_F(DmMaintenanceTest, AddWordIsAllOrNothing) {
  struct TCase {
    const char* name;
    const char* trigger;
  };
  // The first trigger refuses the clue row, the second the count of 20, the parent of the word's
  // category 21. In both cases the word row, the clue row and the count of 21 must be as before,
  // and no transaction may stay open.
  const TCase cases[] = {
      {"clue row refused", "CREATE TRIGGER t BEFORE INSERT ON KrRZ5 BEGIN SELECT RAISE(ABORT, 'no'); END"},
      {"parent count refused",
       "CREATE TRIGGER t BEFORE UPDATE ON Kategorie WHEN OLD.KOD = 20 BEGIN SELECT RAISE(ABORT, 'no'); END"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    RunSql(Dictionary(), c.trigger);
    const std::map<int, std::string> before = Counts();
    TRecordingCursorService cursor;
    EXPECT_EQ(Module().AddWord("BRANO", "Gate", 21), -1);
    EXPECT_EQ(cursor.Current, crDefault);
    EXPECT_EQ(One(Dictionary(), "SELECT COUNT(*) FROM KrSlovnik5"), "5");
    EXPECT_EQ(One(Dictionary(), "SELECT COUNT(*) FROM KrRZ5"), "5");
    EXPECT_EQ(Counts(), before);
    EXPECT_FALSE(session.InTransaction(DatabaseAliasName));
    RunSql(Dictionary(), "DROP TRIGGER t");
  }
  // The module works on afterwards; the undone row's ID is not reused as a ghost.
  const int id = Module().AddWord("BRANO", "Gate", 21);
  EXPECT_GT(id, 5);
  EXPECT_EQ(One(Dictionary(), "SELECT COUNT(*) FROM KrSlovnik5 WHERE ID = " + std::to_string(id)), "1");
  EXPECT_EQ(One(Dictionary(), "SELECT COUNT(*) FROM KrRZ5 WHERE ID_RIESENIE = " + std::to_string(id)), "1");
}

TEST_F(DmMaintenanceTest, AddWordStoresAClueRowWithoutDatesWhenItCannotTakeThem) {
  // A clue table of another layout: no date columns at all.
  RunSql(Dictionary(), "DROP TABLE KrRZ4; CREATE TABLE KrRZ4 (ID_RIESENIE INTEGER PRIMARY KEY, RIESENIE TEXT,"
                       " ZADANIE TEXT, ZADANIE_2 TEXT)");
  const int id = Module().AddWord("LIST", "Leaf", 10);
  ASSERT_EQ(id, 1);
  EXPECT_EQ(Column(Dictionary(), "SELECT RIESENIE || '|' || ZADANIE FROM KrRZ4"), std::vector<std::string>{"LIST|Leaf"});
}

TEST_F(DmMaintenanceTest, DeleteWordRemovesBothRowsAndLowersOwnWordsOnlyWhenItDeleted) {
  TRecordingCursorService cursor;
  std::map<int, std::string> expected = Counts();
  EXPECT_TRUE(Module().DeleteWord(4, 5));
  EXPECT_EQ(cursor.History, (std::vector<TCursorShape>{crHourGlass, crDefault}));
  EXPECT_EQ(One(Dictionary(), "SELECT COUNT(*) FROM KrSlovnik5 WHERE ID = 4"), "0");
  EXPECT_EQ(One(Dictionary(), "SELECT COUNT(*) FROM KrRZ5 WHERE ID_RIESENIE = 4"), "0");
  // Word 4 belongs to category 10, so 10 and its parent 9 each drop from 3 to 2.
  expected[10] = "2";
  expected[9] = "2";
  EXPECT_EQ(Counts(), expected);

  // Nothing to delete: true, and no count moves.
  EXPECT_TRUE(Module().DeleteWord(4, 5));
  EXPECT_EQ(Counts(), expected);
  // A length without a table is a failure, a word that is already gone is not.
  EXPECT_FALSE(Module().DeleteWord(4, 0));
  EXPECT_FALSE(Module().DeleteWord(4, 21));
  EXPECT_EQ(Counts(), expected);
}

TEST_F(DmMaintenanceTest, DeleteWordIsAllOrNothing) {
  // The first trigger refuses the clue row, the second the count of 9, the parent of word 5's
  // category 10. The word must survive with both rows, and the delete after the loop shows that
  // only the trigger stood in its way.
  const char* const triggers[] = {
      "CREATE TRIGGER t BEFORE DELETE ON KrRZ5 BEGIN SELECT RAISE(ABORT, 'no'); END",
      "CREATE TRIGGER t BEFORE UPDATE ON Kategorie WHEN OLD.KOD = 9 BEGIN SELECT RAISE(ABORT, 'no'); END",
  };
  for (const char* trigger : triggers) {
    SCOPED_TRACE(trigger);
    RunSql(Dictionary(), trigger);
    const std::map<int, std::string> before = Counts();
    EXPECT_FALSE(Module().DeleteWord(5, 5));
    EXPECT_EQ(One(Dictionary(), "SELECT COUNT(*) FROM KrSlovnik5 WHERE ID = 5"), "1");
    EXPECT_EQ(One(Dictionary(), "SELECT COUNT(*) FROM KrRZ5 WHERE ID_RIESENIE = 5"), "1");
    EXPECT_EQ(Counts(), before);
    RunSql(Dictionary(), "DROP TRIGGER t");
  }
  EXPECT_TRUE(Module().DeleteWord(5, 5));
  EXPECT_EQ(One(Dictionary(), "SELECT COUNT(*) FROM KrSlovnik5 WHERE ID = 5"), "0");
}

TEST_F(DmMaintenanceTest, WordCategoryAndCountsMoveUpTheParents) {
  RunSql(Dictionary(), "CREATE INDEX idx_kat ON KrSlovnik5 (KATEGORIA)");
  ASSERT_TRUE(Module().OpenSlovnik(5));
  Module().tKrSlovnikxy.SetIndexName("idx_kat");
  EXPECT_TRUE(Module().SetWordCategory(1, 5, 31));
  EXPECT_EQ(WordCategory(1), "31");
  EXPECT_EQ(Module().tKrSlovnikxy.IndexName(), "idx_kat");
  EXPECT_FALSE(Module().SetWordCategory(99, 5, 31));
  EXPECT_FALSE(Module().SetWordCategory(1, 21, 31));

  // Read after the category change above, so just the count calls are measured. 22 goes from 3 to
  // 1 and its parent 20 from 7 to 5.
  std::map<int, std::string> expected = Counts();
  EXPECT_TRUE(Module().AddToCategoryCount(22, -2));
  expected[22] = "1";
  expected[20] = "5";
  EXPECT_EQ(Counts(), expected);
  EXPECT_TRUE(Module().AddToCategoryCount(20, 1));  // a main category has no parent to carry it
  expected[20] = "6";
  EXPECT_EQ(Counts(), expected);
  EXPECT_TRUE(Module().AddToCategoryCount(555, 1));  // unknown: true, nothing changes
  EXPECT_EQ(Counts(), expected);
  EXPECT_FALSE(Module().tKategorie.Active());
}

// A blocked word counts with its category: moving it keeps it blocked and
// moves the counts of the categories it leaves and joins.
TEST_F(DmMaintenanceTest, MovingAWordMovesTheCountsOfTheCategoriesItReallyLeavesAndJoins) {
  // Word 2 becomes a blocked word of 21. For the counts the move takes the codes without their
  // sign: 21 and 20 lose one, 31 and 30 gain one, while the stored code stays negative.
  RunSql(Dictionary(), "UPDATE KrSlovnik5 SET KATEGORIA = -21 WHERE ID = 2");
  std::map<int, std::string> expected = Counts();
  EXPECT_TRUE(Module().MoveWordCategory(2, 5, -21, -31));
  EXPECT_EQ(WordCategory(2), "-31");
  expected[21] = "3";
  expected[20] = "6";
  expected[31] = "6";
  expected[30] = "6";
  EXPECT_EQ(Counts(), expected);

  // Leaving 21 takes one from 20 and joining 22 gives it back, so 20 stays at 6.
  EXPECT_TRUE(Module().MoveWordCategory(1, 5, 21, 22));  // within one main category
  expected[21] = "2";
  expected[22] = "4";
  EXPECT_EQ(Counts(), expected);
  EXPECT_TRUE(Module().MoveWordCategory(1, 5, 22, -22));  // the same category: no count moves
  EXPECT_EQ(Counts(), expected);

  EXPECT_FALSE(Module().MoveWordCategory(99, 5, 21, 31));  // no such word
  EXPECT_EQ(Counts(), expected);
  // All or nothing: counts that cannot move leave the word where it was.
  RunSql(Dictionary(), "CREATE TRIGGER t BEFORE UPDATE ON Kategorie BEGIN SELECT RAISE(ABORT, 'locked'); END");
  EXPECT_FALSE(Module().MoveWordCategory(3, 5, 22, 31));
  EXPECT_EQ(WordCategory(3), "22");
  EXPECT_EQ(Counts(), expected);
}

TEST_F(DmMaintenanceTest, CycleInTheParentsEndsTheRollUp) {
  // 20 gets the parent 22 and 22 the parent 21, which closes a ring with 21 under 20; 31 now leads
  // into the ring from outside. Each category on the way must be raised once, and the walk must
  // end when it meets one again. The count of 30 stays during the call for 31, as it is no longer
  // the parent.
  RunSql(Dictionary(), "UPDATE Kategorie SET KOD_RODICA = 22 WHERE KOD = 20; UPDATE Kategorie SET KOD_RODICA = 21 "
                       "WHERE KOD = 22; UPDATE Kategorie SET KOD_RODICA = 21 WHERE KOD = 31");
  std::map<int, std::string> expected = Counts();
  EXPECT_TRUE(Module().AddToCategoryCount(21, 1));  // 21 -> 20 -> 22 -> 21 again
  expected[21] = "5";
  expected[20] = "8";
  expected[22] = "4";
  EXPECT_EQ(Counts(), expected);
  EXPECT_TRUE(Module().AddToCategoryCount(31, 1));  // 31 -> 21 -> 20 -> 22 -> 21 again
  expected[31] = "6";
  expected[21] = "6";
  expected[20] = "9";
  expected[22] = "5";
  EXPECT_EQ(Counts(), expected);
  RunSql(Dictionary(), "UPDATE Kategorie SET KOD_RODICA = 30 WHERE KOD = 30");  // its own parent
  // The shortest ring: 30 is counted once, from 5 to 6.
  EXPECT_TRUE(Module().AddToCategoryCount(30, 1));
  EXPECT_EQ(Count(30), "6");
}

TEST_F(DmMaintenanceTest, SwitchingACategoryFollowsTheTreeRules) {
  struct TCase {
    const char* name;
    const char* initiallyOff;  // codes switched off in schema 4 before the call
    int code;
    bool enabled;
    std::vector<std::string> after;
  };
  // A main category takes its subcategories along both ways. Switching a subcategory on also
  // switches its parent on, but not its sibling; switching one off takes the parent along only if
  // no sibling is left on. With 22 already off, switching off 21 therefore ends with 20=0. An
  // unknown code changes no switch, yet the hook runs and the modified flag is set as for the
  // others.
  const TCase cases[] = {
      {"disable a subcategory while its sibling stays", "", 21, false,
       {"9=1", "10=1", "20=1", "21=0", "22=1", "30=1", "31=1"}},
      {"disable the last enabled subcategory", "22", 21, false,
       {"9=1", "10=1", "20=0", "21=0", "22=0", "30=1", "31=1"}},
      {"enable a subcategory", "20, 21, 22", 22, true, {"9=1", "10=1", "20=1", "21=0", "22=1", "30=1", "31=1"}},
      {"disable a main category", "", 20, false, {"9=1", "10=1", "20=0", "21=0", "22=0", "30=1", "31=1"}},
      {"enable a main category", "9, 20, 21, 22, 30, 31", 20, true,
       {"9=0", "10=1", "20=1", "21=1", "22=1", "30=0", "31=0"}},
      {"unknown code", "21", 999, true, {"9=1", "10=1", "20=1", "21=0", "22=1", "30=1", "31=1"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetEnabled(4, "9, 10, 20, 21, 22, 30, 31", true);
    if (*c.initiallyOff) SetEnabled(4, c.initiallyOff, false);
    const std::vector<std::string> otherSchema = Enabled(5);
    std::vector<int> loaded;
    // Set anew in each round because it refers to that round's own list.
    Module().LoadDisabledCategoriesHook = [&](int schema) { loaded.push_back(schema); };
    Kriz->ClearModified();
    TRecordingCursorService cursor;

    Module().SetCategoryEnabled(c.code, c.enabled, 4);

    EXPECT_EQ(Enabled(4), c.after);
    EXPECT_EQ(Enabled(5), otherSchema);
    EXPECT_TRUE(Kriz->IsModified());
    EXPECT_EQ(loaded, std::vector<int>{4});
    EXPECT_EQ(cursor.History, (std::vector<TCursorShape>{crHourGlass, crDefault}));
    EXPECT_FALSE(Module().tKategorie.Active());
  }
}

TEST_F(DmMaintenanceTest, SchemaOutsideTheTenIsRefused) {
  // Schemas run from 0 to 9; -1 and 10 are the nearest values outside. A refused schema must
  // change no switch, call no hook and leave the modified flag alone, and its word count is 0.
  const std::vector<std::string> before = Enabled(0);
  int calls = 0;
  Module().LoadDisabledCategoriesHook = [&](int) { ++calls; };
  Module().ClearDisabledCategoriesHook = [&] { ++calls; };
  Kriz->ClearModified();
  for (int schema : {-1, 10, 1000}) {
    Module().SetCategoryEnabled(21, false, schema);
    Module().SetAllCategoriesEnabled(false, schema);
    EXPECT_EQ(Module().CountEnabledWords(schema), 0);
  }
  EXPECT_EQ(Enabled(0), before);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(Kriz->IsModified());
}

TEST_F(DmMaintenanceTest, SwitchingEveryCategoryCallsTheMatchingModelHook) {
  std::vector<std::string> calls;
  Module().LoadDisabledCategoriesHook = [&](int schema) { calls.push_back("load " + std::to_string(schema)); };
  Module().ClearDisabledCategoriesHook = [&] { calls.push_back("clear"); };
  // Switching all off has to load the disabled categories of schema 7, while switching all on only
  // has to clear them, as none is disabled then.
  Module().SetAllCategoriesEnabled(false, 7);
  EXPECT_EQ(Enabled(7), (std::vector<std::string>{"9=0", "10=0", "20=0", "21=0", "22=0", "30=0", "31=0"}));
  EXPECT_EQ(Module().CountEnabledWords(7), 0);
  Module().SetAllCategoriesEnabled(true, 7);
  EXPECT_EQ(Enabled(7), (std::vector<std::string>{"9=1", "10=1", "20=1", "21=1", "22=1", "30=1", "31=1"}));
  EXPECT_EQ(calls, (std::vector<std::string>{"load 7", "clear"}));
  // Without hooks (no model wired) the switches work all the same.
  Module().LoadDisabledCategoriesHook = nullptr;
  Module().ClearDisabledCategoriesHook = nullptr;
  Module().SetAllCategoriesEnabled(false, 7);
  Module().SetCategoryEnabled(21, true, 7);
  EXPECT_EQ(Enabled(7), (std::vector<std::string>{"9=0", "10=0", "20=1", "21=1", "22=0", "30=0", "31=0"}));
}

TEST_F(DmMaintenanceTest, CountEnabledWordsAddsTheEnabledSubcategoriesOnly) {
  // The four terms are the counts of 10, 21, 22 and 31. The main categories 9, 20 and 30 hold the
  // sums of their subcategories, so adding them would count those words twice.
  EXPECT_EQ(Module().CountEnabledWords(0), 3 + 4 + 3 + 5);
  SetEnabled(4, "10, 21, 22, 31", false);
  EXPECT_EQ(Module().CountEnabledWords(4), 0);
  SetEnabled(4, "22", true);
  EXPECT_EQ(Module().CountEnabledWords(4), 3);
  EXPECT_FALSE(Module().tKategorie.Active());
}

TEST_F(DmMaintenanceTest, CountsAndCodesAtTheLimitsStopThere) {
  // The ends of the signed 64-bit range, kept as text because Count returns text.
  const std::string Max = "9223372036854775807";
  const std::string Min = "-9223372036854775808";
  RunSql(Dictionary(), "UPDATE Kategorie SET POCET_SLOV = " + Max + " WHERE KOD IN (20, 21, 22);"
                       "UPDATE Kategorie SET POCET_SLOV = " + Min + " WHERE KOD IN (30, 31);"
                       "UPDATE KrSlovnik5 SET KATEGORIA = " + Min + " WHERE ID = 1;");
  // Counting up at the top and down at the bottom, the parents included.
  EXPECT_TRUE(Module().AddToCategoryCount(21, +1));
  EXPECT_TRUE(Module().AddToCategoryCount(31, -1));
  EXPECT_EQ(Count(21), Max);
  EXPECT_EQ(Count(20), Max);
  EXPECT_EQ(Count(31), Min);
  EXPECT_EQ(Count(30), Min);
  // Sums of the enabled subcategories stop at the largest answer.
  SetEnabled(0, "31", false);
  // 3 from category 10 and twice Max from 21 and 22 go past the 64-bit range; 31 is off, as its
  // Min would cancel one of them. The answer is an int and stops at that type's largest value.
  EXPECT_EQ(Module().CountEnabledWords(0), std::numeric_limits<int>::max());
  SetEnabled(0, "31", true);
  SetEnabled(0, "10, 21, 22", false);
  EXPECT_EQ(Module().CountEnabledWords(0), std::numeric_limits<int>::min());
  // The lowest code has no opposite: its magnitude is taken as the highest code.
  Module().SetWordBlocked(1, 5, true);
  // -Max is one above Min, and its opposite Max still fits, whereas negating Min would leave the
  // 64-bit range. Blocking therefore gives -Max and unblocking gives Max.
  EXPECT_EQ(WordCategory(1), "-" + Max);
  RunSql(Dictionary(), "UPDATE KrSlovnik5 SET KATEGORIA = " + Min + " WHERE ID = 1");
  Module().SetWordBlocked(1, 5, false);
  EXPECT_EQ(WordCategory(1), Max);
}

TEST_F(DmMaintenanceTest, BlockingTwiceKeepsTheCodeNegativeAndStampsTheClue) {
  struct TCase {
    bool blocked;
    const char* category;
  };
  // Each step is done twice to show that the sign is set and not flipped: blocking -21 again must
  // not give 21.
  const TCase steps[] = {{true, "-21"}, {true, "-21"}, {false, "21"}, {false, "21"}};
  for (const TCase& step : steps) {
    TRecordingCursorService cursor;
    EXPECT_TRUE(Module().SetWordBlocked(1, 5, step.blocked));
    EXPECT_EQ(WordCategory(1), step.category);
    EXPECT_EQ(cursor.History, (std::vector<TCursorShape>{crHourGlass, crDefault}));
  }
  EXPECT_EQ(One(Dictionary(), "SELECT DAT_MOD FROM KrRZ5 WHERE ID_RIESENIE = 1"), TDate::Today().ToString());
  EXPECT_EQ(One(Dictionary(), "SELECT DAT_MOD FROM KrRZ5 WHERE ID_RIESENIE = 2"), "2001-02-03");
  EXPECT_FALSE(Module().tKrRZxy.Active());
  EXPECT_FALSE(Module().SetWordBlocked(99, 5, true));  // no such word: nothing happens
  EXPECT_FALSE(Module().SetWordBlocked(1, 0, true));
  EXPECT_EQ(WordCategory(1), "21");
}

TEST_F(DmMaintenanceTest, ABlockThatCannotBeWrittenAnswersFalse) {
  RunSql(Dictionary(), "CREATE TRIGGER NoBlock BEFORE UPDATE ON KrSlovnik5 BEGIN SELECT RAISE(ABORT, 'locked'); END");
  EXPECT_FALSE(Module().SetWordBlocked(1, 5, true));
  EXPECT_EQ(WordCategory(1), "21");
  // The failed post must not leave the edit open; whether the table is closed or browsing does not
  // matter here.
  EXPECT_FALSE(Module().tKrSlovnikxy.State() == TDataSetState::Edit);
}

TEST_F(DmMaintenanceTest, TablesOpenPerLengthAndCloseTablesLeavesTheWordTableAndSecondQuery) {
  Tdm& dmod = Module();
  EXPECT_FALSE(dmod.OpenSlovnik(0));
  EXPECT_FALSE(dmod.OpenRZ(21));
  ASSERT_TRUE(dmod.OpenSlovnik(3));
  EXPECT_EQ(dmod.tKrSlovnikxy.TableName(), "KrSlovnik3.DB");
  ASSERT_TRUE(dmod.OpenSlovnik(5));
  EXPECT_EQ(dmod.tKrSlovnikxy.RecordCount(), 5);
  EXPECT_FALSE(dmod.OpenSlovnik(21));
  EXPECT_TRUE(dmod.tKrSlovnikxy.Active());  // an invalid length touches nothing
  ASSERT_TRUE(dmod.OpenRZ(5));
  ASSERT_TRUE(dmod.OpenKategorie());
  EXPECT_EQ(dmod.tKategorie.IndexName(), "idx_kod");
  SetPattern(".....");
  dmod.BuildCandidateQuery(dmod.queKandidati, 5);
  dmod.ReopenQuery(dmod.queKandidati);
  dmod.BuildCandidateQuery(dmod.queKandidati2, 5);
  dmod.ReopenQuery(dmod.queKandidati2);

  // Both queries and all three tables are open at this point, so what is still active afterwards
  // was left open by CloseTables.
  dmod.CloseTables();
  EXPECT_FALSE(dmod.queKandidati.Active());
  EXPECT_FALSE(dmod.tKrRZxy.Active());
  EXPECT_FALSE(dmod.tKategorie.Active());
  EXPECT_TRUE(dmod.tKrSlovnikxy.Active());
  EXPECT_TRUE(dmod.queKandidati2.Active());
}

TEST_F(DmMaintenanceTest, MissingTablesMakeTheOperationsDoNothing) {
  // The file goes before this test first uses Module(). The calls have to answer with their
  // failure values, -1, false or 0, without an exception, and neither the hook nor the modified
  // flag may react. AddToCategoryCount answers false here but true for an unknown code in a table
  // that does open.
  std::filesystem::remove(Dictionary());
  Tdm& dmod = Module();
  std::vector<int> loaded;
  dmod.LoadDisabledCategoriesHook = [&](int schema) { loaded.push_back(schema); };
  Kriz->ClearModified();
  EXPECT_FALSE(dmod.OpenSlovnik(5));
  EXPECT_FALSE(dmod.OpenKategorie());
  EXPECT_EQ(dmod.AddWord("KARTE", "Card", 10), -1);
  EXPECT_FALSE(dmod.DeleteWord(1, 5));
  EXPECT_FALSE(dmod.AddToCategoryCount(10, 1));
  EXPECT_FALSE(dmod.SetWordCategory(1, 5, 10));
  dmod.SetCategoryEnabled(10, false, 0);
  dmod.SetAllCategoriesEnabled(false, 0);
  dmod.SetWordBlocked(1, 5, true);
  EXPECT_EQ(dmod.CountEnabledWords(0), 0);
  EXPECT_EQ(dmod.GetClueText(1, 5), "<not available>");
  EXPECT_FALSE(Kriz->IsModified());
  EXPECT_TRUE(loaded.empty());
}

// The installation's passwords come from install.ini in the db folder.
TEST(DmSessionTest, PasswordsComeFromTheInstallationSettings) {
  TTempFolder folder;
  // The module derives its db folder from this global setting, so it is set before SetupSession
  // and reset at the end of the test.
  SetProgramFolder(folder.Path());
  TInstallDataWriter writer(folder / "db");
  writer.SetPasswords("first-secret", "second-secret");
  ASSERT_TRUE(writer.WriteDictionary({{.cells = "KARTE", .clue = "Card"}}, TInstallDataWriter::OwnWordsCategories()));
  {
    // Each half has its own session, because a password once registered stays with its session;
    // the second half must get the passwords from the settings file alone.
    TDatabaseSession session;
    Tdm module(session);
    module.SetupSession();  // no install.ini: nothing registered
    EXPECT_EQ(session.AliasFolder(DatabaseAliasName), (folder.Path() / "db").string());
    EXPECT_FALSE(module.OpenKategorie());
    EXPECT_FALSE(module.OpenSlovnik(5));
  }
  ASSERT_TRUE(writer.WriteInstallationSettings());
  {
    TDatabaseSession session;
    Tdm module(session);
    module.SetupSession();
    EXPECT_TRUE(module.OpenKategorie());
    EXPECT_TRUE(module.OpenSlovnik(5));
    EXPECT_EQ(module.GetClueText(1, 5), "Card");
  }
  SetProgramFolder({});
}

TEST(DmSessionTest, CreateDmMakesTheGlobalModuleOnTheDefaultSession) {
  TTempFolder folder;
  SetProgramFolder(folder.Path());
  CreateDm();
  ASSERT_NE(dm, nullptr);
  EXPECT_TRUE(TDatabaseSession::Default().IsAlias("Tavelmirenox_DB"));
  EXPECT_FALSE(dm->OpenKategorie());  // no db folder: the open fails, nothing escapes
  FreeDm();
  EXPECT_EQ(dm, nullptr);
  FreeDm();
  // The default session and the program folder setting outlive the test, so both are put back
  // here.
  TDatabaseSession::Default().DeleteAlias(DatabaseAliasName);
  SetProgramFolder({});
}

}  // namespace
