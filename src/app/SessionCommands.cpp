#include "app/SessionCommands.h"

#include <charconv>
#include <cmath>

#include "app/ControlPaths.h"
#include "app/GameApp.h"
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

std::optional<std::string> SessionCommands::Execute(GameApp& app, const std::vector<std::string>& w) {
  const std::string& cmd = w[0];
  // Stored times are written as MM/dd/yyyy: a clock moved past either end
  // of that would be held there, and the move would not be the one asked for.
  auto outOfRange = [&](double minutes) -> std::optional<std::string> {
    if (app.steppedClock()->UtcNow().CanAddSeconds(minutes * 60.0)) return std::nullopt;
    return cmd + " " + w[1] + " moves the clock past the dates it can hold (" +
           mg::DateTime::FromUnixSeconds(mg::DateTime::kFirstSecond).ToText() + " to " +
           mg::DateTime::FromUnixSeconds(mg::DateTime::kLastSecond).ToText() + ")";
  };
  auto moveClock = [&](const std::string& arg) -> std::string {
    double minutes = 0;
    if (!ParseSignedMinutes(arg, &minutes)) return cmd + " needs +MINUTES or -MINUTES";
    if (!app.steppedClock()) return cmd + " needs a stepped clock (--headless or --step)";
    if (auto why = outOfRange(minutes)) return *why;
    app.steppedClock()->AdvanceUtc(minutes * 60.0);
    return "";
  };

  if (cmd == "clock") {
    if (w.size() != 2) return std::string("clock needs +MINUTES or -MINUTES");
    return moveClock(w[1]);
  }
  if (cmd == "restart" || cmd == "crash") {
    if (w.size() > 2) return cmd + " takes at most one argument: +MINUTES or -MINUTES";
    // Checked before the scene goes, so a bad argument leaves the game running.
    double minutes = 0;
    if (w.size() == 2 && !ParseSignedMinutes(w[1], &minutes))
      return cmd + " needs +MINUTES or -MINUTES";
    if (w.size() == 2 && !app.steppedClock()) return cmd + " needs a stepped clock to move the time";
    if (w.size() == 2)
      if (auto why = outOfRange(minutes)) return *why;
    if (cmd == "restart") app.QuitScene();
    else app.CrashScene();
    // The clock moves while the game is closed.
    if (w.size() == 2) app.steppedClock()->AdvanceUtc(minutes * 60.0);
    app.StartScene();
    return "";
  }
  if (cmd == "focus") {
    if (w.size() != 2 || (w[1] != "out" && w[1] != "in")) return std::string("focus needs out or in");
    app.scene()->Focus(w[1] == "in");
    app.Frame();
    return "";
  }
  if (cmd == "scroll") {
    double pixels = 0;
    if (w.size() != 3) return std::string("scroll needs PATH PIXELS");
    auto r = mg::FloatFromChars(w[2].data(), w[2].data() + w[2].size(), pixels);
    if (r.ec != std::errc() || r.ptr != w[2].data() + w[2].size() || !std::isfinite(pixels))
      return std::string("scroll needs PATH PIXELS");
    if (std::fabs(pixels) > ScriptDriver::kMaxPixels)
      return "scroll: PIXELS must lie within " + std::to_string(static_cast<long>(ScriptDriver::kMaxPixels)) + " of 0";
    std::string why;
    mg::GameObject* go = ControlPaths::Resolve(*app.scene(), w[1], &why);
    if (!go) return why;
    auto* view = go->GetComponent<mg::ScrollRect>();
    if (!view) return w[1] + " is not a scroll view";
    if (!ControlPaths::Visible(go)) return w[1] + " is not visible";
    // Positive pixels bring later content into view, as a finger moving up does.
    view->ScrollBy(static_cast<float>(pixels));
    app.Frame();
    return "";
  }
  return std::nullopt;
}
