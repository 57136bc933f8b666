#pragma once

#include <map>
#include <string>

#include "store/ConfigurationStore.h"

// A configuration store that knows no variable and keeps what is written.
class TRecordingStore : public TConfigurationStore {
 public:
  std::map<std::string, TVariant> Written;
  TVariant GetValue(const std::string&, int& Code) override {
    Code = -4;
    return TVariant(0);
  }
  TVariant GetDefaultValue(const std::string&, int& Code) override {
    Code = -4;
    return TVariant(0);
  }
  int SetValue(const std::string& Name, const TVariant& Value) override {
    Written[Name] = Value;
    return 0;
  }
};
