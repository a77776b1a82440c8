/*
 * Checks that date-times are written and read in one fixed UTC pattern, month/day/year and a
 * 24-hour time, for years 1 to 9999. Most tests build a time from calendar fields or Unix seconds,
 * print it, and parse the text back to an equal value. Locale and time zone belong to the whole
 * process, so two guard classes change them for one scope and restore them on destruction. The
 * last tests cover times beyond either end, which are held at the nearest second the text can
 * express, also when a clock steps there.
 */
#include "platform/DateTime.h"

#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>

#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <sstream>
#include <string>

using namespace mg;

namespace {

// Decimal comma and dot grouping, as a German device formats numbers.
struct GermanPunct : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The string holds one character of value 3: digits are grouped in threes, and the last group
  // size repeats.
  std::string do_grouping() const override { return "\3"; }
};

// Switches the process to a non-English locale for one test and back.
class ForeignLocale {
 public:
  // Both old locales are saved before the body changes anything. The C name is copied into a
  // string because a later setlocale call may overwrite the buffer it returned.
  ForeignLocale() : oldC_(std::setlocale(LC_ALL, nullptr)), oldCpp_() {
    // The German locale may not be installed. The fallback still leaves the test meaningful, since
    // the facet installed below does the grouping for C++ streams.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) std::setlocale(LC_ALL, "C.UTF-8");
    // Whatever the C library offers, C++ streams group digits from here on.
    std::locale::global(std::locale(std::locale(), new GermanPunct));
  }
  // The order matters: making a named C++ locale global also sets the C locale, so the C locale
  // has to be restored last.
  ~ForeignLocale() {
    std::locale::global(oldCpp_);
    std::setlocale(LC_ALL, oldC_.c_str());
  }

 private:
  std::string oldC_;
  std::locale oldCpp_;
};

TEST(DateTime, TextHasOnePatternWhateverTheLocale) {
  ForeignLocale locale;
  std::ostringstream probe;
  probe << 2024;
  ASSERT_EQ(probe.str(), "2.024");  // the locale really is in force

  DateTime t = DateTime::FromCivil(2024, 3, 7, 14, 5, 9);
  EXPECT_EQ(t.ToText(), "03/07/2024 14:05:09");
  auto back = DateTime::Parse("03/07/2024 14:05:09");
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, t);
  EXPECT_EQ(DateTime::FromCivil(2024, 3, 7, 14, 5, 9).AddSeconds(0.75).ToText(),
            "03/07/2024 14:05:09");  // the fraction is dropped, not rounded
}

// Two kinds of text must fail: real dates in a looser pattern, and the right pattern around an
// impossible date or time. A scanf-style reader would let through the sign, the leading space or
// the trailing text.
TEST(DateTime, ParseRefusesEverythingButTheExactPattern) {
  const char* cases[] = {
      "3/7/2024 14:05:09",     // one-digit fields
      "03-07-2024 14:05:09",   // other separators
      "03.07.2024 14:05:09",
      "03/07/2024 14.05.09",
      "03/07/2024T14:05:09",
      "2024/03/07 14:05:09",   // other field order
      "13/01/2024 10:00:00",   // no month 13
      "00/10/2024 10:00:00",
      "02/30/2024 10:00:00",   // no 30 February
      "02/29/2023 10:00:00",   // not a leap year
      "02/29/2100 10:00:00",
      "04/31/2024 10:00:00",
      "01/00/2024 10:00:00",
      "01/01/0000 10:00:00",   // no year 0
      "01/01/2024 24:00:00",
      "01/01/2024 23:60:00",
      "01/01/2024 23:59:60",
      "03/07/2024 14:05:09 ",  // trailing text
      "03/07/2024 14:05:09Z",
      " 03/07/2024 14:05:09",
      "03/07/2024 14:05",
      "03/07/2024",
      "+3/07/2024 14:05:09",
      "",
  };
  for (const char* text : cases) EXPECT_FALSE(DateTime::Parse(text)) << '"' << text << '"';
}

