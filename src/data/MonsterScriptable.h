#pragma once
// One monster form, as authored in assets/MonsterConfigs.
#include <cstdint>
#include <string>

#include "data/SkillInfo.h"

class RecordReader;

class MonsterScriptable {
 public:
  int32_t id = 0;
  bool isBoss = false;
  int32_t nextFormId = -1;  // what two of this form merge into; -1: final form
  std::string avatar;       // sprite name
  float scaleAmount = 1;
  int32_t type = 0;  // 1: the sturdy line (more health, less damage); otherwise the other line
  int32_t rarity = 0;
  int32_t starNumber = 1;
  std::string name;
  int64_t cost = 0;  // base price; only the two buyable forms use it
  int32_t hp = 0;      // carried along; health comes from type and stars
  float def = 0;
  int32_t damage = 0;  // carried along; damage comes from type and stars
  float movementSpeed = 0;
  float attackSpeed = 0;
  float delayAttackTime = 0;
  float attackRange = 0;
  float autoAttackTime = 0;
  SkillInfo skillInfo;

  void Read(RecordReader& r);
};
