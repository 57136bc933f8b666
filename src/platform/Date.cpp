/*
 * Builds calendar dates from numbers, from the local clock or from "YYYY-MM-DD" text, and writes
 * them back as such text. The ways in all check the date against the calendar, but FromYmd throws
 * on a bad one, while Parse answers nullopt.
 */
#include "platform/Date.h"

#include "platform/DatabaseError.h"

#include <cstdio>
#include <ctime>

TDate TDate::FromYmd(int year, unsigned month, unsigned day) {
  std::chrono::year_month_day ymd{std::chrono::year(year), std::chrono::month(month), std::chrono::day(day)};
  if (!ymd.ok()) {
    throw EDatabaseError("Invalid date " + std::to_string(year) + "-" + std::to_string(month) + "-" +
                         std::to_string(day));
  }
  return TDate(std::chrono::sys_days(ymd));
}

TDate TDate::Today() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 become January 2024.
  return FromYmd(local.tm_year + 1900, unsigned(local.tm_mon + 1), unsigned(local.tm_mday));
}

std::optional<TDate> TDate::Parse(std::string_view text) {
  // The length is checked first, so the fixed positions read below all exist.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  auto number = [&](size_t from, size_t count, int& out) {
    out = 0;
    for (size_t i = from; i < from + count; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      out = out * 10 + (text[i] - '0');
    }
    return true;
  };
  int year = 0, month = 0, day = 0;
  if (!number(0, 4, year) || !number(5, 2, month) || !number(8, 2, day)) return std::nullopt;
  std::chrono::year_month_day ymd{std::chrono::year(year), std::chrono::month(unsigned(month)),
                                  std::chrono::day(unsigned(day))};
  // Digits alone are not enough: "2024-02-29" passes, "2023-02-29" and "2024-13-01" do not.
  if (!ymd.ok()) return std::nullopt;
  return TDate(std::chrono::sys_days(ymd));
}

int TDate::Year() const { return int(YearMonthDay().year()); }
unsigned TDate::Month() const { return unsigned(YearMonthDay().month()); }
unsigned TDate::Day() const { return unsigned(YearMonthDay().day()); }

// Zero padding gives years 0 to 9999 the ten characters Parse expects, and makes text order equal
// date order.
std::string TDate::ToString() const {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", Year(), Month(), Day());
  return buffer;
}
