/*
 * Runs the desktop window through SDL2, from creation to event handling. Open starts SDL's video
 * part, creates the window and its context, and hands back an object whose destructor undoes all
 * three. Poll drains SDL's queue: pointer input goes straight to the Input, window state is kept
 * in the members, and the rest is gathered in the returned WindowEvents. Pointer positions are
 * scaled by the sizes UpdateDrawableSize stored last.
 */
#include "app/window/Window.h"

#include <SDL.h>

namespace mg {

namespace {

// SDL is shared with the audio backend: the video part is ours alone.
bool InitVideo(std::string* error) {
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // the mouse does not pretend to be a finger
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    *error = std::string("cannot open the window: no display (") + SDL_GetError() + ")";
    return false;
  }
  // Without a display SDL falls back to drawing off screen, which nobody would
  // see; that is only wanted when asked for by name (SDL_VIDEODRIVER).
  const char* driver = SDL_GetCurrentVideoDriver();
  std::string name = driver ? driver : "";
  if ((name == "offscreen" || name == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
    // No Window exists yet whose destructor would undo the init, so it is undone here.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // Name the cause: no display was given, or the one given did not answer.
    const char* x11 = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    if ((x11 && *x11) || (wayland && *wayland))
      *error = std::string("cannot open the window: no display answers at ") +
               (x11 && *x11 ? std::string("DISPLAY=") + x11 : std::string("WAYLAND_DISPLAY=") + wayland);
    else
      *error = "cannot open the window: no display (DISPLAY and WAYLAND_DISPLAY are not set)";
    return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
  if (!InitVideo(error)) return nullptr;
  // SDL uses these attributes when it creates the window and context, so they must be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  // From here the pointer owns the window: an early return runs the destructor, which frees what
  // was made and ends the video part.
  std::unique_ptr<Window> w(new Window());
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                options.width, options.height, flags);
  if (!w->window_) {
    *error = std::string("cannot open the window: ") + SDL_GetError();
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    *error = std::string("cannot open the window: no OpenGL 3.3 core context (") + SDL_GetError() + ")";
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  // The swap interval applies to the current context, so this must follow SDL_GL_MakeCurrent.
  w->SetVsync(options.vsync);
  w->UpdateDrawableSize();
  // The typed text in Poll comes from SDL_TEXTINPUT events, which need text input switched on.
  SDL_StartTextInput();
  return w;
}

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::SetVsync(bool on) {
  vsync_ = on;
  SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void Window::UpdateDrawableSize() {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  SDL_GetWindowSize(window_, &pointsWidth_, &pointsHeight_);
  drawable_.width = w;
  drawable_.height = h;
}

// With a window of 540 by 960 points and a drawable of 1080 by 1920 pixels, both scales are 2 and
// the point (100, 50) becomes (200, 100). A window size of zero falls back to a scale of 1 instead
// of dividing by it.
Vec2 Window::ToDrawable(int x, int y) const {
  // Mouse positions come in window points; the scene works in drawable pixels.
  float sx = pointsWidth_ > 0 ? static_cast<float>(drawable_.width) / static_cast<float>(pointsWidth_) : 1;
  float sy = pointsHeight_ > 0 ? static_cast<float>(drawable_.height) / static_cast<float>(pointsHeight_) : 1;
  return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

WindowEvents Window::Poll(Input& input) {
  WindowEvents ev;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        ev.quit = true;
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED: {
            Screen before = drawable_;
            UpdateDrawableSize();
            // One resize can bring both events, so only a real change of the drawable is reported.
            if (before.width != drawable_.width || before.height != drawable_.height) ev.resized = true;
            break;
          }
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            // Losing and regaining focus within one poll still reports a change, although
            // focused() ends where it began.
            if (!focused_) ev.focusChanged = true;
            focused_ = true;
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            if (focused_) ev.focusChanged = true;
            focused_ = false;
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
            if (!minimised_) ev.visibilityChanged = true;
            minimised_ = true;
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_EXPOSED:
            if (minimised_) ev.visibilityChanged = true;
            minimised_ = false;
            break;
          case SDL_WINDOWEVENT_CLOSE:
            ev.quit = true;
            break;
          default:
            break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        // SDL can also make up mouse events from touches; without this check one tap could press
        // twice, here and in the finger case.
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          input.PointerDown(ToDrawable(e.button.x, e.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          input.PointerUp(ToDrawable(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) input.PointerMove(ToDrawable(e.motion.x, e.motion.y));
        break;
      // Only the first finger down drives the pointer; others are ignored until it lifts.
      case SDL_FINGERDOWN:
        if (finger_ < 0) {
          finger_ = static_cast<long long>(e.tfinger.fingerId);
          // Finger positions run from 0 to 1 across the window, so they scale by the drawable: x
          // 0.5 on a width of 1080 gives 540.
          input.PointerDown({e.tfinger.x * static_cast<float>(drawable_.width),
                             e.tfinger.y * static_cast<float>(drawable_.height)});
        }
        break;
      case SDL_FINGERMOTION:
        if (static_cast<long long>(e.tfinger.fingerId) == finger_)
          input.PointerMove({e.tfinger.x * static_cast<float>(drawable_.width),
                             e.tfinger.y * static_cast<float>(drawable_.height)});
        break;
      case SDL_FINGERUP:
        if (static_cast<long long>(e.tfinger.fingerId) == finger_) {
          // The next finger to go down may now take the pointer; one already resting on the screen
          // does not, since its down event has passed.
          finger_ = -1;
          input.PointerUp({e.tfinger.x * static_cast<float>(drawable_.width),
                           e.tfinger.y * static_cast<float>(drawable_.height)});
        }
        break;
      case SDL_KEYDOWN:
        // Holding a key counts again only for Backspace; Escape, F12 and Enter act once per press.
        if (e.key.repeat) {
          if (e.key.keysym.sym == SDLK_BACKSPACE) ++ev.backspaces;
          break;
        }
        switch (e.key.keysym.sym) {
          case SDLK_ESCAPE: ev.escape = true; break;
          case SDLK_F12: ev.screenshot = true; break;
          case SDLK_BACKSPACE: ++ev.backspaces; break;
          case SDLK_RETURN:
          case SDLK_KP_ENTER: ev.submit = true; break;
          default: break;
        }
        break;
      case SDL_TEXTINPUT:
        ev.typed += e.text.text;
        break;
      default:
        break;
    }
  }
  return ev;
}

// Given a null event, SDL leaves the one that arrived in its queue, so the next Poll still gets
// it.
void Window::WaitForEvent(int milliseconds) { SDL_WaitEventTimeout(nullptr, milliseconds); }

void Window::Present() { SDL_GL_SwapWindow(window_); }

}  // namespace mg
