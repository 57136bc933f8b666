/*
 * Keeps the aliases, the passwords and the list of attached data sets, and creates an alias's
 * connection when Connection is first asked for it. Redefining, deleting or closing follows one
 * order: data sets first, then the connection they read from. The connections refer back to the
 * session for its passwords and counters, so they cannot outlive it.
 */
#include "platform/DatabaseSession.h"

#include "platform/DataSet.h"
#include "platform/DatabaseConnection.h"
#include "platform/DatabaseError.h"
#include "platform/Sha256.h"

#include <algorithm>

TDatabaseSession::TDatabaseSession() = default;

TDatabaseSession::~TDatabaseSession() {
  Close();
  // Data sets may live longer than the session; this leaves them a null pointer instead of a
  // dangling one.
  for (TDataSet* dataSet : dataSets_) dataSet->session_ = nullptr;
}

TDatabaseSession& TDatabaseSession::Default() {
  static TDatabaseSession session;
  return session;
}

void TDatabaseSession::AddPassword(std::string password) {
  if (std::find(passwords_.begin(), passwords_.end(), password) == passwords_.end()) {
    passwords_.push_back(std::move(password));
  }
}

// The salt goes first: salt "ab" with password "cd" hashes "abcd". With no password registered the
// answer is false.
bool TDatabaseSession::PasswordOpens(std::string_view salt, std::string_view digest) const {
  std::string salted;
  for (const auto& password : passwords_) {
    salted.assign(salt);
    salted += password;
    if (Sha256Hex(salted) == digest) return true;
  }
  return false;
}

// The pointer leads into aliases_, so it is good only until an alias is added or deleted.
TDatabaseSession::TAlias* TDatabaseSession::FindAlias(std::string_view name) {
  for (auto& alias : aliases_) {
    if (TDatabaseConnection::SameName(alias.Name, name)) return &alias;
  }
  return nullptr;
}

const TDatabaseSession::TAlias* TDatabaseSession::FindAlias(std::string_view name) const {
  return const_cast<TDatabaseSession*>(this)->FindAlias(name);
}

void TDatabaseSession::AddStandardAlias(const std::string& name, const std::string& folder) {
  if (name.empty()) throw EDatabaseError("An alias needs a name");
  if (TAlias* alias = FindAlias(name)) {
    CloseDataSets(name);
    // The next Connection call opens the new folder. The alias keeps the spelling of its name from
    // its first definition.
    alias->Connection.reset();
    alias->Folder = folder;
    return;
  }
  aliases_.push_back(TAlias{name, folder, nullptr});
}

void TDatabaseSession::DeleteAlias(const std::string& name) {
  CloseDataSets(name);
  aliases_.erase(std::remove_if(aliases_.begin(), aliases_.end(),
                                [&](const TAlias& alias) { return TDatabaseConnection::SameName(alias.Name, name); }),
                 aliases_.end());
}

bool TDatabaseSession::IsAlias(std::string_view name) const { return FindAlias(name) != nullptr; }

std::string TDatabaseSession::AliasFolder(std::string_view name) const {
  if (const TAlias* alias = FindAlias(name)) return alias->Folder;
  throw EDatabaseError("Unknown database alias \"" + std::string(name) + "\"");
}

void TDatabaseSession::Close() {
  // Walks dataSets_ itself, so closing a data set must not attach or detach one.
  for (TDataSet* dataSet : dataSets_) dataSet->Close();
  for (auto& alias : aliases_) alias.Connection.reset();
}

void TDatabaseSession::CloseDataSets(std::string_view alias) {
  for (TDataSet* dataSet : dataSets_) {
    if (dataSet->Active() && TDatabaseConnection::SameName(dataSet->DatabaseName(), alias)) dataSet->Close();
  }
}

TDatabaseConnection& TDatabaseSession::Connection(std::string_view name) {
  TAlias* alias = FindAlias(name);
  if (alias == nullptr) throw EDatabaseError("Unknown database alias \"" + std::string(name) + "\"");
  if (!alias->Connection) {
    // If the constructor throws, the pointer stays null and the next call tries again. The busy
    // timeout is passed on here, so a later change does not reach this connection.
    alias->Connection = std::make_unique<TDatabaseConnection>(alias->Folder, *this, counters_, busyTimeoutMs_);
  }
  return *alias->Connection;
}

void TDatabaseSession::StartTransaction(std::string_view alias) { Connection(alias).BeginTransaction(); }

void TDatabaseSession::Commit(std::string_view alias) { Connection(alias).CommitTransaction(); }

// Looks the alias up without Connection, so clean-up neither opens a folder nor throws for an
// unknown alias.
void TDatabaseSession::Rollback(std::string_view alias) {
  const TAlias* found = FindAlias(alias);
  if (found != nullptr && found->Connection) found->Connection->RollbackTransaction();
}

bool TDatabaseSession::InTransaction(std::string_view alias) const {
  const TAlias* found = FindAlias(alias);
  return found != nullptr && found->Connection && found->Connection->InTransaction();
}

void TDatabaseSession::Attach(TDataSet* dataSet) { dataSets_.push_back(dataSet); }

void TDatabaseSession::Detach(TDataSet* dataSet) {
  dataSets_.erase(std::remove(dataSets_.begin(), dataSets_.end(), dataSet), dataSets_.end());
}
