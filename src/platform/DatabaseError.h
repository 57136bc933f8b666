#pragma once

#include <stdexcept>
#include <string>

// The one exception type of the data-set layer: SQLite failures, missing
// tables, fields or indexes, operations in the wrong state and failed value
// conversions all arrive as this type. Messages never carry a password.
class EDatabaseError : public std::runtime_error {
 public:
  explicit EDatabaseError(const std::string& message) : std::runtime_error(message) {}
};
