#include "app/SessionCommands.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "app/ControlPaths.h"
#include "app/GameApp.h"
#include "app/ScriptCommand.h"
#include "app/ScriptDriver.h"
#include "platform/FloatText.h"
#include "platform/Scene.h"
#include "platform/ui/ScrollRect.h"

bool SessionCommands::ParseSignedMinutes(const std::string& text, double* minutes) {
  if (text.size() < 2 || (text[0] != '+' && text[0] != '-')) return false;
  const char* first = text.data() + 1;
  const char* last = text.data() + text.size();
  if (*first == '+' || *first == '-') return false;
  double v = 0;
  auto r = mg::FloatFromChars(first, last, v);
  if (r.ec != std::errc() || r.ptr != last || !std::isfinite(v)) return false;
  *minutes = text[0] == '-' ? -v : v;
  return true;
}

namespace {

// Stored times are written as MM/dd/yyyy: a clock moved past either end
// of that would be held there, and the move would not be the one asked for.
std::optional<std::string> OutOfRange(const ScriptCall& c, double minutes) {
  if (c.app.steppedClock()->UtcNow().CanAddSeconds(minutes * 60.0)) return std::nullopt;
  return c.w[0] + " " + c.w[1] + " moves the clock past the dates it can hold (" +
         mg::DateTime::FromUnixSeconds(mg::DateTime::kFirstSecond).ToText() + " to " +
         mg::DateTime::FromUnixSeconds(mg::DateTime::kLastSecond).ToText() + ")";
}

std::string Clock(const ScriptCall& c) {
  double minutes = 0;
  if (!c.Args(1) || !SessionCommands::ParseSignedMinutes(c.w[1], &minutes)) return c.NeedsOneOf();
  if (!c.app.steppedClock()) return c.w[0] + " needs a stepped clock (--headless or --step)";
  if (auto why = OutOfRange(c, minutes)) return *why;
  c.app.steppedClock()->AdvanceUtc(minutes * 60.0);
  return "";
}

// restart and crash: the scene goes (quitting as the application does, or
// not), the clock may move while the game is closed, and the scene starts again.
std::string Reopen(const ScriptCall& c, bool quit) {
  const std::string& cmd = c.w[0];
  if (c.w.size() > 2) return cmd + " takes at most one argument: " + c.Choices();
  // Checked before the scene goes, so a bad argument leaves the game running.
  double minutes = 0;
  const bool move = c.Args(1);
  if (move && !SessionCommands::ParseSignedMinutes(c.w[1], &minutes)) return c.NeedsOneOf();
  if (move && !c.app.steppedClock()) return cmd + " needs a stepped clock to move the time";
  if (move)
    if (auto why = OutOfRange(c, minutes)) return *why;
  if (quit) c.app.QuitScene();
  else c.app.CrashScene();
  // The clock moves while the game is closed.
  if (move) c.app.steppedClock()->AdvanceUtc(minutes * 60.0);
  c.app.StartScene();
  return "";
}

std::string Restart(const ScriptCall& c) { return Reopen(c, true); }
std::string Crash(const ScriptCall& c) { return Reopen(c, false); }

std::string Focus(const ScriptCall& c) {
  if (!c.Args(1) || (c.w[1] != "out" && c.w[1] != "in")) return c.NeedsOneOf();
  c.app.scene()->Focus(c.w[1] == "in");
  c.app.Frame();
  return "";
}

std::string Scroll(const ScriptCall& c) {
  double pixels = 0;
  if (!c.Args(2)) return c.Needs();
  if (!ScriptCall::ToDouble(c.w[2], &pixels)) return c.Needs();
  if (std::fabs(pixels) > ScriptDriver::kMaxPixels)
    return "scroll: PIXELS must lie within " + std::to_string(static_cast<long>(ScriptDriver::kMaxPixels)) + " of 0";
  std::string why;
  auto* view = ControlPaths::VisibleOf<mg::ScrollRect>(*c.app.scene(), c.w[1], "scroll view", &why);
  if (!view) return why;
  // Positive pixels bring later content into view, as a finger moving up does.
  view->ScrollBy(static_cast<float>(pixels));
  c.app.Frame();
  return "";
}

}  // namespace

std::vector<ScriptCommand> SessionCommands::Commands() {
  return {
      {"clock", "+MINUTES|-MINUTES", Clock},
      {"restart", "[+MINUTES|-MINUTES]", Restart},
      {"crash", "[+MINUTES|-MINUTES]", Crash},
      {"focus", "out|in", Focus},
      {"scroll", "PATH PIXELS", Scroll},
  };
}
