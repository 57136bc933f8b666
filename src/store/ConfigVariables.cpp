/*
 * Keeps the configuration vocabulary in one constant table and hands it out whole or one entry at
 * a time. Both ways in read the same array, so a row added there is seen by both. The array lasts
 * as long as the program and never changes, so callers may keep the span or the pointer. Fallbacks
 * are text whatever the type letter says, and converting them is left to the reader.
 */
#include "store/ConfigVariables.h"

#include <iterator>

namespace {

// clang-format off
constexpr TConfigVariable kVariables[] = {
    // Read only from VALUE; the defaults mode keeps them.
    {"KRIZOVKA_POCET_RIADKOV",          "N", "10"},
    {"KRIZOVKA_POCET_STLPCOV",          "N", "15"},
    {"LAST_KRIZOVKY_DIR",               "T", ""},
    {"ROZPTYL_MAX_DLZKA",               "N", "8"},
    {"ROZPTYL_PRIECNA_MAX_DLZKA",       "N", "5"},
    {"ROZPTYL_PRIECNYCH_MAX_COUNT",     "N", "3"},
    // Read from VALUE or DEFAULT_VALUE.
    {"MUSI_BYT_TAJNICKA",               "B", "False"},
    {"KRIZOVANIE_TAJNICIEK_POVOLENE",   "B", "True"},
    {"KONTROLUJ_MIMO_BUNKY",            "B", "True"},
    {"MIN_DLZKA_ZADANIA",               "N", "2"},
    {"FLOATING_ZADANIA_ENABLED",        "B", "False"},
    {"REMOVE_ZBYTOCNE_F_ZADANIA",       "B", "True"},
    {"NULUJ_STORNO_ALL_KRIZOM",         "B", "False"},
    {"MAX_ZADANIE_STORNO_COUNT",        "N", "3"},
    {"OBMEDZENIE_SPATNYCH_CHODOV",      "B", "False"},
    {"MAX_SPATNYCH_CHODOV_KOEF",        "N", "-1"},
    {"MAX_HISTORY_CYCLE_COUNT",         "N", "2"},
    {"HISTORY_LEN_KOEF",                "N", "5"},
    {"VAHA_PEVNEJ_BUNKY",               "N", "5"},
    {"VAHA_FZ_VOLNE_OKOLIE",            "N", "1"},
    {"VAHA_FZ_STORNO_COUNT",            "N", "2"},
    {"KONTROLUJ_OPAKOVANIE_RIESENI",    "B", "True"},
    {"KONTROLUJ_OPAKOVANIE_R_OD_DLZKY", "N", "2"},
    {"ZOBRAZUJ_BEZPECNOSTNY_DIALOG",    "B", "True"},
    {"ANIMOVANY_PRESUN_OKNA",           "B", "False"},
    {"OBTIAZNOST_RIESENI",              "N", "2"},
    // Read by the loader but used nowhere.
    {"HODNOT_KANDIDATOV_PO_STORNE",     "B", "True"},
    {"ALGORITMUS",                      "N", "1"},
    {"HRAJ_POPRI_GENEROVANI",           "B", "True"},
    {"TLAC_DO_SUBORU",                  "B", "False"},
    {"MAPA_DOTS_PER_BUNKA",             "N", "175"},
    {"PREDPOCET_DO_N_SLOV",             "N", "1000"},
    {"SUVISLOST_GENEROVANIA",           "N", "2"},
    {"MIESANIE_VYBERU_RIESENI",         "N", "3"},
    {"ZOBRAZ_OKOLIE",                   "B", "True"},
    {"VPISUJ_LEGENDU",                  "B", "True"},
    {"VPISUJ_L_CISLA",                  "B", "False"},
    {"VPISUJ_MAX_POLB_RIADKOV",         "N", "3"},
    {"BEZFAREBNE_ZADANIA",              "B", "False"},
    // Read outside the loader.
    {"DVOJSPOLUHLASKY_DO_JEDNEJ_BUNKY", "B", "True"},
    {"ZVUKY_DIR",                       "T", ""},
    {"WEB",                             "T", ""},
    {"EMAIL",                           "T", ""},
};
// clang-format on

}  // namespace

// The span takes its length from the array, so there is no count to maintain when rows are added
// or removed.
std::span<const TConfigVariable> TConfigVariables::All() { return kVariables; }

const TConfigVariable* TConfigVariables::Find(std::string_view name) {
  // Iterating by reference matters: the address returned must be that of the table's row, not of a
  // copy that ends with the loop.
  for (const TConfigVariable& variable : kVariables) {
    // Compares characters, not pointers, and case counts: "WEB" is found, "web" is not. The first
    // match wins, so a second row of the same name would never be reached.
    if (name == variable.name) return &variable;
  }
  return nullptr;
}
