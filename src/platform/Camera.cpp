/*
 * Converts between world space and screen pixels, using the transform's pose and the screen size
 * kept by the scene's services. WorldToScreenPoint goes through the view and projection matrices,
 * while ScreenPointToRay undoes the same mapping with a tangent instead of an inverse matrix. A
 * change to the projection or to the y flip therefore has to be made in both.
 */
#include "platform/Camera.h"

#include <cmath>

#include "platform/Scene.h"

namespace mg {

void Camera::OnComponentDestroy() {
  // Destroying a camera that is not the main one must leave the main one set.
  if (scene().mainCamera() == this) scene().SetMainCamera(nullptr);
}

int Camera::pixelWidth() const { return scene().services().screen.width; }
int Camera::pixelHeight() const { return scene().services().screen.height; }

float Camera::aspect() const {
  int w = pixelWidth(), h = pixelHeight();
  return w > 0 && h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 1.0f;
}

Mat4 Camera::ViewMatrix() const {
  const Transform& t = transform();
  // Translation applies first, bringing the camera to the origin before the conjugate undoes its
  // rotation.
  return Mat4::Rotation(t.rotation().Conjugate()) * Mat4::Translation(-t.position());
}

Mat4 Camera::ProjectionMatrix() const {
  return Mat4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec3 view = ViewMatrix().MultiplyPoint3x4(world);
  Vec4 clip = ProjectionMatrix() * Vec4{view.x, view.y, view.z, 1};
  // On the camera's own plane there is no projection; keep the divide finite.
  float w = std::fabs(clip.w) < 1e-6f ? (clip.w < 0 ? -1e-6f : 1e-6f) : clip.w;
  float ndcX = clip.x / w, ndcY = clip.y / w;
  float width = static_cast<float>(pixelWidth()), height = static_cast<float>(pixelHeight());
  return {(ndcX + 1) * 0.5f * width, (1 - ndcY) * 0.5f * height, view.z};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
  float width = static_cast<float>(pixelWidth()), height = static_cast<float>(pixelHeight());
  float ndcX = width > 0 ? 2 * screen.x / width - 1 : 0;
  float ndcY = height > 0 ? 1 - 2 * screen.y / height : 0;
  float tanHalf = std::tan(fieldOfView * kDeg2Rad * 0.5f);
  // The point on the plane one unit in front, in view space.
  Vec3 viewDir{ndcX * tanHalf * aspect(), ndcY * tanHalf, 1};
  const Transform& t = transform();
  Quat rot = t.rotation();
  Ray ray;
  // viewDir still has z = 1 here, so scaling it by nearClipPlane lands exactly on the near plane;
  // the normalised direction would fall short of it off-centre.
  ray.origin = t.position() + rot * (viewDir * nearClipPlane);
  ray.direction = Normalized(rot * viewDir);
  return ray;
}

}  // namespace mg
