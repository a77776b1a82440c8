#pragma once
// Opens an external address in the device's browser or store. Every backend
// shares the checks: only an absolute http(s) address with a host, without
// whitespace or control characters and at most kMaxLength long, is handed
// on; anything else is refused with one error line and nothing starts.
#include <string>
#include <vector>

namespace mg {

class UrlOpener {
 public:
  static constexpr size_t kMaxLength = 2048;

  virtual ~UrlOpener() = default;

  // Checks `url`, records it and hands it to the backend, or logs
  // "refused to open address: <reason>" and does nothing else.
  void Open(const std::string& url);
  // Every address handed on so far, oldest first.
  const std::vector<std::string>& opened() const { return opened_; }

  // Why `url` may not be opened, or an empty string when it may.
  static std::string Refusal(const std::string& url);

 protected:
  virtual void Launch(const std::string& url) = 0;

 private:
  std::vector<std::string> opened_;
};

// Opens nothing: headless runs and tests only keep the record.
class RecordingUrlOpener final : public UrlOpener {
 protected:
  void Launch(const std::string&) override {}
};

}  // namespace mg
