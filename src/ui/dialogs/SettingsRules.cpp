/*
 * Holds the dialog's fixed data and small conversions without touching a widget: slider positions
 * to word counts and back, the enabling of dependent controls, control texts and ranges, the
 * settings to write and the message about failed writes. The functions carry no changing state;
 * the texts, ranges and algorithm items sit in function-local tables that are built at the first
 * call and handed out by reference. Controls are identified by name strings, so renaming one means
 * changing these tables as well. For saving, SettingsToStore supplies names with values, and the
 * writes that failed come back as TStoreFailure records for StoreFailureText.
 */
#include "ui/dialogs/SettingsRules.h"

#include <array>

#include "platform/Rounding.h"

namespace {

// Must stay in ascending order, because PrecountToPosition stops at the first step that is large
// enough. Index 0 belongs to position 1. The accepted positions follow the array's size, but the
// fallbacks 1000 and position 4 are separate constants that do not follow a change here.
constexpr std::array<int, 10> PrecountSteps = {100, 200, 400, 600, 1000, 2000, 5000, 10000, 15000, 40000};

// A number above the last step shows here.
constexpr int PositionAboveLastStep = 4;

// Turns a store code into the words put in brackets behind a variable's name. A code without a
// case of its own, such as -3 or 0, reads as "unknown error".
const char* CodeText(int Code) {
  switch (Code) {
    case -1: return "the configuration table failed";
    case -2: return "the configuration table is not open";
    case -4: return "the variable is missing";
    case -5: return "writing the value failed";
    default: return "unknown error";
  }
}

}  // namespace

// The lower bound is tested before the subtraction below, so the index cannot become negative.
// Position 5 reads index 4 and gives 1000, which is also the answer for 0 or 11.
int PositionToPrecount(int Position) {
  if (Position < 1 || Position > int(PrecountSteps.size())) return 1000;
  return PrecountSteps[Position - 1];
}

// The way there and back is not exact for numbers between steps: 500 stops at 600, index 3, and
// gives position 4, which PositionToPrecount turns into 600. Zero and negative numbers stop at
// once at position 1.
int PrecountToPosition(int Precount) {
  for (size_t I = 0; I < PrecountSteps.size(); ++I) {
    if (PrecountSteps[I] >= Precount) return int(I) + 1;
  }
  // Reached for numbers above 40000, since 40000 itself still matches the last step at position
  // 10.
  return PositionAboveLastStep;
}

// Rounding happens while the value is still a double and the narrowing to int comes last, so a
// huge value is limited instead of overflowing in the conversion.
int WholeSpinValue(double Value) { return ClampToInt32(RoundHalfEven(Value)); }

// Computes the whole enabling afresh from the input, so the result does not depend on which
// control changed last. Each flag follows a single input; the floating-clue box alone drives three
// of them.
TSettingsEnabling SettingsEnablingFor(const TSettingsEnablingInput& In) {
  TSettingsEnabling Out;
  Out.WordCancels = Out.RemoveNeedlessClues = Out.ResetStornoCrosswise = In.FloatingClues;
  Out.BacktrackRatio = In.LimitBacktracks;
  Out.RepeatCheckMinLength = In.CheckRepeatedWords;
  Out.LegendNumbers = Out.LegendDensity = In.WriteLegends;
  // Algorithm 1 is item 0 of AlgorithmItems, so the order of that list decides which choice shows
  // the groups. The input's default of 2 leaves them hidden.
  Out.HiddenGroupsVisible = In.Algorithm == 1;
  return Out;
}

