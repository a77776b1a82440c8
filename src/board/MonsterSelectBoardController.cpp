/*
 * Lets the player drag monsters between tiles and merges pairs, keeping the tiles, the scene
 * objects and the saved desk in step. Update drives a drag: PickUp takes the monster off its tile,
 * later frames make it follow the pointer, and the release goes to Drop, which moves, merges,
 * swaps or returns it. During the drag the desk still lists the monster on its old tile, so an
 * abandoned drag needs no save. AutoMerge works from the desk entries instead and refuses to run
 * while a monster is held.
 */
#include "board/MonsterSelectBoardController.h"

#include <algorithm>
#include <string>

#include "battle/BattleManager.h"
#include "board/BoardMonsters.h"
#include "board/BoardTemplates.h"
#include "board/BoardVisuals.h"
#include "board/HomeManager.h"
#include "board/LevelSpawner.h"
#include "board/MapGridManager.h"
#include "board/TileGrid.h"
#include "data/ConfigManager.h"
#include "data/PlayerData.h"
#include "platform/Camera.h"
#include "platform/Physics.h"
#include "platform/Pool.h"
#include "platform/Scene.h"
#include "platform/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"
#include "ui/MonsterCardInfo.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"
#include "services/GameSounds.h"

MonsterSelectBoardController* MonsterSelectBoardController::Instance = nullptr;

namespace {

constexpr float kGlideTime = 0.2f;
constexpr float kMergePopTime = 0.3f;
constexpr float kMarkLift = 0.01f;
constexpr const char* kCardTemplate = "MonsterCard";
constexpr float kCardPopTime = 0.5f;
constexpr float kCardFlightDelay = 1.0f;
constexpr float kCardFlightTime = 0.5f;
constexpr float kCardShrinkTime = 0.45f;

void FadeHomeLayer(bool hide) {
  if (UIManager::Instance) UIManager::Instance->HideOrShowOtherLayout(hide);
}

bool PopupOpen() {
  return UIManager::Instance && UIManager::Instance->popupManager &&
         UIManager::Instance->popupManager->hasPopupOpened();
}

// Uses the tile id as an index, which holds because player tiles are added in id order from 0. Ids
// outside the player's side give null.
TileGrid* PlayerTile(int32_t id) {
  MapGridManager* grid = MapGridManager::Instance;
  if (!grid || id < 0 || id >= static_cast<int32_t>(grid->listPlayerTile.size())) return nullptr;
  return grid->listPlayerTile[static_cast<size_t>(id)];
}

void DestroyObject(mg::GameObject* go) {
  if (go) go->scene().Destroy(go);
}

// Returns a reference, so the empty string for a missing key has to be static to outlive the call.
const std::string& SpriteOf(const std::map<int32_t, std::string>& sprites, int32_t key) {
  static const std::string none;
  auto it = sprites.find(key);
  return it == sprites.end() ? none : it->second;
}

}  // namespace

void MonsterSelectBoardController::Awake() {
  Instance = this;
  mg::Vec2 space{1.3f, 1.3f};
  mg::Vec2 zone{5 * space.x, 4 * space.y};
  // The defaults above describe a 5 by 4 zone at 1.3 spacing, 6.5 by 5.2. They stay in use if the
  // grid has not registered itself by now; otherwise the zone covers half of the grid's rows.
  if (const MapGridManager* grid = MapGridManager::Instance; grid && grid->_mapSize.x > 0) {
    space = grid->_space;
    zone = {static_cast<float>(grid->_mapSize.x) * space.x, static_cast<float>(grid->_mapSize.y / 2) * space.y};
  }
  if (!_ourHeroZoneObj) {
    _ourHeroZoneObj = scene().CreateObject("_ourHeroZoneObj", &transform(), false);
    BoardVisuals::DressHeroZone(*_ourHeroZoneObj, zone);
  }
  if (!_cellMarkObj) {
    _cellMarkObj = scene().CreateObject("_cellMarkObj", &transform(), false);
    BoardVisuals::DressCellMark(*_cellMarkObj, space.x);
  }
}

void MonsterSelectBoardController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

TileGrid* MonsterSelectBoardController::hoveredTile() const { return _onHoldMonsterId == -1 ? nullptr : _hoveredTile; }

