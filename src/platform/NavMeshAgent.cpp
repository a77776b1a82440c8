/*
 * Walks agents towards their destinations and pushes overlapping ones apart. An agent joins its
 * scene's system in Awake and leaves it in OnDestroy. Each step first steers every live agent,
 * then goes through the pairs, using the walked_ flag that steering has just set to decide who
 * gives way. One surface is shared by all scenes, and each position written here is clamped onto
 * it.
 */
#include "platform/NavMeshAgent.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/MemberSystem.h"
#include "platform/Scene.h"

namespace mg {

// Steps the agents of one scene: the scene's own, made when the first one wakes.
class NavMeshAgentSystem final : public MemberSystem<NavMeshAgentSystem, NavMeshAgent> {
 public:
  explicit NavMeshAgentSystem(Scene& scene) : MemberSystem(scene, FramePhase::Agents) {}
  void Step(float dt) override;

 private:
  static void Separate(NavMeshAgent& a, NavMeshAgent& b);

  bool inStep_ = false;
};

namespace {
// Until SetSurface is called the bounds are infinite, so clamping only sets the height to 0.
NavSurface g_surface;

bool Live(const NavMeshAgent* a) { return a && a->isActiveAndEnabled(); }

float FlatDistance(Vec3 a, Vec3 b) {
  float dx = b.x - a.x, dz = b.z - a.z;
  return std::sqrt(dx * dx + dz * dz);
}
}  // namespace

Vec3 NavSurface::Clamp(Vec3 p) const {
  return {std::clamp(p.x, minX, maxX), height, std::clamp(p.z, minZ, maxZ)};
}

// ---- the system ----

void NavMeshAgentSystem::Step(float dt) {
  // The loops run over a copy, so a change to members_ during the step does not upset them.
  stepping_ = members_;
  inStep_ = true;
  for (NavMeshAgent* a : stepping_)
    if (Live(a)) a->Steer(dt);
  // Starting j after i meets each pair once. There is a single pass, so a push into a third agent
  // may be left for the next step.
  for (size_t i = 0; i < stepping_.size(); ++i) {
    if (!Live(stepping_[i])) continue;
    for (size_t j = i + 1; j < stepping_.size(); ++j)
      if (Live(stepping_[j])) Separate(*stepping_[i], *stepping_[j]);
  }
  inStep_ = false;
  stepping_.clear();
}

void NavMeshAgentSystem::Separate(NavMeshAgent& a, NavMeshAgent& b) {
  Vec3 pa = a.transform().position();
  Vec3 pb = b.transform().position();
  float reach = a.scaledRadius() + b.scaledRadius();
  float dist = FlatDistance(pa, pb);
  if (dist >= reach) return;
  // Agents on the very same spot part along x, the same way every time.
  Vec3 away = dist > 1e-5f ? Vec3{pb.x - pa.x, 0, pb.z - pa.z} / dist : Vec3::Right();
  float overlap = reach - dist;
  float shareA = 0.5f;
  // If just one of the two walked, it takes the whole push; otherwise each takes half. Two radii
  // of 0.3 at distance 0.4 overlap by 0.2, so each moves 0.1, or the walker alone 0.2.
  if (a.walked_ != b.walked_) shareA = a.walked_ ? 1.0f : 0.0f;
  const NavSurface& s = NavMeshAgent::surface();
  a.transform().SetPosition(s.Clamp(pa - away * (overlap * shareA)));
  b.transform().SetPosition(s.Clamp(pb + away * (overlap * (1.0f - shareA))));
}

// ---- the agent ----

NavMeshAgent::NavMeshAgent() = default;

void NavMeshAgent::SetSurface(const NavSurface& surface) { g_surface = surface; }
const NavSurface& NavMeshAgent::surface() { return g_surface; }

void NavMeshAgent::Awake() { system_ = NavMeshAgentSystem::Join(this); }
void NavMeshAgent::OnDestroy() { NavMeshAgentSystem::Leave(this, system_); }

void NavMeshAgent::OnDisable() {
  hasPath_ = false;
  walked_ = false;
  velocity_ = {};
}

bool NavMeshAgent::SetDestination(Vec3 target) {
  if (!isOnNavMesh()) return false;
  destination_ = g_surface.Clamp(target);
  hasPath_ = true;
  return true;
}

float NavMeshAgent::remainingDistance() const {
  return hasPath_ ? FlatDistance(transform().position(), destination_) : 0.0f;
}

bool NavMeshAgent::isOnNavMesh() const {
  return isActiveAndEnabled() && g_surface.Contains(transform().position());
}

void NavMeshAgent::Warp(Vec3 position) { transform().SetPosition(g_surface.Clamp(position)); }

float NavMeshAgent::scaledRadius() const { return radius * std::fabs(transform().lossyScale().x); }

// Arriving does not clear hasPath_, so an agent pushed away from its goal walks back to it.
void NavMeshAgent::Steer(float dt) {
  // Cleared before the early returns, so an agent that does not move counts as standing in
  // Separate.
  walked_ = false;
  velocity_ = {};
  if (!hasPath_ || isStopped || speed <= 0 || dt <= 0) return;
  Vec3 pos = transform().position();
  float dist = FlatDistance(pos, destination_);
  // Float steps leave a sliver short of the stopping distance; it counts as there,
  // or the agent would creep on in ever smaller steps and never stand.
  if (dist <= stoppingDistance + 1e-4f) return;
  Vec3 dir = Vec3{destination_.x - pos.x, 0, destination_.z - pos.z} / dist;
  // The last step is cut short so as not to overshoot: 3.5 units a second over 0.02 s allows 0.07,
  // but with 0.05 left it moves 0.05.
  float step = std::min(speed * dt, dist - stoppingDistance);
  transform().SetPosition(g_surface.Clamp(pos + dir * step));
  walked_ = true;
  velocity_ = dir * (step / dt);
  if (!updateRotation) return;
  // Turn about the up axis only: units stay upright.
  Vec3 f = transform().forward();
  // With x before z, 0 degrees faces +z and 90 faces +x, for both angles.
  float current = std::atan2(f.x, f.z) * kRad2Deg;
  float wanted = std::atan2(dir.x, dir.z) * kRad2Deg;
  // Takes the short way round: from 350 to 10 degrees the difference of -340 becomes 20.
  float delta = std::remainder(wanted - current, 360.0f);
  float most = angularSpeed * dt;
  delta = std::clamp(delta, -most, most);
  transform().SetRotation(Quat::AngleAxis(current + delta, Vec3::Up()));
}

}  // namespace mg
