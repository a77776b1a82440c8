#pragma once
// Something that takes hits of amount type T and can die.

class MonsterBase;

template <class T>
class IDamageable {
 public:
  virtual ~IDamageable() = default;
  // `sourceDamage` may be null (a hit nobody is to be blamed for).
  virtual void Damage(T amount, MonsterBase* sourceDamage, bool isTrueDamage) = 0;
  virtual void Dead() = 0;
};
