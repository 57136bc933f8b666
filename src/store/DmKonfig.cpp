/*
 * Reads and writes single typed variables in a database table, and its reads and writes report
 * failures as codes. Each call refuses a table that is not open, switches to the name index, finds
 * the row and converts the value by that row's type letter; a scope guard puts the earlier index
 * back on the way out. The store created here is also published through dmKonfig, which is how the
 * settings loader reaches it. Until OpenTable has succeeded, a read or write answers -2.
 */
#include "store/DmKonfig.h"

#include <cmath>
#include <exception>

#include "platform/DatabaseError.h"
#include "platform/DatabaseLayout.h"
#include "platform/InstallationSettings.h"
#include "platform/ProgramFolder.h"
#include "store/Dm.h"

namespace {

// Owns the store; dmKonfig only borrows the pointer, and FreeKonfig deletes through this one.
TdmKonfig* Store = nullptr;

std::string TypeLetter(const TTable& Table) {
  std::string Letter = Table.FieldByName("VARIABLE_TYP").AsString();
  for (char& C : Letter) {
    if (C >= 'a' && C <= 'z') C = char(C - 'a' + 'A');
  }
  return Letter;
}

// The value of a column as its type letter reads it, strictly: a NULL or a
// text that is no number or Boolean is an error, never a silent 0.
TVariant ReadTyped(const TField& Field, const std::string& Letter) {
  if (Letter == "N") {
    if (Field.IsNull()) throw EDatabaseError("no number stored");
    double Number = Field.AsFloat();
    if (!std::isfinite(Number)) throw EDatabaseError("the stored number is not finite");
    return TVariant(Number);
  }
  if (Letter == "B") {
    if (Field.IsNull()) throw EDatabaseError("no Boolean stored");
    return TVariant(Field.AsBoolean());
  }
  // A NULL is not refused for a text, unlike a number or a Boolean.
  if (Letter == "T") return TVariant(Field.AsString());
  return TVariant();
}

// Puts the table back on the index it was found on; a pending edit is given
// up first. Errors here have nowhere to go: the table keeps the index it has.
class TIndexRestorer {
 public:
  // Must be constructed before the index switch, so that Saved is the index the caller had.
  explicit TIndexRestorer(TTable& Table) : Table(Table), Saved(Table.IndexName()) {}
  ~TIndexRestorer() {
    // An exception leaving a destructor would end the program, so both steps stay inside the try.
    try {
      if (Table.Active() && Table.State() != TDataSetState::Browse) Table.Cancel();
      Table.SetIndexName(Saved);
    } catch (const std::exception&) {
    }
  }
  TIndexRestorer(const TIndexRestorer&) = delete;
  TIndexRestorer& operator=(const TIndexRestorer&) = delete;

 private:
  TTable& Table;
  std::string Saved;
};

}  // namespace

// tKonfig_G is declared ahead of session_ and so is built first; it must take the parameter, as
// session_ is not bound yet.
TdmKonfig::TdmKonfig(TDatabaseSession& Session) : tKonfig_G(Session), session_(Session) {
  tKonfig_G.SetDatabaseName(DatabaseAliasName);
  tKonfig_G.SetTableName(KonfigTableName);
}

TdmKonfig::~TdmKonfig() { CloseAndFree(); }

void TdmKonfig::OpenTable() {
  TInstallationSettings Installation;
  Installation.Load(ProgramFolder() / kDbFolderName / kInstallationSettingsFileName);
  std::string Password = Installation.Value(kSessionPasswordKey);
  // Registered before Open, so the session already has the password when the table is opened.
  if (!Password.empty()) session_.AddPassword(std::move(Password));
  try {
    tKonfig_G.Open();
    isOpen_ = true;
  } catch (const std::exception&) {
    tKonfig_G.Close();
    isOpen_ = false;
  }
}

TVariant TdmKonfig::GetValue(const std::string& Name, int& Code) { return ReadVariable(Name, "VALUE", Code); }

TVariant TdmKonfig::GetDefaultValue(const std::string& Name, int& Code) {
  return ReadVariable(Name, "DEFAULT_VALUE", Code);
}

int TdmKonfig::SetValue(const std::string& Name, const TVariant& Value) { return WriteVariable(Name, Value); }

TVariant TdmKonfig::ReadVariable(const std::string& Name, const char* Column, int& Code) {
  TVariant Result;
  if (!isOpen_) {
    Code = -2;
    return Result;
  }
  Code = -1;
  try {
    TIndexRestorer Index(tKonfig_G);
    tKonfig_G.SetIndexName(KonfigNameIndex);
    if (!tKonfig_G.FindKey({TVariant(Name)})) {
      Code = -4;
      return Result;
    }
    const std::string Letter = TypeLetter(tKonfig_G);
    // Code is set ahead of each step, so a throw leaves the code of the step that failed. A NULL
    // under "N" is found, throws in ReadTyped and answers -5; a failure while fetching the type
    // letter still answers -1.
    Code = -5;
    try {
      Result = ReadTyped(tKonfig_G.FieldByName(Column), Letter);
      Code = 0;
    } catch (const std::exception&) {
      Result = TVariant();
    }
  } catch (const std::exception&) {
    // The index switch or the key search failed: the code tells.
  }
  return Result;
}

int TdmKonfig::WriteVariable(const std::string& Name, const TVariant& Value) {
  if (!isOpen_) return -2;
  int Code = -1;
  try {
    TIndexRestorer Index(tKonfig_G);
    tKonfig_G.SetIndexName(KonfigNameIndex);
    if (!tKonfig_G.FindKey({TVariant(Name)})) return -4;
    const std::string Letter = TypeLetter(tKonfig_G);
    Code = -5;
    try {
      // The value is converted inside the edit: one that does not convert throws before Post, and
      // the cancel below drops the edit. An unknown type letter assigns nothing, yet still posts
      // and answers 0.
      tKonfig_G.Edit();
      TField& Field = tKonfig_G.FieldByName("VALUE");
      if (Letter == "N") {
        double Number = Value.AsFloat();
        // Stored, it could never be read back as a number.
        if (!std::isfinite(Number)) throw EDatabaseError("the number is not finite");
        Field.SetAsFloat(Number);
      } else if (Letter == "B") {
        Field.SetAsBoolean(Value.AsBoolean());
      } else if (Letter == "T") {
        Field.SetAsString(Value.AsString());
      }
      tKonfig_G.Post();
      Code = 0;
    } catch (const std::exception&) {
      // A post that failed leaves nothing pending.
      try {
        if (tKonfig_G.State() != TDataSetState::Browse) tKonfig_G.Cancel();
      } catch (const std::exception&) {
      }
    }
  } catch (const std::exception&) {
  }
  return Code;
}

void TdmKonfig::CloseAndFree() { tKonfig_G.Close(); }

void CreateKonfig() {
  // A second call replaces the store instead of leaking the first. The new one stays published
  // even if its table does not open.
  FreeKonfig();
  Store = new TdmKonfig();
  dmKonfig = Store;
  Store->OpenTable();
}

void FreeKonfig() {
  if (Store == nullptr) return;
  // dmKonfig is cleared only while it still points here; another store put in its place is left
  // alone.
  if (dmKonfig == Store) dmKonfig = nullptr;
  Store->CloseAndFree();
  delete Store;
  Store = nullptr;
}

TdmKonfig* KonfigStore() { return Store; }
