#include "persistence/Date.h"

#include <cstdio>
#include <ctime>

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2));
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

Date::Date() { *this = FromLocalTime(std::chrono::system_clock::now()); }

Date Date::FromLocalTime(std::chrono::system_clock::time_point moment) {
  const std::time_t t = std::chrono::system_clock::to_time_t(moment);
  std::tm tm{};
  localtime_r(&t, &tm);
  return Date(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

Date::Date(int year, int month, int day, int hour, int minute, int second) {
  // Normalise the month first so that the day arithmetic starts from a real month.
  std::int64_t m0 = static_cast<std::int64_t>(month) - 1;
  std::int64_t y = year + FloorDiv(m0, 12);
  m0 -= FloorDiv(m0, 12) * 12;
  std::int64_t days = DaysFromCivil(y, static_cast<unsigned>(m0 + 1), 1) + (day - 1);
  SetTotalSeconds(days * 86400 + static_cast<std::int64_t>(hour) * 3600 +
                  static_cast<std::int64_t>(minute) * 60 + second);
}

Date Date::FromTotalSeconds(std::int64_t seconds) {
  Date d(1970, 1, 1);
  d.SetTotalSeconds(seconds);
  return d;
}

void Date::SetTotalSeconds(std::int64_t seconds) {
  std::int64_t days = FloorDiv(seconds, 86400);
  std::int64_t rest = seconds - days * 86400;
  CivilFromDays(days, mYear, mMonth, mDay);
  mHour = static_cast<int>(rest / 3600);
  mMinute = static_cast<int>(rest / 60 % 60);
  mSecond = static_cast<int>(rest % 60);
}

std::optional<Date> Date::FromSqlText(std::string_view text) {
  std::string s(text);
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
  int used = 0;
  char sep = 0;
  if (std::sscanf(s.c_str(), "%4d-%2d-%2d%n", &y, &mo, &d, &used) != 3 || used != 10)
    return std::nullopt;
  if (s.size() > 10) {
    int used2 = 0;
    if (std::sscanf(s.c_str() + 10, "%c%2d:%2d:%2d%n", &sep, &h, &mi, &se, &used2) != 4 ||
        (sep != ' ' && sep != 'T') || 10 + used2 != static_cast<int>(s.size()))
      return std::nullopt;
  }
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || se > 60 || h < 0 || mi < 0 ||
      se < 0)
    return std::nullopt;
  return Date(y, mo, d, h, mi, se);
}

std::int64_t Date::TotalSeconds() const {
  return DaysFromCivil(mYear, static_cast<unsigned>(mMonth), static_cast<unsigned>(mDay)) * 86400 +
         mHour * 3600 + mMinute * 60 + mSecond;
}

std::string Date::SqlDateTime() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", mYear, mMonth, mDay, mHour,
                mMinute, mSecond);
  return buf;
}
