/*
 * Checks the rules behind the settings dialog as plain functions, with no window, application
 * object or store. They turn slider positions into word counts and back, round spin values, decide
 * which controls are enabled, list what OK stores and supply the texts. A case is thus an input
 * next to its expected answer, and the dialog tests meet the same rules again through the
 * controls.
 */
#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>
#include <vector>

#include "ui/dialogs/SettingsRules.h"

namespace {

// Positions count from 1, hence the index Position - 1. A step must survive the way there and
// back, so that a saved choice shows at the position where it was made.
TEST(SettingsRulesTest, PrecountStepsAndPositions) {
  const int Steps[] = {100, 200, 400, 600, 1000, 2000, 5000, 10000, 15000, 40000};
  for (int Position = 1; Position <= 10; ++Position) {
    EXPECT_EQ(PositionToPrecount(Position), Steps[Position - 1]);
    EXPECT_EQ(PrecountToPosition(Steps[Position - 1]), Position);
  }
  // Just outside the range 1 to 10 the answer is 1000, the step of the middle position.
  EXPECT_EQ(PositionToPrecount(0), 1000);
  EXPECT_EQ(PositionToPrecount(11), 1000);
  // A count between two steps shows at the higher one: 101 is past 100 and goes to position 2, and
  // 39999 goes to 10. A count equal to a step stays at that step.
  struct {
    int Precount, Position;
  } const Shown[] = {{700, 5}, {40000, 10}, {39999, 10}, {40001, 4}, {1, 1}, {101, 2}, {1000, 5}};
  for (const auto& S : Shown) EXPECT_EQ(PrecountToPosition(S.Precount), S.Position) << S.Precount;
  EXPECT_EQ(PositionToPrecount(PrecountMiddlePosition), 1000);
}

// A half goes to the even neighbour, so 2.5 gives 2 where std::round would give 3.
TEST(SettingsRulesTest, SpinValuesRoundHalfToEven) {
  EXPECT_EQ(WholeSpinValue(2.5), 2);
  EXPECT_EQ(WholeSpinValue(3.5), 4);
  EXPECT_EQ(WholeSpinValue(2.6), 3);
  EXPECT_EQ(WholeSpinValue(0.5), 0);
  EXPECT_EQ(WholeSpinValue(7), 7);
  // Beyond the int range the nearest end, never a wrapped value.
  const double Infinity = std::numeric_limits<double>::infinity();
  // Converting a double outside the int range is undefined in C++, so the limits must be applied
  // before the conversion. Not-a-number compares false with any limit and needs an answer of its
  // own, 0.
  struct {
    double Value;
    int Whole;
  } const Bounds[] = {{3e9, INT_MAX},
                      {-3e9, INT_MIN},
                      {Infinity, INT_MAX},
                      {-Infinity, INT_MIN},
                      {std::numeric_limits<double>::quiet_NaN(), 0},
                      {2147483647.4, INT_MAX},
                      {-2147483648.0, INT_MIN}};
  for (const auto& B : Bounds) EXPECT_EQ(WholeSpinValue(B.Value), B.Whole) << B.Value;
}

// Starts with the switches off and then turns on one at a time, to show which controls depend on
// it.
TEST(SettingsRulesTest, DependentControlsFollowTheirCheckBoxes) {
  TSettingsEnablingInput In;
  TSettingsEnabling E = SettingsEnablingFor(In);
  EXPECT_FALSE(E.WordCancels || E.RemoveNeedlessClues || E.ResetStornoCrosswise || E.BacktrackRatio ||
               E.RepeatCheckMinLength || E.LegendNumbers || E.LegendDensity || E.HiddenGroupsVisible);

  In.FloatingClues = true;
  E = SettingsEnablingFor(In);
  EXPECT_TRUE(E.WordCancels && E.RemoveNeedlessClues && E.ResetStornoCrosswise);
  // A switch must not spill over to controls that belong to another one.
  EXPECT_FALSE(E.BacktrackRatio || E.LegendNumbers);

  // Back to the initial input between cases, so that a switch set earlier cannot be what enables a
  // control later.
  In = {};
  In.LimitBacktracks = true;
  EXPECT_TRUE(SettingsEnablingFor(In).BacktrackRatio);
  In = {};
  In.CheckRepeatedWords = true;
  EXPECT_TRUE(SettingsEnablingFor(In).RepeatCheckMinLength);
  In = {};
  In.WriteLegends = true;
  E = SettingsEnablingFor(In);
  EXPECT_TRUE(E.LegendNumbers && E.LegendDensity);
  In = {};
  In.Algorithm = 1;
  EXPECT_TRUE(SettingsEnablingFor(In).HiddenGroupsVisible);
}

TEST(SettingsRulesTest, OkStoresSeventeenVariablesInOrder) {
  TSettings S;
  S.SecretRequired = true;
  S.MinWordLength = 3;
  S.BacktrackRatio = 4;
  S.PrecountWords = 5000;
  S.LegendLinesPerHalf = 5;
  const std::vector<TStoredSetting> Stored = SettingsToStore(S);
  // Spelled out here because the dialog test takes its expected names from SettingsToStore and
  // would not notice a changed order.
  const std::vector<std::string> Names = {
      "MUSI_BYT_TAJNICKA",          "KRIZOVANIE_TAJNICIEK_POVOLENE",   "KONTROLUJ_MIMO_BUNKY",
      "MIN_DLZKA_ZADANIA",          "OBMEDZENIE_SPATNYCH_CHODOV",      "MAX_SPATNYCH_CHODOV_KOEF",
      "KONTROLUJ_OPAKOVANIE_RIESENI", "KONTROLUJ_OPAKOVANIE_R_OD_DLZKY", "ZOBRAZUJ_BEZPECNOSTNY_DIALOG",
      "ANIMOVANY_PRESUN_OKNA",      "OBTIAZNOST_RIESENI",              "PREDPOCET_DO_N_SLOV",
      "SUVISLOST_GENEROVANIA",      "MIESANIE_VYBERU_RIESENI",         "VPISUJ_LEGENDU",
      "VPISUJ_L_CISLA",             "VPISUJ_MAX_POLB_RIADKOV",
  };
  // Stops the test on a different count, since the loop and the indices up to 16 would otherwise
  // read past the end.
  ASSERT_EQ(Stored.size(), Names.size());
  for (size_t I = 0; I < Names.size(); ++I) EXPECT_EQ(Stored[I].Name, Names[I]);
  EXPECT_EQ(Stored[0].Value, TVariant(true));
  EXPECT_EQ(Stored[3].Value, TVariant(3));
  // The ratio travels as a real.
  EXPECT_EQ(Stored[5].Value, TVariant(4.0));
  // The indices follow Names: 11 is PREDPOCET_DO_N_SLOV and 16 is the last entry,
  // VPISUJ_MAX_POLB_RIADKOV.
  EXPECT_EQ(Stored[11].Value, TVariant(5000));
  EXPECT_EQ(Stored[16].Value, TVariant(5));
}

TEST(SettingsRulesTest, TextsAndHints) {
  const TSettingsControlText* Precount = SettingsControlText("slidPredpocet");
  ASSERT_NE(Precount, nullptr);
  EXPECT_STREQ(Precount->Hint,
               "Predicting complexity of unsolved cells:\r> less predictive - faster but naive,\r> ...,\r"
               "> more predictive - smart but slower.");
  EXPECT_STREQ(SettingsControlText("lPredpocet")->Text, "\"What to solve next\" strategy:");
  EXPECT_STREQ(SettingsControlText("chbNulujStornoKrizom")->Hint,
               "Another enhancement of the floating clue cell system, which is however less progressive, from the "
               "\"all combination\" point of view.");
  EXPECT_STREQ(SettingsControlText("bbitSetDefault")->Text, "&Default settings");
  // An unknown control name gives a null pointer, so a caller has to check before reading Text or
  // Hint.
  EXPECT_EQ(SettingsControlText("nothing"), nullptr);
  EXPECT_EQ(AlgorithmItems(), (std::vector<std::string>{"riešenie po slovách", "riešenie po znakoch"}));
}

// One failure gets a sentence in the singular, two get the plural one. The code behind a name
// selects the reason: -5 for a failed write, -2 for a table that is not open, -4 for a missing
// variable.
TEST(SettingsRulesTest, AFailedStoreNamesEachVariable) {
  EXPECT_EQ(StoreFailureText({{"MIN_DLZKA_ZADANIA", -5}}),
            "One setting could not be saved and will be lost when the program ends:\r\rMIN_DLZKA_ZADANIA (writing the "
            "value failed)");
  const std::string Two = StoreFailureText({{"MUSI_BYT_TAJNICKA", -2}, {"VPISUJ_LEGENDU", -4}});
  // Searching backwards from position 0 can match only at the start, so the result 0 means that
  // the text begins with this sentence.
  EXPECT_EQ(Two.rfind("Some settings could not be saved", 0), 0u);
  EXPECT_NE(Two.find("\rMUSI_BYT_TAJNICKA (the configuration table is not open)"), std::string::npos);
  EXPECT_NE(Two.find("\rVPISUJ_LEGENDU (the variable is missing)"), std::string::npos);
}

}  // namespace
