/*
 * Runs the installation builder on a small word source in a temporary folder and checks what it
 * leaves on disk: two databases, sounds, a settings file and a sample folder. The fixture writes
 * the source and the settings before each test body; the test then calls Install and reads the
 * result back through SQL queries, byte searches and folder listings. Later tests call Install
 * again over an existing installation in which entries were changed, removed or damaged, and
 * compare Created() and Error() with what was done. Source, settings and target lie apart under
 * one folder, so the source can be removed without touching the installation.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "ToolsTestSupport.h"
#include "installdata/InstallDataBuilder.h"
#include "installdata/WaveSynth.h"
#include "platform/DatabaseLayout.h"
#include "platform/DatabaseSession.h"
#include "platform/ProgramFolder.h"
#include "platform/Table.h"
#include "store/ConfigVariables.h"

namespace fs = std::filesystem;

namespace {

// Searched for as raw bytes in the installed files, so both must be texts that do not turn up
// there by chance, and neither may contain the other.
const char* const kSession = "sesspwtest";
const char* const kSecond = "secpwtest";

// A WordNet source and a settings file in a fresh folder; the installation goes to bin.
class InstallDataBuilderTest : public ::testing::Test {
 protected:
  // The target folder bin is not made here, so a test's first Install starts with no target unless
  // the test creates one. The stream is a temporary: it is flushed and closed at the end of its
  // statement, before Install reads the file.
  void SetUp() override {
    fs::create_directories(WordNet());
    WriteSmallWordNet(WordNet());
    std::ofstream(Settings()) << "# test installation\n"
                              << kSessionPasswordKey << "=" << kSession << "\n"
                              << kSecondPasswordKey << "=" << kSecond << "\n";
  }
  fs::path WordNet() const { return folder_.Path() / "wordnet"; }
  fs::path Settings() const { return folder_.Path() / "install.ini"; }
  fs::path Bin() const { return folder_.Path() / "bin"; }
  fs::path Db() const { return Bin() / "db"; }
  fs::path Dictionary() const { return Db() / kDictionaryFileName; }

  // Lists one level only, and throws when bin does not exist. Compared as a whole set, so an
  // unexpected extra entry fails a test just as a missing one does, whatever order the system
  // lists them in.
  std::set<std::string> BinEntries() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(Bin())) names.insert(entry.path().filename().string());
    return names;
  }

  // GoogleTest makes a new fixture object for each test, so no test sees the files of another.
  TTempFolder folder_;
};

}  // namespace

TEST_F(InstallDataBuilderTest, BuildsTheDbFolderAndAnEmptySampleFolderBesideIt) {
  TInstallDataBuilder builder;
  // A trailing separator names the same folder.
  ASSERT_TRUE(builder.Install(WordNet(), Settings(), Bin() / "")) << builder.Error();
  // The path given above ended in a separator, so its filename() was empty; the exact set shows
  // that this put nothing else into bin.
  EXPECT_EQ(BinEntries(), (std::set<std::string>{"db", "sample"}));
  EXPECT_TRUE(fs::is_empty(Bin() / "sample"));
  std::set<std::string> files;
  for (const auto& entry : fs::directory_iterator(Db())) files.insert(entry.path().filename().string());
  EXPECT_EQ(files, (std::set<std::string>{kDictionaryFileName, kConfigurationFileName, kInstallationSettingsFileName,
                                          "sounds"}));
  for (const std::string& name : TWaveSynth::SoundNames()) EXPECT_EQ(WaveProblem(Db() / "sounds" / name), "") << name;

  // Only install.ini holds the passwords in the clear.
  for (const auto& entry : fs::recursive_directory_iterator(Db())) {
    if (!entry.is_regular_file()) continue;
    std::string bytes = FileBytes(entry.path());
    bool settingsFile = entry.path().filename() == kInstallationSettingsFileName;
    // Checks both directions at once: the settings file must contain the password (true == true),
    // and each other file must not (false == false).
    EXPECT_EQ(bytes.find(kSession) != std::string::npos, settingsFile) << entry.path();
    EXPECT_EQ(bytes.find(kSecond) != std::string::npos, settingsFile) << entry.path();
  }
  EXPECT_EQ(Query(Dictionary(), std::string("SELECT count(*) FROM ") + kProtectionTableName), TRows{{"41"}});
  EXPECT_EQ(Query(Db() / kConfigurationFileName, std::string("SELECT table_name FROM ") + kProtectionTableName),
            TRows{{"Konfig"}});
}

TEST_F(InstallDataBuilderTest, DictionaryRowsAndTheFourDifficultyLevels) {
  TInstallDataBuilder builder;
  ASSERT_TRUE(builder.Install(WordNet(), Settings(), Bin())) << builder.Error();
  // The inner join drops a word without a clue row, so getting both rows back also shows that each
  // word found its clue through ID_RIESENIE.
  EXPECT_EQ(
      Query(Dictionary(),
            "SELECT w.ID, w.KATEGORIA, w.BEZNE, w.OFICIALNE, w.CHAR_1, w.CHAR_2, w.CHAR_3, r.RIESENIE, r.ZADANIE_2 "
            "FROM KrSlovnik3 w JOIN KrRZ3 r ON r.ID_RIESENIE = w.ID ORDER BY w.ID"),
      (TRows{{"1", "103", "1", "1", "D", "O", "G", "DOG", ""}, {"2", "210", "1", "1", "R", "U", "N", "RUN", ""}}));
  // Ordered by ID, not by text: the alphabetical result shows that the IDs of these four words
  // follow the alphabet.
  EXPECT_EQ(Query(Dictionary(), "SELECT r.RIESENIE, r.ZADANIE FROM KrRZ4 r ORDER BY r.ID_RIESENIE"),
            (TRows{{"BARK", "tough protective covering of the woody stems and roots of trees"},
                   {"BLUE", "???"},
                   {"FAST", "quickly or rapidly"},
                   {"SNOW", "fall as flakes of frozen water"}}));
  EXPECT_EQ(Query(Dictionary(), "SELECT CHAR_1, CHAR_20 FROM KrSlovnik20"), (TRows{{"C", "Y"}}));

  // The filters of the candidate query, one per difficulty level.
  struct Case {
    const char* filter;
    // Sum over the tables of all 20 lengths. The numbers fit together: 4 + 5 - 7 = 2 words have
    // both flags, the DOG and RUN rows above, and 9 - 7 = 2 have neither.
    int words;
  } cases[] = {{"((BEZNE = TRUE) OR (BEZNE = FALSE))", 9},
               {"((BEZNE = TRUE) OR (OFICIALNE = TRUE))", 7},
               {"(BEZNE = TRUE)", 4},
               {"(OFICIALNE = TRUE)", 5}};
  for (const Case& c : cases) {
    int words = 0;
    // Each word length has a table of its own, so the total takes 20 queries. count(*) yields a
    // row even for an empty table, so [0][0] exists.
    for (int n = 1; n <= 20; ++n) {
      words += std::stoi(
          Query(Dictionary(), "SELECT count(*) FROM KrSlovnik" + std::to_string(n) + " WHERE " + c.filter)[0][0]);
    }
    EXPECT_EQ(words, c.words) << c.filter;
  }
}

TEST_F(InstallDataBuilderTest, CategoryTreeKeepsItsOrderCountsAndSchemas) {
  TInstallDataBuilder builder;
  ASSERT_TRUE(builder.Install(WordNet(), Settings(), Bin())) << builder.Error();
  // INDEXED BY makes SQLite refuse the statement when idx_kod is missing, so the query tests the
  // index as well. The ten POVOLENA flags are added up so that one number, 10, stands for all of
  // them being 1.
  TRows rows = Query(
      Dictionary(),
      "SELECT KOD, KOD_RODICA, KOD_OD, KOD_DO, POCET_SLOV, "
      "POVOLENA_0 + POVOLENA_1 + POVOLENA_2 + POVOLENA_3 + POVOLENA_4 + "
      "POVOLENA_5 + POVOLENA_6 + POVOLENA_7 + POVOLENA_8 + POVOLENA_9 FROM Kategorie INDEXED BY idx_kod ORDER BY KOD");
  // An ASSERT, because rows[0] is read below. With the five main categories counted later, 46 of
  // the 51 rows are subcategories.
  ASSERT_EQ(rows.size(), 51u);
  std::map<int, int> parentOf;
  std::map<int, int> subcategorySums;
  std::map<int, int> mainCounts;
  // No main category seen yet. A subcategory sorted before its main category fails the parent
  // check, since its own parent is not -1.
  int currentMain = -1;
  for (const auto& row : rows) {
    int code = std::stoi(row[0]);
    int parent = std::stoi(row[1]);
    EXPECT_EQ(row[5], "10") << code;
    EXPECT_GE(code, 1);
    EXPECT_LE(code, 9999);
    // A parent of -1 marks a main category, whose KOD_OD to KOD_DO must span more than one code; a
    // subcategory's range is just its own code.
    if (parent == -1) {
      currentMain = code;
      mainCounts[code] = std::stoi(row[4]);
      EXPECT_LT(std::stoi(row[2]), std::stoi(row[3])) << code;
    } else {
      EXPECT_EQ(parent, currentMain) << "subcategory " << code << " away from its main category";
      EXPECT_EQ(row[2], row[0]);
      EXPECT_EQ(row[3], row[0]);
      subcategorySums[parent] += std::stoi(row[4]);
      parentOf[code] = parent;
    }
  }
  EXPECT_EQ(rows[0][0], "1");
  EXPECT_EQ(parentOf[10], 1);
  EXPECT_EQ(mainCounts.size(), 5u);
  // operator[] gives 0 for a main category without subcategories, so such a one must have a count
  // of 0.
  for (const auto& [code, count] : mainCounts) EXPECT_EQ(count, subcategorySums[code]) << code;

  int words = 0;
  for (int n = 1; n <= 20; ++n) {
    for (const auto& row : Query(Dictionary(), "SELECT KATEGORIA FROM KrSlovnik" + std::to_string(n))) {
      // parentOf holds subcategories only, so a word filed directly under a main category fails
      // here.
      EXPECT_TRUE(parentOf.count(std::stoi(row[0]))) << row[0];
      ++words;
    }
  }
  EXPECT_EQ(words, 9);
  // The stored counts of the main categories must add up to the words really found in the tables,
  // 9 here.
  int counted = 0;
  for (const auto& [code, count] : mainCounts) counted += count;
  EXPECT_EQ(counted, words);
}

TEST_F(InstallDataBuilderTest, KonfigHoldsEveryCatalogueVariableOnce) {
  TInstallDataBuilder builder;
  ASSERT_TRUE(builder.Install(WordNet(), Settings(), Bin())) << builder.Error();
  // The variables whose installed value is expected to be this one; every other variable must hold
  // its catalogue fallback.
  std::map<std::string, std::string> installed = {
      {"ALGORITMUS", "2"}, {"ZVUKY_DIR", "db/sounds/"}, {"WEB", "Tavelmirenox"}, {"EMAIL", "tavelmirenox@localhost"},
      {"PREDPOCET_DO_N_SLOV", "40000"}, {"SUVISLOST_GENEROVANIA", "3"}, {"MIESANIE_VYBERU_RIESENI", "3"}};
  TRows rows = Query(Db() / kConfigurationFileName,
                     std::string("SELECT ") + kKonfigNameColumn + ", VARIABLE_TYP, VALUE, DEFAULT_VALUE FROM Konfig");
  // Equal numbers, each name known to the catalogue and, at the end, no name twice: together these
  // mean that each variable is there exactly once.
  ASSERT_EQ(rows.size(), TConfigVariables::All().size());
  std::set<std::string> names;
  for (const auto& row : rows) {
    SCOPED_TRACE(row[0]);
    const TConfigVariable* variable = TConfigVariables::Find(row[0]);
    ASSERT_NE(variable, nullptr);
    names.insert(row[0]);
    EXPECT_EQ(row[1], variable->type);
    EXPECT_EQ(row[2], row[3]);
    // count() is asked first, so the lookup by operator[] never adds an empty entry to the map.
    EXPECT_EQ(row[2], installed.count(row[0]) ? installed[row[0]] : variable->fallback);
  }
  EXPECT_EQ(names.size(), rows.size());
}

TEST_F(InstallDataBuilderTest, AFailedInstallLeavesWhatStoodThereAndNoLeftovers) {
  fs::create_directories(Db());
  std::ofstream(Db() / "marker") << "old";
  fs::remove(WordNet() / "index.verb");
  TInstallDataBuilder builder;
  EXPECT_FALSE(builder.Install(WordNet(), Settings(), Bin()));
  EXPECT_NE(builder.Error().find("index.verb"), std::string::npos);
  // Neither the sample folder nor any working folder may remain after the failure, only the db
  // folder that was there before.
  EXPECT_EQ(BinEntries(), std::set<std::string>{"db"});
  EXPECT_TRUE(fs::exists(Db() / "marker"));

  // Opening the stream truncates the file, so the second password is now missing. The source is
  // written again so that the settings are the only reason left to fail.
  std::ofstream(Settings()) << kSessionPasswordKey << "=only-one\n";
  WriteSmallWordNet(WordNet());
  EXPECT_FALSE(builder.Install(WordNet(), Settings(), Bin()));
  EXPECT_TRUE(fs::exists(Db() / "marker"));
}

// ---------------------------------------------------------------------------
// The user's installation

namespace {

// For comparing Created() without regard to the order in which entries were made.
std::set<std::string> Strings(const std::vector<std::string>& values) { return {values.begin(), values.end()}; }

std::set<std::string> AllInstallationEntries() {
  std::set<std::string> names = {kSampleFolderName};
  for (const fs::path& file : TInstallDataBuilder::InstallationFiles()) names.insert(file.string());
  return names;
}

// Reports an error with EXPECT, not ASSERT, so the message and the connection are still released.
// SQLite allocates the message, which is why sqlite3_free must release it; null is allowed there.
void Exec(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  char* message = nullptr;
  const int result = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
  EXPECT_EQ(result, SQLITE_OK) << (message ? message : "");
  sqlite3_free(message);
  sqlite3_close(db);
}

}  // namespace

TEST_F(InstallDataBuilderTest, AnInstallationIsMadeOnceAndNeverTouchedAgain) {
  TInstallDataBuilder builder;
  ASSERT_TRUE(builder.Install(WordNet(), Settings(), Bin())) << builder.Error();
  EXPECT_EQ(Strings(builder.Created()), AllInstallationEntries());
  EXPECT_EQ(BinEntries(), (std::set<std::string>{"db", "sample"}));
  EXPECT_FALSE(builder.Entries().empty());

  // What the user did meanwhile: a setting, an own word, a crossword.
  Exec(Db() / kConfigurationFileName, "UPDATE Konfig SET VALUE = '17' WHERE VARIABLE_NAME = 'KRIZOVKA_POCET_RIADKOV'");
  Exec(Dictionary(), "INSERT INTO KrSlovnik3 (KATEGORIA, BEZNE, OFICIALNE, CHAR_1, CHAR_2, CHAR_3) "
                     "VALUES (10, 1, 0, 'O', 'W', 'L')");
  std::ofstream(Bin() / "sample" / "mine.tvm") << "my crossword";
  // Without anything missing WordNet is not even read.
  fs::remove_all(WordNet());

  ASSERT_TRUE(builder.Install(WordNet(), Settings(), Bin())) << builder.Error();
  // Created() speaks of the latest run only: the same builder object listed every entry after the
  // first run.
  EXPECT_TRUE(builder.Created().empty());
  EXPECT_EQ(Query(Db() / kConfigurationFileName,
                  "SELECT VALUE FROM Konfig WHERE VARIABLE_NAME = 'KRIZOVKA_POCET_RIADKOV'"),
            TRows{{"17"}});
  // Of the three-letter words only the added one has W in second place; DOG and RUN have O and U.
  EXPECT_EQ(Query(Dictionary(), "SELECT count(*) FROM KrSlovnik3 WHERE CHAR_2 = 'W'"), TRows{{"1"}});
  EXPECT_EQ(FileBytes(Bin() / "sample" / "mine.tvm"), "my crossword");
  EXPECT_EQ(BinEntries(), (std::set<std::string>{"db", "sample"}));
}

TEST_F(InstallDataBuilderTest, AnInstallationGetsOnlyWhatIsMissingWithItsOwnPasswords) {
  TInstallDataBuilder builder;
  ASSERT_TRUE(builder.Install(WordNet(), Settings(), Bin())) << builder.Error();
  // The installation's own passwords differ from those of the source's settings.
  std::ofstream(Db() / kInstallationSettingsFileName, std::ios::trunc)
      << kSessionPasswordKey << "=own-session\n" << kSecondPasswordKey << "=own-second\n";
  const std::string sound = TWaveSynth::SoundNames().front();
  fs::remove(Db() / kConfigurationFileName);
  fs::remove(Db() / "sounds" / sound);
  // Something else stands where files belong: it is left as it is, and
  // named as broken.
  fs::remove(Dictionary());
  // fs::exists follows links and answers false for this one, so telling it from a missing file
  // takes a look at the link itself.
  fs::create_symlink("nowhere.sqlite", Dictionary());
  fs::remove_all(Bin() / "sample");
  std::ofstream(Bin() / "sample") << "a file, not a folder";

  // The result is false because of the two blocked entries, yet the missing configuration and
  // sound are still made, as the list of created entries below shows.
  EXPECT_FALSE(builder.Install(WordNet(), Settings(), Bin()));
  EXPECT_NE(builder.Error().find(Dictionary().string() + " is a link to nothing"), std::string::npos)
      << builder.Error();
  EXPECT_NE(builder.Error().find((Bin() / "sample").string() + " is no folder"), std::string::npos)
      << builder.Error();
  EXPECT_EQ(Strings(builder.Created()),
            (std::set<std::string>{"db/" + std::string(kConfigurationFileName), "db/sounds/" + sound}));
  EXPECT_TRUE(fs::is_symlink(Dictionary()));
  EXPECT_TRUE(fs::is_regular_file(Bin() / "sample"));
  EXPECT_EQ(WaveProblem(Db() / "sounds" / sound), "");
  EXPECT_EQ(FileBytes(Db() / kInstallationSettingsFileName).find(kSession), std::string::npos);

  // The new configuration table opens with the installation's own password.
  TDatabaseSession session;
  // The session is given this password alone, not kSession, so Open() has to succeed with it.
  session.AddPassword("own-session");
  session.AddStandardAlias("Db", Db().string());
  TTable konfig(session);
  konfig.SetDatabaseName("Db");
  konfig.SetTableName("Konfig.DB");
  EXPECT_NO_THROW(konfig.Open());
  EXPECT_EQ(BinEntries(), (std::set<std::string>{"db", "sample"}));
}

// A broken entry is never replaced, but named with what the user can do;
// moved away, it is made anew.
TEST_F(InstallDataBuilderTest, ABrokenEntryIsNamedAndMadeAnewOnceMovedAway) {
  TInstallDataBuilder builder;
  ASSERT_TRUE(builder.Install(WordNet(), Settings(), Bin())) << builder.Error();
  const std::string dictionary = std::string("db/") + kDictionaryFileName;
  const std::string konfig = std::string("db/") + kConfigurationFileName;
  const std::string sound = "db/sounds/" + TWaveSynth::SoundNames().front();
  auto folder = [](const fs::path& at) { fs::create_directory(at); };
  auto dangling = [](const fs::path& at) { fs::create_symlink("nowhere.sqlite", at); };
  auto garbage = [](const fs::path& at) { std::ofstream(at) << std::string(5000, 'x'); };
  // SQLite takes a file of zero bytes for a valid empty database, so the expected problem is a
  // missing table, not an unreadable file.
  auto empty = [](const fs::path& at) { std::ofstream{at}; };
  struct TCase {
    // Relative to bin and written with "/", the form in which Created() reports it.
    std::string entry;
    std::function<void(const fs::path&)> damage;
    const char* problem;
  };
  const TCase cases[] = {
      {dictionary, folder, "is a folder, not a file"},
      {dictionary, dangling, "is a link to nothing"},
      {dictionary, garbage, "is no database the program can read"},
      {dictionary, empty, "holds no table Kategorie"},
      {konfig, folder, "is a folder, not a file"},
      {konfig, garbage, "is no database the program can read"},
      // The dictionary in the configuration's place.
      {konfig, [&](const fs::path& at) { fs::copy_file(Dictionary(), at); }, "holds no table Konfig"},
      {std::string("db/") + kInstallationSettingsFileName,
       [](const fs::path& at) { std::ofstream(at) << std::string(64 * 1024, '#'); }, "is no settings file"},
      {sound, folder, "is a folder, not a file"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.entry + " " + c.problem);
    const fs::path at = Bin() / c.entry;
    const fs::path away = folder_.Path() / "moved-away";
    // The good entry is set aside first, so each damage function finds its path free. The name is
    // reused in every pass, which works because the pass ends by moving the entry back.
    fs::rename(at, away);
    c.damage(at);
    // symlink_status looks at the entry itself, so a folder or a dangling link gives "" here and
    // its bytes are never read.
    const std::string before = fs::is_regular_file(fs::symlink_status(at)) ? FileBytes(at) : "";
    EXPECT_FALSE(builder.Install(WordNet(), Settings(), Bin()));
    EXPECT_TRUE(builder.Created().empty());
    EXPECT_NE(builder.Error().find(at.string() + " "), std::string::npos) << builder.Error();
    EXPECT_NE(builder.Error().find(c.problem), std::string::npos) << builder.Error();
    EXPECT_NE(builder.Error().find("Move what is broken away and run the installation again"), std::string::npos);
    EXPECT_EQ(fs::is_regular_file(fs::symlink_status(at)) ? FileBytes(at) : "", before);
    // Needed for folders and dangling links, where the comparison above is only "" with "":
    // something must still stand at the path.
    EXPECT_TRUE(fs::exists(fs::symlink_status(at)));

    fs::rename(at, folder_.Path() / "broken");
    ASSERT_TRUE(builder.Install(WordNet(), Settings(), Bin())) << builder.Error();
    // Exactly the one entry is made anew; the rest of the installation counts as present.
    EXPECT_EQ(builder.Created(), std::vector<std::string>{c.entry});
    fs::remove_all(folder_.Path() / "broken");
    // The remade entry gives way to the original one, so each case starts from the first
    // installation and damages a single entry.
    fs::remove_all(at);
    fs::rename(away, at);
  }
  // Shows that the loop left the installation whole, with nothing to make.
  EXPECT_TRUE(builder.Install(WordNet(), Settings(), Bin())) << builder.Error();
  EXPECT_TRUE(builder.Created().empty());
}
