#pragma once
// The dump's parts about rewards and ads: the details of the result, reward
// and chest popups, and the members "ads" and "ledger".
#include "platform/Json.h"

class BasePopup;
class GameApp;

struct RewardsDump {
  // Adds the popup's own state to its dump entry (nothing for other kinds).
  static void AddPopupDetails(const BasePopup& popup, mg::Json& entry);
  // The ad manager and the test network: null without a manager.
  static mg::Json Ads(GameApp& app);
  // The coin ledger's kept entries, oldest first: null without a player manager.
  static mg::Json Ledger();
};
