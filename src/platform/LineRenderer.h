#pragma once
// A textured strip between two points (beams, tethers). The texture repeats
// textureScale times along the strip and slides by its scroll speed in texture
// units per second of game time, so a beam can look alive without any code
// touching it every frame. Only state lives here; the renderer draws it.
#include <array>
#include <string>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/ui/Color.h"

namespace mg {

class LineRenderer : public Behaviour {
 public:
  static constexpr DrawKind kDrawKind = DrawKind::Line;
  LineRenderer() { SetDrawKind(kDrawKind); }
  static constexpr int positionCount = 2;

  bool useWorldSpace = true;  // positions in world space, else in the object's local space
  float width = 0.1f;
  Color color;
  std::string texture;
  Vec2 textureScale{1, 1};

  // Index 0 or 1; others are ignored (and read as zero).
  void SetPosition(int index, Vec3 position);
  Vec3 GetPosition(int index) const;

  void SetScrollSpeed(Vec2 unitsPerSecond);
  Vec2 scrollSpeed() const { return scrollSpeed_; }
  // Where the texture starts now; set values are taken as of this moment.
  Vec2 textureOffset() const;
  void SetTextureOffset(Vec2 offset);

 private:
  std::array<Vec3, positionCount> positions_{};
  Vec2 scrollSpeed_;
  Vec2 offsetAtMark_;  // the offset at the game time markTime_
  double markTime_ = 0;
};

}  // namespace mg
