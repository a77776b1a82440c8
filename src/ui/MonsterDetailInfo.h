#pragma once
// The detail view of one monster form, opened from a collection card: rarity,
// type, name, stars, stats, skill, the skills of its evolution line, steps
// along the line, and the form's model turning in the preview.
//
// The line is every form reached from its first form along nextFormId. A
// form the player has not obtained shows its silhouette and "???" instead of
// its portrait and name, and its skill is locked.
#include <cstdint>
#include <vector>

#include "platform/GameObject.h"
#include "ui/SkillElementMonsterDetail.h"

namespace mg {
class Image;
class Text;
}  // namespace mg
class MonsterScriptable;
class MonsterStatsElement;

class MonsterDetailInfo : public mg::Behaviour {
 public:
  static constexpr const char* kUnknownName = "???";

  mg::Image* _container = nullptr;
  mg::Image* _rarityImg = nullptr;
  mg::Image* _typeIconImg = nullptr;
  mg::Text* _nameText = nullptr;
  mg::Image* _iconSkillImg = nullptr;
  mg::Text* _nameOfSkill = nullptr;
  mg::Text* _description = nullptr;
  std::vector<SkillElementMonsterDetail> _skillElementMonsterDetails;
  mg::Transform* _monsterPlacement = nullptr;
  mg::GameObject* _nextButton = nullptr;
  mg::GameObject* _previousButton = nullptr;
  std::vector<MonsterStatsElement*> _monsterStatsElements;
  mg::Transform* _starContainer = nullptr;
  const MonsterScriptable* _monsterScriptable = nullptr;
  int32_t _envolveForm = 0;
  mg::Image* _portraitImg = nullptr;  // the form's portrait, or its silhouette

  void Start() override;
  void Init(int32_t id);
  void OnSelectSkill(int32_t id);
  // The skill element at `slot` was pressed.
  void OnSelectSkillSlot(int slot);
  void OnClickNextForm();
  void OnClickPreviousForm();
  void OnClickClose();
  void UpdateStar();
  void UpdateStats();

  // The forms of `id`'s line, first form first.
  static std::vector<int32_t> LineOf(int32_t id);
  static bool Obtained(int32_t id);
  int32_t shownId() const { return shownId_; }
  int32_t selectedSkill() const { return selectedSkill_; }
  const std::vector<int32_t>& line() const { return line_; }
  // The collection's own close button: the view's corner would half cover
  // it, so it is hidden while the view is open.
  void SetCoveredClose(mg::GameObject* button) { coveredClose_ = button; }

 private:
  void Show(int32_t id);
  int32_t shownId_ = -1;
  int32_t selectedSkill_ = -1;  // the form whose skill is shown
  std::vector<int32_t> line_;
  std::vector<int32_t> skillForms_;  // the forms behind each skill element
  mg::GameObject* coveredClose_ = nullptr;
};
