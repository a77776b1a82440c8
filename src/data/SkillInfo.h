#pragma once
// A monster form's skill. A cooldown of 0 means the form has no skill.
#include <string>

#include "data/BuffData.h"

class RecordReader;

class SkillInfo {
 public:
  std::string icon;  // sprite name
  std::string name;
  std::string description;
  bool isNonTarget = false;  // the skill needs no target
  float castTime = 0;
  float skillRange = 0;
  float skillDamage = 0;
  float cooldown = 0;
  BuffData buff;

  void Read(RecordReader& r);
};
