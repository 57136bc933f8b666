/*
 * Converts between the raw cells of a data set and the typed values callers ask for. A field keeps
 * no value of its own: each read takes a fresh TCellView from the owning data set, then converts
 * the cell directly or passes it through Interpret, which applies the column's type. Writes all
 * meet in SetValue, which checks the data set's state, converts by StorageValue and hands the
 * result to the owner. Conversion errors from the typed reads and from StorageValue are rethrown
 * with the field's name in front.
 */
#include "platform/Field.h"

#include "platform/DataSet.h"
#include "platform/DatabaseError.h"

namespace {

// Only text is folded to upper case, and only for ASCII letters, so word must be given in upper
// case or it can never match.
bool ContainsIgnoreCase(std::string_view text, std::string_view word) {
  if (word.size() > text.size()) return false;
  for (size_t start = 0; start + word.size() <= text.size(); ++start) {
    bool same = true;
    for (size_t i = 0; i < word.size() && same; ++i) {
      char c = text[start + i];
      if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
      same = c == word[i];
    }
    if (same) return true;
  }
  return false;
}

}  // namespace

// The first matching substring decides, so the order of the tests is part of the result. "BIGINT"
// gives Integer, "VARCHAR(20)" gives Text and "DOUBLE PRECISION" gives Float through "DOUB".
// AutoIncrement is never answered here, because the declared type alone cannot tell it.
TFieldType TField::TypeFromDeclaration(std::string_view declared) {
  // BOOLEAN and DATE first: "DATETIME" is a date, not an INT-something.
  if (ContainsIgnoreCase(declared, "BOOL")) return TFieldType::Boolean;
  if (ContainsIgnoreCase(declared, "DATE")) return TFieldType::Date;
  if (ContainsIgnoreCase(declared, "INT")) return TFieldType::Integer;
  if (ContainsIgnoreCase(declared, "CHAR") || ContainsIgnoreCase(declared, "TEXT") ||
      ContainsIgnoreCase(declared, "CLOB")) {
    return TFieldType::Text;
  }
  if (ContainsIgnoreCase(declared, "REAL") || ContainsIgnoreCase(declared, "FLOA") ||
      ContainsIgnoreCase(declared, "DOUB") || ContainsIgnoreCase(declared, "NUMERIC") ||
      ContainsIgnoreCase(declared, "DECIMAL")) {
    return TFieldType::Float;
  }
  // An unrecognised or empty declaration counts as Text.
  return TFieldType::Text;
}

const char* TField::TypeName(TFieldType type) {
  switch (type) {
    case TFieldType::Integer: return "integer";
    case TFieldType::AutoIncrement: return "auto-increment";
    case TFieldType::Boolean: return "Boolean";
    case TFieldType::Text: return "text";
    case TFieldType::Float: return "float";
    case TFieldType::Date: return "date";
  }
  return "unknown";
}

TCellView TField::Cell() const { return owner_.CellOf(*this); }

// Being [[noreturn]], this lets the catch blocks of the value-returning readers end without a
// return.
void TField::Rethrow(const std::exception& error) const {
  throw EDatabaseError("Field " + name_ + ": " + error.what());
}

// The stored type is looked at first and the column's type second, since a cell need not match its
// column: text in an Integer column stays text, and an integer in a Date column stays an integer.
TVariant TField::Interpret(const TCellView& cell) const {
  switch (cell.Type) {
    case TVariantType::Integer:
      if (type_ == TFieldType::Boolean) return TVariant(cell.Integer != 0);
      if (type_ == TFieldType::Float) return TVariant(double(cell.Integer));
      return TVariant(cell.Integer);
    case TVariantType::Float:
      if (type_ == TFieldType::Boolean) return TVariant(cell.Float != 0);
      return TVariant(cell.Float);
    case TVariantType::Text:
      if (type_ == TFieldType::Date) {
        // Text that is no existing day, such as "2023-02-29", falls through and is answered as
        // text instead of throwing.
        if (auto date = TDate::Parse(cell.Text)) return TVariant(*date);
      }
      return TVariant(cell.Text);
    default:
      return TVariant::Null();
  }
}

bool TField::IsNull() const { return Cell().Type == TVariantType::Null; }

TVariant TField::Value() const { return Interpret(Cell()); }

