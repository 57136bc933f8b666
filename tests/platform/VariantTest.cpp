/*
 * Checks the value types of the platform layer: variant conversions, dates in text form and a
 * string list that reports its changes. The conversion test runs from a table: each case names a
 * value, a target type and either the expected result or nullopt for a throw. Convert performs the
 * conversion and wraps the result in a TVariant again, so one comparison serves all targets.
 * Describe labels the case in a failure message.
 */
#include "DatabaseFixture.h"
#include "platform/DatabaseError.h"
#include "platform/Date.h"
#include "platform/StringList.h"
#include "platform/Variant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

// The order must match kTargets in Describe, which is indexed by the number of the enumerator.
enum class TTarget { Integer, Float, Boolean, String, Date };

struct TConversionCase {
  TVariant Value;
  TTarget Target;
  std::optional<TVariant> Expected;  // nullopt: the conversion must throw
};

// The label itself calls AsString on the value under test, so the table can hold only values that
// convert to text; null gives an empty text.
std::string Describe(const TConversionCase& c) {
  static const char* const kTargets[] = {"AsInteger", "AsFloat", "AsBoolean", "AsString", "AsDate"};
  return "\"" + c.Value.AsString() + "\" (type " + std::to_string(int(c.Value.Type())) + ")." +
         kTargets[int(c.Target)];
}

// Variant equality includes the type, so comparing the wrapped result also checks that, say,
// AsFloat gave 7.0 and not the integer 7.
TVariant Convert(const TVariant& value, TTarget target) {
  switch (target) {
    case TTarget::Integer: return TVariant(value.AsInteger());
    case TTarget::Float: return TVariant(value.AsFloat());
    case TTarget::Boolean: return TVariant(value.AsBoolean());
    case TTarget::String: return TVariant(value.AsString());
    case TTarget::Date: return TVariant(value.AsDate());
  }
  // Reached only for a value outside the enumeration, since each target returns above.
  return TVariant();
}

}  // namespace

TEST(VariantTest, DefaultIsTheIntegerZero) {
  TVariant value;
  EXPECT_EQ(value.Type(), TVariantType::Integer);
  EXPECT_EQ(value.AsInteger(), 0);
  EXPECT_EQ(value, TVariant(0));
  // Equal numbers of different types are not equal variants.
  EXPECT_NE(TVariant(8), TVariant(8.0));
}

TEST(VariantTest, ConversionsAreStrict) {
  // A leap day tells a calendar check from a mere format check: the same day in 2023 has to throw.
  const TDate day = TDate::FromYmd(2024, 2, 29);
  // Nothing is rounded, trimmed or cut: "8.0" gives 8 because it is whole, while "2.5", " 10" and
  // "10x" throw. Numbers out of range throw as well: twenty nines exceed 64 bits and 1e400 exceeds
  // a double. Null becomes zero, false or empty text, but has no date to become.
  const std::vector<TConversionCase> cases = {
      // to integer
      {TVariant("10"), TTarget::Integer, TVariant(10)},
      {TVariant("-1"), TTarget::Integer, TVariant(-1)},
      {TVariant("8.0"), TTarget::Integer, TVariant(8)},
      {TVariant("2.5"), TTarget::Integer, std::nullopt},
      {TVariant("abc"), TTarget::Integer, std::nullopt},
      {TVariant(""), TTarget::Integer, std::nullopt},
      {TVariant(" 10"), TTarget::Integer, std::nullopt},
      {TVariant("10x"), TTarget::Integer, std::nullopt},
      {TVariant("99999999999999999999"), TTarget::Integer, std::nullopt},
      {TVariant(8.0), TTarget::Integer, TVariant(8)},
      {TVariant(2.5), TTarget::Integer, std::nullopt},
      {TVariant(1e300), TTarget::Integer, std::nullopt},
      {TVariant(true), TTarget::Integer, TVariant(1)},
      {TVariant(day), TTarget::Integer, std::nullopt},
      {TVariant::Null(), TTarget::Integer, TVariant(0)},
      // to float
      {TVariant("2.5"), TTarget::Float, TVariant(2.5)},
      {TVariant("-1"), TTarget::Float, TVariant(-1.0)},
      {TVariant("1e3"), TTarget::Float, TVariant(1000.0)},
      {TVariant("2,5"), TTarget::Float, std::nullopt},
      {TVariant("abc"), TTarget::Float, std::nullopt},
      {TVariant("nan"), TTarget::Float, std::nullopt},
      {TVariant("inf"), TTarget::Float, std::nullopt},
      {TVariant("1e400"), TTarget::Float, std::nullopt},
      {TVariant(7), TTarget::Float, TVariant(7.0)},
      {TVariant(false), TTarget::Float, TVariant(0.0)},
      {TVariant(day), TTarget::Float, std::nullopt},
      {TVariant::Null(), TTarget::Float, TVariant(0.0)},
      // to Boolean
      {TVariant("True"), TTarget::Boolean, TVariant(true)},
      {TVariant("FALSE"), TTarget::Boolean, TVariant(false)},
      {TVariant("true"), TTarget::Boolean, TVariant(true)},
      {TVariant("1"), TTarget::Boolean, TVariant(true)},
      {TVariant("0"), TTarget::Boolean, TVariant(false)},
      {TVariant("yes"), TTarget::Boolean, std::nullopt},
      {TVariant(""), TTarget::Boolean, std::nullopt},
      {TVariant(0), TTarget::Boolean, TVariant(false)},
      {TVariant(-3), TTarget::Boolean, TVariant(true)},
      {TVariant(0.5), TTarget::Boolean, TVariant(true)},
      {TVariant(day), TTarget::Boolean, std::nullopt},
      {TVariant::Null(), TTarget::Boolean, TVariant(false)},
      // to text
      {TVariant(8.0), TTarget::String, TVariant("8")},
      {TVariant(2.5), TTarget::String, TVariant("2.5")},
      {TVariant(-0.1), TTarget::String, TVariant("-0.1")},
      {TVariant(1000000.0), TTarget::String, TVariant("1000000")},
      {TVariant(1e20), TTarget::String, TVariant("1e+20")},
      {TVariant(-42), TTarget::String, TVariant("-42")},
      {TVariant(true), TTarget::String, TVariant("True")},
      {TVariant(false), TTarget::String, TVariant("False")},
      {TVariant(day), TTarget::String, TVariant("2024-02-29")},
      {TVariant::Null(), TTarget::String, TVariant("")},
      // to date
      {TVariant("2024-02-29"), TTarget::Date, TVariant(day)},
      {TVariant("2023-02-29"), TTarget::Date, std::nullopt},
      {TVariant("2024-2-29"), TTarget::Date, std::nullopt},
      {TVariant("2024-02-29 "), TTarget::Date, std::nullopt},
      {TVariant(20240229), TTarget::Date, std::nullopt},
      {TVariant::Null(), TTarget::Date, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Describe(c));
    if (c.Expected) {
      EXPECT_EQ(Convert(c.Value, c.Target), *c.Expected);
    } else {
      EXPECT_THROW(Convert(c.Value, c.Target), EDatabaseError);
    }
  }
}

