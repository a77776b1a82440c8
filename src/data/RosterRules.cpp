/*
 * Holds the content limits that depend on a monster kind's name, next to a few that apply to all
 * kinds. CheckClips and CheckForm stop at the first fault and return its field path with a message
 * quoting the numbers involved. No state is kept, so the checks can run in any order.
 */
#include "data/RosterRules.h"

#include "data/BuffType.h"
#include "data/MonsterScriptable.h"
#include "platform/AnimatorController.h"

namespace RosterRules {
namespace {

constexpr int kBearHands = 2;           // the bear's two fists
constexpr float kDragonBreath = 5.0f;   // the breath's fixed radius
constexpr float kCentaurSwing = 2.5f;   // the auto attack's fixed radius

std::string Num(float v) {
  // to_string writes six decimals, so zeros go first and then a bare point: 2.500000 becomes 2.5,
  // and 10.000000 becomes 10, its own zero shielded by the point.
  std::string s = std::to_string(v);
  while (s.size() > 1 && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

}  // namespace

std::vector<const char*> RequiredTemplateFields(const std::string& kind) {
  // Only members without a sound default: the archer's speed has one.
  if (kind == "DarkElf") return {"_blinkFx"};
  return {};
}

std::optional<Fault> CheckClips(const std::string& kind, const std::vector<mg::AnimationClip>& clips) {
  for (size_t i = 0; i < clips.size(); ++i) {
    const auto& events = clips[i].events;
    const std::string at = "clips[" + std::to_string(i) + "].events";
    // -1 means not seen, and a clip lacking either event skips the order check. Repeated events
    // overwrite these, so the last of each is compared.
    float release = -1, end = -1;
    size_t endIndex = 0;
    for (size_t k = 0; k < events.size(); ++k) {
      const mg::AnimationEvent& e = events[k];
      if (e.function == "AutoAttackRelease" || e.function == "SkillRelease") release = e.time;
      if (e.function == "EndAutoAttack" || e.function == "EndSkillAttack") {
        end = e.time;
        endIndex = k;
      }
      if (e.function == "SpawnOnHandPunchFx" && kind == "FighterBear") {
        // An event without a number counts as hand 0.
        const int hand = e.intParameter.value_or(0);
        if (hand < 0 || hand >= kBearHands)
          return Fault{at + "[" + std::to_string(k) + "].int",
                       "hand " + std::to_string(hand) + " is outside the " + std::to_string(kBearHands) + " hands"};
      }
    }
    // Equal times are a fault too: the end must be strictly later.
    if (release >= 0 && end >= 0 && !(release < end))
      return Fault{at + "[" + std::to_string(endIndex) + "].time",
                   "the end at " + Num(end) + " does not come after the release at " + Num(release)};
  }
  return std::nullopt;
}

std::optional<Fault> CheckForm(const std::string& kind, const MonsterScriptable& form, float largestScale) {
  const BuffData& buff = form.skillInfo.buff;
  // A burn whose aliveTime is not above 0 is let through whatever its interval.
  if (buff.type == BuffType::BURNING && buff.aliveTime > 0 && !(buff.intervalTime > 0))
    return Fault{"skillInfo.buff.intervalTime", "a burn must tick at an interval above 0"};
  // Half the largest scale is added to the range: a range of 2 with a scale of 1 reaches 2.5,
  // which still passes the centaur's limit because only a greater reach fails.
  const float reach = form.attackRange + 0.5f * largestScale;
  if (kind == "DragonBoss" && reach > kDragonBreath)
    return Fault{"attackRange", Num(form.attackRange) + " plus half the largest scale passes the breath's " +
                                    Num(kDragonBreath)};
  if (kind == "CentaurBoss" && reach > kCentaurSwing)
    return Fault{"attackRange", Num(form.attackRange) + " plus half the largest scale passes the swing's " +
                                    Num(kCentaurSwing)};
  // For these kinds the skill must reach at least as far as the attack, unless the cooldown is 0
  // or less, which skips the comparison.
  const bool areaSkill = kind == "Cyclops" || kind == "KnightGBoss" || kind == "CentaurBoss";
  if (areaSkill && form.skillInfo.cooldown > 0 && form.skillInfo.skillRange < reach)
    return Fault{"skillInfo.skillRange", Num(form.skillInfo.skillRange) + " falls short of the attack's reach " +
                                             Num(reach)};
  return std::nullopt;
}

}  // namespace RosterRules
