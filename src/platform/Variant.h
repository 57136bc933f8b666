#pragma once

#include "platform/Date.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

enum class TVariantType { Null, Integer, Float, Boolean, Text, Date };

// A small value passed to and from the data-set layer. Default-constructed it
// is the integer 0. Conversions are strict and locale-free; a value that is no
// such thing throws EDatabaseError instead of turning into a silent 0:
// - AsInteger: integers; Booleans as 1/0; floats and numeric texts only when
//   integral ("8", "8.0" and 8.0 give 8; "2.5" is an error).
// - AsFloat: integers, floats, numeric texts; Booleans as 1.0/0.0.
// - AsBoolean: Booleans; numbers (0 is False, anything else True); texts
//   "True"/"False" in any case, or a numeric text read as a number.
// - AsString: integers in decimal, floats in their shortest round-trip form
//   (8.0 -> "8", 2.5 -> "2.5"), Booleans "True"/"False", dates "YYYY-MM-DD".
// - AsDate: dates and "YYYY-MM-DD" texts.
// Null (a database NULL) reads as 0, 0.0, False and ""; AsDate of Null throws.
class TVariant {
 public:
  TVariant() = default;
  template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char8_t> &&
             !std::same_as<T, char16_t> && !std::same_as<T, char32_t> && !std::same_as<T, wchar_t>)
  TVariant(T value) : integer_(int64_t(value)) {}
  // A lone character is text, never its code: TVariant('A') would be a trap.
  TVariant(char) = delete;
  TVariant(double value) : type_(TVariantType::Float), float_(value) {}
  TVariant(bool value) : type_(TVariantType::Boolean), integer_(value ? 1 : 0) {}
  TVariant(std::string value) : type_(TVariantType::Text), text_(std::move(value)) {}
  TVariant(std::string_view value) : type_(TVariantType::Text), text_(value) {}
  TVariant(const char* value) : type_(TVariantType::Text), text_(value != nullptr ? value : "") {}
  TVariant(TDate value) : type_(TVariantType::Date), date_(value) {}

  static TVariant Null();

  TVariantType Type() const { return type_; }
  bool IsNull() const { return type_ == TVariantType::Null; }

  int64_t AsInteger() const;
  double AsFloat() const;
  bool AsBoolean() const;
  std::string AsString() const;
  TDate AsDate() const;

  // The text of a Text value without a copy; throws for any other type.
  std::string_view TextView() const;

  // Same type and same value: TVariant(8) differs from TVariant(8.0).
  friend bool operator==(const TVariant& a, const TVariant& b);

  // The conversions of texts and floats, also used by the fields.
  static int64_t TextToInteger(std::string_view text);
  static double TextToFloat(std::string_view text);
  static bool TextToBoolean(std::string_view text);
  static TDate TextToDate(std::string_view text);
  static int64_t FloatToInteger(double value);
  static std::string FloatToText(double value);
  static std::string IntegerToText(int64_t value);
  static const char* BooleanToText(bool value) { return value ? "True" : "False"; }

 private:
  // Plain members rather than std::variant: GCC 12 reports false
  // maybe-uninitialized warnings for copies of a variant holding a string.
  TVariantType type_ = TVariantType::Integer;
  int64_t integer_ = 0;  // Integer, and Boolean as 0/1
  double float_ = 0;
  TDate date_;
  std::string text_;
};
