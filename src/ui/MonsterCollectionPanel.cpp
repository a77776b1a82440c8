/*
 * Fills the pre-made cards from the player's pool whenever the panel is shown, and switches the
 * spare ones off instead of destroying them. Awake links the cards' presses to the detail view
 * once; a press passes the id the card holds at that moment, so refilling needs no new links.
 */
#include "ui/MonsterCollectionPanel.h"

#include "data/ConfigManager.h"
#include "data/PlayerManager.h"
#include "platform/Log.h"
#include "ui/MonsterCardInfo.h"
#include "ui/MonsterDetailInfo.h"
#include "ui/MonsterPortrait.h"
#include "ui/UIManager.h"

void MonsterCollectionPanel::Awake() {
  if (!_contentCards) return;
  for (mg::Transform* child : _contentCards->children()) {
    auto* card = child->gameObject->GetComponent<MonsterCardInfo>();
    if (!card) continue;
    card->OnSelectMonsterEvent.AddPermanentListener(this, "OpenDetail", [this](int32_t id) {
      if (_monsterDetailInfo) _monsterDetailInfo->Init(id);
    });
  }
}

void MonsterCollectionPanel::Show() {
  BasePopup::Show();
  LoadAllMonsterInfo();
}

void MonsterCollectionPanel::Hide(float delay) {
  BasePopup::Hide(delay);
  // The camera goes off within this call, whatever the delay.
  if (UIManager::Instance && UIManager::Instance->previewMonsterCam)
    UIManager::Instance->previewMonsterCam->SetActive(false);
}

void MonsterCollectionPanel::LoadAllMonsterInfo() {
  if (!_contentCards || !PlayerManager::Instance || !ConfigManager::Instance) return;
  const auto& configs = ConfigManager::Instance->monsterConfigs;
  const GameConfig& g = ConfigManager::Instance->gameConfig;
  // An id without a record (a save from an older content) is left out, so the
  // cards after it are not shifted onto nothing.
  std::vector<int32_t> shown;
  for (int32_t id : PlayerManager::Instance->playerData.monsterPool) {
    // configs.at(id) below throws for an id without a record, so the filter has to come first.
    if (configs.count(id)) shown.push_back(id);
    else mg::Log::Warning("collection: form " + std::to_string(id) + " has no record; its card is left out");
  }
  size_t i = 0;
  for (mg::Transform* child : _contentCards->children()) {
    auto* card = child->gameObject->GetComponent<MonsterCardInfo>();
    if (i >= shown.size() || !card) {
      child->gameObject->SetActive(false);
      ++i;
      continue;
    }
    const int32_t id = shown[i++];
    const MonsterScriptable& c = configs.at(id);
    // A kind or rarity without an entry gives an empty sprite name.
    auto sprite = [](const std::map<int32_t, std::string>& m, int32_t k) {
      auto it = m.find(k);
      return it == m.end() ? std::string() : it->second;
    };
    card->InitInfo(id, c.name, PortraitOf(id), sprite(g.monsterTypeIcons, c.type), sprite(g.raritySprites, c.rarity));
    // Comes after InitInfo, since both set the avatar's sprite. Forms in the pool are obtained,
    // hence no silhouette.
    MonsterPortrait::Apply(card->_avatarImg, id, false);
    child->gameObject->SetActive(true);
  }
  // A detail view left open earlier is closed, so the panel starts on its cards.
  if (_monsterDetailInfo) _monsterDetailInfo->gameObject->SetActive(false);
}
