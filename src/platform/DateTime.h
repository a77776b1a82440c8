#pragma once
// UTC date and time, and the one text format the game stores dates in:
// "MM/dd/yyyy HH:mm:ss", whatever the locale. A DateTime always lies within
// what that text can hold (the years 1 to 9999): a time past either end is
// held at it, so every time written reads back.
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
  // 01/01/0001 00:00:00 and 12/31/9999 23:59:59, in seconds since 1970.
  static constexpr double kFirstSecond = -62135596800.0;
  static constexpr double kLastSecond = 253402300799.0;

  DateTime() = default;
  // Whole and fractional seconds since 1970-01-01 00:00:00 UTC, held within
  // the first and last second above (not a number: the first).
  static DateTime FromUnixSeconds(double s) {
    DateTime d;
    d.unix_ = !(s >= kFirstSecond) ? kFirstSecond : s > kLastSecond ? kLastSecond : s;
    return d;
  }
  // Whether `s` seconds from now stays within that range.
  bool CanAddSeconds(double s) const {
    const double t = unix_ + s;
    return t >= kFirstSecond && t <= kLastSecond;
  }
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
