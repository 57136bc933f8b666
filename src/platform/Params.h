#pragma once

#include "platform/Variant.h"

#include <functional>
#include <vector>

// The values of a query's positional parameters "?", in order. Every value is
// bound to the statement, never written into the SQL text. Changing a value
// closes the owning query, so that the next Open runs with the new values.
class TParams {
 public:
  TParams() = default;
  TParams(const TParams& other) : values_(other.values_) {}
  TParams& operator=(const TParams& other);

  void Clear();
  void Add(TVariant value);
  void Set(int index, TVariant value);
  // Replaces every value at once.
  void Assign(std::vector<TVariant> values);
  int Count() const { return int(values_.size()); }
  const TVariant& operator[](int index) const;
  const std::vector<TVariant>& Values() const { return values_; }

  void SetOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

 private:
  void Changed();

  std::vector<TVariant> values_;
  std::function<void()> onChange_;
};