int64_t TField::AsInteger() const {
  TCellView cell = Cell();
  try {
    switch (cell.Type) {
      case TVariantType::Null: return 0;
      case TVariantType::Integer:
        // Any nonzero value in a Boolean column reads as 1, so a stored 5 gives 1 here and True in
        // AsBoolean.
        if (type_ == TFieldType::Boolean) return cell.Integer != 0 ? 1 : 0;
        return cell.Integer;
      case TVariantType::Text:
        // Date columns leave the switch so that Interpret can make a Date of the text before
        // TVariant converts it.
        if (type_ == TFieldType::Date) break;
        return TVariant::TextToInteger(cell.Text);
      default: break;
    }
    return Interpret(cell).AsInteger();
  } catch (const EDatabaseError& error) {
    Rethrow(error);
  }
}

bool TField::AsBoolean() const {
  TCellView cell = Cell();
  try {
    switch (cell.Type) {
      case TVariantType::Null: return false;
      case TVariantType::Integer: return cell.Integer != 0;
      case TVariantType::Text:
        if (type_ == TFieldType::Date) break;
        return TVariant::TextToBoolean(cell.Text);
      default: break;
    }
    return Interpret(cell).AsBoolean();
  } catch (const EDatabaseError& error) {
    Rethrow(error);
  }
}

// Stored text is returned unchanged even for a Date column, so a malformed date can still be
// shown. Other cells go through Interpret first, which makes a 1 in a Boolean column the text of a
// Boolean, not of a number.
std::string TField::AsString() const {
  TCellView cell = Cell();
  switch (cell.Type) {
    case TVariantType::Null: return std::string();
    case TVariantType::Text: return std::string(cell.Text);
    default: return Interpret(cell).AsString();
  }
}

double TField::AsFloat() const {
  TCellView cell = Cell();
  try {
    switch (cell.Type) {
      case TVariantType::Null: return 0.0;
      case TVariantType::Integer:
        if (type_ == TFieldType::Boolean) return cell.Integer != 0 ? 1.0 : 0.0;
        return double(cell.Integer);
      case TVariantType::Float: return cell.Float;
      case TVariantType::Text:
        if (type_ == TFieldType::Date) break;
        return TVariant::TextToFloat(cell.Text);
      default: break;
    }
    return Interpret(cell).AsFloat();
  } catch (const EDatabaseError& error) {
    Rethrow(error);
  }
}

TDate TField::AsDate() const {
  TCellView cell = Cell();
  try {
    // Text is parsed as a date whatever the column's type, so a Text column holding "2024-05-01"
    // can be read as a date too.
    if (cell.Type == TVariantType::Text) return TVariant::TextToDate(cell.Text);
    return Interpret(cell).AsDate();
  } catch (const EDatabaseError& error) {
    Rethrow(error);
  }
}

// Null passes through for every column type before any conversion. Booleans become the integers 0
// and 1, and dates become their "YYYY-MM-DD" text.
TVariant TField::StorageValue(const TVariant& value) const {
  if (value.IsNull()) return TVariant::Null();
  try {
    switch (type_) {
      case TFieldType::Integer:
      case TFieldType::AutoIncrement: return TVariant(value.AsInteger());
      case TFieldType::Boolean: return TVariant(int64_t(value.AsBoolean() ? 1 : 0));
      case TFieldType::Float: return TVariant(value.AsFloat());
      case TFieldType::Text: return TVariant(value.AsString());
      case TFieldType::Date: return TVariant(value.AsDate().ToString());
    }
  } catch (const EDatabaseError& error) {
    Rethrow(error);
  }
  return TVariant::Null();
}

void TField::SetValue(const TVariant& value) {
  // The state check comes before the conversion, and the conversion before StoreCell, so a value
  // that does not convert throws without reaching the stored cell.
  owner_.CheckCanModify(*this);
  owner_.StoreCell(*this, StorageValue(value));
}

// The typed setters only wrap their argument, so the column's type, not the setter's, decides what
// is stored.
void TField::SetAsInteger(int64_t value) { SetValue(TVariant(value)); }
void TField::SetAsBoolean(bool value) { SetValue(TVariant(value)); }
void TField::SetAsString(std::string_view value) { SetValue(TVariant(value)); }
void TField::SetAsFloat(double value) { SetValue(TVariant(value)); }
void TField::SetAsDate(TDate value) { SetValue(TVariant(value)); }
void TField::Clear() { SetValue(TVariant::Null()); }
