/*
 * Walks and edits an SQLite table through a list of rowids held in memory. Opening reads the
 * table's columns and key, builds the SQL for the active index and loads the rowids in that order;
 * a cursor position is an index into this list, and only the current row's values are held. Edits
 * change that one record and mark its columns, and Post turns the marked ones into an UPDATE or
 * INSERT. Since positions shift when rows or the index change, the code finds a row again by its
 * rowid.
 */
#include "platform/Table.h"

#include "platform/DatabaseError.h"
#include "platform/DatabaseLayout.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

namespace {

// A name made of the suffix alone is kept whole, so the result is empty only for an empty name.
std::string StoredTableName(const std::string& name) {
  std::string_view suffix = kTableNameSuffix;
  if (name.size() > suffix.size() &&
      TDatabaseConnection::SameName(std::string_view(name).substr(name.size() - suffix.size()), suffix)) {
    return name.substr(0, name.size() - suffix.size());
  }
  return name;
}

// The text is borrowed, so the cell is good only while the variant lives unchanged. Types without
// a case here come out as Null.
TCellView ViewOf(const TVariant& value) {
  TCellView cell;
  cell.Type = value.Type();
  switch (cell.Type) {
    case TVariantType::Integer: cell.Integer = value.AsInteger(); break;
    case TVariantType::Float: cell.Float = value.AsFloat(); break;
    case TVariantType::Text: cell.Text = value.TextView(); break;
    default: cell.Type = TVariantType::Null; break;
  }
  return cell;
}

}  // namespace

TTable::TTable(TDatabaseSession& session) : TDataSet(session) {}

// Closing must happen here: once the base destructor runs, a virtual call no longer reaches this
// class's DoClose.
TTable::~TTable() { Close(); }

std::string TTable::Describe() const { return "Table " + tableName_; }

void TTable::SetTableName(std::string name) {
  if (name == tableName_) return;
  if (Active()) Fail("cannot change the table name of an open table");
  tableName_ = std::move(name);
}

// The steps build on each other: LoadIndex needs the columns and the primary key, the ORDER BY
// clause needs rowidName_, and LoadRowids needs the finished SQL.
void TTable::DoOpen() {
  if (tableName_.empty()) Fail("no table name is set");
  if (DatabaseName().empty()) Fail("no database name is set");
  TDatabaseConnection& connection = Session().Connection(DatabaseName());
  std::string stored = StoredTableName(tableName_);
  auto location = connection.FindTable(stored);
  if (!location) {
    std::string problems = connection.Problems();
    Fail("no table \"" + stored + "\" in the database folder \"" + connection.Folder() + "\"" +
         (problems.empty() ? "" : " (" + problems + ")"));
  }
  TDatabaseConnection::CheckTableAccess(*location);
  location_ = *location;
  file_ = location_.File;
  qualifiedName_ = TDatabaseConnection::QualifiedName(location_);

  columns_.clear();
  primaryKey_.clear();
  std::vector<std::pair<int, int>> keyParts;  // (position in the key, field index)
  std::vector<std::string> declaredTypes;
  {
    TStatement statement = file_->Prepare("SELECT name, type, pk FROM pragma_table_info(?1, 'main') ORDER BY cid");
    statement.Bind(1, TVariant(location_.Name));
    while (statement.Step()) {
      TFieldDef def;
      def.Name = std::string(statement.ColumnText(0));
      declaredTypes.emplace_back(statement.ColumnText(1));
      def.Type = TField::TypeFromDeclaration(declaredTypes.back());
      // pk is 0 for a column outside the key, else its place in the key counted from 1. With
      // columns a, b and PRIMARY KEY (b, a) the parts are (2, 0) and (1, 1); sorting them gives
      // the field indexes 1, 0.
      if (int keyPosition = int(statement.ColumnInteger(2)); keyPosition > 0) {
        keyParts.emplace_back(keyPosition, int(columns_.size()));
      }
      columns_.push_back(std::move(def));
    }
  }
  if (columns_.empty()) Fail("the table has no columns");
  std::sort(keyParts.begin(), keyParts.end());
  for (const auto& part : keyParts) primaryKey_.push_back(part.second);
  // In SQLite a single key column declared INTEGER is another name for the rowid, so a change to
  // it also changes the rowid by which this class finds the row.
  primaryKeyIsRowid_ =
      primaryKey_.size() == 1 && TDatabaseConnection::SameName(declaredTypes[size_t(primaryKey_[0])], "INTEGER");
  if (primaryKeyIsRowid_) {
    const char* dataType = nullptr;
    const char* collation = nullptr;
    int notNull = 0, primaryKey = 0, autoIncrement = 0;
    auto& column = columns_[size_t(primaryKey_[0])];
    // Only a key declared AUTOINCREMENT gets the special type; if the lookup fails, the type taken
    // from the declaration stays.
    if (sqlite3_table_column_metadata(file_->Handle(), "main", location_.Name.c_str(),
                                      column.Name.c_str(), &dataType, &collation, &notNull, &primaryKey,
                                      &autoIncrement) == SQLITE_OK &&
        autoIncrement != 0) {
      column.Type = TFieldType::AutoIncrement;
    }
  }

  // The rowid under a name that no column of the table hides.
  rowidName_.clear();
  // SQLite lets a real column named rowid take over that name. A table with such a column is
  // addressed through _rowid_ instead, and oid is the last resort.
  for (const char* candidate : {"rowid", "_rowid_", "oid"}) {
    bool hidden = std::any_of(columns_.begin(), columns_.end(),
                              [&](const TFieldDef& def) { return TDatabaseConnection::SameName(def.Name, candidate); });
    if (!hidden) {
      rowidName_ = candidate;
      break;
    }
  }
  if (rowidName_.empty()) Fail("the table's columns hide its rowid");

  index_ = LoadIndex(indexName_);
  rowidsSql_ = "SELECT " + rowidName_ + " FROM " + qualifiedName_ + " " + OrderByClause(index_);
  // The columns are selected in field order, so LoadRow can store result column i as record_[i].
  readSql_ = "SELECT ";
  for (size_t i = 0; i < columns_.size(); ++i) {
    if (i > 0) readSql_ += ", ";
    readSql_ += TDatabaseConnection::QuoteIdentifier(columns_[i].Name);
  }
  readSql_ += " FROM " + qualifiedName_ + " WHERE " + rowidName_ + " = ?";

  DefineFields(columns_, false);
  ClearRecord();
  hasRecord_ = false;
  LoadRowids();
}

