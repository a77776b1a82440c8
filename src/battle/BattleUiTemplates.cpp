#include "battle/BattleUiTemplates.h"

#include <string>

#include "battle/AutoDestroy.h"
#include "battle/HealthBarFade.h"
#include "battle/HpText.h"
#include "battle/UIObjectFollow3DObj.h"
#include "platform/Pool.h"
#include "platform/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/WidgetFactory.h"

namespace BattleUiTemplates {
namespace {

using W = WidgetFactory;

constexpr mg::Vec2 kBarSize{96, 22};
constexpr float kHealthHeight = 14;
constexpr float kSkillHeight = 6;
constexpr float kFillInset = 4;  // the back shows this much round the fill
constexpr mg::Color kGold{1.0f, 0.84f, 0.2f};

// A row across the bar, at its top (health) or bottom (skill).
Place Row(bool top, float height) {
  Place p;
  p.anchorMin = {0, top ? 1.0f : 0.0f};
  p.anchorMax = {1, top ? 1.0f : 0.0f};
  p.pivot = {0.5f, top ? 1.0f : 0.0f};
  p.size = {0, height};
  return p;
}

mg::Slider* BarSlider(mg::Scene& scene, const char* name, mg::Transform* bar, bool top, float height,
                      const char* fillSprite) {
  mg::Image* back = W::Image(scene, name, bar, Row(top, height), "bar_back");
  auto* slider = back->gameObject->AddComponent<mg::Slider>();
  slider->interactable = false;  // a read-out, never dragged
  Place inset = Place::Stretch();
  inset.size = {-kFillInset, -kFillInset};
  mg::Image* fill = W::Image(scene, "Fill", &back->transform(), inset, fillSprite);
  fill->filled = true;
  slider->fillImage = fill;
  slider->SetValue(1);
  return slider;
}

mg::GameObject* BuildBar(mg::Scene& scene, const char* name, const char* fillSprite) {
  mg::RectTransform* rect = W::Node(scene, name, nullptr, Place::At({0, 0}, {0, 0}, kBarSize), false);
  rect->pivot = {0.5f, 0};  // the bar stands on the point it follows
  mg::GameObject* go = rect->gameObject;
  mg::Transform* t = &go->transform();

  auto* group = go->AddComponent<mg::CanvasGroup>();
  group->blocksRaycasts = false;  // presses go through to the board
  auto* bar = go->AddComponent<HealthBarFade>();
  bar->canvasGroup = group;
  bar->barSlider = BarSlider(scene, "barSlider", t, true, kHealthHeight, fillSprite);
  // Over the health row, white and clear until a change flashes it.
  bar->_innerHpBar = W::Image(scene, "_innerHpBar", t, Row(true, kHealthHeight), "", mg::Color::White().WithAlpha(0));
  bar->_skillSlider = BarSlider(scene, "_skillSlider", t, false, kSkillHeight, "bar_blue");
  bar->_skillSlider->SetValue(0);
  go->AddComponent<UIObjectFollow3DObj>();
  // No timed end: the unit hands its bar back.
  go->AddComponent<AutoDestroy>(0.0f);
  return go;
}

mg::GameObject* BuildText(mg::Scene& scene) {
  mg::RectTransform* rect = W::Node(scene, kHpText, nullptr, Place::Centred({0.5f, 0.5f}, {0, 0}, {320, 90}), false);
  mg::GameObject* go = rect->gameObject;
  auto* group = go->AddComponent<mg::CanvasGroup>();
  group->blocksRaycasts = false;
  auto* text = go->AddComponent<HpText>();
  text->_cvGroup = group;
  text->hpText = W::Label(scene, "hpText", &go->transform(), Place::Stretch(), "", 54);
  text->hpText->color = kGold;
  go->AddComponent<AutoDestroy>(kHpTextLifetime);
  return go;
}

}  // namespace

void Register(mg::Pool& pool) {
  pool.RegisterTemplate(kHpBar, [](mg::Scene& s) { return BuildBar(s, kHpBar, "bar_green"); });
  pool.RegisterTemplate(kHpBarRed, [](mg::Scene& s) { return BuildBar(s, kHpBarRed, "bar_red"); });
  pool.RegisterTemplate(kHpText, [](mg::Scene& s) { return BuildText(s); });
}

}  // namespace BattleUiTemplates
