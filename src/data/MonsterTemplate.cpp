/*
 * Holds the fixed list of monster kinds and tells whether a name is on it, by an exact,
 * case-sensitive search.
 */
#include "data/MonsterTemplate.h"

#include <algorithm>

const std::vector<std::string>& MonsterTemplate::KnownKinds() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<std::string> kinds = {
      "RangeMonster",  "MeleeMonster", "ArcherRi",  "Succubus",    "PriestRO",
      "FallenAngel",   "ElectroWizard", "WizardGin", "Ipris",       "WarriorKC",
      "Defender",      "FighterBear",  "GuardianK", "NinjaSu",     "Cyclops",
      "DarkElf",       "CentaurBoss",  "DragonBoss", "KnightGBoss",
  };
  return kinds;
}

bool MonsterTemplate::IsKnownKind(const std::string& kind) {
  const auto& k = KnownKinds();
  return std::find(k.begin(), k.end(), kind) != k.end();
}
