/*
 * Checks the built-in list of configuration variables, where an entry has a name, a type letter
 * and a fallback held as text. The first test walks the whole list for unique names and
 * well-formed fallbacks; the second pins chosen fallbacks and the positions that the reading order
 * depends on.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <set>
#include <string>

#include "store/ConfigVariables.h"

TEST(ConfigVariables, EveryVariableOnceWithAFallbackOfItsType) {
  std::set<std::string> names;
  for (const TConfigVariable& variable : TConfigVariables::All()) {
    SCOPED_TRACE(variable.name);
    // The second member of the result is false when the name was already in the set, which exposes
    // a duplicate.
    EXPECT_TRUE(names.insert(variable.name).second);
    // Comparing addresses shows that Find returns the list's own entry, not a copy.
    EXPECT_EQ(TConfigVariables::Find(variable.name), &variable);
    std::string type = variable.type;
    std::string fallback = variable.fallback;
    if (type == "N") {
      double number = 0;
      auto [end, error] = std::from_chars(fallback.data(), fallback.data() + fallback.size(), number);
      // A failed parse ends the test here, because the number is used below. The next check makes
      // sure no characters were left over.
      ASSERT_EQ(error, std::errc());
      EXPECT_EQ(end, fallback.data() + fallback.size());
      // The shortest form of a double takes at most 24 characters, so to_chars can't run out of
      // room.
      char shortest[32];
      auto written = std::to_chars(shortest, shortest + sizeof shortest, number);
      EXPECT_EQ(std::string(shortest, written.ptr), fallback);  // "-1", not "-1.0"
    } else if (type == "B") {
      EXPECT_TRUE(fallback == "True" || fallback == "False");
    } else {
      EXPECT_EQ(type, "T");
    }
  }
  EXPECT_EQ(names.size(), 43u);
  EXPECT_EQ(TConfigVariables::Find("MIN_DLZKA_ZADANIA_X"), nullptr);
}

TEST(ConfigVariables, FallbacksOfTheSettingsTheProgramLeansOn) {
  struct Case {
    const char* name;
    const char* type;
    const char* fallback;
  } cases[] = {
      {"KRIZOVKA_POCET_RIADKOV", "N", "10"},
      {"KRIZOVKA_POCET_STLPCOV", "N", "15"},
      {"LAST_KRIZOVKY_DIR", "T", ""},
      {"MAX_SPATNYCH_CHODOV_KOEF", "N", "-1"},
      {"VAHA_FZ_STORNO_COUNT", "N", "2"},
      {"OBTIAZNOST_RIESENI", "N", "2"},
      {"ALGORITMUS", "N", "1"},
      {"HODNOT_KANDIDATOV_PO_STORNE", "B", "True"},
      {"PREDPOCET_DO_N_SLOV", "N", "1000"},
      {"MAPA_DOTS_PER_BUNKA", "N", "175"},
      {"ZOBRAZ_OKOLIE", "B", "True"},
      {"TLAC_DO_SUBORU", "B", "False"},
      {"REMOVE_ZBYTOCNE_F_ZADANIA", "B", "True"},
      {"DVOJSPOLUHLASKY_DO_JEDNEJ_BUNKY", "B", "True"},
      {"ZVUKY_DIR", "T", ""},
      {"EMAIL", "T", ""},
  };
  for (const Case& c : cases) {
    const TConfigVariable* variable = TConfigVariables::Find(c.name);
    // The pointer is read next, so a missing name must stop the test.
    ASSERT_NE(variable, nullptr) << c.name;
    EXPECT_STREQ(variable->type, c.type) << c.name;
    EXPECT_STREQ(variable->fallback, c.fallback) << c.name;
  }
  // The loader reads in this order; the unused variable sits between the difficulty and the algorithm.
  auto all = TConfigVariables::All();
  EXPECT_STREQ(all.front().name, "KRIZOVKA_POCET_RIADKOV");
  // Inserting or removing an entry before these positions shifts them, so such a change has to
  // update the indexes and the total of 43 above.
  EXPECT_STREQ(all[25].name, "OBTIAZNOST_RIESENI");
  EXPECT_STREQ(all[26].name, "HODNOT_KANDIDATOV_PO_STORNE");
  EXPECT_STREQ(all[27].name, "ALGORITMUS");
  EXPECT_STREQ(all.back().name, "EMAIL");
}
