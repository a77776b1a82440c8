/*
 * Finds a child's place by summing the sizes of the siblings before it. Places decides membership
 * for both the width sum and the position walk, so the two agree on who is in the row. Sizes come
 * from RectTransform::SizeIn, which needs no position and so does not call back into the layout.
 */
#include "platform/ui/RowLayout.h"

#include "platform/ui/RectTransform.h"

namespace mg {

bool RowLayout::Places(const Transform& child) const {
  return enabled && child.parent() == &transform() && child.gameObject->activeSelf();
}

float RowLayout::PreferredWidth(Vec2 parentSize) const {
  float width = 0;
  int count = 0;
  for (Transform* c : transform().children()) {
    if (!Places(*c)) continue;
    width += RectTransform::SizeIn(c->gameObject->GetComponent<RectTransform>(), parentSize).x;
    ++count;
  }
  // Gaps lie only between children: three of width 100 with spacing 10 take 320 before padding.
  if (count > 1) width += spacing * static_cast<float>(count - 1);
  return padding.left + width + padding.right;
}

Vec2 RowLayout::PivotPosition(const Transform& child, Rect local) const {
  Vec2 parentSize = local.size();
  // The preferred width includes the padding, so the left part is added back after centring.
  float x = local.xMin() + (local.width - PreferredWidth(parentSize)) * 0.5f + padding.left;
  for (Transform* c : transform().children()) {
    if (!Places(*c)) continue;
    const RectTransform* rt = c->gameObject->GetComponent<RectTransform>();
    Vec2 size = RectTransform::SizeIn(rt, parentSize);
    Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
    if (c == &child) {
      float midY = local.yMin() + padding.bottom +
                   (local.height - padding.bottom - padding.top) * 0.5f;
      // The pivot is shifted from the middle line by its distance from 0.5, which centres the
      // child whatever its pivot.
      return {x + size.x * pivot.x, midY + size.y * (pivot.y - 0.5f)};
    }
    x += size.x + spacing;
  }
  return {};
}

}  // namespace mg
