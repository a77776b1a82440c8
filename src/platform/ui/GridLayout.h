#pragma once
// Places the active children of its object in a grid of equal cells, row by
// row from the top left in sibling order, `columns` cells a row, the grid
// centred across the object's rectangle and hanging from its top inside the
// padding. Each child is centred in its cell at its own size. Like the row
// layout, the placement is worked out whenever a rectangle is asked for.
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RowLayout.h"

namespace mg {

class GridLayout : public Component {
 public:
  Vec2 cellSize{100, 100};
  Vec2 spacing;
  int columns = 3;  // below 1 counts as 1
  Padding padding;
  bool enabled = true;

  bool Places(const Transform& child) const;
  // Where `child`'s pivot goes, in the layout object's local space.
  Vec2 PivotPosition(const Transform& child, Rect localRect) const;
  // The height the placed children need, with the padding.
  float PreferredHeight() const;
  int PlacedCount() const;
};

}  // namespace mg
