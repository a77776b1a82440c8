#include "platform/JsonlAnalytics.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/Clock.h"
#include "platform/Json.h"
#include "platform/Log.h"

namespace mg {

JsonlAnalytics::JsonlAnalytics(std::string path, Clock* clock)
    : path_(std::move(path)), clock_(clock) {
  // "e": close-on-exec, so programs we start do not inherit the file.
  file_ = std::fopen(path_.c_str(), "ae");
  if (!file_)
    Log::Error("analytics file " + path_ + " cannot be opened (" + std::strerror(errno) +
               "); its events are dropped");
}

JsonlAnalytics::~JsonlAnalytics() {
  if (file_) std::fclose(file_);
}

std::string JsonlAnalytics::Line(const std::string& name, const AnalyticsParams& params, const std::string& utc) {
  Json line = Json::object();
  line["name"] = name;
  Json& out = line["params"] = Json::object();
  for (const auto& [key, value] : params) {
    Json p = Json::object();
    if (auto* i32 = std::get_if<int32_t>(&value)) {
      p["type"] = "int32";
      p["value"] = *i32;
    } else if (auto* i = std::get_if<int64_t>(&value)) {
      p["type"] = "int";
      p["value"] = *i;
    } else if (auto* d = std::get_if<double>(&value)) {
      p["type"] = "double";
      p["value"] = *d;  // a NaN or infinity becomes null
    } else {
      p["type"] = "string";
      p["value"] = std::get<std::string>(value);
    }
    out[key] = std::move(p);
  }
  line["utc"] = utc;
  // Texts come from the game and may hold broken UTF-8; replace it rather
  // than lose the event.
  return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void JsonlAnalytics::LogEvent(const std::string& name, const AnalyticsParams& params) {
  if (!file_) return;
  std::string text = Line(name, params, clock_->UtcNow().ToText());
  text += '\n';
  // One write per line, flushed: a reader never sees half an event.
  bool written = std::fwrite(text.data(), 1, text.size(), file_) == text.size();
  written = std::fflush(file_) == 0 && written;
  // A full disk fails every event; one line says so.
  if (!written && !writeFailed_) {
    writeFailed_ = true;
    Log::Error("analytics file " + path_ + ": cannot write event \"" + name + "\": " +
               std::strerror(errno));
  }
}

}  // namespace mg