// The table and index names are kept, so the next open uses them again.
void TTable::DoClose() {
  file_ = nullptr;
  rowids_.clear();
  record_.clear();
  modified_.clear();
  hasRecord_ = false;
  index_ = TIndex();
  positionBeforeInsert_ = -1;
}

// Resolves a name to its key columns without touching the active index, so a caller can still back
// out when it throws. The empty name stands for the primary key, which may be the rowid, a
// declared key with its own index, or absent.
TTable::TIndex TTable::LoadIndex(const std::string& name) {
  TIndex index;
  index.Name = name;
  std::string sqliteIndex;
  if (name.empty()) {
    if (primaryKey_.empty()) {
      index.Columns.push_back(TIndexColumn{-1, "", false});
      return index;
    }
    if (primaryKeyIsRowid_) {
      index.Columns.push_back(TIndexColumn{primaryKey_[0], "", false});
      return index;
    }
    // Any other primary key has an automatic index that knows its collations.
    TStatement statement = file_->Prepare("SELECT name FROM pragma_index_list(?1, 'main') WHERE origin = 'pk'");
    statement.Bind(1, TVariant(location_.Name));
    if (!statement.Step()) {
      // Without such an index the key columns are used as declared, in ascending order.
      for (int field : primaryKey_) index.Columns.push_back(TIndexColumn{field, "", false});
      return index;
    }
    sqliteIndex = std::string(statement.ColumnText(0));
  } else {
    TStatement statement =
        file_->Prepare("SELECT name FROM pragma_index_list(?1, 'main') WHERE name = ?2 COLLATE NOCASE");
    statement.Bind(1, TVariant(location_.Name));
    statement.Bind(2, TVariant(name));
    if (!statement.Step()) Fail("no index \"" + name + "\"");
    sqliteIndex = std::string(statement.ColumnText(0));
  }

  // key = 1 drops the extra columns that SQLite stores in an index to reach the row. A cid of -1
  // is the rowid, which matches the FieldIndex convention, and -2 is an expression, which has no
  // field to stand for it.
  TStatement statement =
      file_->Prepare("SELECT cid, desc, coll FROM pragma_index_xinfo(?1, 'main') WHERE key = 1 ORDER BY seqno");
  statement.Bind(1, TVariant(sqliteIndex));
  while (statement.Step()) {
    int column = int(statement.ColumnInteger(0));
    if (column == -2) Fail("index \"" + name + "\" is on an expression, which is not supported");
    if (column >= int(columns_.size())) Fail("index \"" + name + "\" does not match the table");
    index.Columns.push_back(
        TIndexColumn{column, std::string(statement.ColumnText(2)), statement.ColumnInteger(1) != 0});
  }
  if (index.Columns.empty()) Fail("index \"" + name + "\" has no columns");
  return index;
}

