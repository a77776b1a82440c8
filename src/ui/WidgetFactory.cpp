/*
 * Builds UI objects in layers. A Place becomes a RectTransform in Node, Image and Label each add
 * one graphic to the object Node made, Button adds its component to Image's object, and
 * CloseButton adjusts what Button returns. Nothing is kept between calls.
 */
#include "ui/WidgetFactory.h"

#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/GameSounds.h"

Place Place::Stretch() {
  // With the anchors on opposite corners, size is added to the parent's own size, so zero means an
  // exact fit.
  Place p;
  p.anchorMin = {0, 0};
  p.anchorMax = {1, 1};
  p.size = {0, 0};
  return p;
}

Place Place::At(mg::Vec2 anchor, mg::Vec2 position, mg::Vec2 size) {
  Place p;
  // Both anchors share one point, so size is absolute. Anchor {1, 1} with position {-10, -10} puts
  // the widget's own {1, 1} corner 10 units short of the parent's on each axis.
  p.anchorMin = p.anchorMax = p.pivot = anchor;
  p.position = position;
  p.size = size;
  return p;
}

Place Place::Centred(mg::Vec2 anchor, mg::Vec2 position, mg::Vec2 size) {
  Place p = At(anchor, position, size);
  // Has to follow At, which sets the pivot to the anchor.
  p.pivot = {0.5f, 0.5f};
  return p;
}

mg::RectTransform* WidgetFactory::Node(mg::Scene& scene, const std::string& name,
                                       mg::Transform* parent, const Place& place, bool active) {
  mg::GameObject* go = scene.CreateObject(name, parent, active);
  auto* rt = go->AddComponent<mg::RectTransform>();
  rt->anchorMin = place.anchorMin;
  rt->anchorMax = place.anchorMax;
  rt->pivot = place.pivot;
  rt->anchoredPosition = place.position;
  rt->sizeDelta = place.size;
  return rt;
}

mg::Image* WidgetFactory::Image(mg::Scene& scene, const std::string& name, mg::Transform* parent,
                                const Place& place, const std::string& sprite, mg::Color color,
                                bool raycast) {
  auto* img = Node(scene, name, parent, place)->gameObject->AddComponent<mg::Image>();
  img->sprite = sprite;
  img->color = color;
  img->raycastTarget = raycast;
  return img;
}

mg::Text* WidgetFactory::Label(mg::Scene& scene, const std::string& name, mg::Transform* parent,
                               const Place& place, const std::string& text, float fontSize,
                               mg::TextAlignment alignment) {
  auto* label = Node(scene, name, parent, place)->gameObject->AddComponent<mg::Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->alignment = alignment;
  label->bold = true;
  label->outline = true;
  return label;
}

mg::Button* WidgetFactory::Button(mg::Scene& scene, const std::string& name, mg::Transform* parent,
                                  const Place& place, const std::string& sprite, const void* target,
                                  const std::string& operation, std::function<void()> onClick) {
  mg::Image* face = Image(scene, name, parent, place, sprite, mg::Color::White(), true);
  auto* button = face->gameObject->AddComponent<mg::Button>();
  // Every press the factory wires answers with the tap sound first.
  if (onClick)
    button->onClick.AddPermanentListener(target, operation, [fn = std::move(onClick)] {
      GameSounds::Play(GameSounds::kTap);
      fn();
    });
  return button;
}

mg::Button* WidgetFactory::CloseButton(mg::Scene& scene, const std::string& name, mg::Transform* parent,
                                       const Place& place, const void* target, const std::string& operation,
                                       std::function<void()> onClick) {
  mg::Button* close = Button(scene, name, parent, place, "", target, operation, std::move(onClick));
  // Button and Image share one object, so the face is found here. Only its colour changes;
  // raycastTarget stays true.
  close->gameObject->GetComponent<mg::Image>()->color = {1, 1, 1, 0};
  // The icon keeps the default raycast of false, so presses reach the face beneath it.
  Image(scene, "icon", &close->transform(), Place::Stretch(), kIconClose);
  return close;
}
