#pragma once
// The collection: a card for every form the player has obtained, in the
// order obtained, in a scrolling grid of three columns. A card opens the
// detail view of its form.
#include <string>

#include "platform/GameObject.h"
#include "ui/BasePopup.h"

class MonsterDetailInfo;

class MonsterCollectionPanel : public BasePopup {
 public:
  mg::Transform* _contentCards = nullptr;           // its children are the pre-made cards
  MonsterDetailInfo* _monsterDetailInfo = nullptr;
  mg::Transform* _monsterPlacement = nullptr;

  // The cards' presses open the detail view.
  void Awake() override;
  void Show() override;
  void Hide(float delay) override;
  void LoadAllMonsterInfo();

  // The sprite names of a form's portrait and its one-colour silhouette.
  static std::string PortraitOf(int32_t id) { return "portrait/" + std::to_string(id); }
  static std::string SilhouetteOf(int32_t id) { return "silhouette/" + std::to_string(id); }
};