std::string TTable::ColumnExpression(const TIndexColumn& column) const {
  std::string expression =
      column.FieldIndex < 0 ? rowidName_ : TDatabaseConnection::QuoteIdentifier(columns_[size_t(column.FieldIndex)].Name);
  if (!column.Collation.empty()) expression += " COLLATE " + TDatabaseConnection::QuoteIdentifier(column.Collation);
  return expression;
}

// The closing rowid gives rows with equal keys a fixed order. An index on name, descending with
// NOCASE, sorts by name COLLATE NOCASE DESC, then by rowid.
std::string TTable::OrderByClause(const TIndex& index) const {
  std::string clause = "ORDER BY ";
  for (const auto& column : index.Columns) {
    clause += ColumnExpression(column);
    if (column.Descending) clause += " DESC";
    clause += ", ";
  }
  clause += rowidName_;
  return clause;
}

std::vector<std::string> TTable::IndexFieldNames() const {
  CheckActive();
  std::vector<std::string> names;
  for (const auto& column : index_.Columns) {
    names.push_back(column.FieldIndex < 0 ? std::string("rowid") : columns_[size_t(column.FieldIndex)].Name);
  }
  return names;
}

// The list is a snapshot: rows that others add or delete afterwards show up only at the next load.
void TTable::LoadRowids() {
  rowids_.clear();
  TStatement statement = file_->Prepare(rowidsSql_);
  while (statement.Step()) rowids_.push_back(statement.ColumnInteger(0));
}

// The list is in index order, not rowid order, so it has to be searched from the front. The answer
// is -1 when the rowid is not in it.
int TTable::FindPosition(int64_t rowid) const {
  auto found = std::find(rowids_.begin(), rowids_.end(), rowid);
  return found == rowids_.end() ? -1 : int(found - rowids_.begin());
}

void TTable::ClearRecord() {
  record_.assign(columns_.size(), TVariant::Null());
  modified_.assign(columns_.size(), false);
}

// The position must be within rowids_. A row deleted since the list was loaded throws before the
// record is touched, so the old values and currentRowid_ stay together.
void TTable::LoadRow(int position) {
  int64_t rowid = rowids_[size_t(position)];
  TStatement statement = file_->Prepare(readSql_);
  statement.Bind(1, TVariant(rowid));
  if (!statement.Step()) Fail("the record no longer exists; refresh the table");
  for (size_t i = 0; i < columns_.size(); ++i) record_[i] = statement.ColumnValue(int(i));
  modified_.assign(columns_.size(), false);
  currentRowid_ = rowid;
  hasRecord_ = true;
  ++Session().MutableCounters().RowsRead;
}

TCellView TTable::ReadCell(int index) const {
  if (!hasRecord_) return TCellView();
  return ViewOf(record_[size_t(index)]);
}

// The column counts as modified even when the new value equals the old one.
void TTable::WriteCell(int index, TVariant storage) {
  record_[size_t(index)] = std::move(storage);
  modified_[size_t(index)] = true;
}

void TTable::SetIndexName(std::string name) {
  if (!Active()) {
    indexName_ = std::move(name);
    return;
  }
  // The index is restored in finally blocks, also after a failed post: an
  // edit still pending then is given up rather than thrown over.
  if (State() != TDataSetState::Browse) Cancel();
  // An unknown name throws here, while the old index is still fully in place.
  TIndex index = LoadIndex(name);
  std::string rowidsSql = "SELECT " + rowidName_ + " FROM " + qualifiedName_ + " " + OrderByClause(index);
  std::swap(index_, index);
  std::swap(rowidsSql_, rowidsSql);
  try {
    LoadRowids();
  } catch (...) {
    // LoadRowids empties the list before it reads, so going back to the old index needs a reload
    // as well. If that fails too, its error is dropped and the first one is rethrown.
    std::swap(index_, index);
    std::swap(rowidsSql_, rowidsSql);
    try {
      LoadRowids();
    } catch (...) {
    }
    throw;
  }
  indexName_ = std::move(name);
  // The same row usually has another position in the new order, so it is looked up by rowid.
  int position = hasRecord_ ? FindPosition(currentRowid_) : -1;
  if (position >= 0) {
    SetCursor(position, false, false);
  } else {
    First();
  }
}

