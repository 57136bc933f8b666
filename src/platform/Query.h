#pragma once

#include "platform/DataSet.h"
#include "platform/DatabaseSession.h"
#include "platform/Params.h"
#include "platform/Statement.h"
#include "platform/StringList.h"

#include <cstdint>
#include <string>
#include <vector>

// An SQL query through an alias. The SQL text is a list of lines joined by
// "\n"; positional parameters "?" take their values from Params(), always
// bound, never written into the text. Changing the SQL or a parameter closes
// the query. The fields are read-only.
//
// Rows are fetched as the cursor reaches them and kept, so a caller that
// reads the first few thousand rows of a large result pays for those only,
// and the cursor can go back freely. RecordCount, Last and SetRecNo beyond
// the fetched rows fetch what they need (RecordCount: every row; later calls
// are free). Before anything writes through the same alias the open queries
// fetch their remaining rows, so no read stays pending across a write.
//
// The query runs in the first file of the alias folder in which its SQL
// prepares (see TDatabaseConnection::Prepare).
//
// A failed open (bad SQL, missing table, wrong number of parameters) throws
// EDatabaseError and leaves the query closed. Prepared statements are cached
// by SQL text and reused.
class TQuery : public TDataSet {
 public:
  explicit TQuery(TDatabaseSession& session = TDatabaseSession::Default());
  ~TQuery() override;

  TStringList& SQL() { return sql_; }
  const TStringList& SQL() const { return sql_; }
  TParams& Params() { return params_; }
  const TParams& Params() const { return params_; }

  // Runs a statement that returns no rows (or whose rows are not wanted) and
  // answers the number of rows it changed. The query's open state is untouched.
  int ExecSQL();
  int RowsAffected() const { return rowsAffected_; }

 protected:
  void DoOpen() override;
  void DoClose() override;
  int RowCount() const override;
  bool RowAvailable(int position) const override;
  void LoadRow(int position) override { row_ = size_t(position) * size_t(columnCount_); }
  TCellView ReadCell(int index) const override;
  std::string Describe() const override { return "Query"; }

 private:
  // One fetched value: text lives in the shared buffer text_.
  struct TCell {
    union {
      int64_t Integer;
      double Float;
      struct {
        uint32_t Offset;
        uint32_t Length;
      } Text;
    } Value;
    TVariantType Type;
  };

  friend class TDatabaseFile;
  const std::string& SqlText();
  void SqlChanged();
  // Appends the next row of the pending statement; false when there is none.
  bool FetchRow() const;
  void FetchRemaining() const;
  void EndFetching() const;

  TStringList sql_;
  TParams params_;
  std::string sqlText_;
  bool sqlTextValid_ = false;
  int rowsAffected_ = 0;

  // Valid while open; the buffers keep their capacity between opens. The
  // fetch state changes on reads, hence mutable.
  mutable TDatabaseFile* file_ = nullptr;
  mutable TStatement pending_;
  mutable std::vector<TCell> cells_;
  mutable std::string text_;
  mutable int rowCount_ = 0;
  std::vector<TFieldDef> defs_;
  std::vector<bool> undeclared_;
  int columnCount_ = 0;
  size_t row_ = 0;
};
