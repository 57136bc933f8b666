#include "store/Dm.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "model/Kriz.h"
#include "platform/Cursor.h"
#include "platform/DatabaseError.h"
#include "platform/DatabaseLayout.h"
#include "platform/Date.h"
#include "platform/InstallationSettings.h"
#include "platform/ProgramFolder.h"
#include "platform/Rounding.h"
#include "store/LetterColumns.h"
#include "store/Settings.h"

Tdm* dm = nullptr;

namespace {

constexpr int MinLength = 1;
constexpr int MaxLength = 20;
constexpr int SchemaCount = 10;
constexpr const char* NoClue = "???";

bool ValidLength(int Len) { return Len >= MinLength && Len <= MaxLength; }
bool ValidSchema(int Schema) { return Schema >= 0 && Schema < SchemaCount; }

std::string SchemaColumn(int Schema) { return "POVOLENA_" + std::to_string(Schema); }

// Blanks and control characters at both ends go, as the clue texts are typed.
std::string Trim(std::string_view Text) {
  size_t First = 0;
  size_t Last = Text.size();
  while (First < Last && static_cast<unsigned char>(Text[First]) <= ' ') ++First;
  while (Last > First && static_cast<unsigned char>(Text[Last - 1]) <= ' ') --Last;
  return std::string(Text.substr(First, Last - First));
}

bool IsQuestionMarks(const std::string& Text) { return Text == "?" || Text == "??" || Text == "???"; }

// Counts and codes come from outside and may stand at the 64-bit limits:
// sums stop there instead of overflowing.
int64_t SaturatedSum(int64_t A, int64_t B) {
  int64_t Sum = 0;
  if (!__builtin_add_overflow(A, B, &Sum)) return Sum;
  return B > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

// The absolute value, the lowest code taken as the highest.
int64_t Magnitude(int64_t Value) {
  if (Value == std::numeric_limits<int64_t>::min()) return std::numeric_limits<int64_t>::max();
  return Value < 0 ? -Value : Value;
}

// Puts a table back on the index it was found on, also when the work in
// between failed; an edit left pending by a failed post is given up.
class TIndexGuard {
 public:
  explicit TIndexGuard(TTable& Table) : Table(Table), Saved(Table.IndexName()) {}
  ~TIndexGuard() {
    try {
      if (Table.Active() && Table.State() != TDataSetState::Browse) Table.Cancel();
      Table.SetIndexName(Saved);
    } catch (const std::exception&) {
    }
  }
  TIndexGuard(const TIndexGuard&) = delete;
  TIndexGuard& operator=(const TIndexGuard&) = delete;

 private:
  TTable& Table;
  std::string Saved;
};

// Gives up whatever edit a failed step left on a table, never throwing.
void CancelQuietly(TTable& Table) {
  try {
    if (Table.Active() && Table.State() != TDataSetState::Browse) Table.Cancel();
  } catch (const std::exception&) {
  }
}

// A transaction of its own on the alias unless the caller already runs one;
// rolled back unless committed.
class TTransactionGuard {
 public:
  TTransactionGuard(TDatabaseSession& Session, const char* Alias) : Session(Session), Alias(Alias) {
    if (!Session.InTransaction(Alias)) {
      Session.StartTransaction(Alias);
      Own = true;
    }
  }
  ~TTransactionGuard() {
    if (!Own) return;
    try {
      Session.Rollback(Alias);
    } catch (const std::exception&) {
    }
  }
  void Commit() {
    if (!Own) return;
    Session.Commit(Alias);
    Own = false;
  }
  TTransactionGuard(const TTransactionGuard&) = delete;
  TTransactionGuard& operator=(const TTransactionGuard&) = delete;

 private:
  TDatabaseSession& Session;
  const char* Alias;
  bool Own = false;
};

void MarkModified() {
  if (Kriz != nullptr) Kriz->SetModified();
}

}  // namespace

Tdm::Tdm(TDatabaseSession& Session)
    : queKandidati(Session), queKandidati2(Session), tKrSlovnikxy(Session), tKrRZxy(Session), tKategorie(Session),
      session_(Session) {
  queKandidati.SetDatabaseName(DatabaseAliasName);
  queKandidati2.SetDatabaseName(DatabaseAliasName);
  tKrSlovnikxy.SetDatabaseName(DatabaseAliasName);
  tKrRZxy.SetDatabaseName(DatabaseAliasName);
  tKategorie.SetDatabaseName(DatabaseAliasName);
  tKategorie.SetTableName("Kategorie.DB");
  tKategorie.SetIndexName(CategoryIndexName);
}

Tdm::~Tdm() { CloseAndFree(); }

void Tdm::SetupSession() {
  const std::filesystem::path DbFolder = ProgramFolder() / kDbFolderName;
  // The passwords belong to the installation; a missing file or key
  // registers nothing and the protected tables then fail to open.
  TInstallationSettings Installation;
  Installation.Load(DbFolder / kInstallationSettingsFileName);
  for (const char* Key : {kSessionPasswordKey, kSecondPasswordKey}) {
    std::string Password = Installation.Value(Key);
    if (!Password.empty()) session_.AddPassword(std::move(Password));
  }
  // The session keeps its configuration in memory only; nothing to switch.
  session_.AddStandardAlias(DatabaseAliasName, ProgramFolderText() + kDbFolderName);
}

bool Tdm::OpenSlovnik(int n) {
  if (!ValidLength(n)) return false;
  try {
    tKrSlovnikxy.Close();
    tKrSlovnikxy.SetTableName("KrSlovnik" + std::to_string(n) + ".DB");
    tKrSlovnikxy.Open();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool Tdm::OpenRZ(int n) {
  if (!ValidLength(n)) return false;
  try {
    tKrRZxy.Close();
    tKrRZxy.SetTableName("KrRZ" + std::to_string(n) + ".DB");
    tKrRZxy.Open();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool Tdm::OpenKategorie() {
  try {
    if (!tKategorie.Active()) tKategorie.Open();
  } catch (const std::exception&) {
    return false;
  }
  try {
    tKategorie.SetIndexName(CategoryIndexName);
  } catch (const std::exception&) {
  }
  return true;
}

void Tdm::CloseTables() {
  queKandidati.Close();
  tKrRZxy.Close();
  tKategorie.Close();
}

void AddKnownLetterLines(const TShortString<1>* Letters, int Count, std::vector<std::string>& Lines,
                         std::vector<TVariant>& Values) {
  for (int I = 1; I <= Count; ++I) {
    const std::string_view Code = Letters[I].View();
    if (Code == ".") continue;
    // Every text the column may hold for the code, so that the query finds
    // the rows the readers read as that code; IN keeps the column's index
    // usable.
    const std::vector<std::string> Texts = LetterColumnTexts(Code);
    const std::string Column = "AND (CHAR_" + std::to_string(I);
    if (Texts.size() <= 1) {
      Lines.push_back(Column + " = ?)");
      Values.push_back(Texts.empty() ? TVariant::Null() : TVariant(Texts.front()));
      continue;
    }
    std::string Marks;
    for (const std::string& Text : Texts) {
      Marks += Marks.empty() ? "?" : ", ?";
      Values.push_back(TVariant(Text));
    }
    Lines.push_back(Column + " IN (" + Marks + "))");
  }
}

void Tdm::BuildCandidateQuery(TQuery& Query, int Len) {
  BuildWordQuery(Query, Len, Kriz != nullptr ? &Kriz->Pattern : nullptr);
}

void Tdm::BuildWordListQuery(TQuery& Query, int Len) { BuildWordQuery(Query, Len, nullptr); }

void Tdm::BuildWordQuery(TQuery& Query, int Len, const TSlotPattern* Pattern) {
  // Without SQL the query cannot open: a length no table has gives no
  // candidates rather than those of the previous slot.
  Query.SQL().Clear();
  Query.Params().Clear();
  if (!ValidLength(Len)) return;

  std::vector<std::string> Lines;
  Lines.push_back("SELECT *");
  Lines.push_back("FROM KrSlovnik" + std::to_string(Len));
  switch (Settings.WordDifficulty) {
    case 1: Lines.push_back("WHERE ((BEZNE = TRUE) OR (BEZNE = FALSE))"); break;
    case 2: Lines.push_back("WHERE ((BEZNE = TRUE) OR (OFICIALNE = TRUE))"); break;
    case 3: Lines.push_back("WHERE (BEZNE = TRUE)"); break;
    case 4: Lines.push_back("WHERE (OFICIALNE = TRUE)"); break;
    default: break;
  }
  std::vector<TVariant> Letters;
  if (Pattern != nullptr) {
    AddKnownLetterLines(Pattern->LettersCopy, std::min<int>(Pattern->Len, MaxLength), Lines, Letters);
  }
  // The rows in the order of the primary index, whichever index SQLite
  // picks for the letters: the generator's choices depend on the order.
  Lines.push_back("ORDER BY ID");
  std::string Text;
  for (size_t I = 0; I < Lines.size(); ++I) {
    if (I > 0) Text += '\n';
    Text += Lines[I];
  }
  Query.SQL().SetText(Text);
  Query.Params().Assign(std::move(Letters));
}

void Tdm::ReopenQuery(TDataSet& DataSet) {
  try {
    DataSet.Close();
    DataSet.Open();
  } catch (const EDatabaseError&) {
    DataSet.Close();
  }
}

std::string Tdm::GetWord(TDataSet& DataSet, int Len) {
  std::string Word;
  ReadLetterColumns(DataSet, WordRowFirstLetterColumn, Len, Word);
  return Word;
}

void Tdm::GetClues(int Id, int Len, bool PreferDictionary, std::string& Clue, std::string& OtherClue) {
  Clue = NoClue;
  // A word of a length without a table (a damaged crossword file) has no clue.
  if (!OpenRZ(Len)) return;
  TIndexGuard Index(tKrRZxy);
  tKrRZxy.SetIndexName(PrimaryIndexName);
  if (!tKrRZxy.FindKey({TVariant(Id)})) return;
  ChooseClues(tKrRZxy.FieldByName("ZADANIE").AsString(), tKrRZxy.FieldByName("ZADANIE_2").AsString(),
              PreferDictionary, Clue, OtherClue);
}

void Tdm::ChooseClues(std::string_view DictionaryClue, std::string_view UserClue, bool PreferDictionary,
                      std::string& Clue, std::string& OtherClue) {
  std::string Dictionary = Trim(DictionaryClue);
  std::string User = Trim(UserClue);
  if (!PreferDictionary && !User.empty()) {
    Clue = User;
    OtherClue = Dictionary;
  } else {
    Clue = IsQuestionMarks(Dictionary) ? std::string(NoClue) : Dictionary;
    OtherClue = User;
  }
}

bool Tdm::SetClue2(int Id, int /*Len*/, const std::string& Clue) {
  if (!tKrRZxy.Active()) return false;
  TIndexGuard Index(tKrRZxy);
  tKrRZxy.SetIndexName(PrimaryIndexName);
  if (!tKrRZxy.FindKey({TVariant(Id)})) return false;
  tKrRZxy.Edit();
  tKrRZxy.FieldByName("ZADANIE_2").SetAsString(Clue);
  try {
    tKrRZxy.FieldByName("DAT_MOD").SetAsDate(TDate::Today());
  } catch (const std::exception&) {
  }
  tKrRZxy.Post();
  MarkModified();
  return true;
}

bool Tdm::TouchRZ(int Id, int /*Len*/) {
  if (!tKrRZxy.Active()) return false;
  TIndexGuard Index(tKrRZxy);
  tKrRZxy.SetIndexName(PrimaryIndexName);
  if (!tKrRZxy.FindKey({TVariant(Id)})) return false;
  tKrRZxy.Edit();
  try {
    tKrRZxy.FieldByName("DAT_MOD").SetAsDate(TDate::Today());
  } catch (const std::exception&) {
  }
  tKrRZxy.Post();
  return true;
}

std::string Tdm::GetClueText(int Id, int Len) {
  TCursorGuard Cursor(crHourGlass);
  struct TCloser {
    Tdm& Module;
    ~TCloser() { Module.CloseTables(); }
  } Closer{*this};
  std::string Clue;
  std::string User;
  GetClues(Id, Len, true, Clue, User);
  User = Trim(User);
  if (!User.empty() && User != NoClue) return User;
  std::string Dictionary = Trim(Clue);
  if (!Dictionary.empty() && Dictionary != NoClue) return Dictionary;
  return ClueNotAvailableText;
}

int Tdm::AddWord(const std::string& Typed, const std::string& Clue, int Category) {
  // Only cell codes are stored: what the user typed in lower case is upper-cased, anything else refused.
  std::string Word = Typed;
  for (char& C : Word) {
    C = TKriz::CellCodeOf(std::string_view(&C, 1));
    if (C == 0) return -1;
  }
  const int L = int(std::min<size_t>(Word.size(), size_t(MaxLength) + 1));
  TCursorGuard Cursor(crHourGlass);
  struct TCloser {
    Tdm& Module;
    ~TCloser() { Module.CloseTables(); }
  } Closer{*this};
  if (!OpenSlovnik(L) || !OpenRZ(L) || !OpenKategorie()) return -1;

  // The word row, its clue row and the counts go in together or not at all.
  try {
    TTransactionGuard Transaction(session_, DatabaseAliasName);
    try {
      tKrSlovnikxy.Append();
      tKrSlovnikxy.FieldByName("KATEGORIA").SetAsInteger(Category);
      tKrSlovnikxy.FieldByName("BEZNE").SetAsBoolean(true);
      tKrSlovnikxy.FieldByName("OFICIALNE").SetAsBoolean(false);
      for (int I = 1; I <= L; ++I) {
        tKrSlovnikxy.FieldByName("CHAR_" + std::to_string(I)).SetAsString(Word.substr(size_t(I - 1), 1));
      }
      tKrSlovnikxy.Post();
      const int64_t Id = tKrSlovnikxy.FieldByName("ID").AsInteger();
      if (Id < 0 || Id > std::numeric_limits<int>::max()) throw EDatabaseError("the new word's ID is out of range");
      const TDate Today = TDate::Today();

      try {
        tKrRZxy.Append();
        tKrRZxy.FieldByName("ID_RIESENIE").SetAsInteger(Id);
        tKrRZxy.FieldByName("RIESENIE").SetAsString(TKriz::DecodeDigraphs(Word));
        tKrRZxy.FieldByName("ZADANIE").SetAsString(Clue);
        tKrRZxy.FieldByName("ZADANIE_2").SetAsString("");
        tKrRZxy.Fields(4).SetAsDate(Today);
        tKrRZxy.FieldByName("DAT_MOD").SetAsDate(Today);
        tKrRZxy.Post();
      } catch (const EDatabaseError&) {
        // A clue row that cannot take the dates is stored without them.
        tKrRZxy.Cancel();
        tKrRZxy.Append();
        tKrRZxy.FieldByName("ID_RIESENIE").SetAsInteger(Id);
        tKrRZxy.FieldByName("RIESENIE").SetAsString(TKriz::DecodeDigraphs(Word));
        tKrRZxy.FieldByName("ZADANIE").SetAsString(Clue);
        tKrRZxy.FieldByName("ZADANIE_2").SetAsString("");
        tKrRZxy.Post();
      }
      if (!AddToCategoryCount(Category, +1)) throw EDatabaseError("the category table cannot be opened");
      Transaction.Commit();
      return int(Id);
    } catch (const std::exception&) {
      CancelQuietly(tKrSlovnikxy);
      CancelQuietly(tKrRZxy);
      throw;
    }
  } catch (const std::exception&) {
    // The word table stays open and would still list the undone row.
    tKrSlovnikxy.Close();
    return -1;
  }
}

bool Tdm::DeleteWord(int Id, int Len) {
  TCursorGuard Cursor(crHourGlass);
  struct TCloser {
    Tdm& Module;
    ~TCloser() { Module.CloseTables(); }
  } Closer{*this};
  if (!OpenSlovnik(Len) || !OpenRZ(Len) || !OpenKategorie()) return false;

  try {
    TIndexGuard WordIndex(tKrSlovnikxy);
    TTransactionGuard Transaction(session_, DatabaseAliasName);
    bool Deleted = false;
    tKrSlovnikxy.SetIndexName(PrimaryIndexName);
    if (tKrSlovnikxy.FindKey({TVariant(Id)})) {
      tKrSlovnikxy.Delete();
      Deleted = true;
    }
    tKrRZxy.SetIndexName(PrimaryIndexName);
    if (tKrRZxy.FindKey({TVariant(Id)})) tKrRZxy.Delete();
    // Only a deleted word leaves the own words' count.
    if (Deleted && !AddToCategoryCount(OwnWordsCategory, -1)) {
      throw EDatabaseError("the category table cannot be opened");
    }
    Transaction.Commit();
    return true;
  } catch (const std::exception&) {
    tKrSlovnikxy.Close();
    return false;
  }
}

bool Tdm::SetWordCategory(int Id, int Len, int Category) {
  // The table of another length may still be open: never edit that one.
  if (!OpenSlovnik(Len)) return false;
  TIndexGuard Index(tKrSlovnikxy);
  tKrSlovnikxy.SetIndexName(PrimaryIndexName);
  if (!tKrSlovnikxy.FindKey({TVariant(Id)})) return false;
  tKrSlovnikxy.Edit();
  tKrSlovnikxy.FieldByName("KATEGORIA").SetAsInteger(Category);
  tKrSlovnikxy.Post();
  return true;
}

bool Tdm::MoveWordCategory(int Id, int Len, int From, int To) {
  const int64_t Left = Magnitude(From);
  const int64_t Joined = Magnitude(To);
  // The word and the counts move together or not at all.
  try {
    TTransactionGuard Transaction(session_, DatabaseAliasName);
    if (!SetWordCategory(Id, Len, To)) return false;
    if (Left != Joined && (Left > std::numeric_limits<int>::max() || Joined > std::numeric_limits<int>::max() ||
                           !AddToCategoryCount(int(Left), -1) || !AddToCategoryCount(int(Joined), +1)))
      throw EDatabaseError("the category counts cannot be moved");
    Transaction.Commit();
    return true;
  } catch (const std::exception&) {
    // The word table stays open and would still show the undone change.
    tKrSlovnikxy.Close();
    return false;
  }
}

bool Tdm::AddToCategoryCount(int Code, int Delta) {
  // The counts of a chain move together; a parent met twice (a damaged
  // table) ends the walk instead of looping for ever.
  std::set<int64_t> Visited{Code};
  std::optional<TTransactionGuard> Transaction;
  int64_t Current = Code;
  for (;;) {
    if (!OpenKategorie()) return false;
    if (!Transaction) Transaction.emplace(session_, DatabaseAliasName);
    int64_t Parent = -1;
    try {
      if (tKategorie.FindKey({TVariant(Current)})) {
        tKategorie.Edit();
        TField& Count = tKategorie.FieldByName("POCET_SLOV");
        Count.SetAsInteger(SaturatedSum(Count.AsInteger(), Delta));
        tKategorie.Post();
        Parent = tKategorie.FieldByName("KOD_RODICA").AsInteger();
      }
    } catch (const std::exception&) {
      tKategorie.Close();
      throw;
    }
    tKategorie.Close();
    if (Parent < 0 || !Visited.insert(Parent).second) break;
    Current = Parent;
  }
  Transaction->Commit();
  return true;
}

bool Tdm::SwitchCategories(int Schema, const std::function<void(const std::string& Column)>& Switch) {
  if (!ValidSchema(Schema)) return false;
  TCursorGuard Cursor;
  if (!OpenKategorie()) return false;
  SetScreenCursor(crHourGlass);
  struct TCloser {
    TTable& Table;
    ~TCloser() { Table.Close(); }
  } Closer{tKategorie};
  TTransactionGuard Transaction(session_, DatabaseAliasName);
  try {
    Switch(SchemaColumn(Schema));
    Transaction.Commit();
  } catch (const std::exception&) {
    CancelQuietly(tKategorie);
    throw;
  }
  return true;
}

void Tdm::SetCategoryEnabled(int Code, bool Enabled, int Schema) {
  const bool Switched = SwitchCategories(Schema, [&](const std::string& Column) {
    auto SetFlag = [&](bool Value) {
      tKategorie.Edit();
      tKategorie.FieldByName(Column).SetAsBoolean(Value);
      tKategorie.Post();
    };
    auto Parent = [&] { return tKategorie.FieldByName("KOD_RODICA").AsInteger(); };
    if (!tKategorie.FindKey({TVariant(Code)})) return;
    SetFlag(Enabled);
    const int64_t R = Parent();
    if (R == -1) {
      // A main category carries the subcategories that follow it.
      tKategorie.Next();
      while (!tKategorie.Eof() && Parent() == Code) {
        SetFlag(Enabled);
        tKategorie.Next();
      }
    } else if (tKategorie.FindKey({TVariant(R)})) {
      if (Enabled) {
        SetFlag(true);
      } else {
        // The main category goes off with its last enabled subcategory.
        bool AnyEnabled = false;
        tKategorie.Next();
        while (!tKategorie.Eof() && Parent() == R && !AnyEnabled) {
          AnyEnabled = tKategorie.FieldByName(Column).AsBoolean();
          tKategorie.Next();
        }
        if (!AnyEnabled && tKategorie.FindKey({TVariant(R)})) SetFlag(false);
      }
    }
  });
  if (!Switched) return;
  MarkModified();
  if (LoadDisabledCategoriesHook) LoadDisabledCategoriesHook(Schema);
}

bool Tdm::SetAllCategoriesEnabled(bool Enabled, int Schema) {
  const bool Switched = SwitchCategories(Schema, [&](const std::string& Column) {
    for (tKategorie.First(); !tKategorie.Eof(); tKategorie.Next()) {
      tKategorie.Edit();
      tKategorie.FieldByName(Column).SetAsBoolean(Enabled);
      tKategorie.Post();
    }
  });
  if (!Switched) return false;
  MarkModified();
  if (Enabled) {
    if (ClearDisabledCategoriesHook) ClearDisabledCategoriesHook();
  } else if (LoadDisabledCategoriesHook) {
    LoadDisabledCategoriesHook(Schema);
  }
  return true;
}

bool Tdm::SetWordBlocked(int Id, int Len, bool Blocked) {
  TCursorGuard Cursor(crHourGlass);
  struct TCloser {
    Tdm& Module;
    ~TCloser() { Module.CloseTables(); }
  } Closer{*this};
  if (!OpenSlovnik(Len)) return false;
  try {
    TIndexGuard Index(tKrSlovnikxy);
    tKrSlovnikxy.SetIndexName(PrimaryIndexName);
    if (!tKrSlovnikxy.FindKey({TVariant(Id)})) return false;
    tKrSlovnikxy.Edit();
    TField& Category = tKrSlovnikxy.FieldByName("KATEGORIA");
    const int64_t Code = Magnitude(Category.AsInteger());
    Category.SetAsInteger(Blocked ? -Code : Code);
    tKrSlovnikxy.Post();
    tKrSlovnikxy.Refresh();
  } catch (const std::exception&) {
    return false;
  }
  // The stamp is a note on the side: the word is blocked without it.
  try {
    if (OpenRZ(Len)) TouchRZ(Id, Len);
  } catch (const std::exception&) {
  }
  return true;
}

int Tdm::CountEnabledWords(int Schema) {
  if (!ValidSchema(Schema)) return 0;
  struct TCloser {
    Tdm& Module;
    ~TCloser() { Module.CloseTables(); }
  } Closer{*this};
  if (!OpenKategorie()) return 0;
  const std::string Column = SchemaColumn(Schema);
  int64_t Sum = 0;
  tKategorie.First();
  while (!tKategorie.Eof()) {
    if (tKategorie.FieldByName("KOD_RODICA").AsInteger() != -1 && tKategorie.FieldByName(Column).AsBoolean()) {
      Sum = SaturatedSum(Sum, tKategorie.FieldByName("POCET_SLOV").AsInteger());
    }
    tKategorie.Next();
  }
  return ClampToInt32(Sum);
}

void Tdm::CloseAndFree() {
  queKandidati.Close();
  queKandidati2.Close();
  tKrRZxy.Close();
}

void CreateDm() {
  FreeDm();
  Tdm* Module = new Tdm();
  try {
    Module->SetupSession();
  } catch (...) {
    delete Module;
    throw;
  }
  dm = Module;
}

void FreeDm() {
  if (dm == nullptr) return;
  dm->CloseAndFree();
  delete dm;
  dm = nullptr;
}
