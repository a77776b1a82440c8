#pragma once
// The popup kinds; each popup template serves one.
#include <optional>
#include <string>

enum class PopupType {
  REWARD_POPUP,
  OPENCHEST_POPUP,
  MONSTER_COLLECTION_POPUP,
  GAME_RESULT_POPUP,
  MERGE_TUT_POPUP,
  SETTING_POPUP,
  OFFLINE_POPUP,
  DAILY_SPIN_POPUP,
  NOTICE_POPUP,
  SELL_TUT_POPUP,
  FREEGIFT_POPUP,
};

// "NOTICE_POPUP" and back; the names are also the owners of popup control paths.
const char* PopupTypeName(PopupType type);
std::optional<PopupType> PopupTypeFromName(const std::string& name);
