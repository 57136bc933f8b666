/*
 * Compares what the store layer reads from a full word installation with the entries and
 * categories the builder holds in memory. The folder is built once and shared by the tests, while
 * session, module and store are made anew for each test. Expected results are worked out in plain
 * C++ from the builder's lists, then set against the rows of a query that is built, reopened and
 * walked. Kriz, Settings and dmKonfig are globals the called code works with, so they are set
 * before the calls and reset in TearDown.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "StoreFixture.h"
#include "installdata/InstallDataBuilder.h"
#include "store/DmKonfig.h"

using namespace store_test;

namespace {

// The whole installation built from Debian's WordNet data once for the suite,
// reached as the program reaches it: program folder, alias and passwords.
class RealDataTest : public ::testing::Test {
 protected:
  // A failed build is only noted in built; SetUp then fails each test with the builder's error
  // text. The builder must outlive the tests because they compare against its lists.
  static void SetUpTestSuite() {
    folder = new TTempFolder();
    builder = new TInstallDataBuilder();
    built = builder->BuildProgramFolder(*folder / "bin", "real-session", "real-second");
  }
  static void TearDownTestSuite() {
    delete builder;
    delete folder;
  }

  void SetUp() override {
    ASSERT_TRUE(built) << "the installation data could not be built from " << TInstallDataBuilder::DebianWordNetFolder
                       << " (Debian's wordnet-base, installed by tools/install-dependencies.sh): "
                       << builder->Error();
    SetProgramFolder(*folder / "bin");
    model = MakeKriz();
    Kriz = model.get();
    module = std::make_unique<Tdm>(session);
    module->SetupSession();
  }
  void TearDown() override {
    // dmKonfig is a raw pointer to the object store owns, so it is cleared before that object
    // goes. Store and module were made with session, a member that is destroyed after this method.
    dmKonfig = nullptr;
    store.reset();
    module.reset();
    Kriz = nullptr;
    Settings = TSettings();
    SetProgramFolder({});
  }

  // Restates the difficulty filter as a yardstick for the query: a word that is official but not
  // common passes 1, 2 and 4 and fails 3. A number outside 1 to 4 passes nothing.
  static bool Passes(const TDictionaryEntry& entry, int difficulty) {
    switch (difficulty) {
      case 1: return true;
      case 2: return entry.common || entry.official;
      case 3: return entry.common;
      case 4: return entry.official;
    }
    return false;
  }

  // Ids of the installed words of one length, numbered in order as installed.
  static std::map<int, const TDictionaryEntry*> WordsOfLength(int len) {
    // An entry with a positive id keeps it; the others are counted from 1 within this length, and
    // entries of other lengths use up no number. The map points into the builder's entries, so it
    // must not outlive the builder.
    std::map<int, const TDictionaryEntry*> words;
    int next = 0;
    for (const TDictionaryEntry& entry : builder->Entries()) {
      if (int(entry.cells.size()) != len) continue;
      int id = entry.id > 0 ? entry.id : ++next;
      words[id] = &entry;
    }
    return words;
  }

  static inline TTempFolder* folder = nullptr;
  static inline TInstallDataBuilder* builder = nullptr;
  static inline bool built = false;

  TDatabaseSession session;
  std::unique_ptr<TKriz> model;
  std::unique_ptr<Tdm> module;
  std::unique_ptr<TdmKonfig> store;
};

// Cells count from 1 and the string from 0: "QZX.." gives Len 5, Q in cell 1 and a dot, an unknown
// letter, in cells 4 and 5. Cells past Len keep their old content.
void SetPattern(const std::string& letters) {
  TSlotPattern& pattern = Kriz->Pattern;
  pattern.Len = int32_t(letters.size());
  for (size_t i = 0; i < letters.size(); ++i) pattern.LettersCopy[i + 1].Assign(letters.substr(i, 1));
}

TEST_F(RealDataTest, CandidateQueriesReturnExactlyTheMatchingWords) {
  TQuery& query = module->queKandidati;
  int lengthsWithWords = 0;
  for (int len = 1; len <= 20; ++len) {
    const auto words = WordsOfLength(len);
    if (words.empty()) continue;
    ++lengthsWithWords;
    // Known letters taken from a word in the middle of the table, at the
    // first and the last cell, and a pattern without letters.
    const TDictionaryEntry& sample = *std::next(words.begin(), long(words.size() / 2))->second;
    std::string known(size_t(len), '.');
    known.front() = sample.cells.front();
    known.back() = sample.cells.back();
    for (const std::string& pattern : {std::string(size_t(len), '.'), known}) {
      for (int difficulty = 1; difficulty <= 4; ++difficulty) {
        SCOPED_TRACE(testing::Message() << pattern << " difficulty " << difficulty);
        Settings.WordDifficulty = difficulty;
        std::set<int> expected;
        for (const auto& [id, entry] : words) {
          bool matches = Passes(*entry, difficulty);
          for (int i = 0; i < len && matches; ++i) matches = pattern[size_t(i)] == '.' || pattern[size_t(i)] == entry->cells[size_t(i)];
          if (matches) expected.insert(id);
        }
        SetPattern(pattern);
        module->BuildCandidateQuery(query, len);
        module->ReopenQuery(query);
        ASSERT_TRUE(query.Active());
        // The count is compared as well as the ids, because a set would hide a row returned twice.
        EXPECT_EQ(query.RecordCount(), int(expected.size()));
        std::set<int> got;
        for (query.First(); !query.Eof(); query.Next()) {
          const int id = int(query.FieldByName("ID").AsInteger());
          got.insert(id);
          auto word = words.find(id);
          ASSERT_NE(word, words.end());
          EXPECT_EQ(module->GetWord(query, len), word->second->cells);
        }
        EXPECT_EQ(got, expected);
      }
    }
  }
  // Lengths without words are skipped above, so this floor keeps the test from passing on a nearly
  // empty dictionary.
  EXPECT_GE(lengthsWithWords, 15);
}

TEST_F(RealDataTest, CluesCategoriesAndSettingsOfTheInstallation) {
  const auto words = WordsOfLength(6);
  ASSERT_FALSE(words.empty());
  const auto& [id, entry] = *words.begin();
  std::string clue = "", other = "untouched";
  module->GetClues(id, 6, true, clue, other);
  EXPECT_EQ(clue, entry->clue.empty() ? "" : entry->clue);
  EXPECT_EQ(module->GetClueText(id, 6), entry->clue.empty() ? "<not available>" : entry->clue);

  int enabled = 0;
  for (const TCategoryRow& row : builder->Categories()) {
    // Rows whose parent is -1 are left out of the sum; the rest count when their first enabled
    // flag is set, the same index 0 that CountEnabledWords gets.
    if (row.parent != -1 && row.enabled[0]) enabled += row.wordCount;
  }
  EXPECT_EQ(module->CountEnabledWords(0), enabled);
  EXPECT_GT(enabled, 0);

  store = std::make_unique<TdmKonfig>(session);
  store->OpenTable();
  ASSERT_TRUE(store->IsOpen());
  dmKonfig = store.get();
  LoadSettings(false);
  // Without an open store the loader would give 1 here, and 1000 and 2 for PrecountWords and
  // CellSuccession, so these values show that the stored rows were read.
  EXPECT_EQ(Settings.Algorithm, 2);
  EXPECT_EQ(Settings.WordDifficulty, 2);
  // The generator's stored settings: exact statistics, lowest score first.
  EXPECT_EQ(Settings.PrecountWords, 40000);
  EXPECT_EQ(Settings.CellSuccession, 3);
  EXPECT_EQ(Settings.WordMixing, 3);
  EXPECT_EQ(Settings.LastDir, DefaultLastDir());
  EXPECT_EQ(LoadSoundDir(), ProgramFolderText() + "db/sounds/");
}

TEST_F(RealDataTest, AnOwnWordComesBackAsACandidateUntilItIsDeleted) {
  const int before = module->CountEnabledWords(0);
  const int id = module->AddWord("QZXQZ", "A word of my own", 10);
  ASSERT_GT(id, 0);
  EXPECT_EQ(module->CountEnabledWords(0), before + 1);
  Settings.WordDifficulty = 3;
  SetPattern("QZX..");
  module->BuildCandidateQuery(module->queKandidati, 5);
  module->ReopenQuery(module->queKandidati);
  ASSERT_EQ(module->queKandidati.RecordCount(), 1);
  EXPECT_EQ(module->queKandidati.FieldByName("ID").AsInteger(), id);
  EXPECT_EQ(module->GetClueText(id, 5), "A word of my own");

  EXPECT_TRUE(module->DeleteWord(id, 5));
  EXPECT_EQ(module->CountEnabledWords(0), before);
  // The query is reopened without being rebuilt, so the same text and parameters now find nothing.
  // The deletion also matters to the other tests, which share this dictionary and compare exact
  // ids and counts.
  module->ReopenQuery(module->queKandidati);
  EXPECT_EQ(module->queKandidati.RecordCount(), 0);
}

}  // namespace
