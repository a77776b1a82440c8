#pragma once
// The templates of the reward screens: GAME_RESULT_POPUP (title, rays, four
// reward cards, the prize wheel with SPIN, CLAIM, confetti for a win),
// REWARD_POPUP ("REWARDS", four cards, CLAIM and CLAIM x2) and
// OPENCHEST_POPUP (chest, burst, light, a row of gift cards, CLAIM).
//
// The result wheel's segments are data in "Prefabs/Popups/GAME_RESULT_POPUP.json":
//   "wheel": {"segments": [{"id": 2, "weight": 20}, ...]}
// clockwise from the pointer; `id` is the coin multiplier (label "x" + id).
// At least three segments, weights >= 0 adding up to more than 0, ids >= 1.
#include <optional>
#include <string>
#include <vector>

#include "platform/Scene.h"
#include "platform/ui/PrizeWheel.h"
#include "ui/PopupAnimation.h"

struct ResultWheelData {
  struct Segment {
    int32_t id = 1;
    int32_t weight = 1;
  };
  std::vector<Segment> segments;

  // The shipped table, used when the file has no valid one.
  static ResultWheelData Default();
  // Nothing, with one line naming the file and field in `error`, when the
  // member is missing or breaks a rule.
  static std::optional<ResultWheelData> Load(const std::string& assetsDir, std::string* error);
  // The wheel's segments: labels, coin icons, colours (the biggest multiplier in gold).
  std::vector<mg::PrizeWheelSegment> ToSegments() const;
};

// Registers the three templates; animation settings and the wheel come from
// their files, with one logged line and the built-in values when broken.
// Returns false (first error in `error`) when any file was broken.
bool RegisterRewardPopupTemplates(mg::Scene& scene, std::string* error = nullptr);
