#pragma once
// The primary pointer, fed by the window or by the script driver. Screen
// pixels with the origin at the top left, y down.
#include "platform/Math.h"

namespace mg {

class Input {
 public:
  // Feeding, between frames.
  void PointerDown(Vec2 screen) { position_ = screen; held_ = true; downThisFrame_ = true; }
  void PointerMove(Vec2 screen) { position_ = screen; }
  void PointerUp(Vec2 screen) { position_ = screen; held_ = false; upThisFrame_ = true; }

  // Reading, during a frame.
  bool GetMouseButtonDown() const { return downThisFrame_; }
  bool GetMouseButtonUp() const { return upThisFrame_; }
  bool GetMouseButton() const { return held_; }
  Vec2 mousePosition() const { return position_; }
  bool multiTouchEnabled = false;

  // The scene clears the edges at the end of each frame.
  void EndFrame() { downThisFrame_ = upThisFrame_ = false; }

 private:
  Vec2 position_;
  bool held_ = false;
  bool downThisFrame_ = false;
  bool upThisFrame_ = false;
};

}  // namespace mg
