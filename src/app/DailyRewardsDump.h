#pragma once
// The dump's parts about the return offers and the daily wheel: the details
// of the offline, free gift and wheel popups, and the member "luckySpin".
#include "platform/Json.h"

class BasePopup;

struct DailyRewardsDump {
  // Adds the popup's own state to its dump entry (nothing for other kinds).
  static void AddPopupDetails(const BasePopup& popup, mg::Json& entry);
  // Counts, maxima, due times, seconds left, the home button's board and dot;
  // null without a controller.
  static mg::Json LuckySpin();
};
