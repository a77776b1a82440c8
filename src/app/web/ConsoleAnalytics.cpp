/*
 * Turns each event into one console.info line, "analytics", the service's name and then the JSON,
 * stamped with the clock's UTC time at the call; nothing is buffered between calls.
 */
#include "app/web/ConsoleAnalytics.h"

#include <emscripten.h>

#include <utility>

#include "platform/Clock.h"
#include "platform/JsonlAnalytics.h"

namespace mg {

namespace {
EM_JS(void, ConsoleInfo, (const char* text), { console.info(UTF8ToString(text)); });
}  // namespace

ConsoleAnalytics::ConsoleAnalytics(std::string name, Clock* clock) : name_(std::move(name)), clock_(clock) {}

void ConsoleAnalytics::LogEvent(const std::string& name, const AnalyticsParams& params) {
  std::string line = "analytics " + name_ + ": " + JsonlAnalytics::Line(name, params, clock_->UtcNow().ToText());
  ConsoleInfo(line.c_str());
}

}  // namespace mg
