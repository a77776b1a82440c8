#pragma once
// JSON of plain records on nlohmann/json: members in declared order (ordered
// objects), missing members keep their defaults, unknown members are ignored,
// integer pairs as {"x":..,"y":..}, floats written so they read back the same.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace mg {

using Json = nlohmann::ordered_json;

struct Int2 {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const Int2&) const = default;
};

// A float as the shortest decimal that reads back to the same float.
Json FloatToJson(float v);

// Reading a member into `out` when present and of a fitting type; otherwise
// `out` keeps its value. Returns whether the member was taken.
bool ReadMember(const Json& obj, const char* name, int32_t& out);
bool ReadMember(const Json& obj, const char* name, int64_t& out);
bool ReadMember(const Json& obj, const char* name, float& out);
bool ReadMember(const Json& obj, const char* name, bool& out);
bool ReadMember(const Json& obj, const char* name, std::string& out);
bool ReadMember(const Json& obj, const char* name, Int2& out);

Json ToJson(const Int2& v);

// Parses text; nothing when it is not valid JSON. `error` receives the reason.
std::optional<Json> ParseJson(const std::string& text, std::string* error = nullptr);

// Outside text made fit to quote in a one-line message: quotes and backslashes
// escaped, line breaks and other control characters written as \xNN.
std::string PrintableText(const std::string& text);

}  // namespace mg