// Returns null for no camera, no hit, or a hit on something that is not a tile, and writes
// hitPoint only together with a tile. Enemy tiles have their colliders switched off by CreateMap,
// so a drag can only target the player's side.
TileGrid* MonsterSelectBoardController::TileUnderPointer(mg::Vec3* hitPoint) const {
  // The HUD's camera; a scene without a HUD picks with the main camera.
  const mg::Camera* cam = UIManager::Instance && UIManager::Instance->mainCam ? UIManager::Instance->mainCam
                                                                              : scene().mainCamera();
  if (!cam) return nullptr;
  const mg::Ray ray = cam->ScreenPointToRay(scene().input().mousePosition());
  mg::RaycastHit hit;
  if (!mg::Physics::Raycast(ray, kRayLength, mg::Layers::GetMask({"Ground"}), &hit)) return nullptr;
  TileGrid* tile = hit.collider ? hit.collider->gameObject->GetComponent<TileGrid>() : nullptr;
  if (tile && hitPoint) *hitPoint = hit.point;
  return tile;
}

void MonsterSelectBoardController::Update() {
  // Both gates come before any input is read, so no drag can start or advance during a fight or
  // before the desk is ready.
  if (BattleManager::Instance && BattleManager::Instance->isPlaying) return;
  if (!HomeManager::Instance || !HomeManager::Instance->readyToDragMonster) return;
  const mg::Input& input = scene().input();

  if (input.GetMouseButtonDown() && _onHoldMonsterId == -1 && !PopupOpen()) PickUp();
  if (_onHoldMonsterId == -1) return;

  // Fetched again each frame through the handle, so an object destroyed during the drag shows up
  // as null rather than a stale pointer.
  mg::GameObject* held = _onHoldMonster.Get();
  mg::Vec3 hit;
  TileGrid* before = _hoveredTile;
  _hoveredTile = TileUnderPointer(&hit);
  // Lighting changes only when the pointer crosses to another tile, so exactly the old and the new
  // one are touched.
  if (before != _hoveredTile) {
    if (before) BoardVisuals::SetTileLit(*before->gameObject, false);
    if (_hoveredTile) BoardVisuals::SetTileLit(*_hoveredTile->gameObject, true);
    if (!_hoveredTile && _cellMarkObj) _cellMarkObj->SetActive(false);
  }
  if (_hoveredTile && held) {
    mg::Transform& t = held->transform();
    // Half of the remaining distance is covered per frame: a gap of 1 becomes 0.5, then 0.25.
    t.SetPosition(mg::Lerp(t.position(), hit, 0.5f));  // trails the finger smoothly
    if (_cellMarkObj) {
      _cellMarkObj->SetActive(true);
      _cellMarkObj->transform().SetPosition(_hoveredTile->transform().position() + mg::Vec3::Up() * kMarkLift);
    }
  }
  if (!input.GetMouseButtonUp()) return;

  if (_cellMarkObj) _cellMarkObj->SetActive(false);
  FadeHomeLayer(false);
  if (_ourHeroZoneObj) _ourHeroZoneObj->SetActive(false);
  // If the held object has vanished, no tile is changed, but the hold is still cleared below so
  // the next drag can begin.
  if (held && _lastTileMouseDown) {
    if (_hoveredTile) {
      Drop(_hoveredTile);
    } else {
      // Released off the board: it glides home and nothing changes.
      mg::DOMove(held->transform(), _lastTileMouseDown->transform().position(), kGlideTime);
      // The tile was freed at pick-up and has to be filled again; the desk entry never left, so
      // nothing is saved.
      _lastTileMouseDown->SetMonster(_onHoldMonsterId, held);
    }
  }
  ClearHold();
}

