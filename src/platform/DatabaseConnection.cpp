/*
 * Presents the database files of one folder as a single connection. The constructor only lists and
 * sorts them; Prepare and FindTable open each on first need and try them in order, so the first
 * file that accepts the statement or holds the table wins. A file that cannot be opened is passed
 * over and its message kept. A transaction covers the files already open when it begins, and later
 * ones join as they are opened.
 */
#include "platform/DatabaseConnection.h"

#include "platform/DatabaseError.h"
#include "platform/DatabaseLayout.h"
#include "platform/DatabaseSession.h"

#include <algorithm>
#include <system_error>

namespace {

// Independent of the locale. Bytes outside a to z stay unchanged, so SameName treats accented
// letters that differ in case as different.
char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

// The installation's files first, then the others by name.
int FileRank(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  if (name == kDictionaryFileName) return 0;
  if (name == kConfigurationFileName) return 1;
  return 2;
}

}  // namespace

TDatabaseConnection::TDatabaseConnection(const std::string& folder, const TDatabaseSession& session,
                                         TDatabaseCounters& counters, int busyTimeoutMs)
    : folder_(folder), session_(session), counters_(counters), busyTimeoutMs_(busyTimeoutMs) {
  std::error_code error;
  if (folder.empty() || !std::filesystem::is_directory(folder, error)) {
    throw EDatabaseError("The database folder \"" + folder + "\" does not exist");
  }
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    // An entry whose type cannot be read counts as no regular file and is skipped, without ending
    // the scan.
    std::error_code fileError;
    if (entry.is_regular_file(fileError) && entry.path().extension() == kDatabaseFileExtension) {
      files.push_back(entry.path());
    }
  }
  if (error) throw EDatabaseError("The database folder \"" + folder + "\" cannot be read");
  // The directory iterator promises no order; sorting makes a table name present in two files
  // resolve to the same file each time.
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
    const int rankA = FileRank(a);
    const int rankB = FileRank(b);
    return rankA != rankB ? rankA < rankB : a < b;
  });
  for (auto& file : files) files_.push_back(TFileSlot{std::move(file), nullptr, false, {}});
}

TDatabaseConnection::~TDatabaseConnection() = default;

TDatabaseFile* TDatabaseConnection::Open(TFileSlot& slot) {
  if (slot.File) return slot.File.get();
  if (slot.Tried) return nullptr;
  // Set before the attempt, so a file that fails is not tried again by this connection; later
  // calls return nullptr at once.
  slot.Tried = true;
  try {
    slot.File = std::make_unique<TDatabaseFile>(slot.Path, session_, counters_, busyTimeoutMs_);
    ++counters_.ConnectionsOpened;
    // A file opened in mid-transaction has to join it, or a rollback would not undo its changes.
    if (inTransaction_) slot.File->BeginTransaction();
  } catch (const EDatabaseError& error) {
    slot.File.reset();
    slot.Problem = error.what();
    return nullptr;
  }
  return slot.File.get();
}

std::string TDatabaseConnection::Problems() const {
  std::string text;
  for (const auto& slot : files_) {
    if (slot.Problem.empty()) continue;
    if (!text.empty()) text += "; ";
    text += slot.Problem;
  }
  return text;
}

TStatement TDatabaseConnection::Prepare(std::string_view sql) {
  // A file may refuse a statement merely because it lacks the table, so the error is held while
  // the others are tried. If all refuse, the caller sees the first one.
  std::optional<EDatabaseError> first;
  for (auto& slot : files_) {
    TDatabaseFile* file = Open(slot);
    if (file == nullptr) continue;
    try {
      return file->Prepare(sql);
    } catch (const EDatabaseError& error) {
      if (!first) first = error;
    }
  }
  if (first) throw *first;
  // Reached only when no file could be opened, which includes a folder without database files; the
  // message then has no list of problems.
  std::string problems = Problems();
  throw EDatabaseError("The database folder \"" + folder_ + "\" holds no readable database file" +
                       (problems.empty() ? "" : ": " + problems));
}

int TDatabaseConnection::Execute(std::string_view sql, const std::vector<TVariant>& params) {
  TStatement statement = Prepare(sql);
  statement.BindAll(params);
  statement.Run();
  return statement.Owner()->Changes();
}

std::optional<TTableLocation> TDatabaseConnection::FindTable(std::string_view name) {
  for (auto& slot : files_) {
    TDatabaseFile* file = Open(slot);
    if (file == nullptr) continue;
    try {
      if (auto stored = file->FindTable(name)) return TTableLocation{file, *stored};
    } catch (const EDatabaseError&) {
      // A file that became unreadable holds none of the tables sought.
    }
  }
  return std::nullopt;
}

void TDatabaseConnection::CheckTableAccess(const TTableLocation& table) { table.File->CheckTableAccess(table.Name); }

std::string TDatabaseConnection::QualifiedName(const TTableLocation& table) {
  return "main." + QuoteIdentifier(table.Name);
}

// Doubles embedded quotes, so a"b becomes "a""b" and cannot end the identifier early.
std::string TDatabaseConnection::QuoteIdentifier(std::string_view name) {
  std::string quoted = "\"";
  for (char c : name) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

bool TDatabaseConnection::SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  }
  return true;
}

void TDatabaseConnection::BeginTransaction() {
  if (inTransaction_) throw EDatabaseError("A transaction is already active");
  try {
    for (auto& slot : files_) {
      if (slot.File) slot.File->BeginTransaction();
    }
  } catch (const EDatabaseError&) {
    // Files that had already begun must be rolled back, since inTransaction_ is still false and a
    // later RollbackTransaction would do nothing. Errors here are swallowed so that the original
    // one reaches the caller.
    for (auto& slot : files_) {
      try {
        if (slot.File) slot.File->RollbackTransaction();
      } catch (const EDatabaseError&) {
      }
    }
    throw;
  }
  inTransaction_ = true;
}

void TDatabaseConnection::CommitTransaction() {
  if (!inTransaction_) throw EDatabaseError("No transaction is active");
  // A file that fails to commit keeps its transaction for the rollback.
  for (auto& slot : files_) {
    // If the second of three files throws, the first stays committed and inTransaction_ stays
    // true, so the caller can still roll back the rest. The InTransaction test lets a repeated
    // commit skip the finished files.
    if (slot.File && slot.File->InTransaction()) slot.File->CommitTransaction();
  }
  inTransaction_ = false;
}

void TDatabaseConnection::RollbackTransaction() {
  if (!inTransaction_) return;
  // Cleared first, so the connection has left the transaction even if a file throws. The loop
  // still reaches the remaining files, and the first error is thrown at the end.
  inTransaction_ = false;
  std::optional<EDatabaseError> first;
  for (auto& slot : files_) {
    if (!slot.File) continue;
    try {
      slot.File->RollbackTransaction();
    } catch (const EDatabaseError& error) {
      if (!first) first = error;
    }
  }
  if (first) throw *first;
}
