#pragma once

#include "platform/DataSet.h"
#include "platform/DatabaseConnection.h"
#include "platform/DatabaseSession.h"

#include <cstdint>
#include <string>
#include <vector>

// A database table opened by name through an alias, walked in the order of
// its active index (ties by rowid), with key search and editing.
//
// - SetTableName("KrSlovnik5.DB") names the SQLite table "KrSlovnik5".
// - IndexName "" is the primary key (the rowid when none is declared); any
//   other name must be an SQLite index of the table. Switching keeps the
//   current row.
// - Edit / Append (Insert) then Post or Cancel. A failed Post throws and
//   leaves the row in edit or insert state. After posting an append the
//   cursor is on the new row, its auto-increment ID readable.
// - Delete moves to the next row, or to the new last row with Eof set.
// - Moving, searching and refreshing need browse state (post or cancel first).
class TTable : public TDataSet {
 public:
  explicit TTable(TDatabaseSession& session = TDatabaseSession::Default());
  ~TTable() override;

  // Changing the name of an open table is an EDatabaseError.
  void SetTableName(std::string name);
  const std::string& TableName() const { return tableName_; }

  // On an open table a name that is no index of it throws and the index
  // stays as it was; on a closed table the name is checked by Open. An
  // unposted edit or insert is cancelled first, so that restoring the index
  // after a failed Post does not throw.
  void SetIndexName(std::string name);
  const std::string& IndexName() const { return indexName_; }
  // The columns of the active index, in key order ("rowid" for the rowid).
  std::vector<std::string> IndexFieldNames() const;

  // Exact search on the leading columns of the active index: goes to the
  // first matching row in index order and answers true; on a miss answers
  // false and the cursor stays. A key that does not convert to its column's
  // type is an EDatabaseError.
  bool FindKey(const std::vector<TVariant>& keys);

  void Edit();
  void Append();
  void Insert() { Append(); }
  void Post();
  void Cancel();
  void Delete();
  // Re-reads the row order and the current record.
  void Refresh();

 protected:
  void DoOpen() override;
  void DoClose() override;
  int RowCount() const override { return int(rowids_.size()); }
  void LoadRow(int position) override;
  TCellView ReadCell(int index) const override;
  void WriteCell(int index, TVariant storage) override;
  std::string Describe() const override;

 private:
  struct TIndexColumn {
    int FieldIndex = -1;  // -1: the rowid
    std::string Collation;
    bool Descending = false;
  };
  struct TIndex {
    std::string Name;
    std::vector<TIndexColumn> Columns;
  };

  TIndex LoadIndex(const std::string& name);
  std::string OrderByClause(const TIndex& index) const;
  std::string ColumnExpression(const TIndexColumn& column) const;
  void LoadRowids();
  // Reloads the row list; false, with no current row, when the table is empty.
  bool ReloadRowids();
  int FindPosition(int64_t rowid) const;
  void ClearRecord();
  bool ModifiedIndexColumn() const;

  std::string tableName_;
  std::string indexName_;

  // Valid while open: the connection of the file that holds the table.
  TDatabaseFile* file_ = nullptr;
  TTableLocation location_;
  std::string qualifiedName_;
  std::string rowidName_;
  std::vector<TFieldDef> columns_;
  // Field indexes of the declared primary key, in key order.
  std::vector<int> primaryKey_;
  bool primaryKeyIsRowid_ = false;
  TIndex index_;
  std::string rowidsSql_;
  std::string readSql_;
  std::vector<int64_t> rowids_;
  std::vector<TVariant> record_;
  std::vector<bool> modified_;
  int64_t currentRowid_ = 0;
  bool hasRecord_ = false;
  int positionBeforeInsert_ = -1;
};
