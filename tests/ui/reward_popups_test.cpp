// The reward and result popups against the local test ad network, on a stepped clock.
#include <gtest/gtest.h>

#include <vector>

#include "AdsHudFixture.h"
#include "data/StringConstant.h"
#include "platform/ui/PrizeWheel.h"
#include "platform/ui/Text.h"
#include "ui/GameResultPopup.h"
#include "ui/NoticePopup.h"
#include "ui/OpenChestPanel.h"
#include "ui/RewardPopup.h"

namespace {

RewardConfig Coin(int64_t amount) {
  RewardConfig r;
  r.detailInfo.type = RewardType::COIN;
  r.detailInfo.amount = amount;
  return r;
}

class RewardPopupsTest : public AdsHudFixture {
 protected:
  template <class T>
  T* Open(PopupType type) {
    // Gives the popup inactive and unfilled: the caller must call InitData, activate it and then
    // call Show.
    return ui_->popupManager->Show<T>(type);
  }
  RewardPopup* OpenReward(int64_t amount, bool allowDouble) {
    auto* p = Open<RewardPopup>(PopupType::REWARD_POPUP);
    // Set before InitData and Show, so the popup knows whether doubling is allowed when it decides
    // about its buttons.
    p->isShowDoubleReward = allowDouble;
    // A fresh id for each opening makes it an offer of its own, not a repeat of one already paid.
    p->InitData({Coin(amount)}, PlayerManager::Instance->NewOfferId(), CoinReason::DAILY_WHEEL);
    p->gameObject->SetActive(true);
    p->Show();
    Play(2.0f);  // entry and content animations
    return p;
  }
  // A won result of 1,000 coins, with the wheel offered and every button grown in.
  GameResultPopup* OpenWheelResult() {
    auto* result = Open<GameResultPopup>(PopupType::GAME_RESULT_POPUP);
    result->InitData({Coin(1000)}, 0, PlayerManager::Instance->NewOfferId());
    // The wheel is decided in InitData, so it can be checked before the popup is shown.
    EXPECT_TRUE(result->wheelOffered());
    result->gameObject->SetActive(true);
    result->Show();
    Play(3.0f);
    return result;
  }
  bool IsOpen(const BasePopup* p) const {
    for (BasePopup* open : ui_->popupManager->openPopups())
      if (open == p) return true;
    return false;
  }
};

// An earned video pays 2 * 5000 = 10000 in place of the plain 5000. The other outcomes pay nothing
// and must hand the plain claim back.
TEST_F(RewardPopupsTest, DoubleOfferPaysTwiceOnlyForAnEarnedVideo) {
  using D = TestAdNetwork::Directive;
  struct Case {
    const char* name;
    D directive;
    // With no video ready at the opening, the double button would not be shown at all, so this
    // directive is queued after the opening.
    bool queueAfterOpening;  // the video stops being ready between the opening and the press
    int64_t paidByVideo;
  };
  const Case cases[] = {
      {"earn", D::Earn, false, 10000},
      {"skip", D::Skip, false, 0},
      {"not ready", D::Unavailable, true, 0},
      {"failed show", D::Fail, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.queueAfterOpening) net_.Queue(c.directive);
    RewardPopup* popup = OpenReward(5000, true);
    ASSERT_TRUE(popup->doubleShown());
    if (c.queueAfterOpening) net_.Queue(c.directive);
    const int64_t before = coins();
    popup->OnClickClaimByVideo();
    // The video is earned at 5 s, so this ends about 0.5 s after the payment.
    Play(5.5f);
    EXPECT_EQ(coins(), before + c.paidByVideo);
    if (c.paidByVideo > 0) {
      EXPECT_EQ(popup->_rewardContainer->children()[0]->gameObject->GetComponentInChildren<mg::Text>()->text, "10K");
      Play(0.25f);  // about 0.75 s after paying
      EXPECT_TRUE(IsOpen(popup)) << "it starts hiding 0.8 s after paying";
      // Now about 1.25 s after paying: 0.8 s of waiting plus the exit animation.
      Play(0.5f);
      EXPECT_FALSE(IsOpen(popup)) << "hidden once its exit animation is over";
    } else {
      // Nothing paid: the offer is gone, the plain claim still pays once.
      EXPECT_FALSE(popup->doubleShown());
      EXPECT_FALSE(popup->isClaimed());
      popup->OnClickClaim();
      // The second press finds the reward claimed, so the total rises by 5000 and not 10000.
      popup->OnClickClaim();
      EXPECT_EQ(coins(), before + 5000);
      Play(0.5f);
      EXPECT_FALSE(IsOpen(popup));
    }
    // Counts cannot be negative, so a sum of 0 means that both are 0. A listener left behind would
    // let the next row's video act on this popup.
    EXPECT_EQ(ads_->onRewardedVideoAdsCompleted.CodeListenerCount() + ads_->onRewardedVideoAdsClosed.CodeListenerCount(),
              0);
    Play(1.5f);  // the next video loads
  }
}

TEST_F(RewardPopupsTest, DoubleOfferNeedsAllowanceAReadyVideoAndCoinsFirst) {
  EXPECT_FALSE(OpenReward(5000, false)->doubleShown());
  // Here doubling is allowed, and the lack of a ready video alone hides the offer.
  net_.Queue(TestAdNetwork::Directive::Unavailable);
  EXPECT_FALSE(OpenReward(5000, true)->doubleShown());
}

TEST_F(RewardPopupsTest, ResultClaimPressedTwicePaysOnce) {
  auto* result = Open<GameResultPopup>(PopupType::GAME_RESULT_POPUP);
  RewardConfig monster;
  monster.detailInfo.type = RewardType::MONSTER;
  monster.detailInfo.monsterId = 16;
  result->InitData({Coin(1000), monster}, 0, PlayerManager::Instance->NewOfferId());
  EXPECT_FALSE(result->wheelOffered()) << "two rewards: no wheel";
  result->gameObject->SetActive(true);
  result->Show();
  Play(2.0f);
  const int64_t before = coins();
  result->OnClickClaim();
  result->OnClickClaim();
  // The monster adds no coins, and the second press adds nothing.
  EXPECT_EQ(coins(), before + 1000);
  // The monster is saved with the claim.
  EXPECT_NE(store_.GetString(StringConstant::key_PlayerData, "").find("16"), std::string::npos);
}

TEST_F(RewardPopupsTest, AnEarnedSpinReplacesThePlainClaim) {
  GameResultPopup* result = OpenWheelResult();
  const int64_t before = coins();
  result->OnClickSpinVideo();
  Play(5.25f);  // earned at 5 s; the closed step gives the claim button back
  ASSERT_TRUE(result->_luckyWheel->IsSpinning());
  EXPECT_TRUE(result->_claimButton->activeSelf());
  result->OnClickClaim();  // ignored while spinning
  // Long enough for the wheel to come to rest, which opens the prize popup.
  Play(4.0f);
  ASSERT_FALSE(result->_luckyWheel->IsSpinning());
  result->OnClickClaim();  // and after the stop: the spin was the claim
  // The stop itself pays nothing; the coins wait for the claim in the prize popup.
  EXPECT_EQ(coins(), before);
  auto* prize = dynamic_cast<RewardPopup*>(ui_->popupManager->lastOpenedPopup());
  ASSERT_NE(prize, nullptr);
  // stopIndex is a position in the segment list, and the id found there is the multiplier: a stop
  // on id 3 turns the 1000 coins into 3000.
  const int32_t id = result->_luckyWheel->segments[static_cast<size_t>(result->_luckyWheel->stopIndex())].id;
  ASSERT_EQ(prize->rewards().size(), 1u);
  EXPECT_EQ(prize->rewards()[0].detailInfo.amount, id * 1000);
  Play(2.0f);
  prize->OnClickClaim();
  EXPECT_EQ(coins(), before + id * 1000);
  Play(1.0f);
  EXPECT_FALSE(IsOpen(result)) << "the result closes with the prize popup";
}

// The claim must shut out the spin even though both are pressed before the popup has closed;
// otherwise one result would pay twice.
TEST_F(RewardPopupsTest, AClaimedResultRefusesTheSpin) {
  GameResultPopup* result = OpenWheelResult();
  const int64_t before = coins();
  result->OnClickClaim();
  result->OnClickSpinVideo();  // as a press that slipped past the closing popup would
  // Long enough for a whole video and a spin, so a spin that was wrongly started would show up
  // below.
  Play(12.0f);
  EXPECT_FALSE(result->_luckyWheel->IsSpinning());
  EXPECT_EQ(result->_luckyWheel->stopIndex(), -1) << "never spun";
  EXPECT_FALSE(ui_->popupManager->hasPopupOpened()) << "no prize popup";
  EXPECT_EQ(coins(), before + 1000);
}

TEST_F(RewardPopupsTest, TheBackKeyLeavesTheResultAndTheChestOpenUntilClaimed) {
  auto* result = Open<GameResultPopup>(PopupType::GAME_RESULT_POPUP);
  RewardConfig chest;
  chest.detailInfo.type = RewardType::CHEST;
  result->InitData({chest}, 0, PlayerManager::Instance->NewOfferId());
  result->gameObject->SetActive(true);
  result->Show();
  Play(3.0f);
  // Closing from outside is refused while the reward is unclaimed, or the player would lose it.
  ui_->popupManager->CloseLastOpened();
  Play(1.0f);
  ASSERT_TRUE(IsOpen(result));
  // Claiming a chest opens the chest panel on top, and the result stays open underneath.
  result->OnClickClaim();
  auto* panel = dynamic_cast<OpenChestPanel*>(ui_->popupManager->lastOpenedPopup());
  ASSERT_NE(panel, nullptr);
  Play(1.0f);
  ui_->popupManager->CloseLastOpened();  // the chest on top is not claimed yet
  Play(1.0f);
  EXPECT_TRUE(IsOpen(panel));
  EXPECT_TRUE(IsOpen(result));
}

TEST_F(RewardPopupsTest, ARefusedSpinLeavesThePlainClaimWorking) {
  GameResultPopup* result = OpenWheelResult();
  // Cut down after the opening, so the wheel is still offered; a wheel needs at least three
  // segments to spin.
  result->_luckyWheel->segments.resize(2);  // a wheel that cannot spin
  const int64_t before = coins();
  result->OnClickSpinVideo();
  Play(5.5f);
  EXPECT_FALSE(result->_luckyWheel->IsSpinning());
  // The video was watched but the spin refused, so the result must not count as claimed, or the
  // player would be left with nothing.
  EXPECT_FALSE(result->isClaimed());
  result->OnClickClaim();
  EXPECT_EQ(coins(), before + 1000);
}

}  // namespace