TEST(VariantTest, FloatTextReadsBackToTheSameNumber) {
  // The comparison is exact, so the text needs enough digits to identify the double: 1/3 needs
  // many, 0.1 few. The last value is the smallest positive double, where precision is lowest.
  for (double value : {0.1, 1.0 / 3.0, -2.5e-7, 123456789.125, 6.02214076e23, 5e-324}) {
    SCOPED_TRACE(value);
    EXPECT_EQ(TVariant(TVariant(value).AsString()).AsFloat(), value);
  }
}

TEST(VariantTest, TextKeepsEmbeddedNulBytes) {
  // The length is given because a string built from the bare literal would stop at the first NUL
  // and hold just "A".
  TVariant value(std::string("A\0B", 3));
  EXPECT_EQ(value.TextView().size(), 3u);
  // TextView gives access to stored text and doesn't convert, so a number throws here although
  // AsString would accept it.
  EXPECT_THROW(TVariant(5).TextView(), EDatabaseError);
}

TEST(DateTest, TodayIsAValidDayInTextForm) {
  // The day is read once; a second call to Today could fall after midnight and break the
  // comparison.
  TDate today = TDate::Today();
  EXPECT_TRUE(today.YearMonthDay().ok());
  EXPECT_EQ(TDate::Parse(today.ToString()), today);
  EXPECT_EQ(TDate::FromYmd(1999, 12, 31).ToString(), "1999-12-31");
  EXPECT_THROW(TDate::FromYmd(2023, 2, 29), EDatabaseError);
}

TEST(StringListTest, TextJoinsAndSplitsLines) {
  TStringList list;
  int changes = 0;
  list.SetOnChange([&] { ++changes; });
  list.Add("SELECT *");
  list.Add("FROM KrSlovnik5");
  EXPECT_EQ(list.Text(), "SELECT *\nFROM KrSlovnik5");
  // Both line endings split and the blank line is kept: a, b, an empty line, c. The former two
  // lines are replaced.
  list.SetText("a\r\nb\n\nc");
  ASSERT_EQ(list.Count(), 4);
  EXPECT_EQ(list[0], "a");
  EXPECT_EQ(list[2], "");
  EXPECT_EQ(list[3], "c");
  EXPECT_THROW(list[4], EDatabaseError);
  // Two calls of Add and one SetText: replacing the whole text reports one change, not one for
  // each line.
  EXPECT_EQ(changes, 3);
}
