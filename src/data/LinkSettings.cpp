/*
 * Reads the two popup addresses from one JSON file and stops at the first problem, reported as a
 * single line that starts with the file's display name. Load checks only the shape: an object,
 * known member names, string values. CheckAddresses works on the loaded values and puts each to
 * the URL opener's rule.
 */
#include "data/LinkSettings.h"

#include <fstream>
#include <sstream>

#include "platform/Json.h"
#include "platform/Resources.h"
#include "platform/UrlOpener.h"

std::optional<LinkSettings> LinkSettings::Load(const std::string& assetsDir, std::string* error) {
  const std::string shown = mg::Resources(assetsDir).DisplayName(kFile);
  auto fail = [&](const std::string& why) -> std::optional<LinkSettings> {
    if (error) *error = shown + ": " + why;
    return std::nullopt;
  };
  std::ifstream in(assetsDir + "/" + kFile);
  if (!in) return fail("cannot be read");
  std::stringstream ss;
  ss << in.rdbuf();
  std::string why;
  auto json = mg::ParseJson(ss.str(), &why);
  if (!json) return fail("not valid JSON (" + why + ")");
  if (!json->is_object()) return fail("not a JSON object");
  LinkSettings links;
  for (auto& [key, value] : json->items()) {
    // Points at the member the key fills, or is null for any other key, so an unlisted name ends
    // the load before its value is looked at.
    std::string* out = key == "storePageUrl" ? &links.storePageUrl
                       : key == "privacyPolicyUrl" ? &links.privacyPolicyUrl
                                                   : nullptr;
    if (!out) return fail("field \"" + key + "\": unknown member");
    if (!value.is_string()) return fail("field \"" + key + "\": needs a text");
    *out = value.get<std::string>();
  }
  // The loop above sees only keys that are present, so an absent one has to be looked for here.
  if (!json->contains("storePageUrl")) return fail("field \"storePageUrl\": missing");
  if (!json->contains("privacyPolicyUrl")) return fail("field \"privacyPolicyUrl\": missing");
  return links;
}

bool LinkSettings::CheckAddresses(const std::string& assetsDir, std::string* error) const {
  // The opener's own rule, so what passes here is what a press opens.
  for (const auto& [key, url] : {std::pair{"storePageUrl", &storePageUrl}, {"privacyPolicyUrl", &privacyPolicyUrl}}) {
    // An empty reason means the opener accepts the address. The first refusal ends the check, so a
    // bad storePageUrl hides a bad privacyPolicyUrl until it is corrected.
    if (std::string why = mg::UrlOpener::Refusal(*url); !why.empty()) {
      if (error) *error = mg::Resources(assetsDir).DisplayName(kFile) + ": field \"" + key + "\": " + why;
      return false;
    }
  }
  return true;
}
