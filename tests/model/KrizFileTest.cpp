/*
 * Saves crosswords to files and opens them again, checking the bytes written, the code answered
 * and what is left in the crossword, in the dictionary's category flags and in the folder. The
 * fixture gives a test a recording window, a small dictionary and a temporary folder, and
 * RichCrossword a subject with many kinds of field in use. Damage tests save that subject, change
 * bytes at offsets found by MapFile and load the outcome. Flag tests choose the active schema
 * through the window before they save, then read the table back with SchemaFlags.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/DatabaseLayout.h"
#include "platform/Win1250.h"
#include "support/KrizDesign.h"
#include "support/KrizFileSupport.h"
#include "support/FileLock.h"
#include "support/KrizSecretsSupport.h"
#include "support/RecordingMainWindow.h"
#include "support/TempFolder.h"
#include "support/TestDictionary.h"
#include "support/TestSettings.h"

namespace {

namespace fs = std::filesystem;

// Five categories given out of code order; the file follows the code.
// Schema 2 disables the codes 2 and 10.
std::vector<TCategoryRow> Categories() {
  auto Row = [](int Code, int Parent, bool InSchema2) {
    TCategoryRow R;
    R.code = Code;
    R.parent = Parent;
    R.name = "Category " + std::to_string(Code);
    R.enabled[2] = InSchema2;
    return R;
  };
  // Code 21 is enabled under its disabled parent 2, and 10 disabled under its enabled parent 1, so
  // the flags 1 0 0 1 1 for the codes 1, 2, 10, 11, 21 can only be each row's own.
  return {Row(1, -1, true), Row(10, 1, false), Row(11, 1, true), Row(2, -1, false), Row(21, 2, true)};
}
constexpr int CategoryCount = 5;

std::vector<std::string> FolderEntries(const fs::path& Folder) {
  std::vector<std::string> Names;
  for (const auto& Entry : fs::directory_iterator(Folder)) Names.push_back(Entry.path().filename().string());
  // A directory iterator gives its entries in no fixed order; sorting lets tests compare the whole
  // list.
  std::sort(Names.begin(), Names.end());
  return Names;
}

// A short wait for a locked file on the program's session, for one test.
class TBusyTimeout {
 public:
  // The initializer reads the old wait before the body sets the new one.
  explicit TBusyTimeout(int Milliseconds) : Saved(TDatabaseSession::Default().BusyTimeout()) {
    TDatabaseSession::Default().SetBusyTimeout(Milliseconds);
  }
  ~TBusyTimeout() {
    // The old wait goes back even when the test ends early on a failed assertion, as this runs on
    // leaving its scope.
    TDatabaseSession::Default().SetBusyTimeout(Saved);
    TDatabaseSession::Default().Close();
  }

 private:
  int Saved;
};

// Each test gets a fresh set of these members, so changed flags and files left in the folder do
// not reach the next test.
class KrizFile : public testing::Test {
 protected:
  TRecordingMainWindow Window;
  TFallbackSettings Fallbacks;
  TTestDictionary Dictionary{{{.cells = "CAT", .clue = "A pet", .category = 10}}, Categories()};
  TTempFolder Files;

  void SetUp() override { ASSERT_TRUE(Dictionary.Ready()); }

  std::string PathOf(const std::string& Name) const { return (Files / Name).string(); }

  // The enabled flags of one schema, in code order.
  std::string SchemaFlags(int Schema) const {
    // The table is read over a connection of its own, so the answer shows what is committed, not
    // what the program's session may still hold. A column that does not exist, or a file that
    // cannot be read, gives an empty string, which no expected value equals.
    const fs::path File = Dictionary.Folder() / "db" / kDictionaryFileName;
    sqlite3* Db = nullptr;
    std::string Flags;
    if (sqlite3_open_v2(File.c_str(), &Db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* Statement = nullptr;
      const std::string Sql = "SELECT POVOLENA_" + std::to_string(Schema) + " FROM Kategorie ORDER BY KOD";
      if (sqlite3_prepare_v2(Db, Sql.c_str(), -1, &Statement, nullptr) == SQLITE_OK)
        while (sqlite3_step(Statement) == SQLITE_ROW) Flags += sqlite3_column_int(Statement, 0) ? '1' : '0';
      // The statement must go before the connection, which would otherwise refuse to close.
      // Finalizing a null statement does nothing, so a failed prepare needs no branch of its own.
      sqlite3_finalize(Statement);
    }
    sqlite3_close(Db);
    return Flags;
  }

  // Saves K and answers the file's bytes.
  std::string Saved(TKriz& K, const std::string& Name = "saved.tvm") {
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function answering
    // a string cannot do.
    EXPECT_EQ(K.SaveToFile(PathOf(Name)), 0);
    return ReadBytes(PathOf(Name));
  }
};

// ---------------------------------------------------------------------------
// Layout

TEST_F(KrizFile, ANewCrosswordWritesItsHeaderAndCells) {
  auto K = MakeCrossword(10, 15);
  K->Recalculate(false);
  const std::string File = Saved(*K);

  const std::string Signature = "QUIMBAROS - Plenturavisk, ver 3.5";
  std::string Expected;
  // The field is a length byte and 47 characters: here the length 33, the 33 characters and 14
  // blanks, 48 bytes in all.
  Expected += char(Signature.size()) + Signature + std::string(47 - Signature.size(), ' ');
  Expected += Hex("02 45 4E  03 00  05 00");  // "EN", version 3.5
  Expected += Hex("0C 00 00 00  11 00 00 00");  // 12 x 17 with the frame
  // Inside the first row and column of clue cells lie 9 x 14 letters: 9 across words of 14 letters
  // and 14 down words of 9. That makes 23 words and 126 + 126 = 252 letters, from which the mean
  // below comes.
  Expected += Hex("09 00 00 00  0E 00 00 00");  // words of 9 to 14 letters
  Expected += Hex("84 38 BD E9 4D 2F");  // their mean, 252 / 23
  // A six-byte real: the exponent byte 87 stands for 2^6 and the last byte, 7C, for the fraction
  // 124 / 128, so 64 x 1.96875 = 126.
  Expected += Hex("87 00 00 00 00 7C");  // complexity 126.0
  Expected += Hex("00  01 00 00 00");  // not modified, in design phase
  Expected += Hex("81 00 00 00 00 00");  // zoom 1.0
  Expected += Hex("00 00 00");  // floating-clue options
  Expected += Hex("00 00 00 00  00 00 00 00  7E 00 00 00");  // secrets, secret cells, 126 letter cells
  Expected += Hex("00 00 00 00  00 00 00 00  01");  // backtracks, limit, digraphs (no configuration: on)
  ASSERT_EQ(Expected.size(), 118u);
  EXPECT_EQ(ToHex(File.substr(0, 118)), ToHex(Expected));

  // 23 clue cells open a word: their two empty texts take 4 + 5 + 5 bytes.
  EXPECT_EQ(File.size(), 118u + 12 * 17 * 72 + 23 * 14 + CategoryCount);
  const TFileMap Map = MapFile(File);
  ASSERT_EQ(Map.Cells.size(), 204u);
  EXPECT_EQ(Map.FlagsOffset, File.size() - CategoryCount);
  // Cell ids count from 1 in file order; a gap is refused when the file is read.
  for (size_t I = 0; I < Map.Cells.size(); ++I) EXPECT_EQ(ReadInt(File, Map.Cells[I]), int(I + 1));
}

// A crossword with something in every kind of field: secret parts that
// cross, placed words with digraphs and clue texts in Windows-1250, a
// protected word, a floating clue cell, the options and backtrack values.
std::unique_ptr<TKriz> RichCrossword() {
  // The strings leave the frame out, but coordinates count it: the first character of the first
  // string is cell (2,2), the f is (4,5) and the x is (6,3).
  auto K = MakeDesign({
      "######",
      "#.....",
      "#..f..",
      "#.....",
      "#x....",
  });
  // The first part runs from (3,3) to (3,5), the second from (3,4) down to (4,4). They share
  // (3,4), where both have the letter B.
  LaySecret(*K, 3, 2, drAcross, 1, "ABC");
  LaySecret(*K, 2, 4, drDown, 2, "B@");
  K->Recalculate(false);
  const int Word = SlotAt(*K, 5, 2, drAcross);
  const int Digraphs = SlotAt(*K, 2, 6, drDown);
  // The two words cross at (5,6): the fourth letter of T#$@A and the third of C$@X are both @, so
  // the second placing agrees with the first.
  EXPECT_TRUE(K->PlaceSolution(Word, 17, "T#$@A", -12, 255));
  EXPECT_TRUE(K->PlaceSolution(Digraphs, 23, "C$@X", 31, 255));
  K->SetClueText({5, 2}, drAcross, "Žltý kôň", std::to_string(Word));
  // 125 characters is the longest text a file may hold; the damage table has one of 126 refused.
  K->SetClueText({2, 6}, drDown, std::string(125, 'q'), std::to_string(Digraphs));
  K->ToggleProtect(Word);
  K->Header.FloatingClues = 1;
  K->Header.ResetStornoCrosswise = 1;
  K->Header.BacktrackCount = 77;
  K->Header.BacktrackLimit = 1234;
  K->Header.Zoom = TReal48::FromDouble(1.5);
  K->SetState(ksInProcess);
  K->Cells[6][6].Mark = 2;
  K->Cells[4][5].Highlight = 3;
  // The edits above must not leave the modified flag set: an opened crossword is unmodified, and
  // the round trip compares the two headers byte for byte.
  K->ClearModified();
  return K;
}

// Comparing only the two files would miss a field that is neither written nor read, so the
// crosswords in memory are compared as well, and then the second file with the first.
TEST_F(KrizFile, ARoundTripReproducesEveryByte) {
  auto K = RichCrossword();
  const std::string First = Saved(*K, "first.tvm");

  auto L = MakeKriz();
  Window.Clear();
  ASSERT_EQ(L->LoadFromFile(PathOf("first.tvm")), 0);
  EXPECT_EQ(Window.Calls.back(), "SetTitle first");
  EXPECT_EQ(L->GetState(), ksInProcess);
  EXPECT_EQ(Win1250ToUtf8(L->ClueTexts[5][2].AcrossText.View()), "Žltý kôň");
  EXPECT_EQ(L->ClueTexts[2][6].DownText.Str(), std::string(125, 'q'));
  EXPECT_EQ(L->ZadaniaCount, K->ZadaniaCount);
  EXPECT_EQ(L->ZadaniaNevyrieseneCount, K->ZadaniaNevyrieseneCount);
  EXPECT_EQ(L->ProtectedCount, 1);
  EXPECT_EQ(std::memcmp(&L->Header, &K->Header, sizeof(TKrizHeader)), 0);
  // Height and Width include the frame, so all 7 x 8 cells are compared, with the mark at (6,6)
  // and the highlight at (4,5) set beforehand for this.
  for (int Row = 1; Row <= K->Header.Height; ++Row)
    for (int Col = 1; Col <= K->Header.Width; ++Col)
      EXPECT_EQ(std::memcmp(&L->Cells[Row][Col], &K->Cells[Row][Col], sizeof(TCell)), 0) << Row << "," << Col;

  EXPECT_EQ(ToHex(Saved(*L, "second.tvm")), ToHex(First));
}

TEST_F(KrizFile, AnOpenedCrosswordIsCompleteAndUnmodified) {
  auto K = RichCrossword();
  Saved(*K);
  auto L = MakeCrossword(2, 2);
  // The receiving crossword starts with a rejected entry and the modified flag set, so the checks
  // below fail if loading leaves either behind.
  L->AddRejected(5, 5);
  L->SetModified();
  ASSERT_EQ(L->LoadFromFile(PathOf("saved.tvm")), 0);
  EXPECT_EQ(L->RejectedCount, 0);
  EXPECT_FALSE(L->IsModified());
  // The unary plus passes the macro a plain int value instead of a reference to the field inside
  // the header.
  EXPECT_EQ(+L->Header.VersionMajor, 3);
  EXPECT_EQ(+L->Header.VersionMinor, 5);
  // The slot texts are the words as shown, digraphs written out.
  const int Digraphs = SlotAt(*L, 2, 6, drDown);
  // The word is stored as C$@X, one character to a cell; shown, $ becomes DŽ and @ becomes CH.
  EXPECT_EQ(Win1250ToUtf8(L->Slots[Digraphs].Text.View()), "CDŽCHX");
}

TEST_F(KrizFile, EarlyVersionsClueTextsAreReadAndWrittenBackInTheCurrentForm) {
  auto K = RichCrossword();
  const std::string Current = Saved(*K);
  const std::string Old = ToOldClueTexts(Current, 1, 2);
  // The differing size shows that the conversion really took place; otherwise the test would only
  // repeat the plain round trip.
  ASSERT_GT(Old.size(), Current.size());
  WriteBytes(PathOf("old.tvm"), Old);

  auto L = MakeKriz();
  ASSERT_EQ(L->LoadFromFile(PathOf("old.tvm")), 0);
  EXPECT_EQ(Win1250ToUtf8(L->ClueTexts[5][2].AcrossText.View()), "Žltý kôň");
  // The second save equals the current file in every byte, so nothing of the early form is carried
  // along, the version in the header included.
  EXPECT_EQ(ToHex(Saved(*L, "again.tvm")), ToHex(Current));
}

TEST_F(KrizFile, ProgressIsShownAfterEveryFourthCell) {
  auto K = MakeCrossword(3, 3);  // 25 cells
  K->Recalculate(false);
  Window.Clear();
  Saved(*K);
  std::vector<std::string> Expected;
  // Reports come at 4, 8, 12, 16, 20 and 24 of 25 cells. The last cell gets none, so the progress
  // never reaches the total.
  for (int Done = 4; Done <= 24; Done += 4) Expected.push_back("ShowProgress " + std::to_string(Done) + " 25");
  std::vector<std::string> Shown;
  for (const std::string& Call : Window.Calls)
    if (Call.rfind("ShowProgress", 0) == 0) Shown.push_back(Call);
  EXPECT_EQ(Shown, Expected);
  EXPECT_EQ(Window.Calls.back(), "Log Saving crossword: " + PathOf("saved.tvm"));
  EXPECT_EQ(Window.Count("SetTitle saved"), 1);

  Window.Clear();
  auto L = MakeKriz();
  ASSERT_EQ(L->LoadFromFile(PathOf("saved.tvm")), 0);
  Shown.clear();
  for (const std::string& Call : Window.Calls)
    if (Call.rfind("ShowProgress", 0) == 0) Shown.push_back(Call);
  EXPECT_EQ(Shown, Expected);
}

TEST_F(KrizFile, AFileOfTheSmallestSizeOpens) {
  auto K = MakeCrossword(2, 2);
  K->Recalculate(false);
  Saved(*K);
  auto L = MakeKriz();
  EXPECT_EQ(L->LoadFromFile(PathOf("saved.tvm")), 0);
  // Two rows and the frame on both sides make 4. The damage table refuses a height of 3.
  EXPECT_EQ(+L->Header.Height, 4);
}

TEST_F(KrizFile, AfterOpeningTheClueTextsComeFromTheDictionary) {
  auto K = MakeDesign({"####", "#...", "#xxx"});
  const int Slot = SlotAt(*K, 3, 2, drAcross);
  ASSERT_TRUE(K->PlaceSolution(Slot, 1, "CAT", 10, 255));
  K->SetClueText({3, 2}, drAcross, "typed by hand", std::to_string(Slot));
  Saved(*K);
  auto L = MakeKriz();
  ASSERT_EQ(L->LoadFromFile(PathOf("saved.tvm")), 0);
  // Loading alone keeps the text stored in the file; it is AfterLoad that replaces it with the
  // dictionary's clue. A caller who skips that step shows the stored text.
  EXPECT_EQ(ClueTextAt(*L, 3, 2, drAcross), "typed by hand");
  L->AfterLoad();
  EXPECT_EQ(ClueTextAt(*L, 3, 2, drAcross), "A pet");
}

// ---------------------------------------------------------------------------
// Damaged files

struct TDamage {
  const char* Name;
  // The code LoadFromFile has to answer. In this table -3 goes with files that end too soon, -6
  // with fields out of their range or order, -7 with a refused language or letter, and 0 with
  // changes that still open.
  int Code;
  // Changes the bytes in place. The map holds the offsets of the intact file, so an entry that
  // inserts bytes must look up its positions first.
  void (*Apply)(std::string& File, const TFileMap& Map);
};

// The base of every damage: the rich crossword, 7 x 8 cells with the frame.
// Its cell 1 is the frame corner, (3,3) a secret letter cell, (4,3) an empty
// word letter cell, (5,3) one with a letter, (4,5) a floating clue cell and
// (5,2) the clue cell of a word with a text.
int CellIndex(int Row, int Col) { return (Row - 1) * 8 + Col - 1; }

const TDamage Damages[] = {
    {"no signature", -6, [](std::string& F, const TFileMap&) { F[1] = 'X'; }},
    {"signature longer than its field", -6, [](std::string& F, const TFileMap&) { F[0] = char(48); }},
    {"signature prefix further on", 0,
     [](std::string& F, const TFileMap&) {
       // The signature may start later in its field, and the 9.9 in its text does not matter: the
       // version numbers are stored separately and still say 3.5. The text's 36 characters fit the
       // field of 47.
       const std::string Text = "xy QUIMBAROS - Plenturavisk, ver 9.9";
       F[0] = char(Text.size());
       F.replace(1, Text.size(), Text);
     }},
    {"language longer than its field", -6, [](std::string& F, const TFileMap&) { F[48] = char(3); }},
    {"height 3", -6, [](std::string& F, const TFileMap&) { PutInt(F, 55, 3); }},
    {"height 43", -6, [](std::string& F, const TFileMap&) { PutInt(F, 55, 43); }},
    {"width 43", -6, [](std::string& F, const TFileMap&) { PutInt(F, 59, 43); }},
    {"negative width", -6, [](std::string& F, const TFileMap&) { PutInt(F, 59, -7); }},
    {"unknown state", -6, [](std::string& F, const TFileMap&) { PutInt(F, 84, 5); }},
    {"closed state", -6, [](std::string& F, const TFileMap&) { PutInt(F, 84, ksClosed); }},
    {"negative state", -6, [](std::string& F, const TFileMap&) { PutInt(F, 84, -1); }},
    {"language SK in version 2.8", -7,
     [](std::string& F, const TFileMap&) {
       // The two letters lie at 49 and the version numbers at 51 and 53. This entry and the next
       // differ only in the minor number: the same language is refused at 2.8 and accepted at 2.7.
       F.replace(49, 2, "SK");
       PutShort(F, 51, 2);
       PutShort(F, 53, 8);
     }},
    {"language SK in version 2.7", 0,
     [](std::string& F, const TFileMap&) {
       F.replace(49, 2, "SK");
       PutShort(F, 51, 2);
       PutShort(F, 53, 7);
     }},
    {"empty file", -3, [](std::string& F, const TFileMap&) { F.clear(); }},
    {"cut in the header", -3, [](std::string& F, const TFileMap&) { F.resize(117); }},
    {"cut in a cell", -3, [](std::string& F, const TFileMap& M) { F.resize(M.Cells[20] + 71); }},
    {"cut in a clue text", -3,
     [](std::string& F, const TFileMap& M) { F.resize(M.Texts[CellIndex(5, 2)] + 10); }},
    {"cell id out of sequence", -6,
     [](std::string& F, const TFileMap& M) { PutInt(F, M.Cells[9], 11); }},
    {"cell kind 0", -6, [](std::string& F, const TFileMap& M) { F[M.Cells[CellIndex(4, 5)] + 9] = 0; }},
    {"cell kind 5", -6, [](std::string& F, const TFileMap& M) { F[M.Cells[CellIndex(4, 5)] + 9] = 5; }},
    {"a letter cell on the frame", -6, [](std::string& F, const TFileMap& M) { F[M.Cells[0] + 9] = ckLetter; }},
    {"legend longer than its field", -6,
     [](std::string& F, const TFileMap& M) { F[M.Cells[CellIndex(5, 2)] + 12 + 19] = 6; }},
    {"letter longer than its field", -6,
     [](std::string& F, const TFileMap& M) { F[M.Cells[CellIndex(5, 3)] + 10] = 2; }},
    {"lower-case letter", -7, [](std::string& F, const TFileMap& M) { F[M.Cells[CellIndex(5, 3)] + 11] = 'a'; }},
    {"secret cell with a blank", -7,
     [](std::string& F, const TFileMap& M) { F[M.Cells[CellIndex(3, 3)] + 11] = ' '; }},
    {"empty secret cell with the character 0", 0,
     [](std::string& F, const TFileMap& M) {
       // Within a cell, offset 10 is the letter's length and 11 its character. With length 0 a
       // secret cell passes only if the character is 0 too, as the next entry shows.
       F[M.Cells[CellIndex(3, 3)] + 10] = 0;
       F[M.Cells[CellIndex(3, 3)] + 11] = 0;
     }},
    {"empty secret cell with a stale character", -7,
     [](std::string& F, const TFileMap& M) {
       F[M.Cells[CellIndex(3, 3)] + 10] = 0;
       F[M.Cells[CellIndex(3, 3)] + 11] = 1;
     }},
    {"empty word cell with a stale character", 0,
     [](std::string& F, const TFileMap& M) {
       // The same leftover character that is refused in a secret cell does no harm in the cell of
       // a word.
       F[M.Cells[CellIndex(4, 3)] + 10] = 0;
       F[M.Cells[CellIndex(4, 3)] + 11] = 1;
     }},
    {"clue text of 126 characters", -6,
     [](std::string& F, const TFileMap& M) {
       // The text's length is stored twice, as an integer at offset 4 and as a byte at offset 8,
       // with the characters after it. Both are set to 126 and the 8 characters stretched by 118,
       // so the lengths agree, the rest of the file stays readable and the limit alone is broken.
       const size_t At = M.Texts[CellIndex(5, 2)] + 4;
       const int OldLength = ReadInt(F, At);
       PutInt(F, At, 126);
       F[At + 4] = char(126);
       F.insert(At + 5, static_cast<size_t>(126 - OldLength), 'x');
     }},
    {"negative clue text length", -6,
     [](std::string& F, const TFileMap& M) { PutInt(F, M.Texts[CellIndex(5, 2)] + 4, -1); }},
    {"clue text length byte disagrees", -6,
     [](std::string& F, const TFileMap& M) { F[M.Texts[CellIndex(5, 2)] + 8] = char(100); }},
};

class KrizDamagedFile : public KrizFile, public testing::WithParamInterface<TDamage> {};

// Loading into a crossword that is already open shows that a refused file leaves none of its cells
// or slots behind, wherever in the file the fault lies.
TEST_P(KrizDamagedFile, IsRefusedWithItsCodeAndLeavesTheCrosswordWhole) {
  auto Rich = RichCrossword();
  std::string File = Saved(*Rich);
  // The map is made while the argument is evaluated, so from the intact file; a damaged one might
  // not be possible to map.
  GetParam().Apply(File, MapFile(File));
  WriteBytes(PathOf("damaged.tvm"), File);

  // The crossword open before: whatever the file holds, it stays whole.
  auto K = MakeDesign({"###", "#..", "#.."});
  const int Slots = K->ZadaniaCount;
  const std::vector<unsigned char> Before = Snapshot(*K);
  Window.Clear();
  const int Code = K->LoadFromFile(PathOf("damaged.tvm"));
  EXPECT_EQ(Code, GetParam().Code);
  // Entries with code 0 replace the open crossword, so the checks below do not apply to them.
  if (Code == 0) return;
  EXPECT_EQ(K->GetState(), ksClosed);
  EXPECT_EQ(Window.Calls.back(), "SetTitle ");
  EXPECT_EQ(K->ZadaniaCount, Slots);
  // A refusal closes the crossword, which changes its state. The state is put back so that the
  // snapshots can be compared whole.
  K->Header.State = ksDesign;
  EXPECT_TRUE(Snapshot(*K) == Before);
  EXPECT_EQ(SchemaFlags(0), "11111");  // the categories are not reached
}

INSTANTIATE_TEST_SUITE_P(Table, KrizDamagedFile, testing::ValuesIn(Damages),
                         [](const testing::TestParamInfo<TDamage>& Info) {
                           std::string Name;
                           // Test names may hold only letters, digits and underscores, so "height
                           // 3" becomes height_3. Names must stay distinct after this change. The
                           // cast is needed because isalnum is undefined for negative values.
                           for (const char* C = Info.param.Name; *C; ++C)
                             Name += std::isalnum(static_cast<unsigned char>(*C)) ? *C : '_';
                           return Name;
                         });

TEST_F(KrizFile, EarlyVersionsDamagedTextLengthIsRefused) {
  auto K = RichCrossword();
  std::string Old = ToOldClueTexts(Saved(*K), 1, 0);
  // The early form places its texts differently, so the map is made from the converted file and
  // not from the saved one.
  const TFileMap Map = MapFile(Old);
  Old[Map.Texts[CellIndex(5, 2)] + 4] = char(200);
  WriteBytes(PathOf("old.tvm"), Old);
  auto L = MakeKriz();
  EXPECT_EQ(L->LoadFromFile(PathOf("old.tvm")), -6);
}

TEST_F(KrizFile, AMissingFileChangesNothing) {
  auto K = MakeDesign({"###", "#..", "#.."});
  const std::vector<unsigned char> Before = Snapshot(*K);
  Window.Clear();
  // A file that cannot be opened differs from a damaged one: the crossword stays open, and the
  // window gets neither a new title nor a log line.
  EXPECT_EQ(K->LoadFromFile(PathOf("nowhere.tvm")), -5);
  EXPECT_EQ(K->LoadFromFile(Files.Path().string()), -5);  // a folder is no file
  EXPECT_TRUE(Snapshot(*K) == Before);
  EXPECT_TRUE(Window.Calls.empty());
}

// ---------------------------------------------------------------------------
// Category flags

TEST_F(KrizFile, TheFlagsOfTheActiveSchemaAreWrittenAndReadIntoSchemaZero) {
  Window.CategorySchemaAnswer = 2;
  auto K = MakeCrossword(2, 2);
  const std::string File = Saved(*K);
  EXPECT_EQ(ToHex(File.substr(File.size() - CategoryCount)), "01 00 00 01 01");  // codes 1, 2, 10, 11, 21
  EXPECT_EQ(SchemaFlags(2), "10011");

  auto L = MakeKriz();
  ASSERT_EQ(L->LoadFromFile(PathOf("saved.tvm")), 0);
  // The flags come from the active schema on saving but always land in schema 0 here, although
  // schema 2 is still the active one.
  EXPECT_EQ(SchemaFlags(0), "10011");
  EXPECT_EQ(SchemaFlags(2), "10011");
}

TEST_F(KrizFile, MissingFlagsLeaveCategoriesEnabledAndExtraOnesAreIgnored) {
  Window.CategorySchemaAnswer = 2;
  auto K = MakeCrossword(2, 2);
  std::string File = Saved(*K);
  ASSERT_EQ(K->LoadFromFile(PathOf("saved.tvm")), 0);
  ASSERT_EQ(SchemaFlags(0), "10011");

  WriteBytes(PathOf("short.tvm"), File.substr(0, File.size() - 3));  // flags for codes 1 and 2 only
  ASSERT_EQ(K->LoadFromFile(PathOf("short.tvm")), 0);
  // Code 10 was disabled by the load before and is enabled now, so a missing flag means enabled
  // and not unchanged. The two flags left in the file give 1 and 0.
  EXPECT_EQ(SchemaFlags(0), "10111");

  // Nine zero bytes for five categories: the first five disable them all and the other four are
  // passed over.
  WriteBytes(PathOf("long.tvm"), File.substr(0, File.size() - CategoryCount) + std::string(9, '\0'));
  ASSERT_EQ(K->LoadFromFile(PathOf("long.tvm")), 0);
  EXPECT_EQ(SchemaFlags(0), "00000");

  WriteBytes(PathOf("none.tvm"), File.substr(0, File.size() - CategoryCount));
  ASSERT_EQ(K->LoadFromFile(PathOf("none.tvm")), 0);
  EXPECT_EQ(SchemaFlags(0), "11111");
}

TEST_F(KrizFile, ACategoryTableThatFailsGivesTheCodeAndNoException) {
  auto K = RichCrossword();
  Saved(*K);
  ASSERT_TRUE(Dictionary.Execute("ALTER TABLE Kategorie DROP COLUMN POVOLENA_2"));

  // Writing: the schema's column cannot be read. The crossword is saved all
  // the same, without its flags, and opens again.
  for (int Schema : {2, 12}) {  // 12: no such schema
    SCOPED_TRACE(Schema);
    Window.CategorySchemaAnswer = Schema;
    // The change tells the new file from the one saved before the column was dropped, so the
    // reopened cell proves that the save took place despite its code.
    K->SetCellKind({4, 4}, ckOutside);
    EXPECT_EQ(K->SaveToFile(PathOf("saved.tvm")), -1);
    const std::string File = ReadBytes(PathOf("saved.tvm"));
    // The flags would start exactly at the end of the file, so no part of them was written. Such a
    // file then opens with code 0, since missing flags are no fault.
    EXPECT_EQ(MapFile(File).FlagsOffset, File.size());
    auto L = MakeKriz();
    EXPECT_EQ(L->LoadFromFile(PathOf("saved.tvm")), 0);
    EXPECT_EQ(L->Cells[4][4].Kind, ckOutside);
    EXPECT_EQ(FolderEntries(Files.Path()), std::vector<std::string>{"saved.tvm"});
  }

  // Reading: every change of a category row fails. The crossword itself is
  // read whole, so it is opened with its slot list rebuilt.
  ASSERT_TRUE(Dictionary.Execute(
      "CREATE TRIGGER refuse BEFORE UPDATE ON Kategorie BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  auto L = MakeKriz();
  EXPECT_EQ(L->LoadFromFile(PathOf("saved.tvm")), -1);
  EXPECT_EQ(L->GetState(), ksInProcess);
  EXPECT_EQ(L->ZadaniaCount, RichCrossword()->ZadaniaCount);
  // The table must not stay open after the failed update.
  EXPECT_FALSE(dm->tKategorie.Active());
}

TEST_F(KrizFile, SchemaZeroTakesAFilesFlagsWholeOrNotAtAll) {
  Window.CategorySchemaAnswer = 2;
  auto K = MakeCrossword(2, 2);
  Saved(*K);  // flags 1, 0, 0, 1, 1 for the codes 1, 2, 10, 11, 21
  // This gives 0 1 1 0 0 in code order, the opposite of the file's 1 0 0 1 1 in every place, so a
  // single flag taken over would show.
  ASSERT_TRUE(Dictionary.Execute("UPDATE Kategorie SET POVOLENA_0 = (KOD IN (2, 10))"));
  // Only the row of code 11 refuses its change, after others took theirs.
  ASSERT_TRUE(Dictionary.Execute("CREATE TRIGGER refuse BEFORE UPDATE ON Kategorie WHEN OLD.KOD = 11 "
                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  // The count of disabled categories below is to be that of schema 0. Codes 1, 11 and 21 are
  // disabled there, which makes 3; the file's flags would give 2.
  Window.CategorySchemaAnswer = 0;
  EXPECT_EQ(K->LoadFromFile(PathOf("saved.tvm")), -1);
  EXPECT_EQ(SchemaFlags(0), "01100");
  // The disabled categories as the table holds them, not as the undone step left them.
  EXPECT_EQ(K->DisabledCategoryCount(), 3);
}

TEST_F(KrizFile, ALockedDictionaryDuringAnOpenGivesTheFlagsCodeAndChangesNoSchema) {
  TBusyTimeout Short(50);
  Window.CategorySchemaAnswer = 2;
  auto K = RichCrossword();
  Saved(*K);
  ASSERT_TRUE(Dictionary.Execute("UPDATE Kategorie SET POVOLENA_0 = (KOD IN (2, 10))"));
  // "IMMEDIATE" lets the flags be read but not written; "EXCLUSIVE" neither.
  for (const char* Kind : {"IMMEDIATE", "EXCLUSIVE"}) {
    SCOPED_TRACE(Kind);
    // The session is closed and opened afresh for each kind of lock, so the second round does not
    // start from what the first one left.
    TDatabaseSession::Default().Close();
    // The program runs with the dictionary open when another process locks it.
    auto L = MakeKriz();
    TFileLock Lock(Dictionary.Folder() / "db" / kDictionaryFileName, Kind);
    // Reset once the lock is held, so that the waits counted belong to the load alone.
    TDatabaseSession::Default().ResetCounters();
    EXPECT_EQ(L->LoadFromFile(PathOf("saved.tvm")), -1);
    EXPECT_EQ(L->GetState(), ksInProcess);
    // At most one wait for the whole open, not one per step that meets the lock.
    EXPECT_LE(TDatabaseSession::Default().Counters().BusyWaits, 1);
    // SchemaFlags reads over its own connection, which the exclusive lock would keep out as well,
    // so the lock has to go first.
    Lock.Release();
    EXPECT_EQ(SchemaFlags(0), "01100");
  }
}

TEST_F(KrizFile, WithoutTheDictionaryModuleTheFlagsAreLost) {
  auto K = RichCrossword();
  Saved(*K);
  FreeDm();
  // The code -1 means here that only the flags are lost: the file is written, and on loading the
  // crossword is opened.
  EXPECT_EQ(K->SaveToFile(PathOf("other.tvm")), -1);
  EXPECT_TRUE(fs::exists(PathOf("other.tvm")));
  auto L = MakeKriz();
  EXPECT_EQ(L->LoadFromFile(PathOf("saved.tvm")), -1);
  EXPECT_EQ(L->GetState(), ksInProcess);
  CreateDm();
}

// ---------------------------------------------------------------------------
// Saving safely

TEST_F(KrizFile, AFailedWriteLeavesTheOldFile) {
  auto K = RichCrossword();
  const std::string Old = Saved(*K);
  // Makes the new contents differ from the old, so that the comparison below can tell which of
  // them the file holds.
  K->SetCellKind({4, 4}, ckOutside);

  // The system refuses every byte beyond the first kilobyte of a file.
  rlimit Original{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &Original), 0);
  // Going over the limit raises SIGXFSZ, which by default ends the process. Once it is ignored,
  // the write itself fails and the program can answer its code.
  auto PreviousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit Small = Original;
  // Only the soft limit is lowered, so the process may raise it again without privileges. The 56
  // cells of 72 bytes take 4032 bytes, well past 1024.
  Small.rlim_cur = 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &Small), 0);
  // The code is kept and checked later: the limit and the signal handler must be back before
  // anything else writes or a check can fail.
  const int Code = K->SaveToFile(PathOf("saved.tvm"));
  setrlimit(RLIMIT_FSIZE, &Original);
  std::signal(SIGXFSZ, PreviousHandler);

  EXPECT_EQ(Code, -3);
  EXPECT_EQ(ReadBytes(PathOf("saved.tvm")), Old);
  EXPECT_EQ(FolderEntries(Files.Path()), std::vector<std::string>{"saved.tvm"});
}

TEST_F(KrizFile, ASaveReplacesTheFileWhole) {
  auto K = RichCrossword();
  // The old file is far longer than the crossword, so writing over it in place without cutting it
  // would leave a tail of z.
  WriteBytes(PathOf("saved.tvm"), std::string(100000, 'z'));
  fs::permissions(PathOf("saved.tvm"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const std::string File = Saved(*K);
  EXPECT_LT(File.size(), 100000u);
  EXPECT_EQ(File.substr(1, 9), "QUIMBAROS");
  // The permissions are those of the replaced file and not the defaults of a newly created one.
  EXPECT_EQ(fs::status(PathOf("saved.tvm")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(FolderEntries(Files.Path()), std::vector<std::string>{"saved.tvm"});
}

TEST_F(KrizFile, ASaveRemovesTheTemporaryFilesOfSavesThatDied) {
  auto K = RichCrossword();
  // A process that has ended: its id is free (and not soon taken again).
  const pid_t Child = fork();
  // _exit ends the child at once, without running the exit handlers or flushing the output buffers
  // it copied from the test program.
  if (Child == 0) _exit(0);
  ASSERT_GT(Child, 0);
  // Until the parent has waited for it, an ended child keeps its process id and would still look
  // alive.
  waitpid(Child, nullptr, 0);
  const std::string Dead = std::to_string(Child);
  const std::string Alive = std::to_string(getppid());
  // These must stay: the file of another crossword, the file of a process still running, and two
  // whose endings are not a process id and a number.
  const std::vector<std::string> Left = {"other.tvm.~" + Dead + "-0", "saved.tvm.~" + Alive + "-0",
                                         "saved.tvm.~notes", "saved.tvm.~" + Dead + "-x"};
  for (const std::string& Name : Left) WriteBytes(PathOf(Name), "keep");
  // These must go: two of the ended process, whatever their number, and one that bears this
  // process's own id.
  for (const std::string& Name : {"saved.tvm.~" + Dead + "-0", "saved.tvm.~" + Dead + "-17",
                                  "saved.tvm.~" + std::to_string(getpid()) + "-3"})
    WriteBytes(PathOf(Name), "half a crossword");
  Saved(*K);
  std::vector<std::string> Expected = Left;
  Expected.push_back("saved.tvm");
  std::sort(Expected.begin(), Expected.end());
  EXPECT_EQ(FolderEntries(Files.Path()), Expected);
}

TEST_F(KrizFile, AFileThatCannotBeCreatedGivesItsCode) {
  auto K = RichCrossword();
  Window.Clear();
  EXPECT_EQ(K->SaveToFile(PathOf("no/such/folder/a.tvm")), -2);
  EXPECT_EQ(K->SaveToFile(Files.Path().string()), -2);
  EXPECT_EQ(K->SaveToFile(""), -2);
  // A save that cannot create its file reports no progress, sets no title and writes no log line.
  EXPECT_TRUE(Window.Calls.empty());
}

// ---------------------------------------------------------------------------
// A letter cell made from a clue cell

TEST_F(KrizFile, ASecretCellMadeFromAClueCellOpensAgain) {
  auto K = MakeCrossword(3, 3);
  K->SetCellKind({2, 3}, ckLetter);  // a clue cell that was in use
  K->SetCellKind({2, 3}, ckSecret);
  // The clue cell's former contents must not remain as the letter: an empty secret cell with a
  // leftover character would be refused with -7 on opening.
  EXPECT_EQ(K->Cells[2][3].LetterCell.Letter.Chars[0], '\0');
  K->Recalculate(false);
  Saved(*K);
  auto L = MakeKriz();
  EXPECT_EQ(L->LoadFromFile(PathOf("saved.tvm")), 0);
}

// ---------------------------------------------------------------------------
// The seed corpus of the file fuzzer

// Small crosswords as the program writes them, each opened again. With
// TVM_WRITE_FUZZ_CORPUS set they are written into that folder, which is
// how fuzz/corpus is made.
TEST_F(KrizFile, SeedCrosswordsOpenAgain) {
  const char* Target = std::getenv("TVM_WRITE_FUZZ_CORPUS");
  const fs::path Folder = Target != nullptr ? fs::path(Target) : Files.Path();
  fs::create_directories(Folder);
  const auto Save = [&](TKriz& K, const std::string& Name) {
    EXPECT_EQ(K.SaveToFile((Folder / Name).string()), 0) << Name;
  };

  auto K = MakeCrossword(2, 2);
  K->Recalculate(false);
  Save(*K, "new-2x2.tvm");
  K = MakeCrossword(4, 6);
  K->Recalculate(false);
  Save(*K, "new-4x6.tvm");
  K = RichCrossword();
  Save(*K, "secrets-words.tvm");
  // Made from the file saved just above, so the order of these steps matters.
  WriteBytes((Folder / "early-version.tvm").string(),
             ToOldClueTexts(ReadBytes((Folder / "secrets-words.tvm").string()), 1, 2));

  for (const char* Name : {"new-2x2.tvm", "new-4x6.tvm", "secrets-words.tvm", "early-version.tvm"}) {
    auto L = MakeKriz();
    EXPECT_EQ(L->LoadFromFile((Folder / Name).string()), 0) << Name;
  }
}

// ---------------------------------------------------------------------------
// Names

TEST(KrizFileNames, TheTitleIsTheNameWithoutFolderAndExtension) {
  struct {
    const char* Name;
    const char* Title;
  } const Cases[] = {{"/home/u/crosswords/Big one.tvm", "Big one"},
                     {"name.x.tvm", "name.x"},
                     {"folder.d/name", "name"},
                     {".tvm", ""},
                     {"plain", "plain"},
                     {"", ""}};
  // Only the last extension is dropped, so name.x.tvm keeps its .x. A dot in a folder's name is
  // not taken for one, and .tvm alone leaves an empty title.
  for (const auto& Case : Cases) EXPECT_EQ(TKriz::FileTitle(Case.Name), Case.Title) << Case.Name;
}

TEST(KrizFileNames, AFolderExistsWhenItCanBeSearched) {
  TTempFolder Folder;
  WriteBytes((Folder / "file.tvm").string(), "x");
  // The folder is found with and without a closing slash, while an existing file, a missing name
  // and an empty one all count as no folder.
  EXPECT_TRUE(TKriz::FolderExists(Folder.Path().string()));
  EXPECT_TRUE(TKriz::FolderExists(Folder.Path().string() + "/"));
  EXPECT_FALSE(TKriz::FolderExists((Folder / "file.tvm").string()));
  EXPECT_FALSE(TKriz::FolderExists((Folder / "missing").string()));
  EXPECT_FALSE(TKriz::FolderExists(""));
}

}  // namespace