TEST(DateTime, TextRoundTripsAcrossLeapDaysAndYearEnds) {
  // The cases sit where one second carries through day, month or year. 2000 is a leap year because
  // 400 divides it, 2100 is not because only 100 does. The last two touch the first and last
  // seconds the text can hold.
  struct Case {
    int y, mo, d, h, mi, s;
    const char* text;
    const char* secondLater;
  } cases[] = {
      {2024, 2, 28, 23, 59, 59, "02/28/2024 23:59:59", "02/29/2024 00:00:00"},
      {2024, 2, 29, 23, 59, 59, "02/29/2024 23:59:59", "03/01/2024 00:00:00"},
      {2023, 2, 28, 23, 59, 59, "02/28/2023 23:59:59", "03/01/2023 00:00:00"},
      {2000, 2, 28, 23, 59, 59, "02/28/2000 23:59:59", "02/29/2000 00:00:00"},
      {2100, 2, 28, 23, 59, 59, "02/28/2100 23:59:59", "03/01/2100 00:00:00"},
      {2026, 12, 31, 23, 59, 59, "12/31/2026 23:59:59", "01/01/2027 00:00:00"},
      {1999, 12, 31, 23, 59, 59, "12/31/1999 23:59:59", "01/01/2000 00:00:00"},
      {1969, 12, 31, 23, 59, 59, "12/31/1969 23:59:59", "01/01/1970 00:00:00"},
      {1, 1, 1, 0, 0, 0, "01/01/0001 00:00:00", "01/01/0001 00:00:01"},
      {9999, 12, 31, 23, 59, 58, "12/31/9999 23:59:58", "12/31/9999 23:59:59"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    DateTime t = DateTime::FromCivil(c.y, c.mo, c.d, c.h, c.mi, c.s);
    EXPECT_EQ(t.ToText(), c.text);
    auto parsed = DateTime::Parse(c.text);
    // Stops the test here, as reading an empty optional on the next line would be undefined.
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, t);
    DateTime later = t.AddSeconds(1);
    EXPECT_EQ(later.ToText(), c.secondLater);
    ASSERT_TRUE(DateTime::Parse(c.secondLater));
    EXPECT_EQ(*DateTime::Parse(c.secondLater), later);
  }
}

TEST(DateTime, FractionsBeforeTheEpochRoundDown) {
  // Half a second before 1970 still belongs to the last second of 1969.
  EXPECT_EQ(DateTime::FromUnixSeconds(-0.5).ToText(), "12/31/1969 23:59:59");
  // A whole number of seconds must not be pushed down further: exactly one day before the epoch is
  // midnight, not 23:59:59 the day before.
  EXPECT_EQ(DateTime::FromUnixSeconds(-86400.0).ToText(), "12/31/1969 00:00:00");
}

TEST(DateTime, CalendarFieldsAndDifferences) {
  DateTime t = DateTime::FromCivil(2024, 12, 31, 6, 7, 8);
  EXPECT_EQ(t.DayOfYear(), 366);
  EXPECT_EQ(DateTime::FromCivil(2023, 12, 31, 0, 0, 0).DayOfYear(), 365);
  // Days count from 1, and the leap day is included: 31 + 29 + 1 = 61.
  EXPECT_EQ(DateTime::FromCivil(2024, 3, 1, 0, 0, 0).DayOfYear(), 61);
  EXPECT_EQ((DateTime::FromCivil(2024, 3, 1, 0, 0, 0) - DateTime::FromCivil(2024, 2, 28, 0, 0, 0))
                .TotalHours(),
            48.0);
}

}  // namespace

