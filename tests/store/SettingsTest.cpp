/*
 * Checks how stored configuration rows become the global Settings and the option flags in
 * Kriz->Header. LoadSettings reads through the global dmKonfig, which the tests leave null or
 * point at a real table written by UseKonfig or at the in-memory TFakeStore. Its argument picks
 * the column: false reads the current values, true reads mostly the defaults and leaves the first
 * six settings alone. A failed read gives the fallback, while a value that is read but does not
 * fit leaves the field as it was before any range check. Tests therefore give fields a known
 * content before loading.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "StoreFixture.h"
#include "platform/Real48.h"
#include "store/ConfigVariables.h"
#include "store/DmKonfig.h"
#include "support/RecordingCursorService.h"

using namespace store_test;

namespace {

// Every setting at its fallback, as a closed store leaves them.
TSettings Fallbacks() {
  TSettings s;
  // This depends on the program folder at the time of the call, so Fallbacks must be called after
  // the fixture has set it.
  s.LastDir = DefaultLastDir();
  s.NewRows = 10;
  s.NewCols = 15;
  s.DispersionMaxLength = 8;
  s.DispersionCrossLength = 5;
  s.DispersionMaxCrossCount = 3;
  s.SecretsMayCross = true;
  s.CheckCrossedCells = true;
  s.MinWordLength = 2;
  s.HistoryLengthRatio = 5;
  s.MaxHistoryCycles = 2;
  s.MaxWordCancels = 3;
  s.SecretRequired = false;
  s.FixedCellWeight = 5;
  s.FreeAreaWeight = 1.0;
  s.CancelCountWeight = 2.0;
  s.LimitBacktracks = false;
  // This fallback lies below the lowest ratio accepted from a store: a stored -0.5 is refused and
  // becomes -1.0, while 0 is kept.
  s.BacktrackRatio = -1.0;
  s.CheckRepeatedWords = true;
  s.RepeatCheckMinLength = 2;
  s.ConfirmDataLoss = true;
  s.AnimateWaitWindow = false;
  s.WordDifficulty = 2;
  s.Algorithm = 1;
  s.GenerationSound = true;
  s.PrintToFile = false;
  s.ExportDotsPerCell = 175;
  s.PrecountWords = 1000;
  s.CellSuccession = 2;
  s.WordMixing = 3;
  s.ShowMetering = true;
  s.WriteLegends = true;
  s.LegendNumbers = false;
  s.LegendLinesPerHalf = 3;
  s.ColourlessClues = false;
  return s;
}

// A store of the test's own: answers from a map, or code -4, and writes
// down every read as "VALUE name" or "DEFAULT name".
class TFakeStore : public TConfigurationStore {
 public:
  std::map<std::string, TVariant> Values;
  std::vector<std::string> Reads;
  std::string Throwing;

  TVariant GetValue(const std::string& Name, int& Code) override { return Answer("VALUE ", Name, Code); }
  TVariant GetDefaultValue(const std::string& Name, int& Code) override { return Answer("DEFAULT ", Name, Code); }
  int SetValue(const std::string&, const TVariant&) override { return -2; }

 private:
  TVariant Answer(const char* Column, const std::string& Name, int& Code) {
    // The read is written down before it can throw or miss, so Reads shows what was asked for and
    // not just what was answered.
    Reads.push_back(Column + Name);
    if (Name == Throwing) throw std::runtime_error("store failure");
    auto found = Values.find(Name);
    if (found == Values.end()) {
      // The loader takes a non-zero code as a failed read, so a name missing from Values ends up
      // at its fallback.
      Code = -4;
      return TVariant();
    }
    Code = 0;
    return found->second;
  }
};

class SettingsTest : public TStoreTest {
 protected:
  void TearDown() override {
    // The pointer may refer to store or to a fake that was local to the finished test body, so it
    // is dropped first. The store then goes before the base class takes down the session it was
    // made with.
    dmKonfig = nullptr;
    store.reset();
    TStoreTest::TearDown();
  }

  // Konfig.DB with the catalogue's rows, some of them changed, opened as the
  // program's store.
  void UseKonfig(const std::vector<TKonfigRow>& changes) {
    // The old store is let go and the session closed before the table is written again, since
    // tests call this several times in a loop.
    dmKonfig = nullptr;
    store.reset();
    session.Close();
    std::vector<TKonfigRow> rows = TInstallDataWriter::CatalogueKonfigRows();
    for (const TKonfigRow& change : changes) {
      bool replaced = false;
      // A change replaces the whole row of the same name, including its type letter, and keeps its
      // place; an unknown name is added at the end.
      for (TKonfigRow& row : rows) {
        if (row.name == change.name) {
          row = change;
          replaced = true;
        }
      }
      if (!replaced) rows.push_back(change);
    }
    TInstallDataWriter writer(Db());
    // A failed ASSERT leaves this helper but not the calling test, which then goes on without the
    // new store.
    ASSERT_TRUE(writer.WriteKonfig(rows)) << writer.Error();
    Module();
    store = std::make_unique<TdmKonfig>(session);
    store->OpenTable();
    ASSERT_TRUE(store->IsOpen());
    dmKonfig = store.get();
  }

  std::unique_ptr<TdmKonfig> store;
};

TEST_F(SettingsTest, ClosedStoreGivesEveryFallbackInBothModes) {
  TRecordingCursorService cursor;
  dmKonfig = nullptr;
  LoadSettings(false);
  EXPECT_EQ(Settings, Fallbacks());
  EXPECT_EQ(Settings.LastDir, ProgramFolderText() + "sample/");
  // The recorder is created before the load and checked after the first one, so the history holds
  // one change to the hourglass and one change back.
  EXPECT_EQ(cursor.History, (std::vector<TCursorShape>{crHourGlass, crDefault}));
  EXPECT_EQ(Kriz->Header.FloatingClues, 0);
  EXPECT_EQ(Kriz->Header.RemoveNeedlessClues, 1);
  EXPECT_EQ(Kriz->Header.ResetStornoCrosswise, 0);

  // A store whose table did not open answers -2 like no store at all.
  Module();
  TdmKonfig closed(session);
  closed.OpenTable();
  ASSERT_FALSE(closed.IsOpen());
  dmKonfig = &closed;
  // Clearing the fields keeps the values of the earlier load from satisfying the next comparison.
  Settings = TSettings();
  LoadSettings(false);
  EXPECT_EQ(Settings, Fallbacks());
  LoadSettings(true);
  EXPECT_EQ(Settings, Fallbacks());
  dmKonfig = nullptr;
}

TEST_F(SettingsTest, CatalogueValuesLoadAsTheirFallbacks) {
  UseKonfig({});
  LoadSettings(false);
  EXPECT_EQ(Settings, Fallbacks());
  // The second load tests the default column. The first six settings are not read in this mode and
  // still hold the values of the load before.
  LoadSettings(true);
  EXPECT_EQ(Settings, Fallbacks());
}

// Turns a member name into a TNumericField, so that one table can cover integer and real settings
// alike. The lambdas capture nothing, which lets them convert to the plain function pointers of
// the struct, and the setter casts back to the member's own type.
#define NUMERIC(member)                                                         \
  TNumericField {                                                                      \
    #member, [] { return double(Settings.member); },                            \
        [](double v) { Settings.member = decltype(Settings.member)(v); }        \
  }

struct TNumericField {
  const char* name;
  double (*get)();
  void (*set)(double);
};

TEST_F(SettingsTest, StoredNumbersAreRoundedAndRangeChecked) {
  // The type letter comes last and defaults to a number, so a case names it only to test another
  // type. An expected value equal to the fallback means that the stored one was refused or
  // unreadable, unless it rounds to the same number.
  struct TCase {
    const char* variable;
    const char* stored;
    TNumericField field;
    double expected;
    double previous = 0;  // the field before the load
    const char* type = "N";
  };
  const double inf = std::numeric_limits<double>::infinity();
  (void)inf;
  // Halves round to the even neighbour: 2.5 becomes 2, 3.5 becomes 4 and 22.5 becomes 22. The
  // range test follows the rounding, so 0.5 becomes 0 and is refused. It also sees a field that
  // was left alone: 3e9 does not fit, so MinWordLength keeps its earlier 0, which is out of range
  // and gives 2, whereas an earlier 7 survives 1e300. Real settings pass through the six-byte
  // format, hence Real48Round in the expected values.
  const TCase cases[] = {
      {"OBTIAZNOST_RIESENI", "0", NUMERIC(WordDifficulty), 2},
      {"OBTIAZNOST_RIESENI", "7", NUMERIC(WordDifficulty), 2},
      {"OBTIAZNOST_RIESENI", "4", NUMERIC(WordDifficulty), 4},
      {"OBTIAZNOST_RIESENI", "1", NUMERIC(WordDifficulty), 1},
      {"PREDPOCET_DO_N_SLOV", "40000", NUMERIC(PrecountWords), 40000},
      {"PREDPOCET_DO_N_SLOV", "40001", NUMERIC(PrecountWords), 1000},
      {"PREDPOCET_DO_N_SLOV", "99", NUMERIC(PrecountWords), 1000},
      {"PREDPOCET_DO_N_SLOV", "100", NUMERIC(PrecountWords), 100},
      {"MIN_DLZKA_ZADANIA", "21", NUMERIC(MinWordLength), 2},
      {"MIN_DLZKA_ZADANIA", "20", NUMERIC(MinWordLength), 20},
      {"MIN_DLZKA_ZADANIA", "2.5", NUMERIC(MinWordLength), 2},
      {"MIN_DLZKA_ZADANIA", "3.5", NUMERIC(MinWordLength), 4},
      {"MIN_DLZKA_ZADANIA", "0.5", NUMERIC(MinWordLength), 2},  // rounds to 0, below the range
      {"MIN_DLZKA_ZADANIA", "1.5", NUMERIC(MinWordLength), 2},
      {"KONTROLUJ_OPAKOVANIE_R_OD_DLZKY", "0", NUMERIC(RepeatCheckMinLength), 0},
      {"KONTROLUJ_OPAKOVANIE_R_OD_DLZKY", "-1", NUMERIC(RepeatCheckMinLength), 2},
      {"MAX_SPATNYCH_CHODOV_KOEF", "2.5", NUMERIC(BacktrackRatio), 2.5},
      {"MAX_SPATNYCH_CHODOV_KOEF", "-0.5", NUMERIC(BacktrackRatio), -1.0},
      {"MAX_SPATNYCH_CHODOV_KOEF", "0", NUMERIC(BacktrackRatio), 0},
      {"MAX_SPATNYCH_CHODOV_KOEF", "0.1", NUMERIC(BacktrackRatio), Real48Round(0.1)},
      {"VAHA_FZ_VOLNE_OKOLIE", "-1", NUMERIC(FreeAreaWeight), 1.0},
      {"VAHA_FZ_STORNO_COUNT", "-0.1", NUMERIC(CancelCountWeight), 2.0},
      {"VAHA_FZ_STORNO_COUNT", "3.25", NUMERIC(CancelCountWeight), 3.25},
      {"ALGORITMUS", "3", NUMERIC(Algorithm), 1},
      {"ALGORITMUS", "0", NUMERIC(Algorithm), 1},
      {"ALGORITMUS", "2", NUMERIC(Algorithm), 2},
      {"MAPA_DOTS_PER_BUNKA", "49", NUMERIC(ExportDotsPerCell), 175},
      {"MAPA_DOTS_PER_BUNKA", "50", NUMERIC(ExportDotsPerCell), 50},
      {"SUVISLOST_GENEROVANIA", "4", NUMERIC(CellSuccession), 2},
      {"SUVISLOST_GENEROVANIA", "3", NUMERIC(CellSuccession), 3},
      {"MIESANIE_VYBERU_RIESENI", "6", NUMERIC(WordMixing), 3},
      {"MIESANIE_VYBERU_RIESENI", "5", NUMERIC(WordMixing), 5},
      {"VPISUJ_MAX_POLB_RIADKOV", "1", NUMERIC(LegendLinesPerHalf), 3},
      {"VPISUJ_MAX_POLB_RIADKOV", "7", NUMERIC(LegendLinesPerHalf), 3},
      {"VPISUJ_MAX_POLB_RIADKOV", "6", NUMERIC(LegendLinesPerHalf), 6},
      {"MAX_ZADANIE_STORNO_COUNT", "0", NUMERIC(MaxWordCancels), 3},
      {"MAX_HISTORY_CYCLE_COUNT", "0", NUMERIC(MaxHistoryCycles), 2},
      {"HISTORY_LEN_KOEF", "0", NUMERIC(HistoryLengthRatio), 5},
      {"VAHA_PEVNEJ_BUNKY", "0", NUMERIC(FixedCellWeight), 5},
      {"KRIZOVKA_POCET_RIADKOV", "-3", NUMERIC(NewRows), -3},  // no range
      {"KRIZOVKA_POCET_STLPCOV", "22.5", NUMERIC(NewCols), 22},
      {"ROZPTYL_MAX_DLZKA", "11", NUMERIC(DispersionMaxLength), 11},
      // A value the store cannot read (code -5): the fallback.
      {"MIN_DLZKA_ZADANIA", "many", NUMERIC(MinWordLength), 2, 7},
      // Read with code 0 but no place in the field: the field stays, then the range test.
      {"MIN_DLZKA_ZADANIA", "1e300", NUMERIC(MinWordLength), 7, 7},
      {"MIN_DLZKA_ZADANIA", "3e9", NUMERIC(MinWordLength), 2, 0},
      {"MIN_DLZKA_ZADANIA", "many", NUMERIC(MinWordLength), 7, 7, "T"},
      {"KRIZOVKA_POCET_RIADKOV", "1e10", NUMERIC(NewRows), 33, 33},
      {"MAX_SPATNYCH_CHODOV_KOEF", "1e39", NUMERIC(BacktrackRatio), 2.5, 2.5},
      {"MAX_SPATNYCH_CHODOV_KOEF", "-1e39", NUMERIC(BacktrackRatio), 2.5, 2.5},
      {"MAX_SPATNYCH_CHODOV_KOEF", "1e38", NUMERIC(BacktrackRatio), Real48Round(1e38), 2.5},
      // An untyped variable reads as the integer 0 with code 0.
      {"MIN_DLZKA_ZADANIA", "5", NUMERIC(MinWordLength), 2, 7, "X"},
      {"KONTROLUJ_OPAKOVANIE_R_OD_DLZKY", "5", NUMERIC(RepeatCheckMinLength), 0, 7, "X"},
      // The type letter is read in upper case.
      {"MIN_DLZKA_ZADANIA", "6", NUMERIC(MinWordLength), 6, 0, "n"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.variable << " = " << c.stored << " (" << c.type << ")");
    // The same text goes into the value and the default column; the load below reads the value.
    UseKonfig({{c.variable, c.type, c.stored, c.stored}});
    Settings = Fallbacks();
    // This must follow the reset to fallbacks, or the earlier content a case asks for would be
    // overwritten.
    c.field.set(c.previous);
    LoadSettings(false);
    // Exact comparison works for the real settings because their expected values were either
    // rounded the same way or need no rounding.
    EXPECT_EQ(c.field.get(), c.expected) << c.field.name;
  }
}

TEST_F(SettingsTest, BooleansTextsAndHeaderOptions) {
  UseKonfig({
      {"ZOBRAZ_OKOLIE", "B", "False", "False"},
      {"TLAC_DO_SUBORU", "B", "true", "true"},
      {"KONTROLUJ_MIMO_BUNKY", "B", "maybe", "maybe"},  // unreadable: the fallback True
      {"MUSI_BYT_TAJNICKA", "B", "1", "1"},
      {"VPISUJ_LEGENDU", "T", "sometimes", "sometimes"},  // read, but no Boolean: stays as it was
      {"FLOATING_ZADANIA_ENABLED", "B", "True", "True"},
      {"REMOVE_ZBYTOCNE_F_ZADANIA", "B", "False", "False"},
      {"NULUJ_STORNO_ALL_KRIZOM", "B", "oops", "oops"},
      {"LAST_KRIZOVKY_DIR", "T", "/home/user/crosswords/", ""},
  });
  Settings = TSettings();
  // These starting values differ from the fallbacks. CheckCrossedCells must therefore change to
  // true after its unreadable row, while WriteLegends must stay false, because its text was read
  // without error but is no Boolean.
  Settings.CheckCrossedCells = false;
  Settings.WriteLegends = false;
  Kriz->Header.ResetStornoCrosswise = 1;
  LoadSettings(false);
  EXPECT_FALSE(Settings.ShowMetering);
  EXPECT_TRUE(Settings.PrintToFile);
  EXPECT_TRUE(Settings.CheckCrossedCells);
  EXPECT_TRUE(Settings.SecretRequired);
  EXPECT_FALSE(Settings.WriteLegends);
  EXPECT_EQ(Kriz->Header.FloatingClues, 1);
  EXPECT_EQ(Kriz->Header.RemoveNeedlessClues, 0);
  EXPECT_EQ(Kriz->Header.ResetStornoCrosswise, 0);
  EXPECT_EQ(Settings.LastDir, "/home/user/crosswords/");

  // Spaces and tabs alone count as no folder, just like an empty text.
  for (const char* blank : {"", "   ", " \t "}) {
    UseKonfig({{"LAST_KRIZOVKY_DIR", "T", blank, ""}});
    LoadSettings(false);
    EXPECT_EQ(Settings.LastDir, DefaultLastDir());
  }

  // Without a crossword object the header options go nowhere.
  Kriz = nullptr;
  EXPECT_NO_THROW(LoadSettings(false));
}

TEST_F(SettingsTest, DefaultsModeKeepsTheFirstSixAndReadsSoundAndMeteringFromValue) {
  // A row holds name, type, value and default. The last two differ in each row here, so the result
  // shows which column was read.
  UseKonfig({
      {"KRIZOVKA_POCET_RIADKOV", "N", "12", "10"},
      {"LAST_KRIZOVKY_DIR", "T", "/data/", "/default/"},
      {"ROZPTYL_MAX_DLZKA", "N", "9", "8"},
      {"MIN_DLZKA_ZADANIA", "N", "5", "3"},
      {"HRAJ_POPRI_GENEROVANI", "B", "False", "True"},
      {"ZOBRAZ_OKOLIE", "B", "False", "True"},
      {"TLAC_DO_SUBORU", "B", "True", "False"},
      {"FLOATING_ZADANIA_ENABLED", "B", "True", "False"},
      {"OBTIAZNOST_RIESENI", "N", "4", "3"},
  });
  LoadSettings(false);
  EXPECT_EQ(Settings.NewRows, 12);
  EXPECT_EQ(Settings.LastDir, "/data/");
  EXPECT_EQ(Settings.MinWordLength, 5);
  EXPECT_FALSE(Settings.GenerationSound);
  EXPECT_FALSE(Settings.ShowMetering);
  EXPECT_TRUE(Settings.PrintToFile);
  EXPECT_EQ(Kriz->Header.FloatingClues, 1);
  EXPECT_EQ(Settings.WordDifficulty, 4);

  // 33 and 44 stand in neither column, so finding them after the load proves that these fields
  // were not written.
  Settings.NewRows = 33;
  Settings.DispersionMaxLength = 44;
  LoadSettings(true);
  EXPECT_EQ(Settings.NewRows, 33);
  EXPECT_EQ(Settings.DispersionMaxLength, 44);
  EXPECT_EQ(Settings.LastDir, "/data/");
  EXPECT_EQ(Settings.MinWordLength, 3);
  // Sound and metering have True in the default column, so false here shows that they still come
  // from the value column. PrintToFile below does follow its default.
  EXPECT_FALSE(Settings.GenerationSound);
  EXPECT_FALSE(Settings.ShowMetering);
  EXPECT_FALSE(Settings.PrintToFile);
  EXPECT_EQ(Kriz->Header.FloatingClues, 0);
  EXPECT_EQ(Settings.WordDifficulty, 3);
}

TEST_F(SettingsTest, ReadsInTableOrderFromTheRightColumn) {
  TFakeStore fake;
  dmKonfig = &fake;
  LoadSettings(true);
  const std::vector<std::string> defaultsMode = fake.Reads;
  // The log is copied and emptied between the loads, so that each list holds the reads of one
  // mode.
  fake.Reads.clear();
  LoadSettings(false);
  const std::vector<std::string> valueMode = fake.Reads;

  std::vector<std::string> expectedValue;
  std::vector<std::string> expectedDefaults;
  for (const TConfigVariable& variable : TConfigVariables::All()) {
    const std::string name = variable.name;
    if (name == "DVOJSPOLUHLASKY_DO_JEDNEJ_BUNKY") break;  // read outside the loader from here on
    expectedValue.push_back("VALUE " + name);
    // The size is taken after the push, so the first six names enter the value list alone and the
    // seventh is the first in both.
    if (expectedValue.size() <= 6) continue;
    const bool fromValue = name == "HRAJ_POPRI_GENEROVANI" || name == "ZOBRAZ_OKOLIE";
    expectedDefaults.push_back((fromValue ? "VALUE " : "DEFAULT ") + name);
  }
  EXPECT_EQ(valueMode, expectedValue);
  EXPECT_EQ(defaultsMode, expectedDefaults);
  // The size is asserted before the fixed positions are used. With 39 reads of values, the
  // defaults mode makes 33.
  ASSERT_EQ(valueMode.size(), 39u);
  EXPECT_EQ(valueMode[25], "VALUE OBTIAZNOST_RIESENI");
  EXPECT_EQ(valueMode[26], "VALUE HODNOT_KANDIDATOV_PO_STORNE");
  EXPECT_EQ(valueMode[27], "VALUE ALGORITMUS");
  // The fake answered no name, so the closing load in value mode must have put each setting at its
  // fallback.
  EXPECT_EQ(Settings, Fallbacks());
}

TEST_F(SettingsTest, NumbersThatAreNotFiniteOrThrowingReadsNeverReachTheFields) {
  TFakeStore fake;
  dmKonfig = &fake;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct TCase {
    TVariant value;
    int minWordLength;
    double backtrackRatio;
  };
  // Not-a-number and the infinities leave the preset 7 and 2.5 alone. Text and Boolean values are
  // converted, so "9" gives 9 and true gives 1, which is also the shortest word length the range
  // accepts.
  const TCase cases[] = {
      {TVariant(nan), 7, 2.5},
      {TVariant(inf), 7, 2.5},
      {TVariant(-inf), 7, 2.5},
      {TVariant(8.0), 8, 8.0},
      {TVariant("9"), 9, 9.0},
      {TVariant(true), 1, 1.0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.value.AsString());
    // Replacing the whole map gives both variables the same value and lets the other names fail,
    // so an integer and a real field are tested in one load.
    fake.Values = {{"MIN_DLZKA_ZADANIA", c.value}, {"MAX_SPATNYCH_CHODOV_KOEF", c.value}};
    Settings = Fallbacks();
    Settings.MinWordLength = 7;
    Settings.BacktrackRatio = 2.5;
    LoadSettings(false);
    EXPECT_EQ(Settings.MinWordLength, c.minWordLength);
    EXPECT_EQ(Settings.BacktrackRatio, c.backtrackRatio);
  }
  // A read that throws inside the store counts as failed: the fallback.
  fake.Values = {{"OBTIAZNOST_RIESENI", TVariant(4.0)}, {"ALGORITMUS", TVariant(2.0)}};
  fake.Throwing = "OBTIAZNOST_RIESENI";
  // The stored 4 is lost with the exception and difficulty falls back to 2. ALGORITMUS is read
  // later in the same load and still arrives as 2, not its fallback 1, so one throwing read does
  // not end the loading.
  LoadSettings(false);
  EXPECT_EQ(Settings.WordDifficulty, 2);
  EXPECT_EQ(Settings.Algorithm, 2);
}

TEST_F(SettingsTest, StartupTextsAndTheirFallbacks) {
  dmKonfig = nullptr;
  // Without a store there is no sound folder, and the program folder is not put in front of the
  // empty text.
  EXPECT_EQ(LoadSoundDir(), "");
  EXPECT_EQ(LoadWebText(), DefaultWebText);
  EXPECT_EQ(LoadEmailText(), DefaultEmailText);
  UseKonfig({{"ZVUKY_DIR", "T", "db/sounds/", ""},
             {"WEB", "T", "example.test", ""},
             {"EMAIL", "T", "someone@example.test", ""}});
  // A relative sound folder is completed with the program folder, while the web and mail texts
  // come back as stored.
  EXPECT_EQ(LoadSoundDir(), ProgramFolderText() + "db/sounds/");
  EXPECT_EQ(LoadWebText(), "example.test");
  EXPECT_EQ(LoadEmailText(), "someone@example.test");
}

}  // namespace