// Builds one equality test per key on the leading index columns. Two keys on an index over a, b, c
// test a and b, and the index order with LIMIT 1 picks the first match.
bool TTable::FindKey(const std::vector<TVariant>& keys) {
  CheckBrowseMode("search");
  if (keys.empty()) Fail("a key search needs at least one value");
  if (keys.size() > index_.Columns.size()) {
    Fail("the index has " + std::to_string(index_.Columns.size()) + " column(s) but " +
         std::to_string(keys.size()) + " key values were given");
  }
  std::vector<TVariant> values;
  std::string sql = "SELECT " + rowidName_ + " FROM " + qualifiedName_ + " WHERE ";
  for (size_t i = 0; i < keys.size(); ++i) {
    const TIndexColumn& column = index_.Columns[i];
    if (column.FieldIndex < 0) {
      try {
        values.push_back(keys[i].IsNull() ? TVariant::Null() : TVariant(keys[i].AsInteger()));
      } catch (const EDatabaseError& error) {
        Fail(std::string("rowid key: ") + error.what());
      }
    } else {
      values.push_back(Fields(column.FieldIndex).StorageValue(keys[i]));
    }
    // In SQL nothing equals NULL, so a null key cannot match and the search ends here.
    if (values.back().IsNull()) return false;
    if (i > 0) sql += " AND ";
    sql += ColumnExpression(TIndexColumn{column.FieldIndex, "", false}) + " = ?";
    // The comparison uses the index's own collation, so a NOCASE index also finds keys that differ
    // in ASCII case.
    if (!column.Collation.empty()) sql += " COLLATE " + TDatabaseConnection::QuoteIdentifier(column.Collation);
  }
  sql += " " + OrderByClause(index_) + " LIMIT 1";

  int64_t rowid = 0;
  {
    TStatement statement = file_->Prepare(sql);
    statement.BindAll(values);
    if (!statement.Step()) return false;
    rowid = statement.ColumnInteger(0);
  }
  int position = FindPosition(rowid);
  if (position < 0) {
    // The database has the row but the list does not: it came after the last load. One reload
    // brings the list up to date.
    LoadRowids();
    position = FindPosition(rowid);
    if (position < 0) return false;
  }
  // The row is read before the cursor moves, so a failing read leaves the cursor where it was.
  LoadRow(position);
  SetCursor(position, false, false);
  return true;
}

void TTable::Edit() {
  CheckActive();
  if (State() != TDataSetState::Browse) return;
  if (!hasRecord_) Fail("cannot edit: the table is empty");
  // The row is read again so that editing starts from what is stored now, with no column marked as
  // modified.
  LoadRow(Position());
  SetState(TDataSetState::Edit);
}

void TTable::Append() {
  CheckBrowseMode("append");
  // Cancel returns to this position. The new row has no entry in rowids_ until Post reloads the
  // list.
  positionBeforeInsert_ = Position();
  ClearRecord();
  // ReadCell answers null without a record, so this must be set for values written to the new row
  // to be readable.
  hasRecord_ = true;
  SetState(TDataSetState::Insert);
  SetCursor(Position(), false, false);
}

bool TTable::ModifiedIndexColumn() const {
  for (const auto& column : index_.Columns) {
    if (column.FieldIndex >= 0 && modified_[size_t(column.FieldIndex)]) return true;
  }
  // A key that is the rowid also breaks ties in every ordering, so changing it can move the row
  // under any index.
  return primaryKeyIsRowid_ && modified_[size_t(primaryKey_[0])];
}

