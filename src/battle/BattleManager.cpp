#include "battle/BattleManager.h"

#include "battle/MonsterBase.h"
#include "battle/TeamManager.h"

BattleManager* BattleManager::Instance = nullptr;

void BattleManager::Awake() { Instance = this; }

void BattleManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void BattleManager::StartBattle() {
  isPlaying = true;
  // The player's units first, each team in its list order, all in this frame.
  for (TeamManager* team : teamManagers) {
    if (!team) continue;
    for (const mg::Ref<MonsterBase>& ref : team->listUnit) {
      MonsterBase* unit = ref.Get();
      if (!unit) continue;
      unit->SetEnabled(true);  // kept disabled while it stood on the board
      unit->StartBattle();
    }
  }
}
