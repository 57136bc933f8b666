#pragma once

#include <string>

#include "platform/DatabaseSession.h"
#include "platform/Table.h"
#include "platform/Variant.h"
#include "store/ConfigurationStore.h"

// The configuration table and its index on the variable name.
inline constexpr const char* KonfigTableName = "Konfig.DB";
inline constexpr const char* KonfigNameIndex = "idx_variable_name";

// The configuration store over "Konfig.DB" on the alias: named typed
// variables read and written one at a time. No error ever leaves an
// operation; every one answers a code (see TConfigurationStore):
//  0 success, -1 the index switch or the key search failed, -2 store not
//  open, -4 no such variable, -5 reading, converting or writing failed.
// Reads answer the integer 0 unless the code is 0. Values travel as a
// double ("N"), a Boolean ("B") or a text ("T"); the type letter is compared
// in upper case and any other letter reads nothing and writes nothing.
// Reads are strict: a text under "N" that is no number answers -5.
class TdmKonfig : public TConfigurationStore {
 public:
  explicit TdmKonfig(TDatabaseSession& Session = TDatabaseSession::Default());
  ~TdmKonfig() override;

  TTable tKonfig_G;

  // Registers the session password again and opens the table (it creates
  // nothing); IsOpen tells whether that worked. Tried once.
  void OpenTable();
  bool IsOpen() const { return isOpen_; }

  TVariant GetValue(const std::string& Name, int& Code) override;
  TVariant GetDefaultValue(const std::string& Name, int& Code) override;
  int SetValue(const std::string& Name, const TVariant& Value) override;

  // Closes the table when it is open.
  void CloseAndFree();

 private:
  TVariant ReadVariable(const std::string& Name, const char* Column, int& Code);
  int WriteVariable(const std::string& Name, const TVariant& Value);

  TDatabaseSession& session_;
  bool isOpen_ = false;
};

// Creates the store, opens its table and sets dmKonfig to it.
void CreateKonfig();
// Closes and frees the store created by CreateKonfig; dmKonfig becomes nullptr.
void FreeKonfig();
// The store CreateKonfig made, nullptr outside CreateKonfig .. FreeKonfig.
TdmKonfig* KonfigStore();
