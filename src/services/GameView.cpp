/*
 * Finds the camera to draw with, falling back from the view to the current scene.
 */
#include "services/GameView.h"

#include "platform/Camera.h"
#include "platform/Scene.h"

GameView* GameView::Instance = nullptr;

mg::Camera* GameView::Camera() {
  if (Instance && Instance->mainCam) return Instance->mainCam;
  return mg::Scene::HasCurrent() ? mg::Scene::Current()->mainCamera() : nullptr;
}
