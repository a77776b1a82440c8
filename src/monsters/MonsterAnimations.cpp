/*
 * Builds what the animators need to drive monsters: a registry that maps clip event names to
 * component methods, the rules a clip must meet, and cached controllers. ForKind looks in its
 * cache, then tries the kind's JSON file, then falls back to Plain, and both loaders pass the same
 * Events and Rules. The shared objects are built on first use and kept until the program ends.
 */
#include "monsters/MonsterAnimations.h"

#include <filesystem>
#include <map>

#include "battle/MonsterBase.h"
#include "monsters/AnimationBindingAction.h"
#include "monsters/CentaurBoss.h"
#include "monsters/Cyclops.h"
#include "monsters/FighterBear.h"
#include "monsters/MeleeMonster.h"
#include "monsters/NinjaSu.h"
#include "platform/Log.h"

namespace {

// Idle, walk, attack, cast, hit, stun, death, win and loss, without poses.
// The cast runs its whole cycle at once, so it fits any cast time.
constexpr const char* kPlainController = R"({
  "parameters": [
    {"name": "IsMoving", "type": "bool"}, {"name": "Attacking", "type": "bool"},
    {"name": "Casting", "type": "bool"}, {"name": "Dead", "type": "bool"},
    {"name": "IsStun", "type": "bool"}, {"name": "Win", "type": "bool"},
    {"name": "Lose", "type": "bool"}, {"name": "AttackSpeed", "type": "float", "default": 1},
    {"name": "Damage", "type": "trigger"}
  ],
  "clips": [
    {"name": "Idle", "length": 1, "loop": true},
    {"name": "Move", "length": 0.5, "loop": true},
    {"name": "Attack", "length": 0.5, "speed": "AttackSpeed", "tag": "attack", "events": [
      {"time": 0, "function": "StartAutoAttack"}, {"time": 0.25, "function": "AutoAttackRelease"},
      {"time": 0.5, "function": "EndAutoAttack"}]},
    {"name": "Cast", "length": 0.5, "tag": "cast", "events": [
      {"time": 0, "function": "StartSkillAttack"}, {"time": 0, "function": "SkillRelease"},
      {"time": 0, "function": "EndSkillAttack"}]},
    {"name": "Hit", "length": 0.3},
    {"name": "Stun", "length": 0.8, "loop": true},
    {"name": "Dead", "length": 0.8},
    {"name": "Win", "length": 0.6, "loop": true},
    {"name": "Lose", "length": 1}
  ],
  "states": [
    {"name": "Idle", "clip": "Idle"},
    {"name": "Move", "clip": "Move", "when": "IsMoving", "priority": 10},
    {"name": "Hit", "clip": "Hit", "when": "Damage", "priority": 20},
    {"name": "Attack", "clip": "Attack", "when": "Attacking", "priority": 50},
    {"name": "Cast", "clip": "Cast", "when": "Casting", "priority": 60},
    {"name": "Stun", "clip": "Stun", "when": "IsStun", "priority": 70},
    {"name": "Win", "clip": "Win", "when": "Win", "priority": 80},
    {"name": "Lose", "clip": "Lose", "when": "Lose", "priority": 80},
    {"name": "Dead", "clip": "Dead", "when": "Dead", "priority": 100}
  ]
})";

// The strings are the names used in clip JSON, so changing one breaks the clips that call it,
// while a C++ method can be renamed freely if its string stays.
mg::AnimationEventRegistry BuildEvents() {
  mg::AnimationEventRegistry r;
  // Virtual: each kind answers with its own override.
  r.Bind<MonsterBase>("StartAutoAttack", &MonsterBase::StartAutoAttack);
  r.Bind<MonsterBase>("AutoAttackRelease", &MonsterBase::AutoAttackRelease);
  r.Bind<MonsterBase>("EndAutoAttack", &MonsterBase::EndAutoAttack);
  r.Bind<MonsterBase>("StartSkillAttack", &MonsterBase::StartSkillAttack);
  r.Bind<MonsterBase>("SkillRelease", &MonsterBase::SkillRelease);
  r.Bind<MonsterBase>("EndSkillAttack", &MonsterBase::EndSkillAttack);
  // ShowSlashFx is bound twice, here and for CentaurBoss, each time to a different component type.
  r.Bind<MeleeMonster>("ShowSlashFx", &MeleeMonster::ShowSlashFx);
  r.Bind<MeleeMonster>("ShowWeaponFx", &MeleeMonster::ShowWeaponFx);
  r.Bind<MeleeMonster>("HideWeaponFx", &MeleeMonster::HideWeaponFx);
  r.Bind<CentaurBoss>("ShowSlashFx", &CentaurBoss::ShowSlashFx);
  r.Bind<Cyclops>("ShowTrail", &Cyclops::ShowTrail);
  r.Bind<FighterBear>("SpawnOnHandPunchFx", &FighterBear::SpawnOnHandPunchFx);
  r.Bind<NinjaSu>("ShowSkillFx", &NinjaSu::ShowSkillFx);
  r.Bind<AnimationBindingAction>("InvokeAction", &AnimationBindingAction::InvokeAction);
  return r;
}

}  // namespace

// Built by the first call and returned by reference, so the plain clips and the kinds' files are
// checked against the same registry.
const mg::AnimationEventRegistry& MonsterAnimations::Events() {
  static const mg::AnimationEventRegistry events = BuildEvents();
  return events;
}

const std::vector<mg::ClipRule>& MonsterAnimations::Rules() {
  // Tag first, then the event its clips need: the plain Attack clip is tagged attack and calls
  // EndAutoAttack at 0.5, its full length.
  static const std::vector<mg::ClipRule> rules = {{"attack", "EndAutoAttack"}, {"cast", "EndSkillAttack"}};
  return rules;
}

std::shared_ptr<const mg::AnimatorController> MonsterAnimations::Plain() {
  // The lambda runs once, so a parse failure is logged once and the null result is kept for later
  // calls.
  static const std::shared_ptr<const mg::AnimatorController> plain = [] {
    std::string error;
    auto c = mg::AnimatorController::Parse(kPlainController, "plain clips", Events(), Rules(), &error);
    if (!c) mg::Log::Error(error);
    return c;
  }();
  return plain;
}

std::shared_ptr<const mg::AnimatorController> MonsterAnimations::ForKind(const std::string& assetsDir,
                                                                        const std::string& kind) {
  // Content does not change while the game runs, so each file loads once.
  static std::map<std::string, std::shared_ptr<const mg::AnimatorController>> loaded;
  // The path is also the cache key; the kind Cyclops under a folder named assets gives
  // assets/Animators/Cyclops.json.
  const std::string path = assetsDir + "/" + kFolder + "/" + kind + ".json";
  auto it = loaded.find(path);
  if (it != loaded.end()) return it->second;
  std::shared_ptr<const mg::AnimatorController> controller;
  std::error_code ec;
  // The error code overload reports a file system failure as false instead of throwing, so a
  // missing file falls back quietly.
  if (!kind.empty() && std::filesystem::is_regular_file(path, ec)) {
    std::string error;
    controller = mg::AnimatorController::Load(path, Events(), Rules(), &error);
    if (!controller) mg::Log::Error(error + "; the kind \"" + kind + "\" plays the plain clips");
  }
  if (!controller) controller = Plain();
  // The fallback is stored too, so a broken file is neither read nor logged again for the next
  // unit of its kind.
  loaded.emplace(path, controller);
  return controller;
}
