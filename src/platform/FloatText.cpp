/*
 * Prints a float or double by trying ever more digits with snprintf until the text reads back as
 * the same value, then picks the shorter of two layouts. Parsing goes the other way: NumberEnd
 * measures how much of the range is a number, and only that piece is copied and handed to the C
 * library. Both directions convert through ReadBack, so a value is read at its own width each
 * time. The digit handling looks for '.', so the C numeric locale must keep that decimal point.
 */
#include "platform/FloatText.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace mg {

namespace {

// The unnamed second argument only selects the overload. A float goes through strtof, because
// strtod followed by narrowing could round twice.
float ReadBack(const char* s, float) { return std::strtof(s, nullptr); }
double ReadBack(const char* s, double) { return std::strtod(s, nullptr); }

std::to_chars_result Put(char* first, char* last, const std::string& text) {
  // Too little room writes nothing at all. On success no terminator is added, so callers that need
  // one must place it themselves.
  if (static_cast<size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc()};
}

// The fewest significant digits that read back as `value`, in printf's "%e"
// form; then the plain form when it is no longer (ties go to the plain form).
template <class T>
std::to_chars_result Shortest(char* first, char* last, T value, int maxDigits) {
  const bool negative = std::signbit(value);
  if (std::isnan(value)) return Put(first, last, negative ? "-nan" : "nan");
  if (std::isinf(value)) return Put(first, last, negative ? "-inf" : "inf");
  if (value == 0) return Put(first, last, negative ? "-0" : "0");
  char sci[48];
  // Nine digits for a float and 17 for a double are enough to identify any value, so the last
  // round holds a matching text even without the break. 0.1f stops at the first round with
  // "1e-01".
  for (int digits = 1; digits <= maxDigits; ++digits) {
    std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(value));
    if (ReadBack(sci, value) == value) break;
  }
  // sci: [-]D[.DDD]e(+|-)XX
  const std::string s(sci);
  const size_t e = s.find('e');
  std::string mantissa;
  for (size_t i = negative ? 1 : 0; i < e; ++i)
    if (s[i] != '.') mantissa += s[i];
  const int exponent = std::atoi(s.c_str() + e + 1);
  const int count = static_cast<int>(mantissa.size());
  std::string plain = negative ? "-" : "";
  if (exponent < 0) {
    // 0.001 is "1e-03": two zeros follow the point, and "0.001" wins the tie at five characters.
    // 0.0001 needs six and stays "1e-04".
    plain += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + mantissa;
  } else if (count <= exponent + 1) {
    // A whole number: its exact digits, as printf's "%.0f" has them.
    char whole[400];
    // Padding the mantissa with zeros would alter digits: the float 123456792 has the shortest
    // form 1.2345679e+08, which would pad to 123456790. The largest double has 309 digits, so the
    // buffer holds any value.
    std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(value));
    plain = whole;
  } else {
    // 12.5 is "1.25e+01": mantissa "125" is cut after exponent + 1 = 2 digits.
    plain += mantissa.substr(0, static_cast<size_t>(exponent + 1)) + "." +
             mantissa.substr(static_cast<size_t>(exponent + 1));
  }
  return Put(first, last, plain.size() <= s.size() ? plain : s);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether [at, last) starts with `word`, in any case.
bool StartsWith(const char* at, const char* last, const char* word) {
  size_t n = std::strlen(word);
  if (static_cast<size_t>(last - at) < n) return false;
  for (size_t i = 0; i < n; ++i)
    if ((at[i] | 0x20) != word[i]) return false;
  return true;
}

// Where the number that starts at `first` ends; `first` when none does.
const char* NumberEnd(const char* first, const char* last) {
  const char* p = first;
  if (p < last && *p == '-') ++p;
  // Tested before "inf", which would otherwise match first and leave "inity" unread.
  if (StartsWith(p, last, "infinity")) return p + 8;
  if (StartsWith(p, last, "inf")) return p + 3;
  if (StartsWith(p, last, "nan")) {
    p += 3;
    const char* q = p;
    if (q < last && *q == '(') {
      ++q;
      while (q < last && (IsDigit(*q) || *q == '_' || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z'))) ++q;
      // Without the closing parenthesis the number ends right after "nan", and the rest is left to
      // the caller.
      if (q < last && *q == ')') return q + 1;
    }
    return p;
  }
  int digits = 0;
  while (p < last && IsDigit(*p)) ++p, ++digits;
  if (p < last && *p == '.') {
    ++p;
    while (p < last && IsDigit(*p)) ++p, ++digits;
  }
  // "5." and ".5" both count, but a lone "-" or "." has no digit and is no number.
  if (digits == 0) return first;
  if (p < last && (*p == 'e' || *p == 'E')) {
    // The exponent is taken only when a digit follows, so "2e+" ends after the "2".
    const char* q = p + 1;
    if (q < last && (*q == '+' || *q == '-')) ++q;
    if (q < last && IsDigit(*q)) {
      while (q < last && IsDigit(*q)) ++q;
      p = q;
    }
  }
  return p;
}

template <class T>
std::from_chars_result Parse(const char* first, const char* last, T& value) {
  const char* end = NumberEnd(first, last);
  if (end == first) return {first, std::errc::invalid_argument};
  // The range need not be terminated, and strtof and strtod accept more than NumberEnd does. The
  // copy holds them to the measured piece: "0x10" reads as 0 and ends at the 'x'.
  const std::string text(first, end);
  errno = 0;
  T v = ReadBack(text.c_str(), value);
  // ERANGE may also be set for a tiny but nonzero result, which is accepted. Overflow to infinity
  // and underflow to zero fail, leaving `value` untouched.
  if (errno == ERANGE && (std::isinf(v) || v == 0)) return {end, std::errc::result_out_of_range};
  value = v;
  return {end, std::errc()};
}

}  // namespace

std::to_chars_result FloatToChars(char* first, char* last, float value) { return Shortest(first, last, value, 9); }
std::to_chars_result FloatToChars(char* first, char* last, double value) { return Shortest(first, last, value, 17); }
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
  return Parse(first, last, value);
}
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
  return Parse(first, last, value);
}

}  // namespace mg
