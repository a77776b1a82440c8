#include "battle/Buff.h"

#include "battle/MonsterBase.h"

void Buff::Init(std::shared_ptr<const BuffData> buffData, MonsterBase* monsterTarget, float optionalAmount,
                MonsterBase* sourceMonster) {
  _buffData = std::move(buffData);
  _monsterTarget = monsterTarget;
  _optionalAmount = optionalAmount;
  _sourceMonster = sourceMonster;
  _isPause = false;
}

void Buff::OnStartBuff() {}
void Buff::OnBuffEffect() {}
void Buff::OnUpdate() {}
void Buff::OnRemoveBuff() {}
MonsterBase* Buff::GetSourceMonster() const { return _sourceMonster.Get(); }
BuffType Buff::GetBuffType() const { return _buffData ? _buffData->type : BuffType::NONE; }
float Buff::GetBuffAmount() const { return _buffData ? _buffData->amount : 0.0f; }
