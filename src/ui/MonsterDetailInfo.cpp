/*
 * Shows one form and lets the player walk its evolution line. Init works out the line and the
 * forms in it that have skills, fills the skill entries, then calls Show; the next and previous
 * buttons call Show again on the same line_ without rebuilding it. Show sets the form's place in
 * the line, which the stars and step buttons read, and ends by choosing a skill. What is locked or
 * unknown depends on the player's pool, looked up afresh on these calls.
 */
#include "ui/MonsterDetailInfo.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "data/ConfigManager.h"
#include "data/PlayerManager.h"
#include "platform/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "ui/MonsterCollectionPanel.h"
#include "ui/MonsterPortrait.h"
#include "ui/MonsterStatsElement.h"
#include "ui/UIManager.h"

namespace {

// The result points into the manager's map, and Show keeps it in _monsterScriptable, so the record
// must outlive its display. Null means no manager or no such form.
const MonsterScriptable* Config(int32_t id) {
  if (!ConfigManager::Instance) return nullptr;
  const auto& all = ConfigManager::Instance->monsterConfigs;
  auto it = all.find(id);
  return it == all.end() ? nullptr : &it->second;
}

std::string Sprite(const std::map<int32_t, std::string>& map, int32_t key) {
  auto it = map.find(key);
  return it == map.end() ? "" : it->second;
}

bool HasSkill(const MonsterScriptable& c) { return c.skillInfo.cooldown > 0 && !c.skillInfo.name.empty(); }

}  // namespace

// A placement set beforehand is kept; otherwise the preview camera's first child serves.
void MonsterDetailInfo::Start() {
  if (!_monsterPlacement && UIManager::Instance && UIManager::Instance->previewMonsterCam) {
    const auto& children = UIManager::Instance->previewMonsterCam->transform().children();
    if (!children.empty()) _monsterPlacement = children.front();
  }
}

// Without a player manager nothing counts as obtained, so forms show as unknown.
bool MonsterDetailInfo::Obtained(int32_t id) {
  if (!PlayerManager::Instance) return false;
  const auto& pool = PlayerManager::Instance->playerData.monsterPool;
  return std::find(pool.begin(), pool.end(), id) != pool.end();
}

// Walks back to the first form, then forward along nextFormId. With 1 merging into 2 and 2 into 3,
// asking for 2 steps back to 1, finds nothing that merges into 1, and returns {1, 2, 3}. An
// unknown id gives an empty line.
std::vector<int32_t> MonsterDetailInfo::LineOf(int32_t id) {
  std::vector<int32_t> line;
  if (!Config(id)) return line;
  // Back to the first form: the one no other form merges into. A content
  // loop (impossible after validation) is cut by the visited set.
  std::set<int32_t> seen{id};
  int32_t first = id;
  for (bool moved = true; moved;) {
    moved = false;
    for (const auto& [other, c] : ConfigManager::Instance->monsterConfigs) {
      // Where several forms merge into the same one, the first met in the map is followed and the
      // others stay out of the line.
      if (c.nextFormId == first && !seen.count(other)) {
        first = other;
        seen.insert(other);
        moved = true;
        break;
      }
    }
  }
  // The forward walk passes over the forms just marked on the way back, so the set must start
  // empty again.
  seen.clear();
  // A link to an id without a record ends the line just as -1 does.
  for (int32_t at = first; at != -1 && Config(at) && !seen.count(at); at = Config(at)->nextFormId) {
    seen.insert(at);
    line.push_back(at);
  }
  return line;
}

void MonsterDetailInfo::Init(int32_t id) {
  // An unknown id leaves the view as it was, open or shut.
  if (!Config(id)) return;
  gameObject->SetActive(true);
  if (coveredClose_) coveredClose_->SetActive(false);
  if (_container) {
    // A close may still be shrinking the container; left running, its completion would hide the
    // view just reopened.
    mg::DOKill(_container->transform());
    _container->transform().localScale = mg::Vec3::One();
  }
  line_ = LineOf(id);
  // The skills of the line, in line order.
  skillForms_.clear();
  // Element i stands for skillForms_[i], not for the line's form i: if only the first and third
  // forms have skills, the second element belongs to the third form.
  for (int32_t f : line_)
    if (HasSkill(*Config(f))) skillForms_.push_back(f);
  for (size_t i = 0; i < _skillElementMonsterDetails.size(); ++i) {
    SkillElementMonsterDetail& e = _skillElementMonsterDetails[i];
    const bool used = i < skillForms_.size();
    // The element is the icon's parent: a button over the whole entry.
    if (e.icon && e.icon->transform().parent()) e.icon->transform().parent()->gameObject->SetActive(used);
    if (e.selectObj && !used) e.selectObj->SetActive(false);
    if (!used) continue;
    const MonsterScriptable& c = *Config(skillForms_[i]);
    const bool locked = !Obtained(skillForms_[i]);
    if (e.skillName) e.skillName->text = locked ? std::string(kUnknownName) : c.skillInfo.name;
    if (e.lockObj) e.lockObj->SetActive(locked);
  }
  // Comes last, as Show reads both line_ and skillForms_.
  Show(id);
}

