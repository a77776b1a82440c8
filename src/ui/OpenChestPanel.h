#pragma once
// The chest opening: a burst, the chest opening, then a light flying from the
// chest to each gift card in turn, revealing it (gift i at 2.9 + 1.1 x i s
// after the entry animation). Every gift, coins and monsters, is paid and
// saved as soon as the gifts are set: a game killed during the opening keeps
// them all.
// The claim button grows after the last reveal (with no gifts, at the end of
// the opening) and closes the popup.
#include <cstdint>
#include <functional>
#include <vector>

#include "data/RewardDetailInfo.h"
#include "platform/Handle.h"
#include "platform/Routine.h"
#include "ui/BasePopup.h"

namespace mg {
class CanvasGroup;
class RectTransform;
}  // namespace mg

class OpenChestPanel : public BasePopup {
 public:
  // Gift cards: 180 x 240, 20 apart, one centred row, shrunk to fit beyond kRowFits.
  static constexpr float kCardWidth = 180;
  static constexpr float kCardGap = 20;
  static constexpr int kRowFits = 5;
  static constexpr float kBurstScale = 100;  // of a 20-unit burst: the whole screen flashes
  static constexpr float kLightScale = 70;   // of a 2-unit light: about a card

  // Set by the template.
  mg::GameObject* _fxOpenChest = nullptr;
  mg::GameObject* _chestClose = nullptr;
  mg::GameObject* _chestOpen = nullptr;
  // Card builders: a common card (child 0 an image, child 1 a text) or a
  // monster card (a MonsterCardInfo); each carries a group at alpha 0.
  std::function<mg::GameObject*(mg::Transform* parent, int index)> _commonReward;
  std::function<mg::GameObject*(mg::Transform* parent, int index)> _monsterReward;
  mg::RectTransform* _light = nullptr;
  mg::RectTransform* _horizontalContainer = nullptr;
  mg::GameObject* _claimButton = nullptr;

  void InitData(const std::vector<RewardDetailInfo>& rewards);
  void OnClickClaim();
  void OnShow() override;
  // The back key leaves it open until claimed: closing would skip gifts not yet revealed.
  bool ClosesOnBack() const override { return _isClaimed; }

  const std::vector<RewardDetailInfo>& gifts() const { return _rewards; }
  int32_t revealed() const { return _revealed; }
  bool isClaimed() const { return _isClaimed; }
  int64_t offerId() const { return _offerId; }

 private:
  mg::Routine Opening();
  void Reveal(size_t i);
  void ShowClaimButton();

  std::vector<RewardDetailInfo> _rewards;
  std::vector<mg::ObjectHandle> _cards;
  int32_t _numOfGift = 0;
  int32_t _revealed = 0;
  int64_t _offerId = 0;
  bool _isClaimed = false;
};