void MonsterSelectBoardController::PickUp() {
  TileGrid* tile = TileUnderPointer(nullptr);
  if (!tile) return;
  // Remembered even if the tile turns out empty. That has no effect, because Update goes on only
  // when _onHoldMonsterId is set.
  _lastTileMouseDown = tile;
  mg::GameObject* go = tile->LiveMonster();
  if (tile->monsterId == -1 || !go) return;

  _onHoldMonster = go->handle();
  _onHoldMonsterId = tile->monsterId;
  // Without this a running tween would keep writing the transform and fight the drag.
  mg::DOComplete(go->transform());  // a pop-in or glide still running ends where it was going
  tile->Free();                     // its desk entry stays until the drop is decided
  FadeHomeLayer(true);
  if (_ourHeroZoneObj) {
    if (MapGridManager* grid = MapGridManager::Instance; grid && !grid->listPlayerTile.empty()) {
      // The middle between the first and last player tile is the centre of the player's half.
      const mg::Vec3 first = grid->listPlayerTile.front()->transform().position();
      const mg::Vec3 last = grid->listPlayerTile.back()->transform().position();
      _ourHeroZoneObj->transform().SetPosition(mg::Lerp(first, last, 0.5f));
    }
    _ourHeroZoneObj->SetActive(true);
  }
}

void MonsterSelectBoardController::ClearHold() {
  // The light has to go out before _hoveredTile is forgotten, or the tile would stay lit.
  if (_hoveredTile) BoardVisuals::SetTileLit(*_hoveredTile->gameObject, false);
  _onHoldMonster = {};
  _onHoldMonsterId = -1;
  _lastTileMouseDown = nullptr;
  _hoveredTile = nullptr;
}

void MonsterSelectBoardController::Drop(TileGrid* target) {
  mg::GameObject* held = _onHoldMonster.Get();
  const TileGrid* origin = _lastTileMouseDown;
  // The origin was freed at pick-up and so looks empty; without this test a drop on it would count
  // as a move.
  const bool elsewhere = target != origin;
  // The order of cases decides the outcome: an empty, unreserved tile takes the monster, an equal
  // form with a next form merges, a different form swaps. The rest goes back: the origin itself,
  // the reserved tile while empty, and two equal forms that have no next form.
  if (elsewhere && target->monsterId == -1 && target->id != kReservedTileId) Move(target, held);
  else if (elsewhere && target->monsterId == _onHoldMonsterId && BoardMonsters::NextForm(_onHoldMonsterId) != -1)
    Merge(target, held);
  else if (elsewhere && target->monsterId != -1 && target->monsterId != _onHoldMonsterId) Swap(target, held);
  else BackToOrigin(held);
}

void MonsterSelectBoardController::Move(TileGrid* target, mg::GameObject* held) {
  PlayerData* profile = BoardMonsters::Profile();
  // Entries are removed by tile id, so the old one goes out under the origin's id before the new
  // one is added under the target's.
  if (profile) profile->RemoveMonster(_lastTileMouseDown->id);
  target->SetMonster(_onHoldMonsterId, held);
  held->transform().SetPosition(target->transform().position());
  if (profile) profile->monsterOnDesk.push_back({_onHoldMonsterId, target->id});
  BoardMonsters::SaveProfile();
}

void MonsterSelectBoardController::Merge(TileGrid* target, mg::GameObject* held) {
  const int32_t next = BoardMonsters::NextForm(_onHoldMonsterId);
  const mg::Vec3 pos = target->transform().position();
  // Built first: if the new form cannot be made, nothing has changed yet.
  mg::GameObject* merged = BoardMonsters::Create(next, pos, BoardMonsters::kPlayerTeam);
  if (!merged) {
    BackToOrigin(held);
    return;
  }
  merged->transform().localScale = mg::Vec3::Zero();

  PlayerData* profile = BoardMonsters::Profile();
  // Both source entries go and one for the new form comes in, so the desk shrinks by one.
  if (profile) {
    profile->RemoveMonster(_lastTileMouseDown->id);
    profile->RemoveMonster(target->id);
    const auto& pool = profile->monsterPool;
    // Asked before the form is added to the collection, so the card appears only for a form the
    // pool did not hold until this merge.
    if (std::find(pool.begin(), pool.end(), next) == pool.end()) CreateMonsterCard(next);
    profile->AddToMonsterCollection(next);
  }
  // The target's old object has to be destroyed before SetMonster replaces it on the tile. The
  // origin needs no clearing, since PickUp already freed it.
  DestroyObject(target->LiveMonster());
  DestroyObject(held);
  target->SetMonster(next, merged);
  if (profile) profile->monsterOnDesk.push_back({next, target->id});

  merged->SetActive(true);
  if (LevelSpawner::Instance) LevelSpawner::Instance->CreateSpawnFx(pos);
  GameSounds::Play(GameSounds::kMerge);
  mg::DOScale(merged->transform(), BoardMonsters::Config(next)->scaleAmount, kMergePopTime);
  BoardMonsters::SaveProfile();
}

