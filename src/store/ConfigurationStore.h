#pragma once

#include <string>

#include "platform/Variant.h"

// The configuration store as its readers see it: named variables read and
// written one at a time, every operation answering a result code (0 success,
// -1 an error escaped from the index switch or key search, -2 store not open,
// -4 no such variable, -5 reading, converting or writing the value failed).
// The model and the dialogs reach the store only through this class, so tests
// can hand them a store of their own.
class TConfigurationStore {
 public:
  virtual ~TConfigurationStore() = default;

  virtual TVariant GetValue(const std::string& Name, int& Code) = 0;
  virtual TVariant GetDefaultValue(const std::string& Name, int& Code) = 0;
  virtual int SetValue(const std::string& Name, const TVariant& Value) = 0;
};

// The program's one configuration store; nullptr until start-up creates it,
// which readers treat as a store that is not open.
extern TConfigurationStore* dmKonfig;
