#include "ui/MonsterCardInfo.h"

#include <algorithm>
#include <cmath>

#include "data/ConfigManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// ⌊v + v × bonus⌋ as text, v = base × 2^(stars − 1): the form's base stat
// without a level's multipliers.
std::string BaseStat(int32_t base, int32_t stars, double bonus) {
  const int exponent = std::clamp(stars - 1, -30, 40);  // beyond these no form goes
  const double v = std::ldexp(static_cast<double>(base), exponent);
  return std::to_string(static_cast<int64_t>(std::floor(v + v * bonus)));
}

}  // namespace

void MonsterCardInfo::Start() {
  if (auto* button = gameObject->GetComponent<mg::Button>())
    button->onClick.AddListener(this, "SelectMonster", [this] { SelectMonster(); });
}

void MonsterCardInfo::InitInfo(int32_t newId, const std::string& name, const std::string& ava,
                               const std::string& monsterTypeSprite, const std::string& raritySprite) {
  id = newId;
  if (_nameText) _nameText->text = name;
  if (_avatarImg) _avatarImg->sprite = ava;
  if (_monsterTypeImg) _monsterTypeImg->sprite = monsterTypeSprite;
  if (_backgroundImg) _backgroundImg->sprite = raritySprite;

  const MonsterScriptable* config = nullptr;
  if (ConfigManager::Instance) {
    auto it = ConfigManager::Instance->monsterConfigs.find(id);
    if (it != ConfigManager::Instance->monsterConfigs.end()) config = &it->second;
  }
  if (!config) {
    // No such form: show no numbers rather than the previous form's.
    if (_damageText) _damageText->text.clear();
    if (_hpText) _hpText->text.clear();
    return;
  }
  // The sturdy line (type 1) has more health and less damage.
  const bool sturdy = config->type == 1;
  if (_damageText) _damageText->text = BaseStat(sturdy ? 3 : 4, config->starNumber, 0.05);
  if (_hpText) _hpText->text = BaseStat(sturdy ? 20 : 8, config->starNumber, 0.1);
}

void MonsterCardInfo::SelectMonster() { OnSelectMonsterEvent.Invoke(id); }
