/*
 * Holds an ordered list of values and runs one callback after each change. Every mutator alters
 * the list first and notifies last, so the callback sees the new values.
 */
#include "platform/Params.h"

#include "platform/DatabaseError.h"

#include <string>

// The callback is not copied, since it belongs to this object's owner. Self-assignment changes
// nothing and notifies nobody.
TParams& TParams::operator=(const TParams& other) {
  if (this != &other) {
    values_ = other.values_;
    Changed();
  }
  return *this;
}

void TParams::Clear() {
  values_.clear();
  Changed();
}

void TParams::Add(TVariant value) {
  values_.push_back(std::move(value));
  Changed();
}

void TParams::Set(int index, TVariant value) {
  if (index < 0 || index >= Count()) throw EDatabaseError("Parameter index out of bounds (" + std::to_string(index) + ")");
  values_[size_t(index)] = std::move(value);
  Changed();
}

void TParams::Assign(std::vector<TVariant> values) {
  values_ = std::move(values);
  Changed();
}

const TVariant& TParams::operator[](int index) const {
  if (index < 0 || index >= Count()) throw EDatabaseError("Parameter index out of bounds (" + std::to_string(index) + ")");
  return values_[size_t(index)];
}

void TParams::Changed() {
  if (onChange_) onChange_();
}
