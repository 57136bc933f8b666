/*
 * Plugs a scripted sequence into the program's random source on construction and unplugs it on
 * destruction.
 */
#include "support/ScriptedRandom.h"

#include <utility>

#include "platform/Random.h"

TScriptedRandom::TScriptedRandom(std::vector<double> Values, double After)
    : values_(std::move(Values)), after_(After) {
  // The lambda holds this object's address, so the source has to be cleared before the object is
  // gone.
  SetRandomSourceForTesting([this] { return Next(); });
}

TScriptedRandom::~TScriptedRandom() { SetRandomSourceForTesting({}); }

void TScriptedRandom::Script(std::vector<double> Values, double After) {
  values_ = std::move(Values);
  after_ = After;
  next_ = 0;
}

double TScriptedRandom::Next() {
  ++draws_;
  return next_ < values_.size() ? values_[next_++] : after_;
}
