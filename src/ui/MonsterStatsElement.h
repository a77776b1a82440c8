#pragma once
// One stat row of the detail view: icon, name ("HP", "DAMAGE", "DEF", "AS"), value.
#include "data/StatsEnum.h"
#include "platform/GameObject.h"

namespace mg {
class Image;
class Text;
}  // namespace mg

class MonsterStatsElement : public mg::Behaviour {
 public:
  mg::Text* _statsValue = nullptr;
  mg::Image* _statsIcon = nullptr;
  mg::Text* _statsName = nullptr;

  void InitData(StatsEnum _stats, float _value);

  static const char* NameOf(StatsEnum stat);
  // Up to 7 significant digits, no trailing zeros: 1.05, 22, 0.5.
  static std::string GeneralDecimal(float value);
};
