/*
 * Fills the global Settings, and three flags of the current crossword's header, from named
 * configuration variables. A table of rows says for each variable where it is read, which field it
 * goes to and what range it accepts; LoadSettings walks that table and LoadRow reads, converts,
 * checks and, if needed, replaces each value with a fallback. The store is reached through
 * dmKonfig, so it should be set up first: without it each row that is read falls back. The
 * start-up texts at the end use the same reader but bypass the table and are returned, not kept in
 * Settings.
 */
#include "store/Settings.h"

#include <cmath>
#include <exception>
#include <filesystem>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "model/Kriz.h"
#include "platform/Cursor.h"
#include "platform/DatabaseError.h"
#include "platform/ProgramFolder.h"
#include "platform/Real48.h"
#include "platform/Rounding.h"
#include "store/ConfigVariables.h"
#include "store/ConfigurationStore.h"

TSettings Settings;

namespace {

// Where a variable is read from in the defaults mode.
enum class TSource {
  ValueOnly,  // not read at all in the defaults mode
  Either,     // DEFAULT_VALUE in the defaults mode, else VALUE
  // VALUE in both modes, so loading the defaults keeps the user's stored choice.
  AlwaysValue,
};

// Selects the branch of LoadRow and with it the member pointer that has to be set in the row.
enum class TKind { Integer, Boolean, Real, Text, HeaderFlag, Unused };

// One variable of the loader: where its value goes, and the accepted range of
// a number (a value outside [Min, Max] is replaced by the fallback).
struct TSettingRow {
  const char* Name;
  TSource Source;
  TKind Kind;
  // Only the pointer that matches Kind is set, and none for Unused. LoadRow dereferences it
  // without a test, so a row whose Kind and pointer disagree would go through a null member
  // pointer.
  int32_t TSettings::*Integer = nullptr;
  bool TSettings::*Boolean = nullptr;
  double TSettings::*Real = nullptr;
  std::string TSettings::*Text = nullptr;
  uint8_t TKrizHeader::*Header = nullptr;
  // Used for Integer and Real rows only. The infinite limits let through whatever the conversion
  // accepts.
  double Min = -std::numeric_limits<double>::infinity();
  double Max = std::numeric_limits<double>::infinity();
};

constexpr double Inf = std::numeric_limits<double>::infinity();

TSettingRow IntRow(const char* Name, TSource Source, int32_t TSettings::*Field, double Min = -Inf, double Max = Inf) {
  TSettingRow Row{Name, Source, TKind::Integer};
  Row.Integer = Field;
  Row.Min = Min;
  Row.Max = Max;
  return Row;
}

TSettingRow BoolRow(const char* Name, TSource Source, bool TSettings::*Field) {
  TSettingRow Row{Name, Source, TKind::Boolean};
  Row.Boolean = Field;
  return Row;
}

// Real rows have a lower limit only; the upper one is set by the 6-byte format in ToReal.
TSettingRow RealRow(const char* Name, double TSettings::*Field, double Min) {
  TSettingRow Row{Name, TSource::Either, TKind::Real};
  Row.Real = Field;
  Row.Min = Min;
  return Row;
}

TSettingRow HeaderRow(const char* Name, uint8_t TKrizHeader::*Field) {
  TSettingRow Row{Name, TSource::Either, TKind::HeaderFlag};
  Row.Header = Field;
  return Row;
}

// The loader's variables in the order it reads them.
const std::vector<TSettingRow>& Rows() {
  using S = TSettings;
  constexpr TSource V = TSource::ValueOnly;
  constexpr TSource E = TSource::Either;
  constexpr TSource A = TSource::AlwaysValue;
  // Built once, on the first call; later calls return the same table.
  static const std::vector<TSettingRow> Table = [] {
    TSettingRow LastDir{"LAST_KRIZOVKY_DIR", V, TKind::Text};
    LastDir.Text = &S::LastDir;
    // Still read and looked up in the catalogue, but its value is stored nowhere.
    TSettingRow Unused{"HODNOT_KANDIDATOV_PO_STORNE", E, TKind::Unused};
    return std::vector<TSettingRow>{
        IntRow("KRIZOVKA_POCET_RIADKOV", V, &S::NewRows),
        IntRow("KRIZOVKA_POCET_STLPCOV", V, &S::NewCols),
        LastDir,
        IntRow("ROZPTYL_MAX_DLZKA", V, &S::DispersionMaxLength),
        IntRow("ROZPTYL_PRIECNA_MAX_DLZKA", V, &S::DispersionCrossLength),
        IntRow("ROZPTYL_PRIECNYCH_MAX_COUNT", V, &S::DispersionMaxCrossCount),
        BoolRow("MUSI_BYT_TAJNICKA", E, &S::SecretRequired),
        BoolRow("KRIZOVANIE_TAJNICIEK_POVOLENE", E, &S::SecretsMayCross),
        BoolRow("KONTROLUJ_MIMO_BUNKY", E, &S::CheckCrossedCells),
        IntRow("MIN_DLZKA_ZADANIA", E, &S::MinWordLength, 1, 20),
        HeaderRow("FLOATING_ZADANIA_ENABLED", &TKrizHeader::FloatingClues),
        HeaderRow("REMOVE_ZBYTOCNE_F_ZADANIA", &TKrizHeader::RemoveNeedlessClues),
        HeaderRow("NULUJ_STORNO_ALL_KRIZOM", &TKrizHeader::ResetStornoCrosswise),
        IntRow("MAX_ZADANIE_STORNO_COUNT", E, &S::MaxWordCancels, 1),
        BoolRow("OBMEDZENIE_SPATNYCH_CHODOV", E, &S::LimitBacktracks),
        RealRow("MAX_SPATNYCH_CHODOV_KOEF", &S::BacktrackRatio, 0),
        IntRow("MAX_HISTORY_CYCLE_COUNT", E, &S::MaxHistoryCycles, 1),
        IntRow("HISTORY_LEN_KOEF", E, &S::HistoryLengthRatio, 1),
        IntRow("VAHA_PEVNEJ_BUNKY", E, &S::FixedCellWeight, 1),
        RealRow("VAHA_FZ_VOLNE_OKOLIE", &S::FreeAreaWeight, 0),
        RealRow("VAHA_FZ_STORNO_COUNT", &S::CancelCountWeight, 0),
        BoolRow("KONTROLUJ_OPAKOVANIE_RIESENI", E, &S::CheckRepeatedWords),
        IntRow("KONTROLUJ_OPAKOVANIE_R_OD_DLZKY", E, &S::RepeatCheckMinLength, 0),
        BoolRow("ZOBRAZUJ_BEZPECNOSTNY_DIALOG", E, &S::ConfirmDataLoss),
        BoolRow("ANIMOVANY_PRESUN_OKNA", E, &S::AnimateWaitWindow),
        IntRow("OBTIAZNOST_RIESENI", E, &S::WordDifficulty, 1, 4),
        Unused,
        IntRow("ALGORITMUS", E, &S::Algorithm, 1, 2),
        BoolRow("HRAJ_POPRI_GENEROVANI", A, &S::GenerationSound),
        BoolRow("TLAC_DO_SUBORU", E, &S::PrintToFile),
        IntRow("MAPA_DOTS_PER_BUNKA", E, &S::ExportDotsPerCell, 50),
        IntRow("PREDPOCET_DO_N_SLOV", E, &S::PrecountWords, 100, 40000),
        IntRow("SUVISLOST_GENEROVANIA", E, &S::CellSuccession, 1, 3),
        IntRow("MIESANIE_VYBERU_RIESENI", E, &S::WordMixing, 1, 5),
        BoolRow("ZOBRAZ_OKOLIE", A, &S::ShowMetering),
        BoolRow("VPISUJ_LEGENDU", E, &S::WriteLegends),
        BoolRow("VPISUJ_L_CISLA", E, &S::LegendNumbers),
        IntRow("VPISUJ_MAX_POLB_RIADKOV", E, &S::LegendLinesPerHalf, 2, 6),
        BoolRow("BEZFAREBNE_ZADANIA", E, &S::ColourlessClues),
    };
  }();
  return Table;
}

// The largest magnitude a 6-byte real holds.
double Real48Max() {
  TReal48 Largest;
  Largest.Bytes = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
  return Largest.ToDouble();
}

// The conversions of the loader; each throws when the value has no place in
// its field, so the field keeps what it had.
int32_t ToInteger(const TVariant& Value) {
  const double Number = Value.AsFloat();
  if (!std::isfinite(Number)) throw EDatabaseError("the number is not finite");
  // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The range is tested on the
  // 64-bit result, because narrowing first would hide an overflow; 3000000000 is refused.
  const int64_t Rounded = RoundHalfEven(Number);
  if (Rounded < std::numeric_limits<int32_t>::min() || Rounded > std::numeric_limits<int32_t>::max()) {
    throw EDatabaseError("the number does not fit an integer setting");
  }
  return int32_t(Rounded);
}

double ToReal(const TVariant& Value) {
  const double Number = Value.AsFloat();
  // Tested before rounding, since a larger magnitude has no 6-byte form to round to.
  if (!std::isfinite(Number) || std::fabs(Number) > Real48Max()) {
    throw EDatabaseError("the number does not fit a 6-byte real");
  }
  return Real48Round(Number);
}

const TConfigVariable& Catalogue(const char* Name) {
  // The throw is caught in LoadSettings, so a name absent from the catalogue would leave its
  // setting unchanged, without a message.
  const TConfigVariable* Variable = TConfigVariables::Find(Name);
  // Every loader row is in the catalogue; a test guards that.
  if (Variable == nullptr) throw std::logic_error(std::string("no catalogue entry for ") + Name);
  return *Variable;
}

bool IsBlank(std::string_view Text) {
  for (char C : Text) {
    // Spaces and control characters count as blank. The cast keeps UTF-8 bytes above 127 from
    // comparing as negative where char is signed.
    if (static_cast<unsigned char>(C) > ' ') return false;
  }
  return true;
}

// Reads one variable; Code other than 0 when there is no usable answer.
TVariant Read(const std::string& Name, bool FromDefault, int& Code) {
  Code = -2;
  if (dmKonfig == nullptr) return TVariant();
  // Preset to a failure, in case the store throws before it sets Code.
  Code = -1;
  try {
    return FromDefault ? dmKonfig->GetDefaultValue(Name, Code) : dmKonfig->GetValue(Name, Code);
  } catch (const std::exception&) {
    // A throw after the store had already reported success must not pass for a usable answer.
    if (Code == 0) Code = -1;
    return TVariant();
  }
}

void LoadRow(const TSettingRow& Row, bool FromDefaults, TKrizHeader* Header) {
  // Only Either rows ever switch to DEFAULT_VALUE; an AlwaysValue row reads VALUE even in the
  // defaults mode.
  const bool FromDefault = FromDefaults && Row.Source == TSource::Either;
  int Code = -1;
  TVariant Value = Read(Row.Name, FromDefault, Code);
  const TConfigVariable& Entry = Catalogue(Row.Name);
  const TVariant Fallback(Entry.fallback);

  // A conversion that fails leaves the field as it was; the range test
  // below still applies to that value.
  auto Convert = [&](auto Assign) {
    try {
      Assign();
    } catch (const std::exception&) {
    }
  };

  switch (Row.Kind) {
    case TKind::Integer: {
      int32_t& Field = Settings.*Row.Integer;
      if (Code == 0) Convert([&] { Field = ToInteger(Value); });
      // A failed read and a failed conversion differ. For MIN_DLZKA_ZADANIA, range 1 to 20, a
      // stored 25 is assigned and then replaced by the fallback; a stored 3000000000 throws in
      // ToInteger, so an earlier 5 stays and passes the test. The fallback itself is not
      // range-tested, so the catalogue entry has to lie within the row's limits.
      if (Code != 0 || Field < Row.Min || Field > Row.Max) Field = ToInteger(Fallback);
      break;
    }
    case TKind::Real: {
      double& Field = Settings.*Row.Real;
      if (Code == 0) Convert([&] { Field = ToReal(Value); });
      // No NaN can slip through these comparisons from the store, as ToReal refuses it.
      if (Code != 0 || Field < Row.Min || Field > Row.Max) Field = ToReal(Fallback);
      break;
    }
    case TKind::Boolean: {
      bool& Field = Settings.*Row.Boolean;
      if (Code == 0) Convert([&] { Field = Value.AsBoolean(); });
      if (Code != 0) Field = Fallback.AsBoolean();
      break;
    }
    case TKind::Text: {
      std::string& Field = Settings.*Row.Text;
      if (Code == 0) Convert([&] { Field = Value.AsString(); });
      // The fallback is computed from the program folder and not taken from the catalogue. A blank
      // text counts as missing, including one left over from before a failed conversion.
      if (Code != 0 || IsBlank(Field)) Field = DefaultLastDir();
      break;
    }
    case TKind::HeaderFlag: {
      // Read also without a crossword object; the value then goes nowhere.
      if (Header == nullptr) break;
      uint8_t& Field = Header->*Row.Header;
      // The header keeps its flags as bytes, so the Boolean is written as exactly 1 or 0.
      if (Code == 0) Convert([&] { Field = Value.AsBoolean() ? 1 : 0; });
      if (Code != 0) Field = Fallback.AsBoolean() ? 1 : 0;
      break;
    }
    case TKind::Unused: break;
  }
}

// A start-up text: the stored value, or nothing when the read fails.
std::optional<std::string> ReadStartupText(const char* Name) {
  int Code = -1;
  TVariant Value = Read(Name, false, Code);
  if (Code != 0) return std::nullopt;
  try {
    return Value.AsString();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

std::string DefaultLastDir() {
  return ProgramFolderText() + kSampleFolderName + char(std::filesystem::path::preferred_separator);
}

void LoadSettings(bool FromDefaults) {
  TCursorGuard Cursor(crHourGlass);
  // Looked up again on each load, so the flags go to the crossword that exists now.
  TKrizHeader* Header = Kriz != nullptr ? &Kriz->Header : nullptr;
  for (const TSettingRow& Row : Rows()) {
    // Skipped before any read, so these settings keep their current values instead of dropping to
    // a fallback.
    if (FromDefaults && Row.Source == TSource::ValueOnly) continue;
    try {
      LoadRow(Row, FromDefaults, Header);
    } catch (const std::exception&) {
      // Nothing stops the load; the other settings still come in.
    }
  }
}

std::string LoadSoundDir() {
  std::optional<std::string> Value = ReadStartupText("ZVUKY_DIR");
  // The stored text is taken as relative to the program folder and appended with nothing in
  // between. A failed read gives an empty result, not the bare program folder.
  return Value ? ProgramFolderText() + *Value : std::string();
}

// The default stands in only for a failed read; a stored text is returned as it is, even a blank
// one.
std::string LoadWebText() { return ReadStartupText("WEB").value_or(DefaultWebText); }

std::string LoadEmailText() { return ReadStartupText("EMAIL").value_or(DefaultEmailText); }
