/*
 * Moves single values between C++ types and JSON, and wraps parsing so that bad text gives an
 * empty result instead of an exception. The ReadMember overloads share one pattern: check that the
 * parent is an object, find the name, check the kind, and only then write to `out`. A caller can
 * thus fill a record with defaults first and read each member over them.
 */
#include "platform/Json.h"

#include <cstdio>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/FloatText.h"

namespace mg {

// Goes through text because widening directly would show the float's error: 0.1f would be written
// as 0.10000000149011612 rather than 0.1.
Json FloatToJson(float v) {
  if (!std::isfinite(v)) return Json(0.0);  // JSON has no infinities or NaN
  char buf[32];
  auto res = FloatToChars(buf, buf + sizeof buf, v);
  *res.ptr = '\0';
  return Json(std::strtod(buf, nullptr));
}

bool ReadMember(const Json& o, const char* n, int32_t& out) {
  if (!o.is_object()) return false;
  auto it = o.find(n);
  // The written form decides: 3.0 is a floating-point number to the parser and is refused.
  if (it == o.end() || !it->is_number_integer()) return false;
  int64_t v = it->get<int64_t>();
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    return false;
  out = static_cast<int32_t>(v);
  return true;
}

bool ReadMember(const Json& o, const char* n, int64_t& out) {
  if (!o.is_object()) return false;
  auto it = o.find(n);
  if (it == o.end() || !it->is_number_integer()) return false;
  // The parser stores non-negative integers as unsigned, so one above the int64_t maximum would
  // otherwise turn negative in the conversion.
  if (it->is_number_unsigned() &&
      it->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
    return false;
  out = it->get<int64_t>();
  return true;
}

bool ReadMember(const Json& o, const char* n, float& out) {
  if (!o.is_object()) return false;
  auto it = o.find(n);
  if (it == o.end() || !it->is_number()) return false;
  const double v = it->get<double>();
  const double max = std::numeric_limits<float>::max();
  // The shortest text of the largest float reads back a hair above it, which
  // still means that float; anything beyond does not fit and is refused.
  const double limit = 0x1.ffffffp127;  // halfway between the largest float and 2^128
  if (std::fabs(v) >= limit) return false;
  // Clamped before the cast, as converting a double beyond the float range is undefined.
  // 3.4028235e38 becomes the largest float, and copysign keeps a negative sign.
  out = std::fabs(v) > max ? static_cast<float>(std::copysign(max, v)) : static_cast<float>(v);
  return true;
}

bool ReadMember(const Json& o, const char* n, bool& out) {
  if (!o.is_object()) return false;
  auto it = o.find(n);
  if (it == o.end() || !it->is_boolean()) return false;
  out = it->get<bool>();
  return true;
}

bool ReadMember(const Json& o, const char* n, std::string& out) {
  if (!o.is_object()) return false;
  auto it = o.find(n);
  if (it == o.end() || !it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

bool ReadMember(const Json& o, const char* n, Int2& out) {
  if (!o.is_object()) return false;
  auto it = o.find(n);
  if (it == o.end() || !it->is_object()) return false;
  // Starts from the current value, so {"y":5} read over {1,2} gives {1,5}. The result is true even
  // when neither coordinate was taken.
  Int2 v = out;
  ReadMember(*it, "x", v.x);
  ReadMember(*it, "y", v.y);
  out = v;
  return true;
}

Json ToJson(const Int2& v) {
  Json j = Json::object();
  j["x"] = v.x;
  j["y"] = v.y;
  return j;
}

std::optional<Json> ParseJson(const std::string& text, std::string* error) {
  try {
    return Json::parse(text);
  } catch (const Json::exception& e) {  // a syntax error, or a number too large for a double
    // `error` is written only on failure; after a success it keeps its old text.
    if (error) *error = e.what();
    return std::nullopt;
  }
}

std::string PrintableText(const std::string& text) {
  std::string out;
  // Unsigned, since a signed char would make bytes from 0x80 up negative and escape them as
  // control characters. UTF-8 text passes through unchanged.
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7f) {
      char hex[8];
      // A line feed becomes the four characters \x0a.
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace mg
