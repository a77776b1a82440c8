#pragma once
// The battle's pooled user-interface templates: the health bars "HpBar" (the
// player's units) and "HpBarRed" (the enemy's), and the floating coin text
// "HpText". Bars are given back by their unit and never end by timer; a
// floating text ends its own life a second after each spawn.
namespace mg {
class Pool;
}

namespace BattleUiTemplates {

constexpr const char* kHpBar = "HpBar";
constexpr const char* kHpBarRed = "HpBarRed";
constexpr const char* kHpText = "HpText";
constexpr float kHpTextLifetime = 1.0f;  // as long as its rise

// Registers the three templates, replacing any earlier ones of those names.
void Register(mg::Pool& pool);

}  // namespace BattleUiTemplates
