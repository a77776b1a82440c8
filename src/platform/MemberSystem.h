#pragma once
// The part a scene's stepping systems (agents, animators) share: members in
// creation order, joining when they wake and leaving when destroyed. One that
// joins during a step waits for the next; one that leaves is skipped.
#include <algorithm>
#include <vector>

#include "platform/Scene.h"

namespace mg {

template <class Member>
class MemberSystem : public FrameSystem {
 public:
  MemberSystem(Scene& scene, FramePhase phase) { scene.AddSystem(phase, this); }

  void Join(Member* member) {
    auto at = std::upper_bound(members_.begin(), members_.end(), member, [](auto* x, auto* y) {
      return x->creationOrder() < y->creationOrder();
    });
    members_.insert(at, member);
  }

  void Leave(Member* member) {
    std::erase(members_, member);
    std::replace(stepping_.begin(), stepping_.end(), member, static_cast<Member*>(nullptr));
  }

 protected:
  std::vector<Member*> members_;   // creation order
  std::vector<Member*> stepping_;  // this step's members; joiners wait a frame
};

}  // namespace mg