// Switches the process's local time zone for one test and back.
class LocalZone {
 public:
  // The old value is copied before setenv can replace it, and stays empty if TZ was unset, so the
  // destructor can tell unset from an empty string. The C library picks up the change at tzset.
  explicit LocalZone(const char* tz) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~LocalZone() {
    if (old_) setenv("TZ", old_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> old_;
};

TEST(DateTime, LocalTimeZoneChangesNothing) {
  // The zones include offsets that are not whole hours. In the last one the POSIX sign is
  // reversed: it means 13:45 ahead of UTC.
  for (const char* tz : {"America/New_York", "Asia/Kathmandu", "Pacific/Chatham", "XYZ-13:45"}) {
    SCOPED_TRACE(tz);
    LocalZone zone(tz);
    // Parsing and printing are UTC through and through.
    auto t = DateTime::Parse("03/29/2026 02:30:00");  // a local clock change in Europe
    ASSERT_TRUE(t);
    // 20541 days * 86400 + 9000 seconds for 02:30.
    EXPECT_EQ(t->UnixSeconds(), 1774751400.0);
    EXPECT_EQ(t->ToText(), "03/29/2026 02:30:00");
    EXPECT_EQ(t->Hour(), 2);
    // The device clock reads UTC, not the zone's wall time.
    const double now = RealClock().UtcNow().UnixSeconds();
    // The two clocks are read one after the other and time() drops the fraction, so they may
    // differ slightly.
    EXPECT_NEAR(now, static_cast<double>(std::time(nullptr)), 2.0);
  }
}

namespace {

TEST(DateTime, TimesPastEitherEndOfTheTextAreHeldThereAndReadBack) {
  struct Case {
    double seconds;
    const char* text;
  };
  // Infinity and 1e308 do not fit any integer type, so they have to be caught before a conversion.
  // NaN compares false with everything and is expected at the lower end.
  const Case cases[] = {
      {253402300799.0, "12/31/9999 23:59:59"},
      {253402300800.0, "12/31/9999 23:59:59"},  // would be year 10000
      {1e308, "12/31/9999 23:59:59"},
      {std::numeric_limits<double>::infinity(), "12/31/9999 23:59:59"},
      {-62135596800.0, "01/01/0001 00:00:00"},
      {-62135596801.0, "01/01/0001 00:00:00"},
      {-1e308, "01/01/0001 00:00:00"},
      {std::numeric_limits<double>::quiet_NaN(), "01/01/0001 00:00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    const DateTime t = DateTime::FromUnixSeconds(c.seconds);
    EXPECT_EQ(t.ToText(), c.text);
    auto back = DateTime::Parse(t.ToText());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, t);
  }
  const DateTime last = *DateTime::Parse("12/31/9999 23:00:00");
  EXPECT_EQ(last.AddMinutes(8 * 60).ToText(), "12/31/9999 23:59:59");
  EXPECT_EQ(last.Year(), 9999);
  // From 23:00:00, 3599 seconds reach 23:59:59, the last second that fits; one more would start
  // year 10000.
  EXPECT_TRUE(last.CanAddSeconds(3599));
  EXPECT_FALSE(last.CanAddSeconds(3600));
  // The product overflows to infinity, which must be refused too.
  EXPECT_FALSE(last.CanAddSeconds(1e308 * 60));
  EXPECT_FALSE(DateTime::FromCivil(1, 1, 1, 0, 0, 0).CanAddSeconds(-1));
}

TEST(SteppedClock, StopsAtTheLastSecondTheTextCanHold) {
  // Two one-second frames would pass the end, so the second is held at 23:59:59.
  SteppedClock clock(1.0f, *DateTime::Parse("12/31/9999 23:59:58"));
  clock.NextFrame();
  clock.NextFrame();
  EXPECT_EQ(clock.UtcNow().ToText(), "12/31/9999 23:59:59");
  // Going back counts from the held time; had the surplus second been remembered, the result would
  // be 23:59:00.
  clock.AdvanceUtc(-60);
  EXPECT_EQ(clock.UtcNow().ToText(), "12/31/9999 23:58:59");
}

}  // namespace
