#pragma once

#include "store/Settings.h"

// Gives the settings record the built-in fallbacks, as the loader leaves them
// with no configuration store, for the object's lifetime; the record is put
// back as it was afterwards. Tests change single fields on top.
class TFallbackSettings {
 public:
  TFallbackSettings();
  ~TFallbackSettings();
  TFallbackSettings(const TFallbackSettings&) = delete;
  TFallbackSettings& operator=(const TFallbackSettings&) = delete;

 private:
  TSettings saved_;
};
