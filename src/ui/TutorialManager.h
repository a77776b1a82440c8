#pragma once
// First-time guidance at fixed moments: the merge tutorial at level 1, the
// hint at the collection button at level 2, and the hint at the buy buttons
// once the player owns a form and can afford another. Each is shown at most
// once per player (a flag in the store); the merge popup stays pending until
// confirmed.
#include <cstdint>

#include "platform/GameObject.h"

class TutorialManager : public mg::Behaviour {
 public:
  static TutorialManager* Instance;
  static constexpr int64_t kBuyHintCoins = 41;  // more than 40

  void Awake() override;
  void OnDestroy() override;
  // Closes the buy hint at a press that began after it was shown.
  void Update() override;

  // Called in this order by each desk reload.
  void ShowMergeTutorial();
  void ShowHeroInfoButtonTutorial();
  void ShowBuyHeroTutorial();

  // The developer panel's way to the sell tutorial, which no flow opens.
  void ShowSellTutorial();

  static int32_t Flag(const char* key);

 private:
  // The press that started the reload that showed the buy hint (closing the
  // result popup, say) must not close it too: the frame it came on, and
  // whether a press was under way then.
  uint64_t buyHintFrame_ = 0;
  bool pressAtShow_ = false;
};
