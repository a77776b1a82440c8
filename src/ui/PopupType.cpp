/*
 * Converts popup kinds to names and back by scanning one shared table, so the two directions
 * cannot disagree.
 */
#include "ui/PopupType.h"

#include <array>
#include <utility>

namespace {
// A new kind needs a row here and a larger count. A count above the number of rows would leave
// entries with a null name.
constexpr std::array<std::pair<PopupType, const char*>, 11> kNames{{
    {PopupType::REWARD_POPUP, "REWARD_POPUP"},
    {PopupType::OPENCHEST_POPUP, "OPENCHEST_POPUP"},
    {PopupType::MONSTER_COLLECTION_POPUP, "MONSTER_COLLECTION_POPUP"},
    {PopupType::GAME_RESULT_POPUP, "GAME_RESULT_POPUP"},
    {PopupType::MERGE_TUT_POPUP, "MERGE_TUT_POPUP"},
    {PopupType::SETTING_POPUP, "SETTING_POPUP"},
    {PopupType::OFFLINE_POPUP, "OFFLINE_POPUP"},
    {PopupType::DAILY_SPIN_POPUP, "DAILY_SPIN_POPUP"},
    {PopupType::NOTICE_POPUP, "NOTICE_POPUP"},
    {PopupType::SELL_TUT_POPUP, "SELL_TUT_POPUP"},
    {PopupType::FREEGIFT_POPUP, "FREEGIFT_POPUP"},
}};
}  // namespace

const char* PopupTypeName(PopupType type) {
  for (auto& [t, name] : kNames)
    if (t == type) return name;
  // This name has no row, so PopupTypeFromName does not turn it back into a kind.
  return "UNKNOWN_POPUP";
}

std::optional<PopupType> PopupTypeFromName(const std::string& name) {
  for (auto& [t, n] : kNames)
    if (name == n) return t;
  return std::nullopt;
}
