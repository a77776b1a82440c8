#pragma once
// The two outside addresses of the settings popup, from
// assets/settings/links.json. Read strictly: both members, strings, nothing
// else. Whether an address may be opened is the opener's check, at the press;
// the content check asks it beforehand (CheckAddresses).
#include <optional>
#include <string>

struct LinkSettings {
  static constexpr const char* kFile = "settings/links.json";

  std::string storePageUrl;
  std::string privacyPolicyUrl;

  // Nothing, with one line naming the file and field in `error`, when the
  // file is missing or wrong.
  static std::optional<LinkSettings> Load(const std::string& assetsDir, std::string* error);
  // False, with one line naming the file and field, when the opener would
  // refuse either address (UrlOpener::Refusal).
  bool CheckAddresses(const std::string& assetsDir, std::string* error) const;
};
