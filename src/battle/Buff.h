#pragma once
// A status effect that counts its own time down and ticks at its interval.
// The carrier applies and takes back its influence (AddBuff / RemoveBuff).
#include <memory>

#include "battle/IBuff.h"
#include "data/BuffData.h"
#include "platform/Handle.h"

class Buff : public IBuff {
 public:
  Buff() = default;

  // Stores the parameters; the clock starts with OnStartBuff.
  void Init(std::shared_ptr<const BuffData> buffData, MonsterBase* monsterTarget, float optionalAmount,
            MonsterBase* sourceMonster);

  void OnStartBuff() override;
  void OnBuffEffect() override;
  void OnUpdate() override;
  void OnRemoveBuff() override;

  MonsterBase* GetSourceMonster() const override;
  BuffType GetBuffType() const override;
  void AddTime(float time) override { _currentAliveTime += time; }
  void SetTime(float time) override { _currentAliveTime = time; }
  float GetBuffTime() const override { return _currentAliveTime; }
  float GetBuffAmount() const override;

  MonsterBase* monsterTarget() const { return _monsterTarget.Get(); }
  float optionalAmount() const { return _optionalAmount; }
  const BuffData* buffData() const { return _buffData.get(); }

 protected:
  std::shared_ptr<const BuffData> _buffData;
  float _currentAliveTime = 0;
  float _timer = 0;
  mg::Ref<MonsterBase> _monsterTarget;
  mg::Ref<MonsterBase> _sourceMonster;
  float _optionalAmount = 0;
  bool _isPause = false;
};
