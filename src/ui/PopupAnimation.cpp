/*
 * Reads a popup's animation settings from JSON and copies them onto the popup. Load fetches the
 * text of a kind's file and passes it to Parse, which starts from the struct's defaults and lets
 * the small readers overwrite the members that are present. The first bad value stops the reading
 * and gives no settings at all, with a message that Load prefixes with the path.
 */
#include "ui/PopupAnimation.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/Json.h"

namespace {

// Returns false so that a reader can report and fail in one statement; a null error means the
// caller does not want the text.
bool Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

// An absent member counts as success and leaves out as it was, which is how the defaults survive.
// The other readers follow the same rule.
bool ReadTime(const mg::Json& obj, const char* name, float& out, std::string* error) {
  if (!obj.contains(name)) return true;
  const mg::Json& v = obj[name];
  if (!v.is_number()) return Fail(error, std::string(name) + ": not a number");
  const double d = v.get<double>();
  // The range is checked on the double, before narrowing to float, and out is written only once
  // the value has passed.
  if (!std::isfinite(d) || d < 0 || d > 60) return Fail(error, std::string(name) + ": must be 0 to 60 seconds");
  out = static_cast<float>(d);
  return true;
}

bool ReadEase(const mg::Json& obj, const char* name, mg::Ease& out, std::string* error) {
  if (!obj.contains(name)) return true;
  const mg::Json& v = obj[name];
  if (!v.is_string() || !mg::ParseEase(v.get<std::string>(), out))
    return Fail(error, std::string(name) + ": not an ease name such as \"OutBack\"");
  return true;
}

bool ReadEndAmount(const mg::Json& obj, mg::Vec3& out, std::string* error) {
  if (!obj.contains("endAmount")) return true;
  const mg::Json& v = obj["endAmount"];
  if (!v.is_object()) return Fail(error, "endAmount: not an object with x, y and z");
  float* parts[] = {&out.x, &out.y, &out.z};
  const char* names[] = {"x", "y", "z"};
  for (int i = 0; i < 3; ++i) {
    if (!v.contains(names[i])) continue;
    const mg::Json& c = v[names[i]];
    // Written as "not within the limit" so that a NaN, for which every comparison is false, is
    // refused as well.
    if (!c.is_number() || !(std::fabs(c.get<double>()) <= 1e6))
      return Fail(error, std::string("endAmount.") + names[i] + ": not a number within +-1000000");
    *parts[i] = c.get<float>();
  }
  return true;
}

}  // namespace

void PopupAnimation::ApplyTo(BasePopup& popup) const {
  popup._animationType = animationType;
  popup._endAmount = endAmount;
  popup._showTime = showTime;
  popup._hideTime = hideTime;
  popup._easeShow = easeShow;
  popup._easeHide = easeHide;
}

std::string PopupAnimation::FileOf(PopupType type) {
  return std::string("Prefabs/Popups/") + PopupTypeName(type) + ".json";
}

std::optional<PopupAnimation> PopupAnimation::Parse(const std::string& text, std::string* error) {
  std::string why;
  auto json = mg::ParseJson(text, &why);
  if (!json) {
    Fail(error, "not valid JSON (" + why + ")");
    return std::nullopt;
  }
  if (!json->is_object()) {
    Fail(error, "not a JSON object");
    return std::nullopt;
  }
  PopupAnimation a;
  if (json->contains("animationType")) {
    const mg::Json& v = (*json)["animationType"];
    if (!v.is_string() || !ParseAnimationType(v.get<std::string>(), a.animationType)) {
      Fail(error, "animationType: not one of SCALE, MOVE_HORIZONTAL, MOVE_VERTICAL, FADE");
      return std::nullopt;
    }
  }
  // The chain stops at the first failure, so error describes one field even when several are
  // wrong.
  if (!ReadEndAmount(*json, a.endAmount, error) || !ReadTime(*json, "showTime", a.showTime, error) ||
      !ReadTime(*json, "hideTime", a.hideTime, error) || !ReadEase(*json, "easeShow", a.easeShow, error) ||
      !ReadEase(*json, "easeHide", a.easeHide, error))
    return std::nullopt;
  return a;
}

std::optional<PopupAnimation> PopupAnimation::Load(const std::string& assetsDir, PopupType type,
                                                   std::string* error) {
  const std::string path = assetsDir + "/" + FileOf(type);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Fail(error, path + ": cannot read the file");
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // Parse reports into a local string so the path can be put in front, giving for example "<path>:
  // showTime: must be 0 to 60 seconds".
  std::string why;
  auto a = Parse(text.str(), &why);
  if (!a) Fail(error, path + ": " + why);
  return a;
}