// Writes only the modified columns, so others keep their stored values in an update and take their
// defaults in an insert. With a and b modified, names becomes "a = ?, b = ?" for an edit and "a,
// b" for an insert. The state changes only after the SQL has succeeded, which leaves a failed post
// pending.
void TTable::Post() {
  CheckActive();
  if (State() == TDataSetState::Browse) return;
  std::vector<TVariant> values;
  std::string names;
  for (size_t i = 0; i < columns_.size(); ++i) {
    if (!modified_[i]) continue;
    values.push_back(record_[i]);
    if (!names.empty()) names += ", ";
    names += TDatabaseConnection::QuoteIdentifier(columns_[i].Name);
    if (State() == TDataSetState::Edit) names += " = ?";
  }

  int64_t rowid = currentRowid_;
  if (State() == TDataSetState::Edit) {
    if (values.empty()) {
      SetState(TDataSetState::Browse);
      return;
    }
    // The rowid comes last because its placeholder, in the WHERE clause, follows those of the SET
    // list.
    values.emplace_back(currentRowid_);
    file_->Execute("UPDATE " + qualifiedName_ + " SET " + names + " WHERE " + rowidName_ + " = ?", values);
    if (file_->Changes() == 0) Fail("the record no longer exists; refresh the table");
    bool reorder = ModifiedIndexColumn();
    // Changing such a key from 5 to 9 gives the row rowid 9, and a lookup under 5 would miss it.
    if (primaryKeyIsRowid_ && modified_[size_t(primaryKey_[0])]) rowid = record_[size_t(primaryKey_[0])].AsInteger();
    SetState(TDataSetState::Browse);
    // Without a change to an ordering column the list still holds, and the reload is saved.
    if (reorder) LoadRowids();
  } else {
    if (values.empty()) {
      file_->Execute("INSERT INTO " + qualifiedName_ + " DEFAULT VALUES");
    } else {
      std::string placeholders;
      for (size_t i = 0; i < values.size(); ++i) placeholders += i == 0 ? "?" : ", ?";
      file_->Execute("INSERT INTO " + qualifiedName_ + " (" + names + ") VALUES (" + placeholders + ")", values);
    }
    rowid = file_->LastInsertRowid();
    SetState(TDataSetState::Browse);
    LoadRowids();
  }
  int position = FindPosition(rowid);
  if (position < 0) {
    First();
    return;
  }
  LoadRow(position);
  SetCursor(position, false, false);
}

void TTable::Cancel() {
  CheckActive();
  if (State() == TDataSetState::Edit) {
    // Browse state is set before the read, so the edit is given up even when the row has vanished
    // and LoadRow throws.
    SetState(TDataSetState::Browse);
    LoadRow(Position());
  } else if (State() == TDataSetState::Insert) {
    SetState(TDataSetState::Browse);
    int position = positionBeforeInsert_;
    // The saved position is -1 when there was no current row before the insert; the blank record
    // is then dropped.
    if (position >= 0 && position < RowCount()) {
      LoadRow(position);
      SetCursor(position, false, false);
    } else {
      ClearRecord();
      hasRecord_ = false;
      First();
    }
  }
}

void TTable::Delete() {
  CheckActive();
  // A row being inserted is not stored yet, so deleting it just cancels the insert.
  if (State() == TDataSetState::Insert) {
    Cancel();
    return;
  }
  if (!hasRecord_ || rowids_.empty()) Fail("cannot delete: the table is empty");
  file_->Execute("DELETE FROM " + qualifiedName_ + " WHERE " + rowidName_ + " = ?", {TVariant(currentRowid_)});
  SetState(TDataSetState::Browse);
  int old = Position();
  if (!ReloadRowids()) return;
  int count = RowCount();
  // The following row moves up into the old position. Deleting position 1 of 5 stays at 1;
  // deleting position 4 leaves 4 rows, so the cursor goes to 3 and Eof is set because 4 >= 4.
  int position = std::min(old, count - 1);
  LoadRow(position);
  SetCursor(position, false, old >= count);
}

bool TTable::ReloadRowids() {
  LoadRowids();
  if (RowCount() > 0) return true;
  ClearRecord();
  hasRecord_ = false;
  SetCursor(-1, true, true);
  return false;
}

void TTable::Refresh() {
  CheckBrowseMode("refresh");
  int old = Position();
  if (!ReloadRowids()) return;
  int count = RowCount();
  int position = hasRecord_ ? FindPosition(currentRowid_) : -1;
  // If the current row is gone, the nearest valid position is taken: old position 7 with 5 rows
  // left becomes 4. The clamp needs at least one row, which ReloadRowids has just confirmed.
  if (position < 0) position = std::clamp(old, 0, count - 1);
  LoadRow(position);
  // Bof and Eof survive only if the cursor is still on the first or last row.
  SetCursor(position, Bof() && position == 0, Eof() && position == count - 1);
}
