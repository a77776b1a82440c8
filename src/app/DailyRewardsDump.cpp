/*
 * Copies live state of the reward popups and the daily spin into JSON without changing it. One
 * function extends an entry the caller has already started, choosing fields by the popup's
 * concrete class; the other builds a self-contained object from the player data, the
 * configuration, the clock and the spin controller. Missing widgets and managers mostly become
 * neutral values, so the set of keys stays the same.
 */
#include "app/DailyRewardsDump.h"

#include <cmath>

#include "data/ConfigManager.h"
#include "data/PlayerManager.h"
#include "platform/Clock.h"
#include "platform/Scene.h"
#include "platform/ui/PrizeWheel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/LuckySpinController.h"
#include "ui/PopupDailyLuckyWheel.h"
#include "ui/PopupFreeGift.h"
#include "ui/PopupOffline.h"
#include "ui/UIManager.h"

void DailyRewardsDump::AddPopupDetails(const BasePopup& popup, mg::Json& entry) {
  if (auto* offline = dynamic_cast<const PopupOffline*>(&popup)) {
    entry["minutes"] = offline->offlineMinutes();
    entry["reward"] = offline->rewardCoin();
    // Without a slider both bar values are written as 0, so the keys are present either way.
    entry["barMax"] = offline->rewardSlider ? offline->rewardSlider->maxValue : 0.0f;
    entry["barValue"] = offline->rewardSlider ? offline->rewardSlider->value() : 0.0f;
    entry["isClaimed"] = offline->isClaimed();
    entry["offer"] = offline->offerId();
  } else if (auto* gift = dynamic_cast<const PopupFreeGift*>(&popup)) {
    entry["reward"] = gift->coinReward();
    entry["isClaimed"] = gift->isClaimed();
    entry["offer"] = gift->offerId();
  } else if (auto* wheel = dynamic_cast<const PopupDailyLuckyWheel*>(&popup)) {
    // The two arrays are filled in the same loop, so equal indices describe the same segment. Both
    // stay empty when there is no wheel, and stopIndex is then -1.
    mg::Json amounts = mg::Json::array(), labels = mg::Json::array();
    if (wheel->_luckyWheel)
      for (const mg::PrizeWheelSegment& s : wheel->_luckyWheel->segments) {
        amounts.push_back(s.amount);
        labels.push_back(s.label);
      }
    entry["amounts"] = amounts;
    entry["labels"] = labels;
    entry["spinning"] = wheel->_luckyWheel && wheel->_luckyWheel->IsSpinning();
    entry["stopIndex"] = wheel->_luckyWheel ? wheel->_luckyWheel->stopIndex() : -1;
  }
}

mg::Json DailyRewardsDump::LuckySpin() {
  LuckySpinController* c = UIManager::Instance ? UIManager::Instance->dailyLuckySpinController : nullptr;
  // The null pointer becomes a JSON null, which also covers a missing player manager.
  if (!c || !PlayerManager::Instance) return nullptr;
  const PlayerData& p = PlayerManager::Instance->playerData;
  const GameConfig config = ConfigManager::Instance ? ConfigManager::Instance->gameConfig : GameConfig{};
  mg::Clock* clock = mg::Svc().clock;
  const mg::DateTime now = clock ? clock->UtcNow() : mg::DateTime{};
  auto secondsLeft = [&](const mg::DateTime& next) {
    // Rounds up and clamps at zero: 0.2 seconds left gives 1, and a time 5 seconds past gives 0. A
    // result of 0 therefore means the due time has been reached.
    return static_cast<int64_t>(std::max(0.0, std::ceil((next - now).TotalSeconds())));
  };
  mg::Json j = mg::Json::object();
  j["free"] = p.availableDailySpinFree;
  j["video"] = p.availableDailySpinVideo;
  j["maxFree"] = config.maxDailySpinFree;
  j["maxVideo"] = config.maxDailySpinVideo;
  // These are the due times as the player data holds them; the countdowns below use the
  // controller's own fields instead.
  j["nextFree"] = p.nextTimeDailyLuckySpin;
  j["nextVideo"] = p.nextTimeDailyLuckySpinVideo;
  // The countdown is only computed while the count is below its maximum. With 3 of 3 free spins it
  // is 0 whatever the due time says; with 2 of 3 it is the seconds remaining.
  j["freeLeft"] = p.availableDailySpinFree < config.maxDailySpinFree ? secondsLeft(c->nextTimeDailyFreeLuckySpin) : 0;
  j["videoLeft"] =
      p.availableDailySpinVideo < config.maxDailySpinVideo ? secondsLeft(c->nextTimeDailyVideoLuckySpin) : 0;
  j["dot"] = c->dotShown();
  j["timeBoard"] = c->timeBoardShown();
  j["timeText"] = c->_timeText ? c->_timeText->text : "";
  j["button"] = UIManager::Instance->_spinButton && UIManager::Instance->_spinButton->activeInHierarchy();
  return j;
}
