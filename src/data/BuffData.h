#pragma once
// Parameters of one status effect.
#include "data/BuffType.h"

class RecordReader;

class BuffData {
 public:
  BuffData() = default;
  BuffData(float aliveTime, BuffType type, float intervalTime, float amount)
      : aliveTime(aliveTime), intervalTime(intervalTime), amount(amount), type(type) {}

  float aliveTime = 0;     // seconds the effect lasts
  float intervalTime = 0;  // seconds between ticks
  float amount = 0;        // strength
  BuffType type = BuffType::NONE;

  void Read(RecordReader& r);
};
