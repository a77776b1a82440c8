// The game's window in the browser: the page's canvas with a WebGL 2
// context. The same class as the desktop window (app/window/Window.h); the
// browser's events arrive between frames and wait in a queue for Poll.
// Touch comes first: the first finger down drives the pointer, the others are
// ignored until it lifts; the mouse drives it too. Handled touches and keys
// have their default actions stopped, so the page never scrolls or zooms.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstring>
#include <vector>

#include "app/window/Window.h"

namespace mg {

namespace {

constexpr const char* kCanvas = "#canvas";

struct Pending {
  enum Kind { Down, Move, Up, Escape, Backspace, Submit, Text, Resize, Focus, Blur, Hidden, Shown } kind;
  Vec2 at;
  std::string text;
};

// One canvas, one window: the browser's callbacks reach it through here.
struct CanvasState {
  std::vector<Pending> queue;
  Screen fixed;  // a drawable size kept whatever the page's size; 0 x 0: follow the page
  bool mouseDown = false;
};
CanvasState& State() {
  static CanvasState state;
  return state;
}

// The canvas's pixels per CSS pixel, for event positions.
Vec2 ToCanvas(double cssX, double cssY) {
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
  int w = 0, h = 0;
  emscripten_get_canvas_element_size(kCanvas, &w, &h);
  float sx = cssW > 0 ? static_cast<float>(w / cssW) : 1.0f;
  float sy = cssH > 0 ? static_cast<float>(h / cssH) : 1.0f;
  return {static_cast<float>(cssX) * sx, static_cast<float>(cssY) * sy};
}

void Push(Pending::Kind kind, Vec2 at = {}, std::string text = {}) { State().queue.push_back({kind, at, std::move(text)}); }

}  // namespace

// The window's own: it keeps the finger that drives the pointer.
EM_BOOL Window::OnTouch(int type, const EmscriptenTouchEvent* e, void* self) {
  long long& finger = static_cast<Window*>(self)->finger_;
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    Vec2 at = ToCanvas(t.targetX, t.targetY);
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART && finger < 0) {
      finger = t.identifier;
      Push(Pending::Down, at);
    } else if (t.identifier == finger) {
      if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
        Push(Pending::Move, at);
      } else if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
        finger = -1;
        Push(Pending::Up, at);
      }
    }
  }
  return EM_TRUE;  // no scrolling, zooming or mouse events made up from the touch
}

namespace {

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*) {
  CanvasState& s = State();
  Vec2 at = ToCanvas(e->targetX, e->targetY);
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && e->button == 0) {
    s.mouseDown = true;
    Push(Pending::Down, at);
  } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && e->button == 0 && s.mouseDown) {
    s.mouseDown = false;
    Push(Pending::Up, at);
  } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
    Push(Pending::Move, at);
  }
  return EM_TRUE;
}

// How many characters a UTF-8 text holds.
int Characters(const char* text) {
  int n = 0;
  for (const char* p = text; *p; ++p)
    if ((*p & 0xC0) != 0x80) ++n;
  return n;
}

EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* e, void*) {
  if (std::strcmp(e->key, "Escape") == 0 || std::strcmp(e->key, "GoBack") == 0 ||
      std::strcmp(e->key, "BrowserBack") == 0) {
    Push(Pending::Escape);
    return EM_TRUE;
  }
  if (std::strcmp(e->key, "Backspace") == 0) {
    Push(Pending::Backspace);
    return EM_TRUE;
  }
  if (std::strcmp(e->key, "Enter") == 0) {
    Push(Pending::Submit);
    return EM_TRUE;
  }
  if (!e->ctrlKey && !e->metaKey && !e->altKey && Characters(e->key) == 1) {
    Push(Pending::Text, {}, e->key);
    return EM_TRUE;
  }
  return EM_FALSE;
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void*) {
  Push(Pending::Resize);
  return EM_FALSE;
}

EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void*) {
  Push(type == EMSCRIPTEN_EVENT_FOCUS ? Pending::Focus : Pending::Blur);
  return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  Push(e->hidden ? Pending::Hidden : Pending::Shown);
  return EM_FALSE;
}

// The canvas's drawing buffer: its page size times the device pixel ratio, or the fixed size.
Screen SizeCanvas() {
  const CanvasState& s = State();
  int w = s.fixed.width, h = s.fixed.height;
  if (w <= 0 || h <= 0) {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    double ratio = emscripten_get_device_pixel_ratio();
    w = static_cast<int>(cssW * ratio + 0.5);
    h = static_cast<int>(cssH * ratio + 0.5);
    if (w <= 0 || h <= 0) w = 1080, h = 1920;
  }
  emscripten_set_canvas_element_size(kCanvas, w, h);
  return {w, h};
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
  // A hidden window draws at its own size (scripts, screenshots); a shown one fills the page.
  State().fixed = options.hidden ? Screen{options.width, options.height} : Screen{0, 0};
  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  attrs.majorVersion = 2;
  attrs.minorVersion = 0;
  attrs.alpha = EM_FALSE;
  attrs.depth = EM_TRUE;
  attrs.stencil = EM_FALSE;
  attrs.antialias = EM_FALSE;
  std::unique_ptr<Window> w(new Window());
  w->UpdateDrawableSize();
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attrs);
  if (context <= 0) {
    *error = "cannot open the window: this browser gives no WebGL 2 context";
    return nullptr;
  }
  emscripten_webgl_make_context_current(context);
  w->context_ = reinterpret_cast<void*>(static_cast<intptr_t>(context));
  if (!options.hidden) {
    emscripten_set_touchstart_callback(kCanvas, w.get(), EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, w.get(), EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, w.get(), EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, w.get(), EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(kCanvas, nullptr, EM_TRUE, OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, OnKeyDown);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnResize);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnFocus);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnFocus);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
  }
  return w;
}

Window::~Window() {
  window_ = nullptr;  // the desktop's SDL window: the page's canvas needs none
  if (context_) emscripten_webgl_destroy_context(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(reinterpret_cast<intptr_t>(context_)));
}

void Window::SetVsync(bool on) { vsync_ = on; }  // the browser paces the frames itself

void Window::UpdateDrawableSize() {
  drawable_ = SizeCanvas();
  pointsWidth_ = drawable_.width;
  pointsHeight_ = drawable_.height;
}

Vec2 Window::ToDrawable(int x, int y) const { return {static_cast<float>(x), static_cast<float>(y)}; }

WindowEvents Window::Poll(Input& input) {
  WindowEvents ev;
  std::vector<Pending> due;
  due.swap(State().queue);
  for (const Pending& p : due) {
    switch (p.kind) {
      case Pending::Down: input.PointerDown(p.at); break;
      case Pending::Move: input.PointerMove(p.at); break;
      case Pending::Up: input.PointerUp(p.at); break;
      case Pending::Escape: ev.escape = true; break;
      case Pending::Backspace: ++ev.backspaces; break;
      case Pending::Submit: ev.submit = true; break;
      case Pending::Text: ev.typed += p.text; break;
      case Pending::Resize: {
        Screen before = drawable_;
        UpdateDrawableSize();
        if (before.width != drawable_.width || before.height != drawable_.height) ev.resized = true;
        break;
      }
      case Pending::Focus:
      case Pending::Blur:
        if (focused_ != (p.kind == Pending::Focus)) ev.focusChanged = true;
        focused_ = p.kind == Pending::Focus;
        break;
      case Pending::Hidden:
      case Pending::Shown:
        if (minimised_ != (p.kind == Pending::Hidden)) ev.visibilityChanged = true;
        minimised_ = p.kind == Pending::Hidden;
        break;
    }
  }
  return ev;
}

void Window::WaitForEvent(int) {}

void Window::Present() {}  // the browser shows the frame when the frame's callback returns

}  // namespace mg