void MonsterDetailInfo::Show(int32_t id) {
  const MonsterScriptable* c = Config(id);
  if (!c) return;
  shownId_ = id;
  _monsterScriptable = c;
  auto at = std::find(line_.begin(), line_.end(), id);
  // Counted from 0, so the first form has no previous button and the last no next one.
  _envolveForm = at == line_.end() ? 0 : static_cast<int32_t>(at - line_.begin());
  const bool known = Obtained(id);
  const GameConfig* g = ConfigManager::Instance ? &ConfigManager::Instance->gameConfig : nullptr;
  if (_rarityImg && g) _rarityImg->sprite = Sprite(g->raritySprites, c->rarity);
  if (_typeIconImg && g) _typeIconImg->sprite = Sprite(g->monsterTypeIcons, c->type);
  if (_nameText) _nameText->text = known ? c->name : std::string(kUnknownName);
  MonsterPortrait::Apply(_portraitImg, id, !known);
  if (_previousButton) _previousButton->SetActive(_envolveForm > 0);
  if (_nextButton) _nextButton->SetActive(_envolveForm + 1 < static_cast<int32_t>(line_.size()));
  UpdateStar();
  UpdateStats();
  // The form's own skill when it has one, else the line's first.
  int32_t skill = HasSkill(*c) ? id : (skillForms_.empty() ? -1 : skillForms_.front());
  OnSelectSkill(skill);
  if (UIManager::Instance && UIManager::Instance->previewMonsterCam)
    UIManager::Instance->previewMonsterCam->SetActive(true);
}

// A form that is not among the line's skill forms, -1 included, selects nothing and gives the "NO
// SKILL" texts. Once selectedSkill_ is set, c is known to be non-null, which the texts below rely
// on.
void MonsterDetailInfo::OnSelectSkill(int32_t id) {
  selectedSkill_ = -1;
  const MonsterScriptable* c = Config(id);
  auto at = std::find(skillForms_.begin(), skillForms_.end(), id);
  if (c && at != skillForms_.end()) selectedSkill_ = id;
  const bool locked = selectedSkill_ != -1 && !Obtained(selectedSkill_);
  // Skills share one drawn icon: the records' icon names are no sprites the game draws.
  if (_iconSkillImg) _iconSkillImg->gameObject->SetActive(selectedSkill_ != -1);
  if (_nameOfSkill)
    _nameOfSkill->text = selectedSkill_ == -1 ? "NO SKILL" : locked ? std::string(kUnknownName) : c->skillInfo.name;
  if (_description)
    _description->text = selectedSkill_ == -1 ? "This form fights with its plain attack."
                         : locked            ? "Obtain this form to learn its skill."
                                             : c->skillInfo.description;
  for (size_t i = 0; i < _skillElementMonsterDetails.size(); ++i)
    if (mg::GameObject* sel = _skillElementMonsterDetails[i].selectObj)
      sel->SetActive(i < skillForms_.size() && skillForms_[i] == selectedSkill_);
}

void MonsterDetailInfo::OnSelectSkillSlot(int slot) {
  // Presses on slots past the line's skills are ignored.
  if (slot >= 0 && slot < static_cast<int>(skillForms_.size())) OnSelectSkill(skillForms_[static_cast<size_t>(slot)]);
}

void MonsterDetailInfo::OnClickNextForm() {
  if (_envolveForm + 1 < static_cast<int32_t>(line_.size())) Show(line_[static_cast<size_t>(_envolveForm + 1)]);
}

void MonsterDetailInfo::OnClickPreviousForm() {
  if (_envolveForm > 0 && _envolveForm <= static_cast<int32_t>(line_.size()))
    Show(line_[static_cast<size_t>(_envolveForm - 1)]);
}

void MonsterDetailInfo::OnClickClose() {
  // The collection's button returns at once, before the 0.3 s shrink is over.
  if (coveredClose_) coveredClose_->SetActive(true);
  if (!_container) {
    gameObject->SetActive(false);
    return;
  }
  mg::DOScale(_container->transform(), 0.0f, 0.3f).OnComplete([this] {
    gameObject->SetActive(false);
    if (UIManager::Instance && UIManager::Instance->previewMonsterCam)
      UIManager::Instance->previewMonsterCam->SetActive(false);
  });
}

// Stars show the place in the line, not the record's starNumber: the second form has _envolveForm
// 1 and lights stars 0 and 1.
void MonsterDetailInfo::UpdateStar() {
  if (!_starContainer) return;
  int i = 0;
  for (mg::Transform* star : _starContainer->children()) star->gameObject->SetActive(_envolveForm >= i++);
}

void MonsterDetailInfo::UpdateStats() {
  const MonsterScriptable* c = _monsterScriptable;
  if (!c) return;
  // HP and DAMAGE as the card shows them: the base values without a level's bonus.
  const double s = std::ldexp(1.0, std::clamp(c->starNumber - 1, -30, 40));
  const bool sturdy = c->type == 1;
  const double h = (sturdy ? 20 : 8) * s, d = (sturdy ? 3 : 4) * s;
  const float values[] = {static_cast<float>(std::floor(h + h * 0.1)), static_cast<float>(std::floor(d + d * 0.05)),
                          c->def, c->attackSpeed};
  // Paired with values by index, so the two arrays must keep the same order. Elements beyond the
  // fourth are left untouched.
  const StatsEnum stats[] = {StatsEnum::HP, StatsEnum::DAMAGE, StatsEnum::DEF, StatsEnum::AS};
  for (size_t i = 0; i < _monsterStatsElements.size() && i < 4; ++i)
    if (_monsterStatsElements[i]) _monsterStatsElements[i]->InitData(stats[i], values[i]);
}
