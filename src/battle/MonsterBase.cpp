/*
 * Drives one battle unit from setup to removal. Init takes the stats and creates the bar,
 * StartBattle enables the agent and puts the unit in MOVING, and from then on Update steps a state
 * machine whose handlers test range, cooldown counters and real-time end times. Damage and Heal
 * change hit points without touching the state; the handlers notice zero on a later step and lead
 * to Dead, which tells listeners and schedules destruction. Status effects live in one ordered
 * list: AddBuff applies their change and RemoveBuff takes it back, so stats, visuals and the
 * disabled state depend on the two staying in step.
 */
#include "battle/MonsterBase.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "battle/AutoDestroy.h"
#include "battle/BattleManager.h"
#include "battle/Buff.h"
#include "battle/HealthBarFade.h"
#include "battle/TeamManager.h"
#include "battle/UIObjectFollow3DObj.h"
#include "data/Coins.h"
#include "data/PlayerManager.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/Clock.h"
#include "platform/NavMeshAgent.h"
#include "platform/Pool.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/Tween.h"
#include "platform/ui/RectTransform.h"
#include "services/GameSounds.h"
#include "services/GameView.h"

namespace {

using State = MonsterBase::MonsterState;

// Goes by hit points, not by isDead(), so a unit stops counting as alive as soon as it is brought
// to zero, before its own Update has run Dead. A unit without data counts as not alive.
bool IsAlive(const MonsterBase* u) { return u && u->monsterData && u->monsterData->CurrentHp() > 0; }

float DistanceSq(mg::Vec3 a, mg::Vec3 b) {
  const mg::Vec3 d = a - b;
  return mg::Dot(d, d);
}

// Real time for the end-time fields, while the cooldown counters advance by the scene's deltaTime.
// Without a scene or clock it is 0, which still passes the end times of 0 that StartBattle sets.
double Now() {
  mg::Scene* scene = mg::Scene::Current();
  mg::Clock* clock = scene ? scene->services().clock : nullptr;
  return clock ? clock->RealtimeSinceStartup() : 0.0;
}

bool BattleRunning() { return BattleManager::Instance && BattleManager::Instance->isPlaying; }

// Hit and heal amounts are floats that may be huge or NaN; hit points are
// 32-bit. Truncate toward zero, holding at the limits, NaN as 0.
int64_t TruncateAmount(float amount) {
  if (std::isnan(amount)) return 0;
  // A float holds 2^31 exactly but not 2147483647, so the test is >= against the power of two; a
  // value that reached the cast is then within 32 bits.
  constexpr float kTwoTo31 = 2147483648.0f;
  if (amount >= kTwoTo31) return std::numeric_limits<int32_t>::max();
  if (amount <= -kTwoTo31) return std::numeric_limits<int32_t>::min();
  return static_cast<int64_t>(amount);
}

// The sum is made in 64 bits first and clamped here: 100 hit points minus an amount of -2147483648
// gives 2147483748, which is stored as 2147483647 instead of wrapping.
int32_t ClampToInt32(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

// The full duration of a fresh effect: its record's, before it has started.
float FullDuration(const IBuff& buff) {
  // A buff of another class, or one with no record, falls back to the time it reports itself.
  if (auto* b = dynamic_cast<const Buff*>(&buff); b && b->buffData()) return b->buffData()->aliveTime;
  return buff.GetBuffTime();
}

// The types ClearAllBadEffect strips. Speed and defence changes are not among them, even when
// their amount is negative.
bool IsBad(BuffType t) {
  return t == BuffType::STUN || t == BuffType::TAUNT || t == BuffType::FREEZE || t == BuffType::POISON ||
         t == BuffType::BURNING;
}

}  // namespace

MonsterBase::MonsterBase() = default;
MonsterBase::~MonsterBase() = default;

// ---- Lifecycle ----

void MonsterBase::Init(std::unique_ptr<MonsterData> data, TeamManager* teamManager) {
  // The data must not be null, because the stats are read below without a check. Parts assigned
  // earlier through the setters are kept; only empty ones are looked up.
  monsterData = std::move(data);
  _teamManager = teamManager;
  if (!_animator) _animator = gameObject->GetComponent<mg::Animator>();
  if (!_agent) _agent = gameObject->GetComponent<mg::NavMeshAgent>();
  if (_headNub.IsNull())
    if (mg::Transform* nub = transform().Find("HeadNub")) _headNub = nub->gameObject->handle();

  if (mg::NavMeshAgent* agent = _agent.Get()) {
    agent->stoppingDistance = monsterData->AttackRange();
    // Off until StartBattle, so a unit placed on the board does not navigate before the battle.
    agent->SetEnabled(false);
    agent->speed = monsterData->CurrentMS();
  }
  // Listeners of an earlier life must not hear this one die.
  onDeadEvent = mg::MyIntEvent();

  std::vector<mg::Renderer*> renderers;
  gameObject->GetComponentsInChildren<mg::Renderer>(renderers, true);
  _renderers.assign(renderers.begin(), renderers.end());

  float as = monsterData->CurrentAS();
  // Written as a negated >= so that NaN also ends at the floor. With an autoAttackTime of 1.0, a
  // speed of 2 gives 0.5 seconds per attack, and the floor of 0.05 gives 20.
  if (!(as >= kMinAttackSpeed)) as = kMinAttackSpeed;
  _autoAttackTime = monsterData->autoAttackTime / as;
  CreateHPBar();
}

void MonsterBase::CreateHPBar() {
  // Without a pool, template or bar component the unit simply has no bar, which is why each use of
  // _hpBar checks it first.
  mg::Pool* pool = mg::Pool::Find(kPool);
  if (!pool || !monsterData) return;
  // Team 0 gets the normal bar; another team, or no team at all, gets the red one.
  const bool player = _teamManager && _teamManager->teamId == 0;
  mg::GameObject* go = pool->Spawn(player ? kHpBar : kHpBarRed);
  HealthBarFade* bar = go ? go->GetComponent<HealthBarFade>() : nullptr;
  if (!bar) return;
  _hpBar = bar;

  if (mg::Transform* layer = GameView::Layer()) {
    go->transform().SetParent(layer, false);
    go->transform().SetAsFirstSibling();  // behind every other element of the layer
  }
  if (const mg::Camera* cam = GameView::Camera())
    if (auto* rect = go->GetComponent<mg::RectTransform>()) {
      // Places the bar half a unit above the head at once, before it is shown, rather than leaving
      // the first position to the follow component.
      const mg::Vec3 s = cam->WorldToScreenPoint(headNub()->position() + mg::Vec3::Up() * 0.5f);
      rect->SetScreenPosition({s.x, s.y});
    }
  if (auto* follow = go->GetComponent<UIObjectFollow3DObj>()) follow->target = headNub()->gameObject->handle();
  // The unit hands its bar back itself; the bar's timer must never end it.
  if (auto* life = go->GetComponent<AutoDestroy>()) {
    life->keepAlive = true;
    life->SetDespawnType(AutoDestroy::DespawnType::DESTROY);
  }
  go->SetActive(true);
  bar->Init(monsterData->CurrentHp(), true, monsterData->SkillCooldown() > 0);
  bar->FadeIn(0.3f);

  // A new event replaces the one in the data, so the listener of a previous bar is dropped with
  // it. The lambda holds a Ref rather than `this`, so a call after the unit is gone finds null and
  // does nothing.
  monsterData->OnChangeCooldownEvent = std::make_shared<mg::MyFloatEvent>();
  mg::Ref<MonsterBase> self = this;
  monsterData->OnChangeCooldownEvent->AddListener(this, "UpdateSkillSlider", [self](float ratio) {
    if (MonsterBase* unit = self.Get())
      if (HealthBarFade* b = unit->_hpBar.Get()) b->UpdateSkillSlider(ratio);
  });
}

// Reached from both Dead and OnDestroy. Clearing the reference makes the second call do nothing,
// so a bar already handed back is not despawned again.
void MonsterBase::DestroyHpBar() {
  if (HealthBarFade* bar = _hpBar.Get())
    if (mg::Pool* pool = mg::Pool::Find(kPool)) pool->Despawn(bar->gameObject);
  _hpBar = {};
}

void MonsterBase::StartBattle() {
  // A unit with zero movement speed keeps its agent off and fights from where it stands;
  // SetMoveDestination skips it for the same reason.
  if (mg::NavMeshAgent* agent = _agent.Get()) agent->SetEnabled(monsterData && monsterData->CurrentMS() != 0);
  // Zero end times let the first attack or cast start as soon as its cooldown allows.
  _endTimeAutoAttack = 0;
  _endTimeCastSkill = 0;
  _isDead = false;
  FindTarget();
  _myState = State::MOVING;
}

void MonsterBase::Update() {
  if (!monsterData) return;
  // Each test reads the state the previous handler left: one frame may run
  // several handlers in this order, never an earlier one again.
  if (_myState == State::MOVING) MovingState();
  if (_myState == State::IDLE) IdleState();
  if (_myState == State::ATTACKING) AutoAttackState();
  if (_myState == State::CASTING) CastingState();

  // No handler runs while the unit is disabled, so a stunned or frozen unit whose hit points run
  // out has to be caught here.
  if (_myState == State::DISABLE && monsterData->CurrentHp() <= 0) {
    _myState = State::DEAD;
    DeadState();
  } else if (_myState == State::DEAD) {
    DeadState();
  } else if (BattleRunning()) {
    // Backwards: an effect may remove itself on the way.
    for (size_t i = _listBuffAdded.size(); i-- > 0;) {
      // One update can remove several effects. If the last of three clears the whole list, indexes
      // 1 and 0 are past its end and are skipped.
      if (i >= _listBuffAdded.size()) continue;
      std::shared_ptr<IBuff> buff = _listBuffAdded[i];  // keeps it alive through its own removal
      buff->OnUpdate();
    }
    const float dt = scene().deltaTime();
    // An attack holds its own counter, a cast holds the skill's.
    if (_myState != State::CASTING) monsterData->SetCurrentCooldown(monsterData->CurrentCooldown() + dt);
    if (_myState != State::ATTACKING)
      monsterData->SetCurrentCooldownNormalAttack(monsterData->CurrentCooldownNormalAttack() + dt);
  }

  // The flags are written after the handlers and effects, so the animator sees the state the frame
  // ended in and not one passed through on the way.
  SetAnimBool("IsMoving", _myState == State::MOVING);
  SetAnimBool("Attacking", _myState == State::ATTACKING);
  SetAnimBool("Casting", _myState == State::CASTING);
  SetAnimBool("Dead", _myState == State::DEAD);
  SetAnimBool("IsStun", _myState == State::DISABLE);
  SetAnimBool("Win", _myState == State::WIN);
  SetAnimBool("Lose", _myState == State::LOSE);
}

void MonsterBase::OnDestroy() {
  // The effect visuals are children of this unit, so they go back to the pool before the object
  // takes them with it. After Dead the list is already empty.
  ClearAllBuff();
  mg::Pool* pool = mg::Pool::Find(kPool);
  if (!pool) return;  // the scene is being torn down
  if (mg::GameObject* smoke = pool->Spawn(kSmokeExplosion, transform().position(), mg::Quat::Identity())) {
    smoke->transform().localScale = mg::Vec3::One() * 0.7f;
    smoke->SetActive(true);
  }
  DestroyHpBar();
}

// ---- State handlers ----

void MonsterBase::IdleState() {
  // Standing still is the rule here, whatever is decided below; MovingState lifts the stop again.
  mg::NavMeshAgent* agent = _agent.Get();
  if (agent && agent->isOnNavMesh()) agent->isStopped = true;
  const double now = Now();
  MonsterBase* target = _target.Get();
  if (!IsAlive(target)) {
    // A new target is only chosen here. Range and cooldowns are tested against it on the next
    // frame.
    FindTarget();
  } else if (IsTargetInAttackRange()) {
    // The skill is tried before the normal attack, so when both are ready the skill wins.
    if (monsterData->CanUseSkill() && now >= _endTimeCastSkill) {
      StartCast(now);
    } else if (monsterData->CanAutoAttack() && now >= _endTimeAutoAttack) {
      _myState = State::ATTACKING;
      // Fixes the end of this attack now; a later change of attack speed affects the next one.
      _endTimeAutoAttack = now + _autoAttackTime;
    } else {
      FaceTarget();
    }
  } else {
    _myState = State::MOVING;
  }
  // A skill that needs no target overrides whatever was decided above.
  if (monsterData->IsNonTargetSkill() && monsterData->CanUseSkill() && now >= _endTimeCastSkill) StartCast(now);
  // Tested last so that death overrides a cast or attack chosen above. Update then runs DeadState
  // in the same frame.
  if (monsterData->CurrentHp() <= 0) _myState = State::DEAD;
}

void MonsterBase::MovingState() {
  mg::NavMeshAgent* agent = _agent.Get();
  if (agent && agent->isOnNavMesh()) agent->isStopped = false;
  if (!IsAlive(_target.Get())) FindTarget();
  MonsterBase* target = _target.Get();
  // If no living enemy was found, or the target is within reach, IDLE takes over in this same
  // frame and can attack without waiting for the next one.
  if (!IsAlive(target) || IsTargetInAttackRange())
    _myState = State::IDLE;
  else
    SetMoveDestination(target->transform().position());
  // Back to IDLE, which runs next in this frame and starts the cast.
  if (monsterData->IsNonTargetSkill() && monsterData->CanUseSkill() && Now() >= _endTimeCastSkill)
    _myState = State::IDLE;
  if (monsterData->CurrentHp() <= 0) _myState = State::DEAD;
}

void MonsterBase::AutoAttackState() {
  // EndAutoAttack zeroes the counter, and Update does not advance it in this state. Leaving also
  // waits for the end time, so a clip that finishes early does not shorten the attack interval.
  if (!monsterData->CanAutoAttack()) {
    // The clip has ended the attack; leave once its time is up.
    if (Now() >= _endTimeAutoAttack) _myState = State::IDLE;
  } else if (IsTargetInAttackRange()) {
    FaceTarget();
  }
  if (monsterData->CurrentHp() <= 0) _myState = State::DEAD;
}

void MonsterBase::CastingState() {
  FaceTarget();
  // The clock ends the cast, not EndSkillAttack. With a skillCastingTime of 1.5, a cast begun at
  // 10.0 ends on the first frame at or after 11.5.
  if (Now() >= _endTimeCastSkill) _myState = State::IDLE;
  if (monsterData->CurrentHp() <= 0) _myState = State::DEAD;
}

void MonsterBase::DeadState() {
  // Update comes here each frame until the object is destroyed; the flag keeps the event and the
  // destruction from being repeated.
  if (!_isDead) Dead();
}

void MonsterBase::Dead() {
  DestroyHpBar();
  // Hit points are zero or below by now, so removing a stun or freeze does not put the state back
  // to IDLE.
  ClearAllBuff();
  _isDead = true;
  if (mg::NavMeshAgent* agent = _agent.Get()) agent->SetEnabled(false);
  // Listeners run with isDead() already true and the agent off, while the object itself still
  // exists for the delay below. The argument is the dead unit's team, or 0 without one.
  onDeadEvent.Invoke(_teamManager ? _teamManager->teamId : 0);
  scene().Destroy(gameObject, kDestroyDelay);  // the death clip plays meanwhile
}

void MonsterBase::StartCast(double now) {
  // Update holds this counter during the cast, so the cooldown starts filling only once CASTING is
  // left.
  monsterData->SetCurrentCooldown(0);
  _myState = State::CASTING;
  _endTimeCastSkill = now + monsterData->skillCastingTime;
}

void MonsterBase::FaceTarget() {
  MonsterBase* target = _target.Get();
  if (!target) return;
  const mg::Vec3 dir = target->transform().position() - transform().position();
  if (mg::Dot(dir, dir) <= 0) return;  // no direction: keep the rotation
  const mg::Quat look = mg::Quat::LookRotation(dir);
  // Each call covers about one hundredth of the remaining turn, so the unit eases round: after 100
  // calls towards a still target roughly 37 percent of the angle is left.
  transform().SetRotation(mg::Quat::Nlerp(transform().rotation(), look, kFacingFraction));
}

void MonsterBase::SetAnimBool(const char* name, bool value) {
  if (mg::Animator* a = _animator.Get()) a->SetBool(name, value);
}

// ---- Attack operations ----

void MonsterBase::StartAutoAttack() {}

void MonsterBase::AutoAttackRelease() {
  // Life and range are tested again at the moment of the hit, as the target may have died or
  // walked off since the attack began. The null source means this hit does not set off
  // DAMAGE_COUNTER.
  MonsterBase* target = _target.Get();
  if (target && IsTargetInAttackRange() && IsAlive(target))
    target->Damage(static_cast<float>(monsterData->CurrentDamage()), nullptr, false);
}

void MonsterBase::EndAutoAttack() {
  monsterData->SetCurrentCooldownNormalAttack(0);
  SetAnimBool("Attacking", false);
}

void MonsterBase::StartSkillAttack() {}
void MonsterBase::SkillRelease() {}
void MonsterBase::EndSkillAttack() { monsterData->SetCurrentCooldown(0); }

// ---- Targeting ----
// The enemy team's list is walked in place, in its own order: the same visit
// order as walking its living-units list backwards, without building it.

void MonsterBase::FindTarget() { _target = FindNearestTarget(kFindTargetDistance, nullptr); }

MonsterBase* MonsterBase::FindNearestTarget(float maxDistance, const std::vector<MonsterBase*>* others) const {
  const TeamManager* enemies = _teamManager ? _teamManager->otherTeam : nullptr;
  if (!enemies) return nullptr;
  const mg::Vec3 me = transform().position();
  MonsterBase* result = nullptr;
  MonsterBase* latest = nullptr;  // the fallback: the living enemy latest in the list
  // Kept squared to match DistanceSq. With a limit of 20 the bound starts at 400; an enemy 12 away
  // lowers it to 144, and one 15 away (225) is then passed over. On a tie the earlier unit in the
  // list stays.
  float best = maxDistance * maxDistance;
  for (const mg::Ref<MonsterBase>& ref : enemies->listUnit) {
    MonsterBase* u = ref.Get();
    if (!IsAlive(u)) continue;
    // Recorded before the distance and exclusion tests, so the fallback may be out of range or one
    // of `others`. A caller using exclusions has to expect that.
    latest = u;
    const float d = DistanceSq(u->transform().position(), me);
    if (d < best && (!others || std::find(others->begin(), others->end(), u) == others->end())) {
      result = u;
      best = d;
    }
  }
  return result ? result : latest;
}

void MonsterBase::FindLowestHpTarget() {
  // A taunt overrides the search as long as its source is alive; otherwise the normal choice
  // follows.
  if (IBuff* taunt = CheckExistBuff(BuffType::TAUNT)) {
    MonsterBase* source = taunt->GetSourceMonster();
    if (source && !source->isDead() && IsAlive(source)) {
      _target = source;
      return;
    }
  }
  const TeamManager* enemies = _teamManager ? _teamManager->otherTeam : nullptr;
  if (!enemies) return;
  MonsterBase* found = nullptr;
  // Units with 10000 hit points or more are not picked. If none is below the bound, the current
  // target is left as it was.
  float lowest = kLowestHpBound;
  for (const mg::Ref<MonsterBase>& ref : enemies->listUnit) {
    MonsterBase* u = ref.Get();
    if (!IsAlive(u)) continue;
    const float hp = static_cast<float>(u->monsterData->CurrentHp());
    if (hp < lowest) {
      found = u;
      lowest = hp;
    }
  }
  if (found) _target = found;
}

namespace {

// The edge of the circle counts as inside, and the result keeps list order. The pointers are
// plain, so use them at once rather than keeping them across frames.
std::vector<MonsterBase*> InRadius(const TeamManager* team, mg::Vec3 center, float radius) {
  std::vector<MonsterBase*> out;
  if (!team) return out;
  const float r2 = radius * radius;
  for (const mg::Ref<MonsterBase>& ref : team->listUnit) {
    MonsterBase* u = ref.Get();
    if (IsAlive(u) && DistanceSq(u->transform().position(), center) <= r2) out.push_back(u);
  }
  return out;
}

}  // namespace

std::vector<MonsterBase*> MonsterBase::GetListMonsterInRadius(mg::Vec3 center, float radius) const {
  return InRadius(_teamManager ? _teamManager->otherTeam : nullptr, center, radius);
}

std::vector<MonsterBase*> MonsterBase::GetListAllyInRadius(mg::Vec3 center, float radius) const {
  return InRadius(_teamManager, center, radius);
}

// Comes back last added first, unlike the radius queries, which keep list order.
std::vector<MonsterBase*> MonsterBase::AllAliveEnemies() const {
  return _teamManager ? _teamManager->GetAliveEnemies() : std::vector<MonsterBase*>{};
}

float MonsterBase::GetDistanceToTarget() const {
  MonsterBase* target = _target.Get();
  // Infinity makes a missing target fail any "closer than" test. Compare the result with squared
  // distances: 3 units away returns 9.
  if (!target) return std::numeric_limits<float>::infinity();
  return DistanceSq(target->transform().position(), transform().position());
}

bool MonsterBase::IsTargetInAttackRange() const { return CheckTargetInRange(_target.Get()); }

bool MonsterBase::CheckTargetInRange(const MonsterBase* target) const {
  if (!target || !monsterData) return false;
  // Larger monsters are reached from further away.
  const float reach = monsterData->AttackRange() + 0.5f * target->transform().localScale.x;
  return DistanceSq(target->transform().position(), transform().position()) <= reach * reach;
}

// ---- Movement, look and stats ----

void MonsterBase::SetMoveDestination(mg::Vec3 pos) {
  if (monsterData->CurrentMS() == 0) return;
  if (mg::NavMeshAgent* agent = _agent.Get()) agent->SetDestination(pos);
}

void MonsterBase::AdjustAlphaOfMesh(float amount, bool useTween, float time) {
  for (const mg::Ref<mg::Renderer>& ref : _renderers) {
    mg::Renderer* r = ref.Get();
    if (!r) continue;
    if (useTween)
      mg::DOFloat(*r, mg::Renderer::kOpacity, amount, time);
    else
      r->SetFloat(mg::Renderer::kOpacity, amount);
  }
}

void MonsterBase::SetAttackSpeed(float amount) {
  // Floored: a speed of 0 or below would stop the attack pacing for good.
  if (!(amount >= kMinAttackSpeed)) amount = kMinAttackSpeed;
  monsterData->SetCurrentAS(amount);
  if (mg::Animator* a = _animator.Get()) a->SetFloat("AttackSpeed", amount);
  // Both times are derived from unscaled values, so repeated calls do not compound. An
  // autoAttackTime of 1.2 at speed 1.5 gives 0.8 seconds.
  monsterData->delayAttackTime = monsterData->CurrentAttackDelay() / amount;
  _autoAttackTime = monsterData->autoAttackTime / amount;
}

void MonsterBase::SetMovementSpeed(float amount) {
  monsterData->SetCurrentMS(amount);
  if (mg::NavMeshAgent* agent = _agent.Get()) agent->speed = amount;
}

void MonsterBase::SetDef(float amount) { monsterData->SetCurrentDef(amount); }
void MonsterBase::SetDamage(int32_t amount) { monsterData->SetCurrentDamage(amount); }

// ---- Damage and healing ----

void MonsterBase::Damage(float amount, MonsterBase* sourceDamage, bool isTrueDamage) {
  // Dead units are turned away here, so hits after death earn no coins and reflect nothing.
  if (!monsterData || monsterData->CurrentHp() <= 0 || !BattleRunning()) return;

  // The reflection goes out before this unit loses its own hit points, so even a killing blow is
  // answered. A counter amount of 0.3 returns 15 for a hit of 50.
  if (!isTrueDamage && sourceDamage)
    if (IBuff* counter = CheckExistBuff(BuffType::DAMAGE_COUNTER))
      // Reflected as true damage, so it never bounces back.
      sourceDamage->Damage(counter->GetBuffAmount() * amount, this, true);

  if (!monsterData->isBoss) {
    // Finishes a punch still running, so that the next one does not start from a half-shrunk scale
    // when hits come quickly.
    mg::DOComplete(transform());
    mg::DOPunchScale(transform(), mg::Vec3(-0.1f, -0.1f, -0.1f), 0.2f, 1, 1.0f);
  }
  if (HealthBarFade* bar = _hpBar.Get()) bar->Damaged(amount);
  if (amount > 0) GameSounds::Play(GameSounds::kHit);
  // May go below zero: 30 hit points minus 50.7 gives -20, which is why death is tested with <= 0.
  // The state is not changed here; Update picks the death up.
  monsterData->SetCurrentHp(ClampToInt32(static_cast<int64_t>(monsterData->CurrentHp()) - TruncateAmount(amount)));

  if (amount > 0 && _teamManager && _teamManager->teamId == 1)
    if (PlayerManager* pm = PlayerManager::Instance) {
      // Paid for each positive hit on a team 1 unit, not just for the kill. Two stars at
      // levelProgress 3 give 2 * 1.5 * 8 = 24 coins.
      const float reward = static_cast<float>(monsterData->star) * 1.5f *
                           std::exp2(static_cast<float>(pm->playerData.levelProgress));
      const int64_t coins = TruncateCoins(reward);  // saturates past the 64-bit range
      pm->AddCoin(coins, CoinReason::HIT);
      GameSounds::Play(GameSounds::kCoin);
      if (BattleManager* battle = BattleManager::Instance)
        battle->onCoinsEarned.Invoke(coins, headNub()->position() + mg::Vec3::Up() * 0.15f);
    }

  if (_myState == State::IDLE)
    if (mg::Animator* a = _animator.Get()) a->SetTrigger("Damage");
}

void MonsterBase::Heal(float amount) {
  // A unit at zero hit points cannot be brought back by healing.
  if (!monsterData || monsterData->CurrentHp() <= 0 || !BattleRunning()) return;
  if (mg::Pool* pool = mg::Pool::Find(kPool))
    if (mg::GameObject* fx = pool->Spawn(kHealFx, transform().position(), mg::Quat::Identity())) {
      fx->transform().localScale = mg::Vec3::One() * 0.5f;
      fx->SetActive(true);
    }
  int64_t hp = static_cast<int64_t>(monsterData->CurrentHp()) + TruncateAmount(amount);
  // From 90 hit points, a heal of 25.9 with a baseHP of 100 reaches 115 and is cut to 100. The bar
  // is still given the full 25.9.
  if (hp > monsterData->baseHP) hp = monsterData->baseHP;
  monsterData->SetCurrentHp(ClampToInt32(hp));
  if (HealthBarFade* bar = _hpBar.Get()) bar->Heal(amount);
}

// ---- Status effects ----

IBuff* MonsterBase::CheckExistBuff(BuffType type) const {
  // Searches from the end, so AddBuff controls which effect is found by where it inserts a new
  // one.
  for (size_t i = _listBuffAdded.size(); i-- > 0;)
    if (_listBuffAdded[i]->GetBuffType() == type) return _listBuffAdded[i].get();
  return nullptr;
}

void MonsterBase::AddBuff(std::shared_ptr<IBuff> buff) {
  if (!buff || !monsterData) return;
  const BuffType type = buff->GetBuffType();
  if (type == BuffType::STUN && monsterData->isBoss) return;  // bosses shrug stuns off unstarted
  const float amount = buff->GetBuffAmount();
  // CreateBuffFx adds this to the head position, so a head at height 1.8 gives -1.8 and the visual
  // lands at height 0.
  const float groundOffset = -headNub()->position().y;  // the burn visual stands on the ground

  IBuff* existing = CheckExistBuff(type);
  if (!existing) {
    switch (type) {
      case BuffType::STUN:
      case BuffType::FREEZE:
        _myState = State::DISABLE;
        CreateBuffFx(static_cast<int32_t>(type), 1.0f);
        break;
      case BuffType::BURNING: CreateBuffFx(static_cast<int32_t>(type), groundOffset); break;
      case BuffType::AS:
        SetAttackSpeed(monsterData->CurrentAS() + amount * monsterData->baseAS);
        // The pointer is not owning. It is valid because the same effect is listed below, and
        // RemoveBuff drops it from both.
        _speedShares.push_back(buff.get());
        break;
      case BuffType::MS:
        SetMovementSpeed(monsterData->CurrentMS() + amount * monsterData->baseMS);
        _speedShares.push_back(buff.get());
        break;
      case BuffType::DEF:
        monsterData->SetCurrentDef(monsterData->CurrentDef() + amount * monsterData->baseDef);
        CreateBuffFx(static_cast<int32_t>(type), 0.0f);
        break;
      default: break;
    }
    _listBuffAdded.push_back(buff);
  } else {
    switch (type) {
      case BuffType::STUN:
      case BuffType::SILENCE:
      case BuffType::FREEZE:
        // The new full duration, even when shorter than what remained.
        existing->SetTime(FullDuration(*buff));
        break;
      case BuffType::AS:
      case BuffType::MS:
        // Speed effects add up only when the newcomer is stronger. With base 1.0, a 0.3 effect
        // gives 1.3 and a following 0.5 gives 1.8; a later 0.2 changes nothing.
        if (amount > existing->GetBuffAmount()) {
          if (type == BuffType::AS)
            SetAttackSpeed(monsterData->CurrentAS() + amount * monsterData->baseAS);
          else
            SetMovementSpeed(monsterData->CurrentMS() + amount * monsterData->baseMS);
          _speedShares.push_back(buff.get());
          _listBuffAdded.push_back(buff);
        } else {
          // Placed in front so that CheckExistBuff goes on finding the effect that does add a
          // share, and later newcomers are compared with that one.
          _listBuffAdded.insert(_listBuffAdded.begin(), buff);  // listed, adds nothing
        }
        break;
      case BuffType::BURNING:
        CreateBuffFx(static_cast<int32_t>(type), groundOffset);  // burns stack and share one visual
        _listBuffAdded.push_back(buff);
        break;
      case BuffType::DEF:
        // Defence always stacks, and no second visual is needed since the type shares one.
        monsterData->SetCurrentDef(monsterData->CurrentDef() + amount * monsterData->baseDef);
        _listBuffAdded.push_back(buff);
        break;
      default: break;  // not listed
    }
  }
  // The first taunt is already listed at this point, so a FindTarget override that uses
  // FindLowestHpTarget will see it.
  if (type == BuffType::TAUNT) FindTarget();
  // Comes after listing, so an effect that ends itself on starting can be found and undone by
  // RemoveBuff.
  buff->OnStartBuff();  // an unlisted effect starts too, and then does nothing more
}

void MonsterBase::RemoveBuff(IBuff* buff) {
  auto it = std::find_if(_listBuffAdded.begin(), _listBuffAdded.end(),
                         [buff](const std::shared_ptr<IBuff>& b) { return b.get() == buff; });
  if (it == _listBuffAdded.end()) return;  // never listed, or already removed: nothing to take back
  // The list may hold the last owner, and the effect is still read after the erase.
  const std::shared_ptr<IBuff> keep = *it;
  _listBuffAdded.erase(it);
  const BuffType type = buff->GetBuffType();

  switch (type) {
    case BuffType::AS:
    case BuffType::MS:
      // The speed is rebuilt from the remaining shares instead of subtracting this one, because
      // SetAttackSpeed has a floor. With base 1 and a share of -0.98 the speed is held at 0.05;
      // subtracting would give 1.03, rebuilding gives 1. An effect that added no share leaves the
      // speed as it was.
      std::erase(_speedShares, buff);
      if (type == BuffType::AS)
        SetAttackSpeed(SpeedWithShares(type, monsterData->baseAS));
      else
        SetMovementSpeed(SpeedWithShares(type, monsterData->baseMS));
      break;
    case BuffType::STUN:
    case BuffType::FREEZE:
      if (monsterData->CurrentHp() > 0) _myState = State::IDLE;
      RemoveBuffFx(type);
      break;
    case BuffType::BURNING:
    case BuffType::POISON:
    case BuffType::DEF:
    case BuffType::DAMAGE:
      if (type == BuffType::DEF)
        monsterData->SetCurrentDef(monsterData->CurrentDef() - buff->GetBuffAmount() * monsterData->baseDef);
      // This effect has left the list already, so the shared visual goes only with the last one of
      // its type.
      if (!CheckExistBuff(type)) RemoveBuffFx(type);
      break;
    default: break;
  }
}

float MonsterBase::SpeedWithShares(BuffType type, float base) const {
  float sum = 0;
  for (const IBuff* b : _speedShares)
    if (b->GetBuffType() == type) sum += b->GetBuffAmount();
  return base * (1.0f + sum);  // with no share listed: exactly the base
}

void MonsterBase::ClearAllBuff() {
  // Last added goes first. RemoveBuff is virtual and may take out more than one entry, hence the
  // second size test.
  for (size_t i = _listBuffAdded.size(); i-- > 0;)
    if (i < _listBuffAdded.size()) RemoveBuff(_listBuffAdded[i].get());
}

void MonsterBase::ClearAllBadEffect() {
  for (size_t i = _listBuffAdded.size(); i-- > 0;)
    if (i < _listBuffAdded.size() && IsBad(_listBuffAdded[i]->GetBuffType())) RemoveBuff(_listBuffAdded[i].get());
}

void MonsterBase::CreateBuffFx(int32_t buffType, float offSetY) {
  mg::GameObject* fx = nullptr;
  // One visual per type. A living one is reused where it is, so offSetY matters only when it is
  // spawned; a handle whose object is gone leads to a new spawn.
  if (auto it = _buffObjectDict.find(buffType); it != _buffObjectDict.end()) fx = it->second.Get();
  if (!fx) {
    mg::Pool* pool = mg::Pool::Find(kPool);
    if (!pool) return;
    const mg::Vec3 at = headNub()->position() + mg::Vec3::Up() * offSetY;
    fx = pool->Spawn(std::to_string(buffType) + "_BuffFx", at, mg::Quat::Identity(), &transform());
    if (!fx) return;  // unknown template: the pool has said so
    _buffObjectDict[buffType] = fx->handle();
  }
  fx->SetActive(true);
}

void MonsterBase::RemoveBuffFx(BuffType type) {
  auto it = _buffObjectDict.find(static_cast<int32_t>(type));
  if (it == _buffObjectDict.end()) return;
  mg::GameObject* fx = it->second.Get();
  // Forgotten before despawning, so the next effect of this type asks the pool again rather than
  // reviving a parked object.
  _buffObjectDict.erase(it);
  if (!fx) return;
  // Despawning parks it under the pool's own object, off the unit.
  if (mg::Pool* pool = mg::Pool::Find(kPool)) pool->Despawn(fx);
}

void MonsterBase::CreateGeneralHitFx(mg::Vec3 pos, float scaleAmount) {
  mg::Pool* pool = mg::Pool::Find(kPool);
  // No parent is passed, so the visual is not tied to this unit's movement.
  mg::GameObject* fx = pool ? pool->Spawn(kGeneralHitFx, pos, mg::Quat::Identity()) : nullptr;
  if (!fx) return;
  fx->transform().localScale = mg::Vec3::One() * scaleAmount;
  fx->SetActive(true);
}

// ---- Template parts and read-outs ----

void MonsterBase::SetAnimator(mg::Animator* animator) { _animator = animator; }
// Call it before Init, which sets speed and stopping distance on the agent it finds here.
void MonsterBase::SetAgent(mg::NavMeshAgent* agent) { _agent = agent; }
void MonsterBase::SetHeadNub(mg::Transform* headNub) {
  _headNub = headNub ? headNub->gameObject->handle() : mg::ObjectHandle{};
}

HealthBarFade* MonsterBase::hpBar() const { return _hpBar.Get(); }
mg::Animator* MonsterBase::animator() const { return _animator.Get(); }
mg::NavMeshAgent* MonsterBase::agent() const { return _agent.Get(); }

// Falls back to the unit's own transform, which is why callers use the result without a null test.
mg::Transform* MonsterBase::headNub() const {
  if (mg::GameObject* nub = _headNub.Get()) return &nub->transform();
  return &transform();
}

mg::GameObject* MonsterBase::buffObject(BuffType type) const {
  auto it = _buffObjectDict.find(static_cast<int32_t>(type));
  // Also null when the entry exists but its object has been destroyed.
  return it == _buffObjectDict.end() ? nullptr : it->second.Get();
}
