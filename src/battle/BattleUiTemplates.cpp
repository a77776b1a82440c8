/*
 * Builds the battle's bars and floating texts in code, as small trees of interface objects.
 * Register hands the pool one builder per name. A builder makes an inactive root, hangs the child
 * rectangles under it and stores pointers to them in HealthBarFade or HpText, which drive those
 * parts later. Both bar kinds share BuildBar and differ in name and health sprite. The AutoDestroy
 * on each root decides whether its life ends by timer.
 */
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

namespace BattleUiTemplates {
namespace {

constexpr mg::Vec2 kBarSize{96, 22};
constexpr float kHealthHeight = 14;
constexpr float kSkillHeight = 6;
constexpr float kFillInset = 4;  // the back shows this much round the fill
constexpr mg::Color kGold{1.0f, 0.84f, 0.2f};

// A new object with a rectangle: anchors, pivot, size; placed at its anchor.
mg::RectTransform* Node(mg::Scene& scene, const std::string& name, mg::Transform* parent, mg::Vec2 anchorMin,
                        mg::Vec2 anchorMax, mg::Vec2 pivot, mg::Vec2 size, bool active = true) {
  auto* rt = scene.CreateObject(name, parent, active)->AddComponent<mg::RectTransform>();
  rt->anchorMin = anchorMin;
  rt->anchorMax = anchorMax;
  rt->pivot = pivot;
  rt->sizeDelta = size;
  return rt;
}

mg::Image* Image(mg::RectTransform* rect, const std::string& sprite, mg::Color color = mg::Color::White()) {
  auto* img = rect->gameObject->AddComponent<mg::Image>();
  img->sprite = sprite;
  img->color = color;
  img->raycastTarget = false;
  return img;
}

// A row across the bar, at its top (health) or bottom (skill).
mg::RectTransform* Row(mg::Scene& scene, const char* name, mg::Transform* bar, bool top, float height) {
  // The same y serves as anchor and pivot, so a row grows inward from its edge. In a bar 22 high,
  // the health row covers 8 to 22 and the skill row 0 to 6, leaving a gap of 2. A width of 0 on
  // top of the stretched anchors means exactly the bar's width.
  const float y = top ? 1.0f : 0.0f;
  return Node(scene, name, bar, {0, y}, {1, y}, {0.5f, y}, {0, height});
}

mg::Slider* BarSlider(mg::Scene& scene, const char* name, mg::Transform* bar, bool top, float height,
                      const char* fillSprite) {
  mg::Image* back = Image(Row(scene, name, bar, top, height), "bar_back");
  auto* slider = back->gameObject->AddComponent<mg::Slider>();
  slider->interactable = false;  // a read-out, never dragged
  // Stretched to the row's corners, the fill is 4 units smaller in each direction, so 2 show on a
  // side: 92 by 10 in the health row, 92 by 2 in the skill row.
  mg::Image* fill =
      Image(Node(scene, "Fill", &back->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {-kFillInset, -kFillInset}), fillSprite);
  fill->filled = true;
  slider->fillImage = fill;
  slider->SetValue(1);
  return slider;
}

mg::GameObject* BuildBar(mg::Scene& scene, const char* name, const char* fillSprite) {
  // The bar stands on the point it follows.
  mg::RectTransform* rect = Node(scene, name, nullptr, {0, 0}, {0, 0}, {0.5f, 0}, kBarSize, false);
  mg::GameObject* go = rect->gameObject;
  mg::Transform* t = &go->transform();

  // The group sits on the root, so one alpha fades both sliders and the flash together.
  auto* group = go->AddComponent<mg::CanvasGroup>();
  group->blocksRaycasts = false;  // presses go through to the board
  auto* bar = go->AddComponent<HealthBarFade>();
  bar->canvasGroup = group;
  bar->barSlider = BarSlider(scene, "barSlider", t, true, kHealthHeight, fillSprite);
  // Over the health row, white and clear until a change flashes it.
  bar->_innerHpBar = Image(Row(scene, "_innerHpBar", t, true, kHealthHeight), "", mg::Color::White().WithAlpha(0));
  bar->_skillSlider = BarSlider(scene, "_skillSlider", t, false, kSkillHeight, "bar_blue");
  // BarSlider leaves its slider full; the cooldown read-out has to start empty.
  bar->_skillSlider->SetValue(0);
  go->AddComponent<UIObjectFollow3DObj>();
  // No timed end: the unit hands its bar back.
  go->AddComponent<AutoDestroy>(0.0f);
  return go;
}

mg::GameObject* BuildText(mg::Scene& scene) {
  mg::RectTransform* rect = Node(scene, kHpText, nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {320, 90}, false);
  mg::GameObject* go = rect->gameObject;
  auto* group = go->AddComponent<mg::CanvasGroup>();
  group->blocksRaycasts = false;
  auto* text = go->AddComponent<HpText>();
  text->_cvGroup = group;
  // The text sits on a child filling the root because HpText moves and scales that child, leaving
  // the root where the spawner placed it.
  text->hpText = Node(scene, "hpText", &go->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0})
                     ->gameObject->AddComponent<mg::Text>();
  text->hpText->fontSize = 54;
  text->hpText->alignment = mg::TextAlignment::MiddleCenter;
  text->hpText->bold = true;
  text->hpText->outline = true;
  text->hpText->color = kGold;
  go->AddComponent<AutoDestroy>(kHpTextLifetime);
  return go;
}

}  // namespace

void Register(mg::Pool& pool) {
  // The builders capture nothing and get their scene as an argument, so they hold no pointer that
  // could outlive a scene.
  pool.RegisterTemplate(kHpBar, [](mg::Scene& s) { return BuildBar(s, kHpBar, "bar_green"); });
  pool.RegisterTemplate(kHpBarRed, [](mg::Scene& s) { return BuildBar(s, kHpBarRed, "bar_red"); });
  pool.RegisterTemplate(kHpText, [](mg::Scene& s) { return BuildText(s); });
}

}  // namespace BattleUiTemplates
