#pragma once
// One skill of an evolution line in the detail view.
namespace mg {
class GameObject;
class Image;
class Text;
}  // namespace mg

struct SkillElementMonsterDetail {
  mg::Image* icon = nullptr;
  mg::Text* skillName = nullptr;
  mg::GameObject* selectObj = nullptr;  // shown on the selected skill
  mg::GameObject* lockObj = nullptr;    // shown while its form is not obtained
};
