#pragma once
// The game's one window (SDL2) with an OpenGL 3.3 core context. It feeds the
// mouse and a single touch to the scene's pointer, in pixels of the drawable
// (origin top left), and reports what the app must act on: quitting, resizes,
// focus and minimising, and the Escape and F12 keys.
#include <memory>
#include <string>

#include "platform/Input.h"
#include "platform/Services.h"

struct SDL_Window;
struct EmscriptenTouchEvent;

namespace mg {

struct WindowOptions {
  int width = 540;  // window size in screen points (the drawable may be larger on high-DPI screens)
  int height = 960;
  std::string title = "Mergeling";
  bool vsync = false;
  bool hidden = false;  // for tests and screenshots: draw without showing the window
};

// What happened since the last poll.
struct WindowEvents {
  bool quit = false;          // the window was closed
  bool resized = false;       // drawableSize() changed
  bool focusChanged = false;  // focused() changed
  bool visibilityChanged = false;
  bool escape = false;        // Escape was pressed
  bool screenshot = false;    // F12 was pressed
  // Typing, for a focused text field: text typed, then Backspace presses and Enter.
  std::string typed;
  int backspaces = 0;
  bool submit = false;
};

class Window {
 public:
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Opens the window and makes its GL context current. On failure returns
  // nullptr with one line in `error` naming the cause (no display, no
  // OpenGL 3.3 core context); the app then exits with a non-zero status.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error);

  // Takes every pending event; pointer events go to `input`.
  WindowEvents Poll(Input& input);
  // Sleeps until an event arrives or `milliseconds` pass (a hidden or
  // minimised game waits here instead of spinning).
  void WaitForEvent(int milliseconds);
  // Shows the frame drawn since the last call.
  void Present();

  Screen drawableSize() const { return drawable_; }
  bool focused() const { return focused_; }
  bool minimised() const { return minimised_; }
  bool vsync() const { return vsync_; }
  void SetVsync(bool on);

 private:
  Window() = default;
  void UpdateDrawableSize();
  Vec2 ToDrawable(int x, int y) const;
#if MERGELING_WEB
  static int OnTouch(int type, const EmscriptenTouchEvent* e, void* self);
#endif

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  Screen drawable_;
  int pointsWidth_ = 0, pointsHeight_ = 0;
  bool focused_ = true;
  bool minimised_ = false;
  bool vsync_ = false;
  long long finger_ = -1;  // the touch that drives the pointer; -1: none down
};

}  // namespace mg
