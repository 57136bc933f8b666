#include "support/TestSettings.h"

#include "model/Kriz.h"
#include "store/ConfigurationStore.h"

TFallbackSettings::TFallbackSettings() : saved_(Settings) {
  // The loader over no store gives every fallback; without a model it leaves
  // the crossword options of the test's own crossword alone.
  TConfigurationStore* store = dmKonfig;
  TKriz* model = Kriz;
  dmKonfig = nullptr;
  Kriz = nullptr;
  LoadSettings(false);
  dmKonfig = store;
  Kriz = model;
}

TFallbackSettings::~TFallbackSettings() { Settings = saved_; }
