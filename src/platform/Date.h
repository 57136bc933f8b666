#pragma once

#include <chrono>
#include <compare>
#include <optional>
#include <string>
#include <string_view>

// A calendar day. Stored in the database as "YYYY-MM-DD" text.
class TDate {
 public:
  // 1970-01-01.
  constexpr TDate() = default;
  explicit constexpr TDate(std::chrono::sys_days days) : days_(days) {}

  // Throws EDatabaseError for a day that does not exist (2023-02-29).
  static TDate FromYmd(int year, unsigned month, unsigned day);
  // The local calendar day of now.
  static TDate Today();
  // Exactly "YYYY-MM-DD" naming an existing day; anything else is nullopt.
  static std::optional<TDate> Parse(std::string_view text);

  std::chrono::sys_days Days() const { return days_; }
  std::chrono::year_month_day YearMonthDay() const { return std::chrono::year_month_day(days_); }
  int Year() const;
  unsigned Month() const;
  unsigned Day() const;

  // "YYYY-MM-DD".
  std::string ToString() const;

  friend constexpr bool operator==(const TDate&, const TDate&) = default;
  friend constexpr auto operator<=>(const TDate&, const TDate&) = default;

 private:
  std::chrono::sys_days days_{};
};