void MonsterSelectBoardController::Swap(TileGrid* target, mg::GameObject* held) {
  TileGrid* origin = _lastTileMouseDown;
  // Form and object are read first, because SetMonster on the target overwrites both.
  const int32_t otherForm = target->monsterId;
  mg::GameObject* other = target->LiveMonster();
  if (PlayerData* profile = BoardMonsters::Profile()) {
    // Both removals come before both additions. Adding the held monster under the target's id
    // first would let the second removal take it out again.
    profile->RemoveMonster(origin->id);
    profile->RemoveMonster(target->id);
    profile->monsterOnDesk.push_back({_onHoldMonsterId, target->id});
    profile->monsterOnDesk.push_back({otherForm, origin->id});
  }
  BoardMonsters::SaveProfile();
  target->SetMonster(_onHoldMonsterId, held);
  origin->SetMonster(otherForm, other);
  mg::DOMove(held->transform(), target->transform().position(), kGlideTime);
  if (other) mg::DOMove(other->transform(), origin->transform().position(), kGlideTime);
}

void MonsterSelectBoardController::BackToOrigin(mg::GameObject* held) {
  // Jumps back without a tween. The desk is left alone because its entry still names this tile.
  held->transform().SetPosition(_lastTileMouseDown->transform().position());
  _lastTileMouseDown->SetMonster(_onHoldMonsterId, held);
}

void MonsterSelectBoardController::CreateMonsterCard(int32_t monsterId) {
  mg::Pool* pool = mg::Pool::Find(BoardTemplates::kPool);
  UIManager* ui = UIManager::Instance;
  const MonsterScriptable* config = BoardMonsters::Config(monsterId);
  // The card is only a show, so any missing piece skips it quietly and the merge goes on.
  if (!pool || !pool->HasTemplate(kCardTemplate) || !ui || !ui->canvas || !config) return;
  mg::GameObject* card = pool->Spawn(kCardTemplate);
  if (!card) return;
  mg::Transform& t = card->transform();
  t.localScale = mg::Vec3::Zero();

  if (auto* info = card->GetComponent<MonsterCardInfo>()) {
    const GameConfig& gc = ConfigManager::Instance->gameConfig;
    info->InitInfo(monsterId, config->name, config->avatar, SpriteOf(gc.monsterTypeIcons, config->type),
                   SpriteOf(gc.raritySprites, config->rarity));
  }
  t.SetParent(ui->canvas, false);
  t.localRotation = mg::Quat::Identity();
  t.localPosition = mg::Vec3::Zero();
  auto* rect = card->GetComponent<mg::RectTransform>();
  if (rect) rect->anchoredPosition = {0, 0};
  card->SetActive(true);
  mg::DOScale(t, 1.0f, kCardPopTime).SetEase(mg::Ease::OutBounce);

  // The tweens outlast this call, so the callbacks hold a handle and do nothing if the card is
  // gone by then.
  const mg::ObjectHandle cardHandle = card->handle();
  auto onStart = [cardHandle] {
    // Shrinking takes 0.45 seconds against 0.5 for the flight, so the card has vanished from sight
    // before it goes back to the pool.
    if (mg::GameObject* go = cardHandle.Get())
      mg::DOScale(go->transform(), 0.0f, kCardShrinkTime).SetEase(mg::Ease::InBounce);
  };
  auto onDone = [cardHandle] {
    mg::GameObject* go = cardHandle.Get();
    if (mg::Pool* p = mg::Pool::Find(BoardTemplates::kPool); go && p) p->Despawn(go);
  };
  mg::GameObject* button = ui->_cardCollectionButton;
  auto* buttonRect = button ? button->GetComponent<mg::RectTransform>() : nullptr;
  if (rect && buttonRect) {
    // The button may sit under another parent, so its canvas position is converted into the card's
    // own anchored coordinates before the flight.
    mg::DOAnchorPos(*rect, rect->AnchoredPositionFor(buttonRect->GetCanvasPosition()), kCardFlightTime)
        .SetDelay(kCardFlightDelay)
        .OnStart(onStart)
        .OnComplete(onDone);
  } else {
    // Without a button the card flies to where it already is, which keeps the delay, the shrinking
    // and the return to the pool.
    const mg::Vec3 to = button ? button->transform().position() : t.position();
    mg::DOMove(t, to, kCardFlightTime).SetDelay(kCardFlightDelay).OnStart(onStart).OnComplete(onDone);
  }
}

