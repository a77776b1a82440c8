/*
 * Tests an address and hands it to the backend only when no test objects. Open asks Refusal for a
 * reason: an empty one means the address is recorded and launched, any other goes to the log and
 * ends the call. Refusal cuts the address into scheme, authority, host and port, each cut relying
 * on the ones before it.
 */
#include "platform/UrlOpener.h"

#include "platform/Log.h"

namespace mg {
namespace {

// Only `s` is folded to lower case, so `prefix` must be given in lower case.
bool StartsWithNoCase(const std::string& s, const char* prefix) {
  size_t i = 0;
  for (; prefix[i]; ++i) {
    if (i >= s.size()) return false;
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

std::string UrlOpener::Refusal(const std::string& url) {
  if (url.empty()) return "the address is empty";
  if (url.size() > kMaxLength)
    return "longer than " + std::to_string(kMaxLength) + " characters";
  // Bytes above 127 are refused too: some of them encode spaces and control
  // characters that a browser's address bar would show differently.
  for (unsigned char c : url)
    if (c <= ' ' || c >= 0x7f) return "whitespace, a control or a non-ASCII character in the address";
  // The length of the matched prefix doubles as the offset where the authority starts; 0 means
  // neither scheme matched.
  size_t scheme = StartsWithNoCase(url, "https://") ? 8 : StartsWithNoCase(url, "http://") ? 7 : 0;
  if (scheme == 0) return "not an http:// or https:// address";

  // The authority runs to the first "/", "?" or "#"; its host follows any
  // "user@" and comes before any ":port".
  size_t end = url.find_first_of("/?#", scheme);
  std::string authority = url.substr(scheme, end == std::string::npos ? std::string::npos : end - scheme);
  // The last @ counts: "a@b@host" leaves "host".
  size_t at = authority.rfind('@');
  std::string hostPort = at == std::string::npos ? authority : authority.substr(at + 1);
  std::string host = hostPort, port;
  if (!hostPort.empty() && hostPort[0] == '[') {
    size_t close = hostPort.find(']');
    if (close == std::string::npos) return "an unclosed [ in the host";
    host = hostPort.substr(0, close + 1);
    port = hostPort.substr(close + 1);
    if (!port.empty() && port[0] != ':') return "text after the bracketed host";
    // The brackets stay part of the host, so "[]" has size 2 and names nothing.
    if (host.size() <= 2) return "no host";
  } else {
    size_t colon = hostPort.find(':');
    if (colon != std::string::npos) {
      host = hostPort.substr(0, colon);
      port = hostPort.substr(colon);
    }
  }
  if (host.empty()) return "no host";
  if (!port.empty()) {
    // The colon is still in front, so size 1 is "host:" without digits.
    if (port.size() == 1) return "an empty port";
    for (size_t i = 1; i < port.size(); ++i)
      if (port[i] < '0' || port[i] > '9') return "a port that is not a number";
  }
  return "";
}

void UrlOpener::Open(const std::string& url) {
  std::string why = Refusal(url);
  if (!why.empty()) {
    Log::Error("refused to open address: " + why);
    return;
  }
  opened_.push_back(url);
  Launch(url);
}

}  // namespace mg
