/*
 * Converts a value that carries its own type to the type a caller asks for. The As methods switch
 * on the stored type and pass text to the TextTo parsers, which accept a text only as a whole and
 * throw EDatabaseError otherwise. Null turns into 0, false or an empty string, but not into a
 * date. Integers and Booleans share one field, so the type tag alone tells them apart.
 */
#include "platform/Variant.h"

#include "platform/DatabaseError.h"

#include <charconv>
#include <cmath>

namespace {

// Quoted for messages; long texts are cut so that a message stays readable.
std::string Quoted(std::string_view text) {
  constexpr size_t kMaxShown = 40;
  std::string result = "\"";
  result += text.substr(0, kMaxShown);
  if (text.size() > kMaxShown) result += "...";
  result += "\"";
  return result;
}

// Folds only the letters A to Z; all other bytes must match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

bool ParseFloat(std::string_view text, double& out) {
  if (text.empty()) return false;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The number must fill the whole text, so "1.5x" and " 1" fail. from_chars also reads "inf" and
  // "nan", which the last test turns down.
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

}  // namespace

TVariant TVariant::Null() {
  TVariant result;
  result.type_ = TVariantType::Null;
  return result;
}

// Values of different types are never equal, so Integer 1 differs from Float 1.0 and from Boolean
// true. Two nulls are equal here, unlike in SQL.
bool operator==(const TVariant& a, const TVariant& b) {
  if (a.type_ != b.type_) return false;
  switch (a.type_) {
    case TVariantType::Integer:
    case TVariantType::Boolean: return a.integer_ == b.integer_;
    case TVariantType::Float: return a.float_ == b.float_;
    case TVariantType::Text: return a.text_ == b.text_;
    case TVariantType::Date: return a.date_ == b.date_;
    case TVariantType::Null: return true;
  }
  return false;
}

int64_t TVariant::TextToInteger(std::string_view text) {
  int64_t result = 0;
  // Whole numbers are parsed directly first, because a double would round large ones such as
  // 9007199254740993. The second try accepts forms like "1e3" and "5.0".
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
  if (!text.empty() && error == std::errc() && end == text.data() + text.size()) return result;
  double number = 0;
  if (ParseFloat(text, number)) {
    try {
      return FloatToInteger(number);
    } catch (const EDatabaseError&) {
    }
  }
  throw EDatabaseError("Text " + Quoted(text) + " is not an integer");
}

double TVariant::TextToFloat(std::string_view text) {
  double result = 0;
  if (!ParseFloat(text, result)) throw EDatabaseError("Text " + Quoted(text) + " is not a number");
  return result;
}

bool TVariant::TextToBoolean(std::string_view text) {
  if (EqualsIgnoreCase(text, "true")) return true;
  if (EqualsIgnoreCase(text, "false")) return false;
  double number = 0;
  // Any number other than zero is true: "2" gives true, "0.0" false, and "yes" throws.
  if (ParseFloat(text, number)) return number != 0;
  throw EDatabaseError("Text " + Quoted(text) + " is not a Boolean");
}

TDate TVariant::TextToDate(std::string_view text) {
  if (auto date = TDate::Parse(text)) return *date;
  throw EDatabaseError("Text " + Quoted(text) + " is not a date (YYYY-MM-DD)");
}

int64_t TVariant::FloatToInteger(double value) {
  // 2^63 is exactly representable; anything at or beyond it does not fit.
  constexpr double kLimit = 9223372036854775808.0;
  // The range is checked before the cast, which is undefined for a double that does not fit. The
  // lower limit itself is allowed, since -2^63 is a valid int64_t.
  if (!std::isfinite(value) || value != std::trunc(value) || value >= kLimit || value < -kLimit) {
    throw EDatabaseError("Number " + FloatToText(value) + " is not an integer");
  }
  return int64_t(value);
}

std::string TVariant::FloatToText(double value) {
  char buffer[64];
  double magnitude = std::fabs(value);
  // Plain digits for everyday magnitudes (1000000 rather than 1e+06), the
  // shortest form otherwise; both read back to the same double.
  auto format = (magnitude == 0 || (magnitude >= 1e-5 && magnitude < 1e15)) ? std::chars_format::fixed
                                                                             : std::chars_format::general;
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, format);
  if (error != std::errc()) {
    auto [end2, error2] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)error2;
    return std::string(buffer, end2);
  }
  return std::string(buffer, end);
}

std::string TVariant::IntegerToText(int64_t value) {
  // The longest result, -9223372036854775808, has 20 characters, so the conversion cannot run out
  // of room.
  char buffer[24];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  (void)error;
  return std::string(buffer, end);
}

int64_t TVariant::AsInteger() const {
  switch (type_) {
    case TVariantType::Integer:
    case TVariantType::Boolean: return integer_;
    case TVariantType::Float: return FloatToInteger(float_);
    case TVariantType::Text: return TextToInteger(text_);
    case TVariantType::Date: throw EDatabaseError("A date is not an integer");
    case TVariantType::Null: return 0;
  }
  return 0;
}

double TVariant::AsFloat() const {
  switch (type_) {
    case TVariantType::Integer:
    case TVariantType::Boolean: return double(integer_);
    case TVariantType::Float: return float_;
    case TVariantType::Text: return TextToFloat(text_);
    case TVariantType::Date: throw EDatabaseError("A date is not a number");
    case TVariantType::Null: return 0.0;
  }
  return 0.0;
}

bool TVariant::AsBoolean() const {
  switch (type_) {
    case TVariantType::Integer:
    case TVariantType::Boolean: return integer_ != 0;
    case TVariantType::Float: return float_ != 0;
    case TVariantType::Text: return TextToBoolean(text_);
    case TVariantType::Date: throw EDatabaseError("A date is not a Boolean");
    case TVariantType::Null: return false;
  }
  return false;
}

std::string TVariant::AsString() const {
  switch (type_) {
    case TVariantType::Integer: return IntegerToText(integer_);
    case TVariantType::Float: return FloatToText(float_);
    case TVariantType::Boolean: return BooleanToText(integer_ != 0);
    case TVariantType::Text: return text_;
    case TVariantType::Date: return date_.ToString();
    // Null and an empty text give the same string; a caller that must tell them apart has to look
    // at the type.
    case TVariantType::Null: return std::string();
  }
  return std::string();
}

TDate TVariant::AsDate() const {
  switch (type_) {
    case TVariantType::Date: return date_;
    case TVariantType::Text: return TextToDate(text_);
    // Null throws here, while the numeric and Boolean conversions have a neutral value to return.
    case TVariantType::Null: throw EDatabaseError("A null value is not a date");
    default: throw EDatabaseError("A number or Boolean is not a date");
  }
}

// Nothing is converted, so even null throws. The view borrows the variant's own text and must not
// outlive it or a change to it.
std::string_view TVariant::TextView() const {
  if (type_ == TVariantType::Text) return text_;
  throw EDatabaseError("The value is not a text");
}
