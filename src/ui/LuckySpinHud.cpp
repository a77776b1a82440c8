/*
 * Adds the wheel's controller to the HUD's own object, then builds its widgets in code and hands
 * them over by pointer. The controller is published in ui before the spin button is looked at, so
 * it exists even on a HUD without that button.
 */
#include "ui/LuckySpinHud.h"

#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/LuckySpinController.h"
#include "ui/UIManager.h"
#include "ui/WidgetFactory.h"

void BuildLuckySpinHud(UIManager& ui) {
  using W = WidgetFactory;
  mg::Scene& scene = ui.scene();
  auto* controller = ui.gameObject->AddComponent<LuckySpinController>();
  ui.dailyLuckySpinController = controller;
  // Without a button the controller's board, text and dot stay null.
  if (!ui._spinButton) return;
  mg::Transform* b = &ui._spinButton->transform();
  if (auto* button = ui._spinButton->GetComponent<mg::Button>())
    button->onClick.AddPermanentListener(controller, "OnClickShowSpin", [controller] { controller->OnClickShowSpin(); });

  // The board hangs under the button, the dot sits on its top right.
  mg::Image* board = W::Image(scene, "_timeBoard", b, Place::Centred({0.5f, 0}, {0, -10}, {190, 70}), W::kPill);
  controller->_timeBoard = board->gameObject;
  controller->_timeText =
      W::Label(scene, "_timeText", &board->transform(), Place::Stretch(), "00:00", 46, mg::TextAlignment::MiddleCenter);
  // A red dot with a white rim, over the button's corner.
  mg::Image* dot = W::Image(scene, "_notiObj", b, Place::Centred({1, 1}, {-20, -20}, {60, 60}), "circle",
                            mg::Color::White());
  // A 46-unit disc centred on the 60-unit white one leaves a rim of (60 - 46) / 2 = 7 units. As
  // the dot's child it shows and hides with it.
  W::Image(scene, "red", &dot->transform(), Place::Centred({0.5f, 0.5f}, {0, 0}, {46, 46}), "circle",
           mg::Color{0.93f, 0.2f, 0.25f, 1});
  controller->_notiObj = dot->gameObject;
  board->gameObject->SetActive(false);
  dot->gameObject->SetActive(false);
}
