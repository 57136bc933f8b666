#pragma once

#include "platform/Field.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TDatabaseSession;

enum class TDataSetState { Inactive, Browse, Edit, Insert };

// The common base of tables and queries: opening and closing, a cursor over
// ordered rows, and the fields of the current row.
//
// Cursor: Open and First go to the first row with Bof true; Next past the
// last row and Prior before the first stay where they are and set Eof / Bof;
// on an empty data set both are true. Moving the cursor, changing the index
// or refreshing in edit or insert state is an EDatabaseError: post or cancel
// first. Fields exist while the data set is open; a reopen with the same
// columns keeps the same TField objects.
class TDataSet {
 public:
  TDataSet(const TDataSet&) = delete;
  TDataSet& operator=(const TDataSet&) = delete;
  virtual ~TDataSet();

  // The alias; changing it while open is an EDatabaseError.
  void SetDatabaseName(std::string alias);
  const std::string& DatabaseName() const { return databaseName_; }
  // Throws EDatabaseError when the session is gone.
  TDatabaseSession& Session() const;

  // A failed open throws EDatabaseError and leaves the data set closed.
  void Open();
  // Discards an unposted edit or insert.
  void Close();
  bool Active() const { return state_ != TDataSetState::Inactive; }
  void SetActive(bool active);
  TDataSetState State() const { return state_; }

  void First();
  void Next();
  void Prior();
  void Last();
  bool Eof() const { return eof_; }
  bool Bof() const { return bof_; }
  bool IsEmpty() const;
  int RecordCount() const;
  // 1-based number of the current row, 0 without one.
  int RecNo() const;
  // Goes to row recNo (1 to RecordCount); anything else is an EDatabaseError.
  void SetRecNo(int recNo);

  int FieldCount() const;
  // 0-based position in the row; EDatabaseError when out of range.
  TField& Fields(int index) const;
  // Case-insensitive; EDatabaseError when there is no such field.
  TField& FieldByName(std::string_view name) const;
  // Case-insensitive; nullptr when there is no such field or the data set is closed.
  TField* FindField(std::string_view name) const;

 protected:
  explicit TDataSet(TDatabaseSession& session);

  struct TFieldDef {
    std::string Name;
    TFieldType Type = TFieldType::Text;
  };

  // Loads whatever the data set needs and calls DefineFields; throws on failure.
  virtual void DoOpen() = 0;
  // Releases what DoOpen loaded; must not throw.
  virtual void DoClose() = 0;
  // Every row; a data set that fetches lazily fetches the rest.
  virtual int RowCount() const = 0;
  // Whether row position exists, fetching no further than needed.
  virtual bool RowAvailable(int position) const { return position >= 0 && position < RowCount(); }
  // Makes row position (0-based, valid) the current record.
  virtual void LoadRow(int position) = 0;
  // The current record's value; a Null cell when there is no current record.
  virtual TCellView ReadCell(int index) const = 0;
  // Stores an already converted value into the edit or insert buffer.
  virtual void WriteCell(int index, TVariant storage);
  // "Table X" or "Query", for messages.
  virtual std::string Describe() const = 0;

  void DefineFields(const std::vector<TFieldDef>& defs, bool readOnly);
  void CheckActive() const;
  void CheckBrowseMode(const char* operation) const;
  [[noreturn]] void Fail(const std::string& message) const;

  int Position() const { return position_; }
  // Moves to position (or to no row with -1) and sets the flags.
  void SetCursor(int position, bool bof, bool eof);
  void SetState(TDataSetState state) { state_ = state; }

 private:
  friend class TField;
  friend class TDatabaseSession;
  TCellView CellOf(const TField& field) const;
  void CheckCanModify(const TField& field) const;
  void StoreCell(const TField& field, TVariant storage);

  TDatabaseSession* session_;
  std::string databaseName_;
  TDataSetState state_ = TDataSetState::Inactive;
  int position_ = -1;
  bool bof_ = true;
  bool eof_ = true;
  std::vector<std::unique_ptr<TField>> fields_;
};