// Each row gives the control's name, its text and its hint. Labels carry the text for the slider
// or spin edit they belong to, whose own text is empty and which has the hint instead. An
// ampersand in a button's text marks the shortcut letter for Qt and is not shown as such.
const std::vector<TSettingsControlText>& SettingsControlTexts() {
  // clang-format off
  static const std::vector<TSettingsControlText> Table = {
      {"grboxOverenie", "Crossword design verification", ""},
      {"chbForceTajnicka", "Checking for at least one secret",
       "Crossword content generation will not start if the grid does not contain any secret."},
      {"chbKontrolaMimoBuniek", "Checking if word cells are crossed",
       "Crossword content generation will not start if there is an uncrossed word cell."},
      {"lMinDlzkaRiesenia", "Minimal word length:", ""},
      {"edMinDlzkaRiesenia", "", "Do not allow shorter words than this value."},
      {"chbKrizovanieTEnabled", "Permission to cross secrets", "Allow crossing of secrets."},
      {"grboxGenerovanie", "Content generation", ""},
      {"lPredpocet", "\"What to solve next\" strategy:", ""},
      {"slidPredpocet", "",
       "Predicting complexity of unsolved cells:\r> less predictive - faster but naive,\r> ...,\r"
       "> more predictive - smart but slower."},
      {"lObtiaznost", "Permission levels of word selection:", ""},
      {"slidObtiaznost", "",
       "Difficulty of generated words:\r> level 1: all words,\r> level 2: only common or official words,\r"
       "> level 3: only commmon words,\r> level 4: only official words."},
      {"lMiesanie", "Shuffle selection of words (min, max):", ""},
      {"slidMiesanie", "",
       "Words mixing rate:\r> low variability - allways the same content,\r> ...,\r"
       "> high variability - always new solution."},
      {"lSuvislost", "Succession of cells being solved:", ""},
      {"slidSuvislost", "",
       "Selection of the next cell to be solved:\r> related to the last solved cell\r"
       "> related to more last solved cells,\r> optimal - unsolved cells are taken into account."},
      {"grboxLegendy", "Clue text", ""},
      {"chbVpisovanieLegiend", "Insert clue text into clue cell",
       "Instead of clue number (American-style), insert clue text into clue cell (Swedish-style)."},
      {"chbPridavanieCisel", "Include cell number in clue text", "Insert cell number in front of clue text."},
      {"lHustotaLegiend", "Density of clue text in clue cell:", ""},
      {"slidHustotaLegiend", "",
       "Maximum rows of clue text in clue cell\r(more rows results in longer but less readable text)."},
      {"grboxOstatne", "Other", ""},
      {"chbMaxSpatneChody", "Backtrack steps limitation",
       "Crossword content generation will stop after the maximum number of backtrack steps is reached."},
      {"lMaxSpatnychChodovKoef", "Maximum backtrack steps ratio: ", ""},
      {"edMaxSpatnychChodovKoef", "",
       "This value multiplied by the total number of clues determines the maximum backtrack steps allowed."},
      {"chbCheckRepeatRieseni", "Checking the duplication of words for different clues",
       "Avoids repeating equal words (with different or the same clues) in one crossword."},
      {"lCheckRepeatRieseniOdDl", "Start checking words with length >=", ""},
      {"edCheckRepeatRieseniOdDl", "", "Performed checking only for words longer or equal to this value."},
      {"chbShowSafeDialog", "Show confirmation dialog",
       "Show confirmation dialog for each operation which could result in loss of information (delete, close, "
       "overwrite)."},
      {"chbAnimatedWinMove", "Comment dialog animation",
       "Smooth movement of comment dialog windows (only for faster graphic adapters)."},
      {"grboxZacyklenie", "Anti-cycling strategy", ""},
      {"lHistoryLenKoef", "History tracking ratio:", ""},
      {"edHistoryLenKoef", "",
       "History buffer of last used words (this value multiplied by the max. number of cancellations of particular "
       "word)."},
      {"lMaxHistoryCycleCount", "Max. number of cancellation of one word:", ""},
      {"edMaxHistoryCycleCount", "",
       "Maximum number of attempts to insert a particular word by the generator with respect to the history buffer "
       "of last used words."},
      {"lAlgoritmus", "Algorithm:", ""},
      {"cboxAlgoritmus", "", "Choose the crossword content generation algorithm."},
      {"grboxPlavajuce", "Floating clue cells", ""},
      {"chbFloatingZadanie", "Insert floating clues",
       "When unable to generate a suitable word, the generator inserts an additional clue cell, which lowers the "
       "complexity of the problem."},
      {"lMaxZadanieStornoCount", "Max. number of word cancellations:", ""},
      {"edMaxZadanieStornoCount", "",
       "If the number of backtracks exceeds this value, the generator shortens particular word by inserting an "
       "additional floating clue cell."},
      {"chbOdstranZbytozneFZadania", "Remove void floating clues",
       "Removal of floating clue cells, which are not more needed (better, but less progressive method)."},
      {"chbNulujStornoKrizom", "Delayed floating clue strategy",
       "Another enhancement of the floating clue cell system, which is however less progressive, from the \"all "
       "combination\" point of view."},
      {"bbutOK", "&OK", ""},
      {"bbutCancel", "&Cancel", ""},
      {"bbitSetDefault", "&Default settings", ""},
  };
  // clang-format on
  return Table;
}

