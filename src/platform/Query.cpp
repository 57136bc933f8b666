/*
 * Runs SQL and buffers its rows as they are needed. DoOpen prepares and binds the statement,
 * registers the query with its database file and fetches the first row. After that RowAvailable
 * and RowCount pull further rows through FetchRow into one flat cell array and one shared text
 * buffer, from which ReadCell serves the cursor. EndFetching gives up the statement and the
 * registration together, whether the rows ran out, a step failed or the query was closed.
 */
#include "platform/Query.h"

#include "platform/DatabaseConnection.h"
#include "platform/DatabaseFile.h"
#include "platform/DatabaseError.h"

#include <sqlite3.h>

#include <limits>

TQuery::TQuery(TDatabaseSession& session) : TDataSet(session) {
  sql_.SetOnChange([this] { SqlChanged(); });
  params_.SetOnChange([this] { Close(); });
}

// Closed here because virtual calls made from the base destructor would no longer reach DoClose.
TQuery::~TQuery() { Close(); }

void TQuery::SqlChanged() {
  sqlTextValid_ = false;
  Close();
}

const std::string& TQuery::SqlText() {
  if (!sqlTextValid_) {
    sqlText_ = sql_.Text();
    sqlTextValid_ = true;
  }
  return sqlText_;
}

void TQuery::DoOpen() {
  if (DatabaseName().empty()) Fail("no database name is set");
  TDatabaseConnection& connection = Session().Connection(DatabaseName());
  TStatement statement = connection.Prepare(SqlText());
  columnCount_ = statement.ColumnCount();
  if (columnCount_ == 0) Fail("the statement returns no rows; run it with ExecSQL");
  statement.BindAll(params_.Values());

  // The declared type where the column comes straight from a table, else the
  // first row's value tells.
  defs_.resize(size_t(columnCount_));
  undeclared_.assign(size_t(columnCount_), false);
  for (int i = 0; i < columnCount_; ++i) {
    const char* name = sqlite3_column_name(statement.Handle(), i);
    // SQLite gives no declared type for an expression such as COUNT(*), so that column starts as
    // Text and is settled by the first row.
    const char* declared = sqlite3_column_decltype(statement.Handle(), i);
    defs_[size_t(i)].Name = name != nullptr ? name : "";
    defs_[size_t(i)].Type = declared != nullptr ? TField::TypeFromDeclaration(declared) : TFieldType::Text;
    undeclared_[size_t(i)] = declared == nullptr;
  }

  cells_.clear();
  text_.clear();
  rowCount_ = 0;
  // The owner is taken before the statement is moved away on the next line.
  file_ = statement.Owner();
  pending_ = std::move(statement);
  file_->AddPendingQuery(this);
  if (FetchRow()) {
    for (int i = 0; i < columnCount_; ++i) {
      if (!undeclared_[size_t(i)]) continue;
      TVariantType stored = cells_[size_t(i)].Type;
      if (stored == TVariantType::Integer) defs_[size_t(i)].Type = TFieldType::Integer;
      if (stored == TVariantType::Float) defs_[size_t(i)].Type = TFieldType::Float;
    }
  }
  DefineFields(defs_, true);
  ++Session().MutableCounters().QueriesOpened;
}

// Each row appends exactly columnCount_ cells, so with 3 columns row 2 starts at cell 6, as
// LoadRow computes.
bool TQuery::FetchRow() const {
  if (pending_.Handle() == nullptr) return false;
  bool row = false;
  try {
    row = pending_.Step();
  } catch (...) {
    EndFetching();
    throw;
  }
  if (!row) {
    EndFetching();
    return false;
  }
  for (int i = 0; i < columnCount_; ++i) {
    TCell cell;
    cell.Type = pending_.ColumnType(i);
    switch (cell.Type) {
      case TVariantType::Integer: cell.Value.Integer = pending_.ColumnInteger(i); break;
      case TVariantType::Float: cell.Value.Float = pending_.ColumnFloat(i); break;
      case TVariantType::Text: {
        std::string_view text = pending_.ColumnText(i);
        // Offsets and lengths are 32-bit, so the whole buffer must stay within that range.
        if (text_.size() + text.size() > std::numeric_limits<uint32_t>::max()) {
          EndFetching();
          Fail("the result is too large");
        }
        // An offset is kept instead of a pointer, because appending later rows may move the
        // buffer.
        cell.Value.Text.Offset = uint32_t(text_.size());
        cell.Value.Text.Length = uint32_t(text.size());
        text_.append(text);
        break;
      }
      default: cell.Value.Integer = 0; break;
    }
    cells_.push_back(cell);
  }
  // Counted only once all its cells are stored, so a partly read row is never reported as
  // available.
  ++rowCount_;
  ++Session().MutableCounters().RowsRead;
  return true;
}

void TQuery::FetchRemaining() const {
  while (FetchRow()) {
  }
}

void TQuery::EndFetching() const {
  if (pending_.Handle() == nullptr) return;
  pending_.Release();
  if (file_ != nullptr) file_->RemovePendingQuery(this);
}

int TQuery::RowCount() const {
  FetchRemaining();
  return rowCount_;
}

bool TQuery::RowAvailable(int position) const {
  // A negative position fetches nothing, as rowCount_ is never below zero.
  while (position >= rowCount_ && FetchRow()) {
  }
  return position >= 0 && position < rowCount_;
}

void TQuery::DoClose() {
  // Must run before file_ is cleared, since it needs the file to unregister the query.
  EndFetching();
  file_ = nullptr;
  cells_.clear();
  text_.clear();
  rowCount_ = 0;
  row_ = 0;
}

TCellView TQuery::ReadCell(int index) const {
  TCellView view;
  if (Position() < 0 || index < 0 || index >= columnCount_) return view;
  const TCell& cell = cells_[row_ + size_t(index)];
  view.Type = cell.Type;
  switch (cell.Type) {
    case TVariantType::Integer: view.Integer = cell.Value.Integer; break;
    case TVariantType::Float: view.Float = cell.Value.Float; break;
    case TVariantType::Text:
      view.Text = std::string_view(text_.data() + cell.Value.Text.Offset, cell.Value.Text.Length);
      break;
    default: break;
  }
  return view;
}

int TQuery::ExecSQL() {
  if (DatabaseName().empty()) Fail("no database name is set");
  // If execution throws, the previous count and the statement counter stay as they were.
  rowsAffected_ = Session().Connection(DatabaseName()).Execute(SqlText(), params_.Values());
  ++Session().MutableCounters().StatementsExecuted;
  return rowsAffected_;
}
