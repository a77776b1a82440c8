#include "ui/MonsterPortrait.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "board/BoardVisuals.h"
#include "platform/Log.h"
#include "platform/Matrix.h"
#include "platform/ModelDesc.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/MonsterCollectionPanel.h"

namespace {

// One part as seen from the front: centre and half size in model units, depth.
struct Flat {
  float x, y, hw, hh, depth;
  bool round;
  mg::Color color;
};

constexpr mg::Color kSilhouette{0.1f, 0.12f, 0.24f, 1};

// The rest placement of the nodes the parts follow, as the monster factory
// builds them.
mg::Mat4 BoneMatrix(const std::string& bone) {
  const mg::Mat4 body = mg::Mat4::Translation({0, 0.45f, 0});
  if (bone == "Body") return body;
  if (bone == "Body/Head") return body * mg::Mat4::Translation({0, 0.45f, 0});
  if (bone == "Body/WeaponHand") return body * mg::Mat4::Translation({0.3f, 0.05f, 0.1f});
  if (bone == "Body/OffHand") return body * mg::Mat4::Translation({-0.3f, 0.05f, 0.1f});
  return mg::Mat4::Identity();
}

// The front view of a form's model, worked out once per form.
const std::vector<Flat>& FlatModel(int32_t formId, const std::string& assetsDir) {
  static std::map<std::pair<std::string, int32_t>, std::vector<Flat>> cache;
  auto key = std::make_pair(assetsDir, formId);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  std::vector<Flat> flats;
  mg::ModelDesc desc;
  std::string error;
  if (BoardVisuals::LoadModel(mg::Resources(assetsDir), formId, &desc, &error)) {
    for (const mg::ModelPart& p : desc.parts) {
      if (!p.visible) continue;
      const mg::Mat4 m = BoneMatrix(p.bone) * mg::Mat4::TRS(p.position, mg::Quat::Euler(p.rotation), p.scale);
      const mg::Vec3 c = m.MultiplyPoint3x4({0, 0, 0});
      // Half extents on screen of the unit shape's box under the part's matrix.
      float hw = 0.5f * (std::abs(m(0, 0)) + std::abs(m(0, 1)) + std::abs(m(0, 2)));
      float hh = 0.5f * (std::abs(m(1, 0)) + std::abs(m(1, 1)) + std::abs(m(1, 2)));
      if (p.shape == mg::ShapeKind::Capsule) hh *= 2;  // a capsule is two units tall
      const bool round = p.shape == mg::ShapeKind::Sphere || p.shape == mg::ShapeKind::Capsule;
      // Seen from the front (+z looking back): x mirrored, nearer is larger z.
      flats.push_back({-c.x, c.y, hw, hh, c.z, round, p.color});
    }
  } else {
    mg::Log::Error(error + "; the portrait stays empty");
  }
  std::stable_sort(flats.begin(), flats.end(), [](const Flat& a, const Flat& b) { return a.depth < b.depth; });
  return cache.emplace(key, std::move(flats)).first->second;
}

mg::Color Darker(mg::Color c) { return {c.r * 0.55f, c.g * 0.55f, c.b * 0.6f, c.a}; }

}  // namespace

void MonsterPortrait::Apply(mg::Image* image, int32_t formId, bool silhouette) {
  if (!image) return;
  image->sprite = silhouette ? MonsterCollectionPanel::SilhouetteOf(formId) : MonsterCollectionPanel::PortraitOf(formId);
  image->color = mg::Color::Clear();  // the shapes are the picture
  auto* portrait = image->gameObject->GetComponent<MonsterPortrait>();
  if (!portrait) portrait = image->gameObject->AddComponent<MonsterPortrait>();
  if (portrait->formId_ == formId && portrait->silhouette_ == silhouette) return;
  portrait->Build(formId, silhouette);
}

void MonsterPortrait::Build(int32_t formId, bool silhouette) {
  formId_ = formId;
  silhouette_ = silhouette;
  for (mg::Transform* child : std::vector<mg::Transform*>(transform().children())) scene().Destroy(child->gameObject);
  const std::vector<Flat>& flats = FlatModel(formId, scene().services().assetsDir);
  if (flats.empty()) return;
  float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
  for (const Flat& f : flats) {
    x0 = std::min(x0, f.x - f.hw);
    x1 = std::max(x1, f.x + f.hw);
    y0 = std::min(y0, f.y - f.hh);
    y1 = std::max(y1, f.y + f.hh);
  }
  auto* rect = gameObject->GetComponent<mg::RectTransform>();
  const mg::Vec2 box = rect ? rect->sizeDelta : mg::Vec2{256, 256};
  const float k = 0.86f * std::min(box.x / std::max(x1 - x0, 1e-3f), box.y / std::max(y1 - y0, 1e-3f));
  const mg::Vec2 mid{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f};
  // Every rim first, then every face: the outline goes round the whole figure.
  for (int pass = 0; pass < 2; ++pass) {
    if (silhouette && pass == 0) continue;
    int i = 0;
    for (const Flat& f : flats) {
      mg::GameObject* go =
          scene().CreateObject((pass == 0 ? "rim." : "part.") + std::to_string(i++), &transform());
      auto* r = go->AddComponent<mg::RectTransform>();
      const float grow = pass == 0 ? 5.0f : 0.0f;
      r->anchoredPosition = {(f.x - mid.x) * k, (f.y - mid.y) * k};
      r->sizeDelta = {std::max(2 * f.hw * k + grow, 3.0f), std::max(2 * f.hh * k + grow, 3.0f)};
      auto* img = go->AddComponent<mg::Image>();
      img->raycastTarget = false;
      img->sprite = f.round ? "circle" : "";
      img->color = silhouette ? kSilhouette : pass == 0 ? Darker(f.color) : f.color;
    }
  }
}