// Searches from the top and compares the characters, with case counting, not the pointers. The
// returned pointer leads into the static table, so it stays valid after the call and must not be
// deleted.
const TSettingsControlText* SettingsControlText(const std::string& Control) {
  for (const TSettingsControlText& Entry : SettingsControlTexts()) {
    if (Control == Entry.Control) return &Entry;
  }
  return nullptr;
}

// Bounds are doubles because one table serves both the whole-number spin boxes and the
// QDoubleSpinBox edMaxSpatnychChodovKoef. That control is also the one whose range starts at 0
// instead of 1.
const std::vector<TSpinRange>& SettingsSpinRanges() {
  static const std::vector<TSpinRange> Table = {
      {"edMinDlzkaRiesenia", 1, 20},      {"edCheckRepeatRieseniOdDl", 1, 20}, {"edHistoryLenKoef", 1, 1000},
      {"edMaxHistoryCycleCount", 1, 1000}, {"edMaxSpatnychChodovKoef", 0, 1000}, {"edMaxZadanieStornoCount", 1, 1000},
  };
  return Table;
}

// The order carries meaning, since the algorithm number is the index plus 1. Swapping the items
// would make each text select the other algorithm.
const std::vector<std::string>& AlgorithmItems() {
  static const std::vector<std::string> Items = {"riešenie po slovách", "riešenie po znakoch"};
  return Items;
}

// The list is built anew at every call from the record as it stands then, so it has to be
// requested after the last change to be saved. The strings are the names under which the store
// knows the variables; a changed spelling would no longer address the same variable.
std::vector<TStoredSetting> SettingsToStore(const TSettings& S) {
  return {
      {"MUSI_BYT_TAJNICKA", TVariant(S.SecretRequired)},
      {"KRIZOVANIE_TAJNICIEK_POVOLENE", TVariant(S.SecretsMayCross)},
      {"KONTROLUJ_MIMO_BUNKY", TVariant(S.CheckCrossedCells)},
      {"MIN_DLZKA_ZADANIA", TVariant(S.MinWordLength)},
      {"OBMEDZENIE_SPATNYCH_CHODOV", TVariant(S.LimitBacktracks)},
      {"MAX_SPATNYCH_CHODOV_KOEF", TVariant(S.BacktrackRatio)},
      {"KONTROLUJ_OPAKOVANIE_RIESENI", TVariant(S.CheckRepeatedWords)},
      {"KONTROLUJ_OPAKOVANIE_R_OD_DLZKY", TVariant(S.RepeatCheckMinLength)},
      {"ZOBRAZUJ_BEZPECNOSTNY_DIALOG", TVariant(S.ConfirmDataLoss)},
      {"ANIMOVANY_PRESUN_OKNA", TVariant(S.AnimateWaitWindow)},
      {"OBTIAZNOST_RIESENI", TVariant(S.WordDifficulty)},
      {"PREDPOCET_DO_N_SLOV", TVariant(S.PrecountWords)},
      {"SUVISLOST_GENEROVANIA", TVariant(S.CellSuccession)},
      {"MIESANIE_VYBERU_RIESENI", TVariant(S.WordMixing)},
      {"VPISUJ_LEGENDU", TVariant(S.WriteLegends)},
      {"VPISUJ_L_CISLA", TVariant(S.LegendNumbers)},
      {"VPISUJ_MAX_POLB_RIADKOV", TVariant(S.LegendLinesPerHalf)},
  };
}

// Expects at least one failure: the singular wording is chosen for exactly one entry, so an empty
// list would get the plural heading with nothing below it.
std::string StoreFailureText(const std::vector<TStoreFailure>& Failures) {
  std::string Text = Failures.size() == 1 ? "One setting could not be saved" : "Some settings could not be saved";
  Text += " and will be lost when the program ends:\r";
  // The heading already ends in a carriage return and every entry begins with one, which leaves a
  // blank line between heading and list. A failure named X with code -4 adds the line "X (the
  // variable is missing)".
  for (const TStoreFailure& F : Failures) Text += "\r" + F.Name + " (" + CodeText(F.Code) + ")";
  return Text;
}
