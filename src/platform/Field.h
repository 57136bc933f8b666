#pragma once

#include "platform/Date.h"
#include "platform/Variant.h"

#include <cstdint>
#include <string>
#include <string_view>

class TDataSet;

// The field type follows the column's declared type: INTEGER, BOOLEAN
// (stored 0/1), TEXT, REAL, DATE ("YYYY-MM-DD" text); an INTEGER PRIMARY KEY
// AUTOINCREMENT column is AutoIncrement.
enum class TFieldType { Integer, AutoIncrement, Boolean, Text, Float, Date };

// One stored value as SQLite holds it: Null, Integer, Float or Text. Text
// points into the data set's buffers and is valid until the cursor moves.
struct TCellView {
  TVariantType Type = TVariantType::Null;
  int64_t Integer = 0;
  double Float = 0;
  std::string_view Text;
};

// A column of the current row of a data set. Reads convert strictly (see
// TVariant); a NULL reads as 0, False and "", and AsDate of a NULL throws.
// Setters work only while the data set is in edit or insert state and
// convert strictly to the column's type: "abc" into an INTEGER column is an
// EDatabaseError, while a TEXT column takes any value as its text form.
class TField {
 public:
  TField(const TField&) = delete;
  TField& operator=(const TField&) = delete;

  const std::string& FieldName() const { return name_; }
  TFieldType DataType() const { return type_; }
  int Index() const { return index_; }
  bool ReadOnly() const { return readOnly_; }
  TDataSet& DataSet() const { return owner_; }

  bool IsNull() const;
  int64_t AsInteger() const;
  bool AsBoolean() const;
  std::string AsString() const;
  double AsFloat() const;
  TDate AsDate() const;
  // Typed by the field: Boolean for a BOOLEAN column, Date for a DATE column
  // holding a valid date, Null for NULL, else the stored integer, float or text.
  TVariant Value() const;

  void SetAsInteger(int64_t value);
  void SetAsBoolean(bool value);
  void SetAsString(std::string_view value);
  void SetAsFloat(double value);
  void SetAsDate(TDate value);
  // A Null value clears the field.
  void SetValue(const TVariant& value);
  void Clear();

  // value converted strictly to what this column stores (EDatabaseError when
  // it does not convert): the form that setters write and key searches bind.
  TVariant StorageValue(const TVariant& value) const;

  static TFieldType TypeFromDeclaration(std::string_view declaredType);
  static const char* TypeName(TFieldType type);

 private:
  friend class TDataSet;
  TField(TDataSet& owner, int index, std::string name, TFieldType type, bool readOnly)
      : owner_(owner), index_(index), name_(std::move(name)), type_(type), readOnly_(readOnly) {}

  TCellView Cell() const;
  TVariant Interpret(const TCellView& cell) const;
  [[noreturn]] void Rethrow(const std::exception& error) const;

  TDataSet& owner_;
  int index_;
  std::string name_;
  TFieldType type_;
  bool readOnly_;
};
