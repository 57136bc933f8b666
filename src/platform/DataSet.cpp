/*
 * Keeps the open state, the row position with its Bof and Eof flags, and the field list for data
 * sets whose rows come from derived classes. Open runs DoOpen, enters Browse and goes to the first
 * row. A move asks whether the target row exists, has LoadRow make it current and only then
 * records the position, so a throwing LoadRow leaves position and flags as they were. CellOf
 * checks that the set is open, but StoreCell checks nothing itself: CheckCanModify has to come
 * first.
 */
#include "platform/DataSet.h"

#include "platform/DatabaseConnection.h"
#include "platform/DatabaseError.h"
#include "platform/DatabaseSession.h"

TDataSet::TDataSet(TDatabaseSession& session) : session_(&session) { session_->Attach(this); }

TDataSet::~TDataSet() {
  // The derived class has closed already; only the session link is left.
  if (session_ != nullptr) session_->Detach(this);
}

TDatabaseSession& TDataSet::Session() const {
  if (session_ == nullptr) Fail("its database session no longer exists");
  return *session_;
}

void TDataSet::Fail(const std::string& message) const { throw EDatabaseError(Describe() + ": " + message); }

void TDataSet::SetDatabaseName(std::string alias) {
  if (alias == databaseName_) return;
  if (Active()) Fail("cannot change the database name of an open data set");
  databaseName_ = std::move(alias);
}

void TDataSet::Open() {
  if (Active()) return;
  // Called only for its check: with the session gone it throws before any state has changed.
  Session();
  try {
    DoOpen();
    // First refuses to run outside Browse, so the state has to change before it is called.
    state_ = TDataSetState::Browse;
    First();
  } catch (...) {
    // Either DoOpen failed, perhaps halfway, or First threw with the data already loaded. DoClose
    // runs in both cases and must cope with a partial load.
    state_ = TDataSetState::Inactive;
    position_ = -1;
    bof_ = eof_ = true;
    DoClose();
    throw;
  }
}

void TDataSet::Close() {
  if (!Active()) return;
  state_ = TDataSetState::Inactive;
  position_ = -1;
  bof_ = eof_ = true;
  DoClose();
}

void TDataSet::SetActive(bool active) {
  if (active) {
    Open();
  } else {
    Close();
  }
}

void TDataSet::CheckActive() const {
  if (!Active()) Fail("the data set is closed");
}

void TDataSet::CheckBrowseMode(const char* operation) const {
  CheckActive();
  if (state_ != TDataSetState::Browse) Fail(std::string("cannot ") + operation + " while a record is being edited");
}

void TDataSet::SetCursor(int position, bool bof, bool eof) {
  position_ = position;
  bof_ = bof;
  eof_ = eof;
}

void TDataSet::First() {
  CheckBrowseMode("move");
  if (!RowAvailable(0)) {
    SetCursor(-1, true, true);
    return;
  }
  LoadRow(0);
  SetCursor(0, true, false);
}

// Past the end the position stays on the last row: with 3 rows, Next at position 2 keeps 2 and
// sets Eof. A loop must therefore test Eof, not RecNo.
void TDataSet::Next() {
  CheckBrowseMode("move");
  if (!RowAvailable(0)) {
    SetCursor(-1, true, true);
  } else if (RowAvailable(position_ + 1)) {
    LoadRow(position_ + 1);
    SetCursor(position_ + 1, false, false);
  } else {
    eof_ = true;
    bof_ = false;
  }
}

void TDataSet::Prior() {
  CheckBrowseMode("move");
  if (!RowAvailable(0)) {
    SetCursor(-1, true, true);
  } else if (position_ > 0) {
    LoadRow(position_ - 1);
    SetCursor(position_ - 1, false, false);
  } else {
    bof_ = true;
    eof_ = false;
  }
}

void TDataSet::Last() {
  CheckBrowseMode("move");
  // RowCount makes a lazily fetching data set read all its rows; the other moves ask RowAvailable,
  // which can stop earlier.
  int count = RowCount();
  if (count == 0) {
    SetCursor(-1, true, true);
    return;
  }
  LoadRow(count - 1);
  SetCursor(count - 1, false, true);
}

bool TDataSet::IsEmpty() const {
  CheckActive();
  return !RowAvailable(0);
}

int TDataSet::RecordCount() const {
  CheckActive();
  return RowCount();
}

int TDataSet::RecNo() const {
  CheckActive();
  return position_ + 1;
}

void TDataSet::SetRecNo(int recNo) {
  CheckBrowseMode("move");
  if (recNo < 1 || !RowAvailable(recNo - 1)) Fail("record number " + std::to_string(recNo) + " is out of range");
  LoadRow(recNo - 1);
  // Both flags become false even on the first or last row; a further Prior or Next there raises
  // them.
  SetCursor(recNo - 1, false, false);
}

int TDataSet::FieldCount() const { return Active() ? int(fields_.size()) : 0; }

TField& TDataSet::Fields(int index) const {
  CheckActive();
  if (index < 0 || index >= int(fields_.size())) Fail("field index " + std::to_string(index) + " is out of range");
  return *fields_[size_t(index)];
}

TField* TDataSet::FindField(std::string_view name) const {
  if (!Active()) return nullptr;
  for (const auto& field : fields_) {
    if (TDatabaseConnection::SameName(field->FieldName(), name)) return field.get();
  }
  return nullptr;
}

TField& TDataSet::FieldByName(std::string_view name) const {
  CheckActive();
  if (TField* field = FindField(name)) return *field;
  Fail("field \"" + std::string(name) + "\" not found");
}

// Compares the columns by position, with exact names, so a change from "Id" to "ID" rebuilds the
// list although FindField ignores case. A rebuild destroys every TField, and references held by
// callers become invalid.
void TDataSet::DefineFields(const std::vector<TFieldDef>& defs, bool readOnly) {
  bool same = defs.size() == fields_.size();
  for (size_t i = 0; same && i < defs.size(); ++i) {
    same = fields_[i]->FieldName() == defs[i].Name && fields_[i]->DataType() == defs[i].Type &&
           fields_[i]->ReadOnly() == readOnly;
  }
  if (same) return;
  fields_.clear();
  for (size_t i = 0; i < defs.size(); ++i) {
    fields_.emplace_back(new TField(*this, int(i), defs[i].Name, defs[i].Type, readOnly));
  }
}

TCellView TDataSet::CellOf(const TField& field) const {
  CheckActive();
  return ReadCell(field.Index());
}

void TDataSet::CheckCanModify(const TField& field) const {
  CheckActive();
  if (field.ReadOnly()) Fail("field " + field.FieldName() + " is read-only");
  if (state_ != TDataSetState::Edit && state_ != TDataSetState::Insert) {
    Fail("field " + field.FieldName() + " can only be set in edit or insert state");
  }
}

void TDataSet::StoreCell(const TField& field, TVariant storage) { WriteCell(field.Index(), std::move(storage)); }

// The default for data sets that do not override it: storing a value is an error.
void TDataSet::WriteCell(int, TVariant) { Fail("the data set cannot be modified"); }
