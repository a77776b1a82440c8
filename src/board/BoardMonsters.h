#pragma once
// What every board operation shares: the form records, the profile, the two
// teams, and creating a monster for a tile.
#include <cstdint>

#include "platform/Math.h"

namespace mg {
class GameObject;
}
class MonsterScriptable;
class PlayerData;
class TeamManager;

namespace BoardMonsters {

constexpr int32_t kPlayerTeam = 0;
constexpr int32_t kEnemyTeam = 1;

// The form's record, or nullptr.
const MonsterScriptable* Config(int32_t formId);
// The form two of `formId` merge into, or -1 when there is none to build.
int32_t NextForm(int32_t formId);
PlayerData* Profile();
void SaveProfile();
TeamManager* Team(int32_t teamId);

// A new monster of the form at `position`: its stat block built with the
// bonus multipliers, initialised for the team, its unit switched off until the
// fight. It is left inactive for the caller to finish. nullptr (logged) when
// the form has no record or template.
mg::GameObject* Create(int32_t formId, mg::Vec3 position, int32_t teamId, float hpBonus = 0,
                       float defBonus = 0, float damageBonus = 0);

}  // namespace BoardMonsters
