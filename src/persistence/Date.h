#pragma once
// A calendar date and time of day to the second, in local time, as the stored forms keep
// it: the text "YYYY-MM-DD HH:MM:SS", which sorts in time order as text does.
// The fields are kept as they are; no time zone is applied, so a date reads back exactly.

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class Date {
 public:
  // The current local time.
  Date();
  // Fields out of range are normalised (month 13 is January of the next year), so any
  // set of numbers gives a real date.
  Date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

  static Date Now() { return Date(); }
  // The local date and time of a moment of the system clock (e.g. a file's modification).
  static Date FromLocalTime(std::chrono::system_clock::time_point moment);
  // From seconds since 1970-01-01 00:00:00 (the same clock as TotalSeconds).
  static Date FromTotalSeconds(std::int64_t seconds);
  // Reads "YYYY-MM-DD HH:MM:SS", "YYYY-MM-DDTHH:MM:SS" or "YYYY-MM-DD"; anything else
  // gives no value.
  static std::optional<Date> FromSqlText(std::string_view text);

  int Year() const { return mYear; }
  int Month() const { return mMonth; }
  int Day() const { return mDay; }
  int Hour() const { return mHour; }
  int Minute() const { return mMinute; }
  int Second() const { return mSecond; }

  // Seconds since 1970-01-01 00:00:00 of the same (zone-less) clock; orders dates.
  std::int64_t TotalSeconds() const;
  // "YYYY-MM-DD HH:MM:SS"
  std::string SqlDateTime() const;

  bool operator==(const Date& o) const { return TotalSeconds() == o.TotalSeconds(); }
  std::strong_ordering operator<=>(const Date& o) const {
    return TotalSeconds() <=> o.TotalSeconds();
  }

 private:
  void SetTotalSeconds(std::int64_t seconds);

  int mYear = 1970;  // four-digit year
  int mMonth = 1;    // 1..12
  int mDay = 1;      // 1..31
  int mHour = 0;     // 0..23
  int mMinute = 0;   // 0..59
  int mSecond = 0;   // 0..59
};
