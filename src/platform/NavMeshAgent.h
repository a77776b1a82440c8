#pragma once
// Walks a unit over the board's plane: straight at its destination at its
// speed until within its stopping distance, turning to face where it walks.
// Agents that overlap are pushed apart (a walking agent makes way for a
// standing one), and every position stays on the plane within its bounds.
//
// The scene's agent pass steps every live agent once per frame, after Update
// and before the animators, in creation order; nothing here is random, so the
// same frames give the same walk.
#include <cstdint>
#include <limits>

#include "platform/GameObject.h"
#include "platform/Math.h"

namespace mg {

// The walkable surface: the plane y = height, limited in x and z.
struct NavSurface {
  float height = 0;
  float minX = -std::numeric_limits<float>::infinity();
  float maxX = std::numeric_limits<float>::infinity();
  float minZ = -std::numeric_limits<float>::infinity();
  float maxZ = std::numeric_limits<float>::infinity();

  bool Contains(Vec3 p) const { return p.x >= minX && p.x <= maxX && p.z >= minZ && p.z <= maxZ; }
  // Onto the plane, inside the bounds.
  Vec3 Clamp(Vec3 p) const;
};

class NavMeshAgentSystem;

class NavMeshAgent : public Behaviour {
 public:
  NavMeshAgent();

  float speed = 3.5f;             // world units per second
  float stoppingDistance = 0.0f;  // stops this close to the destination
  bool isStopped = false;         // holds still but keeps the destination
  float angularSpeed = 360.0f;    // degrees per second of turning
  bool updateRotation = true;     // turn the object to its walking direction
  float radius = 0.3f;            // before the object's scale

  // The board is one fixed piece of content, so one surface serves every
  // scene (as the layer table does); the game sets it when it builds the board.
  static void SetSurface(const NavSurface& surface);
  static const NavSurface& surface();

  // Heads for the point (taken onto the surface). Refused, keeping the old
  // destination, when the agent is not on the surface.
  bool SetDestination(Vec3 target);
  Vec3 destination() const { return destination_; }
  bool hasPath() const { return hasPath_; }
  // Distance along the plane from the agent to its destination; 0 without one.
  float remainingDistance() const;
  // Enabled on an active object and standing inside the surface's bounds.
  bool isOnNavMesh() const;
  // The last step's walking velocity (zero when it did not walk).
  Vec3 velocity() const { return velocity_; }
  // Moves the agent at once, onto the surface.
  void Warp(Vec3 position);
  // radius times the object's scale along x.
  float scaledRadius() const;

  void Awake() override;
  void OnDisable() override;  // a disabled agent forgets its destination
  void OnDestroy() override;

 private:
  friend class NavMeshAgentSystem;
  void Steer(float dt);

  NavMeshAgentSystem* system_ = nullptr;
  Vec3 destination_;
  bool hasPath_ = false;
  bool walked_ = false;  // walked in the current step
  Vec3 velocity_;
};

}  // namespace mg
