#pragma once
// The monsters' animation content: the operations their clips may call, the
// rules every controller must keep, and one shared controller per kind,
// loaded from "Animators/<kind>.json" under the assets folder.
#include <memory>
#include <string>
#include <vector>

#include "platform/AnimatorController.h"

class MonsterAnimations {
 public:
  static constexpr const char* kFolder = "Animators";

  // Every operation a monster clip may name, bound to the unit's components.
  static const mg::AnimationEventRegistry& Events();
  // Attack clips end with EndAutoAttack, cast clips with EndSkillAttack.
  static const std::vector<mg::ClipRule>& Rules();

  // The kind's controller. A kind without a file of its own plays the plain
  // clips (attack and cast cycles that call only the attack operations); a
  // file that fails to load does too, after one log line naming the fault.
  // Loaded once per file and shared.
  static std::shared_ptr<const mg::AnimatorController> ForKind(const std::string& assetsDir,
                                                              const std::string& kind);
  static std::shared_ptr<const mg::AnimatorController> Plain();
};
