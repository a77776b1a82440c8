#pragma once
// Places the active children of its object side by side, left to right in
// sibling order, with `spacing` between them, the row centred in the object's
// rectangle inside the padding and each child centred vertically. The
// placement is worked out whenever a child's rectangle is asked for, so
// showing or hiding a child re-flows the row at once. Children keep their own
// sizes; their scales do not take room (a button popping in from scale 0
// already has its place).
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/ui/Rect.h"

namespace mg {

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class RowLayout : public Component {
 public:
  float spacing = 0;
  Padding padding;
  bool enabled = true;

  // Whether this layout places `child` (an active child of its object).
  bool Places(const Transform& child) const;
  // Where `child`'s pivot goes, in the layout object's local space (origin at
  // its pivot, unscaled), given that object's local rectangle.
  Vec2 PivotPosition(const Transform& child, Rect localRect) const;
  // Width of the row with its padding: what the children ask for.
  float PreferredWidth(Vec2 parentSize) const;
};

}  // namespace mg
