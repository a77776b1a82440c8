#include "app/ScriptDriver.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

#include "app/ControlPaths.h"
#include "app/GameApp.h"
#include "app/RosterCommands.h"
#include "app/SessionCommands.h"
#include "app/StateDump.h"
#include "app/TestAdNetwork.h"
#include "board/MapGridManager.h"
#include "board/TileGrid.h"
#include "platform/Camera.h"
#include "platform/FloatText.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "ui/BasePopup.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"

namespace {

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> w;
  std::istringstream ss(line);
  for (std::string s; ss >> s;) w.push_back(s);
  return w;
}

bool ToDouble(const std::string& s, double* out) {
  auto r = mg::FloatFromChars(s.data(), s.data() + s.size(), *out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(*out);
}

bool ToInt(const std::string& s, long long* out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), *out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// The text after the first `n` words of a line, as written.
std::string Rest(const std::string& line, int n) {
  size_t i = 0;
  for (int k = 0; k < n; ++k) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
  }
  if (i < line.size()) ++i;  // the one separating space
  return line.substr(std::min(i, line.size()));
}

// Frames of the fixed step until `seconds` of game time have passed; false
// when that is more than one command may run.
bool FramesFor(double seconds, float step, long long* frames) {
  const double f = std::ceil(seconds / step - 1e-6);
  if (!(f <= ScriptDriver::kMaxFramesPerCommand)) return false;
  *frames = f > 0 ? static_cast<long long>(f) : 0;
  return true;
}

std::string TooLong(const std::string& cmd, const std::string& seconds) {
  return cmd + " " + seconds + ": more than " + std::to_string(ScriptDriver::kMaxFramesPerCommand) +
         " frames, the most one command runs";
}

bool ToPixel(const std::string& s, double* out) {
  return ToDouble(s, out) && std::fabs(*out) <= ScriptDriver::kMaxPixels;
}

enum class Got { Line, End, TooLong };

// std::getline without its unbounded growth: an endless line (standard input
// from /dev/zero) stops at the limit instead of filling the memory.
Got ReadLine(std::istream& in, std::string* line) {
  line->clear();
  std::streambuf* buf = in.rdbuf();
  bool any = false;
  for (int c; (c = buf->sbumpc()) != std::char_traits<char>::eof();) {
    any = true;
    if (c == '\n') return Got::Line;
    // One byte past the limit is kept: it may be the '\r' of a CRLF line.
    if (line->size() > ScriptDriver::kMaxLineBytes) return Got::TooLong;
    line->push_back(static_cast<char>(c));
  }
  return any ? Got::Line : Got::End;
}

mg::Vec2 Centre(mg::GameObject* go) {
  mg::Rect r = go->GetComponent<mg::RectTransform>()->GetScreenRect();
  return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

}  // namespace

int ScriptDriver::FindLongLine(const std::string& text) {
  int number = 1;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    size_t length = end - start;
    if (length > 0 && text[end - 1] == '\r') --length;
    if (length > kMaxLineBytes) return number;
    start = end + 1;
    ++number;
  }
  return 0;
}

bool ScriptDriver::ReadFile(const std::string& path, std::string* text, std::string* error) {
  auto fail = [&](const std::string& why) {
    *error = "cannot read script " + path + ": " + why;
    return false;
  };
  // Only what ends: a file or a pipe. A device such as /dev/zero never does.
  auto kindProblem = [](const struct stat& st) -> const char* {
    if (S_ISDIR(st.st_mode)) return "it is a directory";
    if (!S_ISREG(st.st_mode) && !S_ISFIFO(st.st_mode)) return "it is not a file";
    return nullptr;
  };
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return fail(std::strerror(errno));
  if (const char* why = kindProblem(st)) return fail(why);
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail(std::strerror(errno));
  if (fstat(fd, &st) != 0 || kindProblem(st)) {
    close(fd);
    return fail(kindProblem(st) ? kindProblem(st) : std::strerror(errno));
  }
  text->clear();
  char buf[65536];
  for (;;) {
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int e = errno;
      close(fd);
      return fail(std::strerror(e));
    }
    if (n == 0) break;
    if (text->size() + static_cast<size_t>(n) > kMaxScriptBytes) {
      close(fd);
      return fail("larger than " + std::to_string(kMaxScriptBytes / (1024 * 1024)) + " MiB");
    }
    text->append(buf, static_cast<size_t>(n));
  }
  close(fd);
  return true;
}

