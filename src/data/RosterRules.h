#pragma once
// What each monster kind needs of its content beyond the generic checks: the
// template values its class reads, clips whose events its class can answer,
// and stats that keep its fixed reaches meaningful. Each check gives back
// the faulty field and what is wrong with it, or nothing.
#include <optional>
#include <string>
#include <vector>

namespace mg {
struct AnimationClip;
}
class MonsterScriptable;

namespace RosterRules {

struct Fault {
  std::string field;
  std::string what;
};

// Template members the kind's class cannot do without.
std::vector<const char*> RequiredTemplateFields(const std::string& kind);
// Release before end in every clip; hand numbers within the kind's hands.
std::optional<Fault> CheckClips(const std::string& kind, const std::vector<mg::AnimationClip>& clips);
// Burn intervals above 0; the dragon's and centaur's reach within their
// fixed areas, and the stompers' and sweepers' skills reaching as far as
// their attacks. `largestScale` is the largest scale of any form.
std::optional<Fault> CheckForm(const std::string& kind, const MonsterScriptable& form, float largestScale);

}  // namespace RosterRules
