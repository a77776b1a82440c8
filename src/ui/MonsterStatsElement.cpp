#include "ui/MonsterStatsElement.h"

#include <cstdio>

#include "data/ConfigManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

const char* MonsterStatsElement::NameOf(StatsEnum stat) {
  switch (stat) {
    case StatsEnum::HP: return "HP";
    case StatsEnum::DAMAGE: return "DAMAGE";
    case StatsEnum::DEF: return "DEF";
    case StatsEnum::AS: return "AS";
  }
  return "?";
}

std::string MonsterStatsElement::GeneralDecimal(float value) {
  char buf[48];
  // %g drops trailing zeros. Its decimal point is the C locale's, which the
  // game leaves at "C" (a point, whatever the device's language).
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
  return buf;
}

void MonsterStatsElement::InitData(StatsEnum stat, float value) {
  if (_statsValue) _statsValue->text = GeneralDecimal(value);
  if (_statsName) _statsName->text = NameOf(stat);
  if (_statsIcon && ConfigManager::Instance) {
    const auto& icons = ConfigManager::Instance->gameConfig.statsIconSprites;
    auto it = icons.find(static_cast<int32_t>(stat));
    _statsIcon->sprite = it == icons.end() ? "" : it->second;
  }
}
