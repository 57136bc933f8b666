#pragma once

#include <cstdint>
#include <string>

// The program's user settings, one global record read directly by the model,
// the generator, the dictionary module and the dialogs. All zeros, False and
// empty until the first LoadSettings. Each field stands for one variable of
// the configuration store (named beside it).
//
// The reals are 6-byte reals in the program's arithmetic: they are held as
// doubles whose value is always one a 6-byte real can hold (the loader passes
// them through Real48Round); an editor that writes one should do the same.
struct TSettings {
  std::string LastDir;                  // LAST_KRIZOVKY_DIR
  int32_t NewRows = 0;                  // KRIZOVKA_POCET_RIADKOV
  int32_t NewCols = 0;                  // KRIZOVKA_POCET_STLPCOV
  int32_t DispersionMaxLength = 0;      // ROZPTYL_MAX_DLZKA
  int32_t DispersionCrossLength = 0;    // ROZPTYL_PRIECNA_MAX_DLZKA
  int32_t DispersionMaxCrossCount = 0;  // ROZPTYL_PRIECNYCH_MAX_COUNT
  bool SecretsMayCross = false;         // KRIZOVANIE_TAJNICIEK_POVOLENE
  bool CheckCrossedCells = false;       // KONTROLUJ_MIMO_BUNKY
  int32_t MinWordLength = 0;            // MIN_DLZKA_ZADANIA
  int32_t HistoryLengthRatio = 0;       // HISTORY_LEN_KOEF
  int32_t MaxHistoryCycles = 0;         // MAX_HISTORY_CYCLE_COUNT
  int32_t MaxWordCancels = 0;           // MAX_ZADANIE_STORNO_COUNT
  bool SecretRequired = false;          // MUSI_BYT_TAJNICKA
  int32_t FixedCellWeight = 0;          // VAHA_PEVNEJ_BUNKY
  double FreeAreaWeight = 0;            // VAHA_FZ_VOLNE_OKOLIE (6-byte real)
  double CancelCountWeight = 0;         // VAHA_FZ_STORNO_COUNT (6-byte real)
  bool LimitBacktracks = false;         // OBMEDZENIE_SPATNYCH_CHODOV
  double BacktrackRatio = 0;            // MAX_SPATNYCH_CHODOV_KOEF (6-byte real)
  bool CheckRepeatedWords = false;      // KONTROLUJ_OPAKOVANIE_RIESENI
  int32_t RepeatCheckMinLength = 0;     // KONTROLUJ_OPAKOVANIE_R_OD_DLZKY
  bool ConfirmDataLoss = false;         // ZOBRAZUJ_BEZPECNOSTNY_DIALOG
  bool AnimateWaitWindow = false;       // ANIMOVANY_PRESUN_OKNA
  int32_t WordDifficulty = 0;           // OBTIAZNOST_RIESENI
  int32_t Algorithm = 0;                // ALGORITMUS
  bool GenerationSound = false;         // HRAJ_POPRI_GENEROVANI
  bool PrintToFile = false;             // TLAC_DO_SUBORU
  int32_t ExportDotsPerCell = 0;        // MAPA_DOTS_PER_BUNKA
  int32_t PrecountWords = 0;            // PREDPOCET_DO_N_SLOV
  int32_t CellSuccession = 0;           // SUVISLOST_GENEROVANIA
  int32_t WordMixing = 0;               // MIESANIE_VYBERU_RIESENI
  bool ShowMetering = false;            // ZOBRAZ_OKOLIE
  bool WriteLegends = false;            // VPISUJ_LEGENDU
  bool LegendNumbers = false;           // VPISUJ_L_CISLA
  int32_t LegendLinesPerHalf = 0;       // VPISUJ_MAX_POLB_RIADKOV
  bool ColourlessClues = false;         // BEZFAREBNE_ZADANIA

  bool operator==(const TSettings&) const = default;
};

extern TSettings Settings;

// Loads every setting from the configuration store (dmKonfig; nullptr counts
// as a store that is not open) into Settings, and the three floating-clue
// options into Kriz->Header when a crossword object exists. Each variable
// gets its fallback when its read answers a code other than 0 or its value
// lies outside the accepted range; a read that answers 0 but does not
// convert (also a number that is not finite or does not fit its field)
// leaves the field as it was before the range test. With FromDefaults the
// first six variables keep their values, and the rest come from
// DEFAULT_VALUE except HRAJ_POPRI_GENEROVANI and ZOBRAZ_OKOLIE, which always
// come from VALUE. Shows the hourglass for the whole load; never fails.
// The main window's LoadSettings calls this.
void LoadSettings(bool FromDefaults);

// The fallback of LAST_KRIZOVKY_DIR: the program's folder followed by
// "sample" and the separator.
std::string DefaultLastDir();

// The start-up values read outside the loader (through dmKonfig's VALUE; a
// code other than 0 gives the fallback). The digraph option keeps being read
// by TKriz::NewCrossword itself.
// ZVUKY_DIR: the program's folder (with its separator) followed by the
// value; empty when the read fails.
std::string LoadSoundDir();
// WEB and EMAIL: the stored text; the fallbacks below when the read fails.
std::string LoadWebText();
std::string LoadEmailText();
inline constexpr const char* DefaultWebText = "";
inline constexpr const char* DefaultEmailText = "";