// Looks at the saved desk, not at the tiles: two entries with the same form (x) that has a next
// form are enough.
bool MonsterSelectBoardController::CanMerge() const {
  const PlayerData* profile = BoardMonsters::Profile();
  if (!profile) return false;
  const auto& desk = profile->monsterOnDesk;
  for (size_t a = 0; a < desk.size(); ++a)
    for (size_t c = a + 1; c < desk.size(); ++c)
      if (desk[a].x == desk[c].x && BoardMonsters::NextForm(desk[a].x) != -1) return true;
  return false;
}

void MonsterSelectBoardController::AutoMerge() {
  // A dragged monster is off its tile; merging around it would lose it.
  if (_onHoldMonsterId != -1) return;
  PlayerData* profile = BoardMonsters::Profile();
  // Merging can create new pairs, so passes repeat until none is left. If every step has a next
  // form, four entries of one form become two of the next and then a single one two steps up. Each
  // merge shortens the desk by one, so this ends.
  while (profile && CanMerge()) {
    const auto& desk = profile->monsterOnDesk;
    bool merged = false;
    const size_t n = desk.size();
    for (size_t a = n; a-- > 0;) {
      const size_t m = desk.size();
      for (size_t c = m; c-- > 0;) {
        // desk refers to the live list, which MergePair shortens, so indices counted from the
        // earlier size may now lie past its end. With four entries, merging 3 and 2 leaves three,
        // and a = 3 has to be skipped.
        if (c == a || a >= desk.size() || c >= desk.size()) continue;
        if (desk[a].x == desk[c].x && BoardMonsters::NextForm(desk[a].x) != -1) merged |= MergePair(a, c);
      }
    }
    if (!merged) return;  // a pair that cannot be built would loop for ever
  }
}

bool MonsterSelectBoardController::MergePair(size_t a, size_t c) {
  PlayerData* profile = BoardMonsters::Profile();
  // Copied, because the removals and the addition below change the list these entries come from.
  const mg::Int2 ea = profile->monsterOnDesk[a];
  const mg::Int2 ec = profile->monsterOnDesk[c];
  TileGrid* tileA = PlayerTile(ea.y);
  TileGrid* tileC = PlayerTile(ec.y);
  const int32_t next = BoardMonsters::NextForm(ea.x);
  if (!tileA || !tileC) return false;
  mg::GameObject* merged = BoardMonsters::Create(next, tileA->transform().position(), BoardMonsters::kPlayerTeam);
  // Nothing has been changed up to here, so false leaves board and desk as they were and lets
  // AutoMerge stop.
  if (!merged) return false;
  merged->transform().localScale = mg::Vec3::Zero();

  profile->RemoveMonster(tileA->id);
  profile->RemoveMonster(tileC->id);
  profile->AddToMonsterCollection(next);
  DestroyObject(tileA->LiveMonster());
  DestroyObject(tileC->LiveMonster());
  tileA->SetMonster(next, merged);
  // If both entries named the same tile, freeing it would wipe the monster just placed there.
  if (tileC != tileA) tileC->Free();
  profile->monsterOnDesk.push_back({next, tileA->id});
  merged->SetActive(true);
  // Set to full size directly, without the pop-in, card or sound of a merge by hand.
  merged->transform().localScale = mg::Vec3::One() * BoardMonsters::Config(next)->scaleAmount;
  // Saved after each pair, so the stored desk matches the board even between the steps of a longer
  // chain.
  BoardMonsters::SaveProfile();
  return true;
}