int ScriptDriver::Run(std::istream& script) {
  std::string line;
  int number = 0;
  for (Got got; (got = ReadLine(script, &line)) != Got::End;) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (got == Got::TooLong || line.size() > kMaxLineBytes) {
      err_ << "error: line " << number << ": longer than " << kMaxLineBytes << " bytes\n";
      err_.flush();
      return 2;
    }
    // The same blanks the words are split on: a line of a vertical tab or a
    // form feed has no command in it.
    size_t first = line.find_first_not_of(" \t\v\f\r");
    if (first == std::string::npos || line[first] == '#') continue;
    std::string why = Execute(line.substr(first));
    if (!why.empty()) {
      err_ << "error: line " << number << ": " << why << "\n";
      err_.flush();
      return 2;
    }
    if (!app_.scene()) {
      err_ << "error: line " << number << ": the game could not start again\n";
      return 2;
    }
  }
  return 0;
}

std::string ScriptDriver::Execute(const std::string& line) {
  std::vector<std::string> w = Words(line);
  if (w.empty()) return "";
  const std::string& cmd = w[0];
  mg::Scene* scene = app_.scene();
  auto argc = [&](size_t n) { return w.size() == n + 1; };
  if (auto done = SessionCommands::Execute(app_, w)) return *done;

  if (cmd == "wait") {
    double s;
    if (!argc(1) || !ToDouble(w[1], &s) || s < 0) return "wait needs SECONDS (0 or more)";
    long long frames = 0;
    if (!FramesFor(s, app_.step(), &frames)) return TooLong(cmd, w[1]);
    for (long long i = 0; i < frames; ++i) app_.Frame();
    return "";
  }
  if (cmd == "waitpopup") {
    double s;
    if (!argc(2) || !PopupTypeFromName(w[1]) || !ToDouble(w[2], &s) || s < 0)
      return "waitpopup needs TYPE SECONDS";
    PopupType type = *PopupTypeFromName(w[1]);
    auto isOpen = [&] {
      auto* ui = UIManager::Instance;
      if (!ui || !ui->popupManager) return false;
      for (BasePopup* p : ui->popupManager->openPopups())
        if (p->type == type) return true;
      return false;
    };
    long long frames = 0;
    if (!FramesFor(s, app_.step(), &frames)) return TooLong(cmd, w[2]);
    for (long long i = 0; i <= frames; ++i) {
      if (isOpen()) return "";
      if (i < frames) app_.Frame();
    }
    return w[1] + " did not open within " + w[2] + " s";
  }
  if (cmd == "frames") {
    long long n;
    if (!argc(1) || !ToInt(w[1], &n) || n < 0 || n > kMaxFramesPerCommand)
      return "frames needs N (0 to " + std::to_string(kMaxFramesPerCommand) + ")";
    for (long long i = 0; i < n; ++i) app_.Frame();
    return "";
  }
  if (cmd == "tap") {
    if (!argc(1)) return "tap needs PATH";
    std::string why;
    mg::GameObject* go = ControlPaths::Resolve(*scene, w[1], &why);
    if (!go) return why;
    auto* control = ControlPaths::ControlOf(go);
    if (!control) return w[1] + " is not a control";
    if (!ControlPaths::Visible(go)) return w[1] + " is not visible";
    mg::Vec2 at = Centre(go);
    auto* es = mg::EventSystem::Current();
    mg::Selectable* reached = es ? es->ControlAt(at) : nullptr;
    if (reached != control) {
      auto* sel = static_cast<mg::Selectable*>(control);
      if (!sel->IsInteractable()) return w[1] + " is not interactable";
      return w[1] + " is covered";
    }
    scene->input().PointerDown(at);
    app_.Frame();
    if (app_.scene()) app_.scene()->input().PointerUp(at);
    app_.Frame();
    return "";
  }
  if (cmd == "slide") {
    double v;
    if (!argc(2) || !ToDouble(w[2], &v)) return "slide needs PATH VALUE";
    std::string why;
    mg::GameObject* go = ControlPaths::Resolve(*scene, w[1], &why);
    if (!go) return why;
    auto* slider = go->GetComponent<mg::Slider>();
    if (!slider) return w[1] + " is not a slider";
    if (!ControlPaths::Visible(go)) return w[1] + " is not visible";
    if (!slider->IsInteractable()) return w[1] + " is not interactable";
    // Past the ends it lands on the nearer one, as a drag past them does; the
    // clamp first keeps a huge value a float.
    const double lo = std::min(slider->minValue, slider->maxValue), hi = std::max(slider->minValue, slider->maxValue);
    slider->SetValue(static_cast<float>(std::clamp(v, lo, hi)));
    return "";
  }
  if (cmd == "type") {
    if (w.size() < 2) return "type needs PATH TEXT";
    std::string why;
    mg::GameObject* go = ControlPaths::Resolve(*scene, w[1], &why);
    if (!go) return why;
    auto* input = go->GetComponent<mg::InputField>();
    if (!input) return w[1] + " is not a text input";
    if (!ControlPaths::Visible(go)) return w[1] + " is not visible";
    if (!input->IsInteractable()) return w[1] + " is not interactable";
    input->ActivateInputField();
    input->SetText(Rest(line, 2));
    input->Submit();
    return "";
  }
  if (cmd == "pointer") {
    double x, y;
    if (!argc(3) || !ToDouble(w[2], &x) || !ToDouble(w[3], &y))
      return "pointer needs down|move|up X Y";
    if (!ToPixel(w[2], &x) || !ToPixel(w[3], &y))
      return "pointer: X and Y must lie within " + std::to_string(static_cast<long>(kMaxPixels)) + " pixels of 0";
    mg::Vec2 p{static_cast<float>(x), static_cast<float>(y)};
    if (w[1] == "down") scene->input().PointerDown(p);
    else if (w[1] == "move") scene->input().PointerMove(p);
    else if (w[1] == "up") scene->input().PointerUp(p);
    else return "pointer needs down|move|up X Y";
    app_.Frame();
    return "";
  }
  if (cmd == "drag") {
    if (!argc(2)) return "drag needs FROM TO (player tile ids, TO may be off)";
    auto* grid = MapGridManager::Instance;
    auto* cam = UIManager::Instance ? UIManager::Instance->mainCam : nullptr;
    if (!grid || !cam || grid->listPlayerTile.empty()) return "the board is not built yet";
    auto tilePoint = [&](const std::string& s, mg::Vec2* out) -> bool {
      long long id;
      if (s == "off") {
        // Beside the board: left of tile 0, well outside any tile.
        mg::Vec3 p = grid->listPlayerTile[0]->transform().position() -
                     mg::Vec3(grid->_space.x * 2.5f, 0, 0);
        mg::Vec3 sp = cam->WorldToScreenPoint(p);
        *out = {sp.x, sp.y};
        return true;
      }
      if (!ToInt(s, &id) || id < 0 || id >= static_cast<long long>(grid->listPlayerTile.size()))
        return false;
      mg::Vec3 sp = cam->WorldToScreenPoint(grid->listPlayerTile[id]->transform().position());
      *out = {sp.x, sp.y};
      return true;
    };
    mg::Vec2 from, to;
    if (w[1] == "off" || !tilePoint(w[1], &from)) return "drag: FROM must be a player tile id 0..19";
    if (!tilePoint(w[2], &to)) return "drag: TO must be a player tile id 0..19 or off";
    scene->input().PointerDown(from);
    app_.Frame();
    for (int i = 1; i <= 10; ++i) {
      if (!app_.scene()) break;
      app_.scene()->input().PointerMove(from + (to - from) * (i / 10.0f));
      app_.Frame();
    }
    if (app_.scene()) app_.scene()->input().PointerUp(to);
    app_.Frame();
    return "";
  }
  if (RosterCommands::Handles(cmd)) return RosterCommands::Run(app_, w);
  if (cmd == "dump") {
    if (!argc(0)) return "dump takes no arguments";
    // Typed text need not be UTF-8: such bytes print as U+FFFD rather than stop the game.
    out_ << StateDump::Make(app_).dump(-1, ' ', false, mg::Json::error_handler_t::replace) << "\n";
    out_.flush();
    return "";
  }
  if (cmd == "screenshot") {
    if (w.size() < 2) return "screenshot needs FILE";
    std::string error;
    if (!app_.Screenshot(Rest(line, 1), &error)) return error;
    return "";
  }
  if (cmd == "ad") {
    auto d = argc(1) ? TestAdNetwork::ParseDirective(w[1]) : std::nullopt;
    if (!d) return "ad needs earn, skip, unavailable or fail";
    if (!app_.ads()) return "there is no ad network";
    app_.ads()->Queue(*d);
    return "";
  }
  if (cmd == "echo") {
    out_ << Rest(line, 1) << "\n";
    out_.flush();
    return "";
  }
  return "unknown command: " + cmd;
}
