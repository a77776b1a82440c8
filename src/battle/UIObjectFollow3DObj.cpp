/*
 * Each activation starts a routine that waits for the next frame, then moves the object to a point
 * offsetY above its target, either straight in world space or through the camera onto the screen.
 */
#include "battle/UIObjectFollow3DObj.h"

#include "platform/Camera.h"
#include "platform/ui/RectTransform.h"
#include "services/GameView.h"

void UIObjectFollow3DObj::OnEnable() {
  rect_ = gameObject->GetComponent<mg::RectTransform>();
  StartRoutine(FollowEveryFrame());
}

mg::Routine UIObjectFollow3DObj::FollowEveryFrame() {
  // Deactivation ends the routine; the next activation starts another.
  for (;;) {
    co_await mg::NextFrame();
    Follow();
  }
}

void UIObjectFollow3DObj::Follow() {
  const mg::GameObject* followed = target.Get();
  if (!followed) return;
  const mg::Vec3 point = followed->transform().position() + mg::Vec3::Up() * offsetY;
  if (!isUIObject) {
    transform().SetPosition(point);
    return;
  }
  const mg::Camera* cam = GameView::Camera();
  // Follow is public and may be called before OnEnable has filled rect_, so the lookup is repeated
  // here while it is still null.
  if (!rect_) rect_ = gameObject->GetComponent<mg::RectTransform>();
  if (!cam || !rect_) return;
  const mg::Vec3 screen = cam->WorldToScreenPoint(point);
  rect_->SetScreenPosition({screen.x, screen.y});
}
