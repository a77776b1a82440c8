#pragma once
// The part a scene's stepping systems (agents, animators) share: members in
// creation order, joining when they wake and leaving when destroyed. One that
// joins during a step waits for the next; one that leaves is skipped.
#include <algorithm>
#include <vector>

#include "platform/Scene.h"

namespace mg {

template <class System, class Member>
class MemberSystem : public FrameSystem {
 public:
  MemberSystem(Scene& scene, FramePhase phase) { scene.AddSystem(phase, this); }

  // The member's scene's system, which now steps it.
  static System* Join(Member* member) {
    MemberSystem& system = member->scene().template System<System>();
    auto& m = system.members_;
    auto at = std::upper_bound(m.begin(), m.end(), member,
                               [](auto* x, auto* y) { return x->creationOrder() < y->creationOrder(); });
    m.insert(at, member);
    return static_cast<System*>(&system);
  }

  // Out of `system` (nullptr when it never joined), which is then cleared.
  static void Leave(Member* member, System*& system) {
    if (!system) return;
    MemberSystem& s = *system;
    std::erase(s.members_, member);
    std::replace(s.stepping_.begin(), s.stepping_.end(), member, static_cast<Member*>(nullptr));
    system = nullptr;
  }

 protected:
  std::vector<Member*> members_;   // creation order
  std::vector<Member*> stepping_;  // this step's members; joiners wait a frame
};

}  // namespace mg
