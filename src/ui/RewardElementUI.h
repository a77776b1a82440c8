#pragma once
// One reward card of the result and reward popups: a background (normal for
// coins, special otherwise), effects behind and in front, a glow frame, the
// icon and the amount.
#include <cstdint>
#include <string>
#include <vector>

#include "data/RewardConfig.h"
#include "data/RewardType.h"
#include "platform/GameObject.h"

namespace mg {
class Image;
class Text;
}  // namespace mg

class RewardElementUI : public mg::Behaviour {
 public:
  // Set by the template.
  mg::GameObject* _normalBg = nullptr;
  mg::GameObject* _specialBg = nullptr;
  mg::GameObject* _fxBack = nullptr;
  mg::GameObject* _fxFront = nullptr;
  mg::GameObject* _glowFrame = nullptr;
  mg::Image* _iconImg = nullptr;
  mg::Text* _amountText = nullptr;
  mg::Image* _kindIcon = nullptr;  // over a monster's avatar: the form's line (ranged or melee)

  // The icon of COIN and CHEST comes from the reward icon table; any other
  // kind shows the form's avatar. The amount reads in the K/M/B format for every kind.
  void Init(RewardType rewardType, int64_t amount, int32_t monsterId);
  // A short punch of the card and the new text.
  void SetAmountText(const std::string& amountText);

  // The sprite of a reward kind's icon, or a monster form's avatar.
  static std::string IconOf(RewardType rewardType, int32_t monsterId);
  // The icon of a form's line: the bow for ranged forms, the sword for melee ones.
  static std::string KindIconOf(int32_t monsterId);
  // Shows one card per reward in the container's first slots, as one row
  // centred on its middle, `step` apart, each filled in and at scale 0 for its
  // pop-in, and hides the rest.
  static void ShowRow(mg::Transform& container, const std::vector<RewardConfig>& rewards, float step);
};
