/*
 * Computes grid positions on demand from the sibling order and stores none of them. A child's cell
 * follows from how many placed siblings come before it, so hiding one moves the later ones up.
 */
#include "platform/ui/GridLayout.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

namespace mg {

bool GridLayout::Places(const Transform& child) const {
  return enabled && child.parent() == &transform() && child.gameObject->activeSelf();
}

int GridLayout::PlacedCount() const {
  int n = 0;
  for (Transform* c : transform().children())
    if (Places(*c)) ++n;
  return n;
}

float GridLayout::PreferredHeight() const {
  const int cols = std::max(columns, 1);
  // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
  const int rows = (PlacedCount() + cols - 1) / cols;
  float h = padding.top + padding.bottom;
  if (rows > 0) h += rows * cellSize.y + (rows - 1) * spacing.y;
  return h;
}

Vec2 GridLayout::PivotPosition(const Transform& child, Rect local) const {
  const int cols = std::max(columns, 1);
  int index = 0;
  for (Transform* c : transform().children()) {
    if (c == &child) break;
    if (Places(*c)) ++index;
  }
  const float gridWidth = cols * cellSize.x + (cols - 1) * spacing.x;
  const float inner = local.width - padding.left - padding.right;
  // Example: width 400 without padding, three 100-wide cells and spacing 10 give a grid of 320,
  // starting 40 from the left edge.
  const float left = local.xMin() + padding.left + (inner - gridWidth) * 0.5f;
  const int col = index % cols, row = index / cols;
  const Vec2 centre{left + col * (cellSize.x + spacing.x) + cellSize.x * 0.5f,
                    local.yMax() - padding.top - row * (cellSize.y + spacing.y) - cellSize.y * 0.5f};
  const RectTransform* rt = child.gameObject->GetComponent<RectTransform>();
  const Vec2 size = RectTransform::SizeIn(rt, cellSize);
  const Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
  // Moves from the cell's centre to the child's pivot: pivot x 0 at width 80 lands 40 left of the
  // centre.
  return {centre.x + size.x * (pivot.x - 0.5f), centre.y + size.y * (pivot.y - 0.5f)};
}

}  // namespace mg
