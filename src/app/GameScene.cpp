/*
 * Assembles the scene's object tree from top to bottom, and later steps rely on what earlier ones
 * made. The two pose transforms and the camera are built first because the HUD takes pointers to
 * all three. The tile spacing and the board origin are shared by the ground and the tile grid, so
 * both cover the same area. The two teams are created before they are linked to each other and
 * handed to the battle manager.
 */
#include "app/GameScene.h"

#include "battle/BattleManager.h"
#include "battle/TeamManager.h"
#include "board/BoardTemplates.h"
#include "board/BoardVisuals.h"
#include "board/HomeManager.h"
#include "board/LevelSpawner.h"
#include "board/MapGridManager.h"
#include "board/MonsterSelectBoardController.h"
#include "data/ConfigManager.h"
#include "data/GameContent.h"
#include "data/PlayerManager.h"
#include "platform/Camera.h"
#include "platform/Pool.h"
#include "platform/Scene.h"
#include "platform/ui/EventSystem.h"
#include "services/AdsManager.h"
#include "services/GameSounds.h"
#include "ui/HudBuilder.h"
#include "ui/PopupTemplates.h"

namespace {

// The board: 5 tiles a row, 8 rows (4 the player's, 4 the enemy's), centred
// on the world origin with the player's side towards negative z.
constexpr float kTileSpacing = 1.3f;
// The centre of the first tile, not the board's corner: -2 * 1.3 = -2.6 in x and -3.5 * 1.3 =
// -4.55 in z. Five columns then span -2.6 to 2.6 and eight rows -4.55 to 4.55.
const mg::Vec3 kBoardOrigin{-2.0f * kTileSpacing, 0.0f, -3.5f * kTileSpacing};

// Camera poses: home looks down on the player's side, battle on the whole board.
const mg::Vec3 kHomeCamPos{0.0f, 12.5f, -12.0f};
// A point to look at, not a direction: Pose subtracts the position, which gives (0, -12.5, 11.4)
// here.
const mg::Vec3 kHomeCamLook{0.0f, 0.0f, -0.6f};
const mg::Vec3 kBattleCamPos{0.0f, 14.0f, -10.5f};
const mg::Vec3 kBattleCamLook{0.0f, 0.0f, 0.4f};

// Stores a pose as an empty named object. `look` must differ from `pos`, or there is no direction
// to turn to.
mg::Transform* Pose(mg::Scene& scene, const char* name, mg::Vec3 pos, mg::Vec3 look) {
  mg::GameObject* go = scene.CreateObject(name);
  go->transform().localPosition = pos;
  go->transform().localRotation = mg::Quat::LookRotation(look - pos);
  return &go->transform();
}

}  // namespace

void BuildGameScene(mg::Scene& scene, const GameContent& content) {
  // Input first: its update must precede every other.
  scene.CreateObject("EventSystem")->AddComponent<mg::EventSystem>();

  // Loaded when created, before any first frame.
  scene.CreateObject("ConfigManager")->AddComponent<ConfigManager>(&content);
  scene.CreateObject("PlayerManager")->AddComponent<PlayerManager>();
  scene.CreateObject("AdsManager")->AddComponent<AdsManager>();

  scene.CreateObject("MyPool")->AddComponent<mg::Pool>("MyPool");
  scene.CreateObject("GameSounds")->AddComponent<GameSounds>();
  RegisterBoardTemplates(scene, content);
  RegisterPopupTemplates(scene);

  mg::Transform* home = Pose(scene, "CamPosHome", kHomeCamPos, kHomeCamLook);
  mg::Transform* battle = Pose(scene, "CamPosBattle", kBattleCamPos, kBattleCamLook);
  mg::GameObject* camObject = scene.CreateObject("Main Camera");
  // Starts high above the board; the opening move brings it to the home pose.
  camObject->transform().localPosition = kHomeCamPos + mg::Vec3(0, 6, -6);
  // Already the home rotation, so from (0, 18.5, -18) only the position has to change to reach the
  // home pose.
  camObject->transform().localRotation = home->localRotation;
  auto* cam = camObject->AddComponent<mg::Camera>();
  scene.SetMainCamera(cam);

  BuildHud(scene, cam, home, battle);

  // Adding 2 and 3.5 tiles cancels the origin, so the ground is centred on (0, 0, 0). It measures
  // 6.5 by 10.4, half a tile beyond the outer tile centres on each side.
  BoardVisuals::CreateGround(scene, kBoardOrigin + mg::Vec3(2.0f * kTileSpacing, 0, 3.5f * kTileSpacing),
                             {5 * kTileSpacing, 8 * kTileSpacing});
  mg::GameObject* board = scene.CreateObject("MapGridManager");
  auto* grid = board->AddComponent<MapGridManager>();
  // Size, spacing and origin must match the ground above; changing them in one place alone moves
  // the tiles off it.
  grid->_mapSize = {5, 8};
  grid->_space = {kTileSpacing, kTileSpacing};
  grid->_origin = kBoardOrigin;
  grid->playerGridTransform = &scene.CreateObject("PlayerGrid", &board->transform())->transform();

  scene.CreateObject("HomeManager")->AddComponent<HomeManager>();
  scene.CreateObject("LevelSpawner")->AddComponent<LevelSpawner>();

  mg::GameObject* battleObject = scene.CreateObject("BattleManager");
  auto* bm = battleObject->AddComponent<BattleManager>();
  auto* team0 = scene.CreateObject("Team0", &battleObject->transform())->AddComponent<TeamManager>();
  auto* team1 = scene.CreateObject("Team1", &battleObject->transform())->AddComponent<TeamManager>();
  team0->teamId = 0;
  team1->teamId = 1;
  team0->otherTeam = team1;
  team1->otherTeam = team0;
  // The order matches teamId, so index 0 holds team 0.
  bm->teamManagers = {team0, team1};

  scene.CreateObject("MonsterSelectBoardController")->AddComponent<MonsterSelectBoardController>();
}
