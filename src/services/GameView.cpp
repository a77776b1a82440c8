#include "services/GameView.h"

#include "platform/Camera.h"

GameView* GameView::Instance = nullptr;

mg::Camera* GameView::Camera() {
  if (Instance && Instance->mainCam) return Instance->mainCam;
  return mg::Camera::main();
}
