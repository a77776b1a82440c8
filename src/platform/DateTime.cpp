/*
 * Converts between seconds since 1970 and calendar fields, counting days in 400-year eras of
 * 146097 days. The getters and ToText split the stored time afresh through ToCivil. FromCivil goes
 * the other way through DaysFromCivil, and Parse checks its text before handing the fields to
 * FromCivil.
 */
#include "platform/DateTime.h"

#include <cmath>
#include <cstdio>

namespace mg {
namespace {

// Days from 1970-01-01 to the given civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // January and February count with the year before, which puts the leap day at the end of the
  // counted year.
  y -= m <= 2;
  // The shift makes the division round down for negative years: -1 gives era -1, not 0.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Months count from March, so 1 March gives day 0 and 1 April gives (153 + 2) / 5 = 31.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 719468 is the number of days from 1 March of year 0 to 1970-01-01.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct Civil {
  int year, month, day, hour, minute, second;
};

Civil ToCivil(double seconds) {
  // Rounding down keeps the time of day from going negative before 1970: -0.5 becomes -1, then day
  // -1 and second 86399, which is 12/31/1969 23:59:59.
  int64_t total = static_cast<int64_t>(std::floor(seconds));
  int64_t days = total >= 0 ? total / 86400 : -((-total + 86399) / 86400);
  int64_t secs = total - days * 86400;
  int64_t z = days + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days passed so far, so that dividing by 365 cannot run into the next year
  // early.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d),
          static_cast<int>(secs / 3600), static_cast<int>(secs / 60 % 60),
          static_cast<int>(secs % 60)};
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

}  // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second) {
  int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  return FromUnixSeconds(static_cast<double>(days * 86400 + hour * 3600 + minute * 60 + second));
}

int DateTime::Year() const { return ToCivil(unix_).year; }
int DateTime::Month() const { return ToCivil(unix_).month; }
int DateTime::Day() const { return ToCivil(unix_).day; }
int DateTime::Hour() const { return ToCivil(unix_).hour; }
int DateTime::Minute() const { return ToCivil(unix_).minute; }
int DateTime::Second() const { return ToCivil(unix_).second; }

int DateTime::DayOfYear() const {
  Civil c = ToCivil(unix_);
  return static_cast<int>(DaysFromCivil(c.year, static_cast<unsigned>(c.month),
                                        static_cast<unsigned>(c.day)) -
                          DaysFromCivil(c.year, 1, 1)) +
         1;
}

std::string DateTime::ToText() const {
  Civil c = ToCivil(unix_);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", c.month, c.day, c.year, c.hour,
                c.minute, c.second);
  return buf;
}

std::optional<DateTime> DateTime::Parse(const std::string& t) {
  // MM/dd/yyyy HH:mm:ss, 19 characters, digits exactly where the pattern has them.
  if (t.size() != 19) return std::nullopt;
  static const char kPattern[] = "00/00/0000 00:00:00";
  for (size_t i = 0; i < 19; ++i) {
    char p = kPattern[i];
    if (p == '0' ? (t[i] < '0' || t[i] > '9') : t[i] != p) return std::nullopt;
  }
  auto num = [&](size_t at, size_t len) {
    int v = 0;
    for (size_t i = at; i < at + len; ++i) v = v * 10 + (t[i] - '0');
    return v;
  };
  int mo = num(0, 2), d = num(3, 2), y = num(6, 4), h = num(11, 2), mi = num(14, 2),
      s = num(17, 2);
  // The month is tested first because DaysInMonth uses it as an array index. 02/29/2024 passes and
  // 02/29/2023 does not. Hours, minutes and seconds need no lower bound, as digits alone cannot
  // give a negative number.
  if (mo < 1 || mo > 12 || y < 1 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 ||
      s > 59)
    return std::nullopt;
  return FromCivil(y, mo, d, h, mi, s);
}

}  // namespace mg
