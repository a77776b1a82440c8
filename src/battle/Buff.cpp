/*
 * Runs two clocks side by side: OnUpdate takes the frame's time off the remaining life and adds it
 * to the tick timer. Init must come before OnStartBuff, which reads the life from the stored data.
 * Carrier and source are looked up through their Refs at each use, so a tick or removal without a
 * carrier does nothing.
 */
#include "battle/Buff.h"

#include "battle/MonsterBase.h"
#include "platform/Scene.h"

void Buff::Init(std::shared_ptr<const BuffData> buffData, MonsterBase* monsterTarget, float optionalAmount,
                MonsterBase* sourceMonster) {
  _buffData = std::move(buffData);
  _monsterTarget = monsterTarget;
  _optionalAmount = optionalAmount;
  _sourceMonster = sourceMonster;
  _isPause = false;
}

void Buff::OnStartBuff() {
  _currentAliveTime = _buffData ? _buffData->aliveTime : 0.0f;
  _timer = 0;
}

void Buff::OnBuffEffect() {
  _timer = 0;  // the excess over the interval is dropped
  if (GetBuffType() != BuffType::BURNING) return;
  if (MonsterBase* carrier = _monsterTarget.Get())
    carrier->Damage(GetBuffAmount() * _optionalAmount, _sourceMonster.Get(), true);
}

void Buff::OnUpdate() {
  mg::Scene* scene = mg::Scene::Current();
  const float dt = scene ? scene->deltaTime() : 0.0f;
  _currentAliveTime -= dt;
  _timer += dt;
  // With an interval of 1 and frames of 0.4, ticks come at 1.2 and 2.4, not at 1 and 2.
  if (_timer >= (_buffData ? _buffData->intervalTime : 0.0f)) OnBuffEffect();
  if (_currentAliveTime <= 0) OnRemoveBuff();  // a last tick comes first
}

void Buff::OnRemoveBuff() {
  if (MonsterBase* carrier = _monsterTarget.Get()) carrier->RemoveBuff(this);
}

MonsterBase* Buff::GetSourceMonster() const { return _sourceMonster.Get(); }
BuffType Buff::GetBuffType() const { return _buffData ? _buffData->type : BuffType::NONE; }
float Buff::GetBuffAmount() const { return _buffData ? _buffData->amount : 0.0f; }
