/*
 * Each command checks its words, acts on the running game through GameApp and returns an empty
 * string or the reason it could not. Pointer commands feed the scene's input and then run a frame,
 * so the game reacts to one event before the next arrives; slide and type set the control directly
 * and run no frame. A frame can leave the app without a scene, so multi-frame commands fetch the
 * scene again after each one. Commands() ties the functions to their names and usage texts.
 */
#include "app/PlayCommands.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "app/ControlPaths.h"
#include "app/GameApp.h"
#include "app/ScriptCommand.h"
#include "app/ScriptDriver.h"
#include "app/StateDump.h"
#include "app/TestAdNetwork.h"
#include "board/MapGridManager.h"
#include "board/TileGrid.h"
#include "platform/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "ui/BasePopup.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"

namespace {

// Accepts the string only when the number uses all of it: "12" passes, while "12x", "+12", an
// empty string or a value too big for long long fails.
bool ToInt(const std::string& s, long long* out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), *out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Frames of the fixed step until `seconds` of game time have passed; false
// when that is more than one command may run.
bool FramesFor(double seconds, float step, long long* frames) {
  // The small subtraction absorbs rounding in the division. With a step of 0.02f, 0.1 s divides to
  // about 5.0000001, which would round up to 6 frames; less 1e-6 it gives 5.
  const double f = std::ceil(seconds / step - 1e-6);
  // Written as a negated test so that NaN is refused too. It comes before the cast, which is
  // undefined for a double outside the range of long long.
  if (!(f <= ScriptDriver::kMaxFramesPerCommand)) return false;
  *frames = f > 0 ? static_cast<long long>(f) : 0;
  return true;
}

std::string TooLong(const std::string& cmd, const std::string& seconds) {
  return cmd + " " + seconds + ": more than " + std::to_string(ScriptDriver::kMaxFramesPerCommand) +
         " frames, the most one command runs";
}

// Bounds the value while it is still a double, so that Pointer can narrow it to float.
bool ToPixel(const std::string& s, double* out) {
  return ScriptCall::ToDouble(s, out) && std::fabs(*out) <= ScriptDriver::kMaxPixels;
}

// The object must carry a RectTransform. The result is in screen pixels, the space the pointer
// input uses.
mg::Vec2 Centre(mg::GameObject* go) {
  mg::Rect r = go->GetComponent<mg::RectTransform>()->GetScreenRect();
  return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

std::string Wait(const ScriptCall& c) {
  double s;
  if (!c.Args(1) || !ScriptCall::ToDouble(c.w[1], &s) || s < 0) return c.Needs(" (0 or more)");
  long long frames = 0;
  if (!FramesFor(s, c.app.step(), &frames)) return TooLong(c.w[0], c.w[1]);
  for (long long i = 0; i < frames; ++i) c.app.Frame();
  return "";
}

std::string WaitPopup(const ScriptCall& c) {
  double s;
  if (!c.Args(2) || !PopupTypeFromName(c.w[1]) || !ScriptCall::ToDouble(c.w[2], &s) || s < 0) return c.Needs();
  PopupType type = *PopupTypeFromName(c.w[1]);
  // Looks the UI manager up on every call, so no pointer to it or to a popup is kept across
  // frames.
  auto isOpen = [&] {
    auto* ui = UIManager::Instance;
    if (!ui || !ui->popupManager) return false;
    for (BasePopup* p : ui->popupManager->openPopups())
      if (p->type == type) return true;
    return false;
  };
  long long frames = 0;
  if (!FramesFor(s, c.app.step(), &frames)) return TooLong(c.w[0], c.w[2]);
  // Checks before each frame and once more after the last. With 0 seconds it tests the present
  // state without running a frame, and a popup that opens in the final frame still counts.
  for (long long i = 0; i <= frames; ++i) {
    if (isOpen()) return "";
    if (i < frames) c.app.Frame();
  }
  return c.w[1] + " did not open within " + c.w[2] + " s";
}

std::string Frames(const ScriptCall& c) {
  long long n;
  if (!c.Args(1) || !ToInt(c.w[1], &n) || n < 0 || n > ScriptDriver::kMaxFramesPerCommand)
    return c.Needs(" (0 to " + std::to_string(ScriptDriver::kMaxFramesPerCommand) + ")");
  for (long long i = 0; i < n; ++i) c.app.Frame();
  return "";
}

// Presses a control only if a pointer at its centre would reach it, so a script cannot press what
// a player could not.
std::string Tap(const ScriptCall& c) {
  if (!c.Args(1)) return c.Needs();
  mg::Scene* scene = c.app.scene();
  std::string why;
  mg::GameObject* go = ControlPaths::Resolve(*scene, c.w[1], &why);
  if (!go) return why;
  auto* control = ControlPaths::ControlOf(go);
  if (!control) return c.w[1] + " is not a control";
  if (!ControlPaths::Visible(go)) return c.w[1] + " is not visible";
  mg::Vec2 at = Centre(go);
  auto* es = mg::EventSystem::Current();
  mg::Selectable* reached = es ? es->ControlAt(at) : nullptr;
  if (reached != control) {
    // Only a control that was not reached gets this far. A disabled one is named as such; any
    // other cause, a missing event system included, is reported as covered.
    auto* sel = static_cast<mg::Selectable*>(control);
    if (!sel->IsInteractable()) return c.w[1] + " is not interactable";
    return c.w[1] + " is covered";
  }
  scene->input().PointerDown(at);
  // Press and release get a frame each, so the press is handled before the release arrives. The
  // control may close the scene in between, hence the fresh lookup below instead of `scene`.
  c.app.Frame();
  if (c.app.scene()) c.app.scene()->input().PointerUp(at);
  c.app.Frame();
  return "";
}

std::string Slide(const ScriptCall& c) {
  double v;
  if (!c.Args(2) || !ScriptCall::ToDouble(c.w[2], &v)) return c.Needs();
  std::string why;
  auto* slider = ControlPaths::VisibleOf<mg::Slider>(*c.app.scene(), c.w[1], "slider", &why);
  if (!slider) return why;
  if (!slider->IsInteractable()) return c.w[1] + " is not interactable";
  // Past the ends it lands on the nearer one, as a drag past them does; the
  // clamp first keeps a huge value a float.
  const double lo = std::min(slider->minValue, slider->maxValue), hi = std::max(slider->minValue, slider->maxValue);
  // std::clamp needs lo <= hi, which the min and max above ensure even when the slider's ends are
  // swapped: with ends 10 and 0, a value of 25 becomes 10.
  slider->SetValue(static_cast<float>(std::clamp(v, lo, hi)));
  return "";
}

std::string Type(const ScriptCall& c) {
  // Only the path is required. Without text after it, Rest(2) is empty and the field is submitted
  // empty.
  if (c.w.size() < 2) return c.Needs();
  std::string why;
  auto* input = ControlPaths::VisibleOf<mg::InputField>(*c.app.scene(), c.w[1], "text input", &why);
  if (!input) return why;
  if (!input->IsInteractable()) return c.w[1] + " is not interactable";
  input->ActivateInputField();
  // Taken from the raw line rather than from the split words, so repeated spaces inside the text
  // survive.
  input->SetText(c.Rest(2));
  input->Submit();
  return "";
}

std::string Pointer(const ScriptCall& c) {
  double x, y;
  // A word that is no number gets the usage message; a number out of range gets the bound from the
  // next test.
  if (!c.Args(3) || !ScriptCall::ToDouble(c.w[2], &x) || !ScriptCall::ToDouble(c.w[3], &y)) return c.Needs();
  if (!ToPixel(c.w[2], &x) || !ToPixel(c.w[3], &y))
    return "pointer: X and Y must lie within " + std::to_string(static_cast<long>(ScriptDriver::kMaxPixels)) +
           " pixels of 0";
  mg::Vec2 p{static_cast<float>(x), static_cast<float>(y)};
  mg::Scene* scene = c.app.scene();
  // An unknown action returns before the frame below, so a bad line lets no game time pass.
  if (c.w[1] == "down") scene->input().PointerDown(p);
  else if (c.w[1] == "move") scene->input().PointerMove(p);
  else if (c.w[1] == "up") scene->input().PointerUp(p);
  else return c.Needs();
  c.app.Frame();
  return "";
}

std::string Drag(const ScriptCall& c) {
  if (!c.Args(2)) return c.Needs(" (player tile ids, TO may be off)");
  auto* grid = MapGridManager::Instance;
  auto* cam = UIManager::Instance ? UIManager::Instance->mainCam : nullptr;
  if (!grid || !cam || grid->listPlayerTile.empty()) return "the board is not built yet";
  auto tilePoint = [&](const std::string& s, mg::Vec2* out) -> bool {
    long long id;
    if (s == "off") {
      // Beside the board: left of tile 0, well outside any tile.
      mg::Vec3 p = grid->listPlayerTile[0]->transform().position() - mg::Vec3(grid->_space.x * 2.5f, 0, 0);
      mg::Vec3 sp = cam->WorldToScreenPoint(p);
      *out = {sp.x, sp.y};
      return true;
    }
    // The upper bound is the real tile count, so the index used below is within the list.
    if (!ToInt(s, &id) || id < 0 || id >= static_cast<long long>(grid->listPlayerTile.size())) return false;
    mg::Vec3 sp = cam->WorldToScreenPoint(grid->listPlayerTile[id]->transform().position());
    *out = {sp.x, sp.y};
    return true;
  };
  mg::Vec2 from, to;
  // "off" is refused before tilePoint, which would accept it: a drag has to start on a tile.
  if (c.w[1] == "off" || !tilePoint(c.w[1], &from)) return "drag: FROM must be a player tile id 0..19";
  if (!tilePoint(c.w[2], &to)) return "drag: TO must be a player tile id 0..19 or off";
  // Both ends are fixed in pixels before the press, so the path does not follow a camera that
  // moves during the drag.
  c.app.scene()->input().PointerDown(from);
  c.app.Frame();
  // Ten equal moves with a frame each: from x = 100 to x = 200 the pointer visits 110, 120 and so
  // on up to 200. The last move reaches TO, where it is released. With press and release, a full
  // drag takes 12 frames.
  for (int i = 1; i <= 10; ++i) {
    if (!c.app.scene()) break;
    c.app.scene()->input().PointerMove(from + (to - from) * (i / 10.0f));
    c.app.Frame();
  }
  if (c.app.scene()) c.app.scene()->input().PointerUp(to);
  c.app.Frame();
  return "";
}

// Prints the state as one line and flushes, so a program reading through a pipe has it before it
// sends the next command.
std::string Dump(const ScriptCall& c) {
  if (!c.Args(0)) return std::string(c.command.name) + " takes no arguments";
  // Typed text need not be UTF-8: such bytes print as U+FFFD rather than stop the game.
  c.out << StateDump::Make(c.app).dump(-1, ' ', false, mg::Json::error_handler_t::replace) << "\n";
  c.out.flush();
  return "";
}

std::string Screenshot(const ScriptCall& c) {
  // The name is the rest of the line, so it may contain spaces.
  if (c.w.size() < 2) return c.Needs();
  std::string error;
  if (!c.app.Screenshot(c.Rest(1), &error)) return error;
  return "";
}

std::string Ad(const ScriptCall& c) {
  // A wrong word count becomes nullopt as well, so it shares the error for an unknown directive.
  auto d = c.Args(1) ? TestAdNetwork::ParseDirective(c.w[1]) : std::nullopt;
  if (!d) return c.NeedsOneOf();
  if (!c.app.ads()) return "there is no ad network";
  c.app.ads()->Queue(*d);
  return "";
}

std::string Echo(const ScriptCall& c) {
  c.out << c.Rest(1) << "\n";
  c.out.flush();
  return "";
}

}  // namespace

// The usage texts are also data: Needs prints them as they are, and NeedsOneOf splits the one for
// "ad" at its bars into "earn, skip, unavailable or fail".
std::vector<ScriptCommand> PlayCommands::Commands() {
  return {
      {"wait", "SECONDS", Wait},
      {"frames", "N", Frames},
      {"tap", "PATH", Tap},
      {"slide", "PATH VALUE", Slide},
      {"type", "PATH TEXT", Type},
      {"pointer", "down|move|up X Y", Pointer},
      {"drag", "FROM TO", Drag},
      {"waitpopup", "TYPE SECONDS", WaitPopup},
      {"dump", "", Dump},
      {"echo", "TEXT", Echo},
      {"ad", "earn|skip|unavailable|fail", Ad},
      {"screenshot", "FILE", Screenshot},
  };
}
