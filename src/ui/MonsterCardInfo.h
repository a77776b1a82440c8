#pragma once
// The card of one monster form: name, portrait, kind icon, rarity background.
#include <cstdint>
#include <string>

#include "platform/Event.h"
#include "platform/GameObject.h"

namespace mg {
class Text;
class Image;
}  // namespace mg

class MonsterCardInfo : public mg::Behaviour {
 public:
  mg::Text* _nameText = nullptr;
  mg::Text* _hpText = nullptr;
  mg::Text* _damageText = nullptr;
  mg::Image* _avatarImg = nullptr;
  mg::Image* _monsterTypeImg = nullptr;
  mg::Image* _backgroundImg = nullptr;
  int32_t id = -1;
  mg::MyIntEvent OnSelectMonsterEvent;

  void Start() override;
  // Sprites are names the renderer resolves.
  void InitInfo(int32_t id, const std::string& name, const std::string& ava,
                const std::string& monsterTypeSprite, const std::string& raritySprite);
  void SelectMonster();
};
