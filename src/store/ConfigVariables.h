#pragma once

#include <span>
#include <string_view>

// One variable of the configuration table: its name, its type letter ("N"
// number, "B" Boolean, "T" text) and the built-in fallback as the table stores
// it (numbers in their shortest locale-free form, Booleans "True"/"False").
struct TConfigVariable {
  const char* name;
  const char* type;
  const char* fallback;
};

// The whole vocabulary of the configuration table, in the order the settings
// loader reads it. The installation tool writes one row per entry and the
// loader takes its fallbacks from here, so the two can never disagree.
//
// Fallbacks that depend on the running program are stored empty:
// "LAST_KRIZOVKY_DIR" (the loader turns a blank value into the program's folder
// followed by "sample/"), "ZVUKY_DIR", "WEB" and "EMAIL".
class TConfigVariables {
 public:
  static std::span<const TConfigVariable> All();

  // The entry of a name (compared exactly), nullptr when there is none.
  static const TConfigVariable* Find(std::string_view name);
};
