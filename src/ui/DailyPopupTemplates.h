#pragma once
// The templates of the return offers, registered as "Prefabs/Popups/<TYPE NAME>":
// OFFLINE_POPUP (coins for the time away, the bar of counted minutes, COLLECT
// and COLLECT x2), FREEGIFT_POPUP (coins after a losing streak for a video,
// or "No") and DAILY_SPIN_POPUP (the daily wheel of eight coin segments with
// a free and a video spin button and their counters). Animation settings come
// from "Prefabs/Popups/<TYPE NAME>.json".
#include <cstdint>
#include <string>

#include "platform/Scene.h"

// The daily wheel's segment weights, clockwise from the pointer: small
// prizes often, the biggest rarely.
inline constexpr int32_t kDailyWheelWeights[] = {30, 22, 16, 12, 8, 6, 4, 2};

// Registers the three templates; a broken settings file logs one line and
// that popup keeps built-in settings. Returns false (first error in `error`) then.
bool RegisterDailyPopupTemplates(mg::Scene& scene, std::string* error = nullptr);
