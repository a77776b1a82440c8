#pragma once
// UTC date and time, and the one text format the game stores dates in:
// "MM/dd/yyyy HH:mm:ss", whatever the locale.
#include <cstdint>
#include <optional>
#include <string>

namespace mg {

struct TimeSpan {
  double seconds = 0;
  double TotalMinutes() const { return seconds / 60.0; }
  double TotalHours() const { return seconds / 3600.0; }
  double TotalSeconds() const { return seconds; }
  auto operator<=>(const TimeSpan&) const = default;
};

class DateTime {
 public:
  DateTime() = default;
  // Whole and fractional seconds since 1970-01-01 00:00:00 UTC.
  static DateTime FromUnixSeconds(double s) { DateTime d; d.unix_ = s; return d; }
  static DateTime FromCivil(int year, int month, int day, int hour, int minute, int second);
  double UnixSeconds() const { return unix_; }

  DateTime AddSeconds(double s) const { return FromUnixSeconds(unix_ + s); }
  DateTime AddMinutes(double m) const { return AddSeconds(m * 60.0); }
  TimeSpan operator-(const DateTime& o) const { return {unix_ - o.unix_}; }
  auto operator<=>(const DateTime&) const = default;

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int DayOfYear() const;

  // "MM/dd/yyyy HH:mm:ss"; the fraction of a second is dropped.
  std::string ToText() const;
  // Exactly that pattern (two-digit fields, "/" and ":"), or nothing.
  static std::optional<DateTime> Parse(const std::string& text);

 private:
  double unix_ = 0;
};

}  // namespace mg
