#pragma once
// A status effect carried by a unit.
#include "data/BuffType.h"

class MonsterBase;

class IBuff {
 public:
  virtual ~IBuff() = default;
  virtual void OnStartBuff() = 0;
  virtual void OnBuffEffect() = 0;
  virtual void OnUpdate() = 0;
  virtual void OnRemoveBuff() = 0;
  // Who caused the effect; null when nobody did or it is gone.
  virtual MonsterBase* GetSourceMonster() const = 0;
  virtual BuffType GetBuffType() const = 0;
  virtual void AddTime(float time) = 0;
  virtual void SetTime(float time) = 0;
  virtual float GetBuffTime() const = 0;
  virtual float GetBuffAmount() const = 0;
};
