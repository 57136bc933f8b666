/*
 * Forwards binding, stepping and column reads to an SQLite statement borrowed from a
 * TDatabaseFile, and hands it back on release, destruction or move assignment. Values are bound
 * before the first Step, and the column readers then describe the row for which the last Step
 * answered true. SQLite errors in binding and stepping go to the owner's Fail, while a wrong
 * number of values is thrown here.
 */
#include "platform/Statement.h"

#include "platform/DatabaseFile.h"
#include "platform/DatabaseError.h"

#include <sqlite3.h>

#include <string>

// Emptying the source leaves one holder, so the statement goes back to the owner once.
TStatement::TStatement(TStatement&& other) noexcept
    : owner_(other.owner_), entry_(other.entry_), statement_(other.statement_), reachesFile_(other.reachesFile_) {
  other.owner_ = nullptr;
  other.entry_ = nullptr;
  other.statement_ = nullptr;
}

TStatement& TStatement::operator=(TStatement&& other) noexcept {
  if (this != &other) {
    // The statement held so far goes back first, since overwriting the pointers would lose it.
    // Without the self check this would release the very statement being taken.
    Release();
    owner_ = other.owner_;
    entry_ = other.entry_;
    statement_ = other.statement_;
    reachesFile_ = other.reachesFile_;
    other.owner_ = nullptr;
    other.entry_ = nullptr;
    other.statement_ = nullptr;
  }
  return *this;
}

TStatement::~TStatement() { Release(); }

void TStatement::Release() {
  if (statement_ != nullptr) owner_->ReleaseStatement(entry_, statement_);
  owner_ = nullptr;
  entry_ = nullptr;
  statement_ = nullptr;
}

int TStatement::ParameterCount() const { return sqlite3_bind_parameter_count(statement_); }

void TStatement::Bind(int index, const TVariant& value) {
  int result = SQLITE_OK;
  switch (value.Type()) {
    case TVariantType::Null: result = sqlite3_bind_null(statement_, index); break;
    case TVariantType::Integer: result = sqlite3_bind_int64(statement_, index, value.AsInteger()); break;
    case TVariantType::Float: result = sqlite3_bind_double(statement_, index, value.AsFloat()); break;
    case TVariantType::Boolean: result = sqlite3_bind_int(statement_, index, value.AsBoolean() ? 1 : 0); break;
    case TVariantType::Text: {
      std::string_view text = value.TextView();
      // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the value need not
      // outlive it; the local date text below depends on this.
      result = sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
      break;
    }
    case TVariantType::Date: {
      std::string text = value.AsDate().ToString();
      result = sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
      break;
    }
  }
  if (result != SQLITE_OK) owner_->Fail("Cannot bind parameter " + std::to_string(index));
}

void TStatement::BindAll(const std::vector<TVariant>& values) {
  // Checked before binding because SQLite reads an unbound parameter as NULL: two values for three
  // "?" would otherwise run with a silent NULL.
  int expected = ParameterCount();
  if (expected != int(values.size())) {
    throw EDatabaseError("The statement takes " + std::to_string(expected) + " parameter(s) but " +
                         std::to_string(values.size()) + " were given");
  }
  for (int i = 0; i < expected; ++i) Bind(i + 1, values[size_t(i)]);
}

bool TStatement::Step() {
  int result = sqlite3_step(statement_);
  if (result == SQLITE_ROW || result == SQLITE_DONE) {
    if (reachesFile_) owner_->Succeeded();
    return result == SQLITE_ROW;
  }
  owner_->Fail("SQL statement failed");
}

void TStatement::Run() {
  while (Step()) {
  }
}

int TStatement::ColumnCount() const { return sqlite3_column_count(statement_); }

TVariantType TStatement::ColumnType(int column) const {
  switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_INTEGER: return TVariantType::Integer;
    case SQLITE_FLOAT: return TVariantType::Float;
    case SQLITE_NULL: return TVariantType::Null;
    default: return TVariantType::Text;
  }
}

int64_t TStatement::ColumnInteger(int column) const { return sqlite3_column_int64(statement_, column); }

double TStatement::ColumnFloat(int column) const { return sqlite3_column_double(statement_, column); }

std::string_view TStatement::ColumnText(int column) const {
  // The text is fetched before its length, as this call may convert the value and the byte count
  // must be that of the result. The view points into SQLite's memory and ends with the next Step
  // or release.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  if (text == nullptr) return {};
  return std::string_view(text, size_t(sqlite3_column_bytes(statement_, column)));
}

TVariant TStatement::ColumnValue(int column) const {
  switch (ColumnType(column)) {
    case TVariantType::Integer: return TVariant(ColumnInteger(column));
    case TVariantType::Float: return TVariant(ColumnFloat(column));
    case TVariantType::Text: return TVariant(ColumnText(column));
    // Only Null arrives here: a Boolean or Date was bound as an integer or text and is read back
    // as such.
    default: return TVariant::Null();
  }
}
