#pragma once
// A monster unit, the player's or the enemy's: its stats, its bar, the
// per-frame state machine that walks, turns, attacks and casts, targeting,
// and the hits, heals and status effects it takes. The monster kinds derive
// from it and override the attack operations their clips call.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/IAttack.h"
#include "battle/IBuff.h"
#include "battle/IDamageable.h"
#include "data/BuffType.h"
#include "data/MonsterData.h"
#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/Math.h"

class TeamManager;
class HealthBarFade;

namespace mg {
class Animator;
class NavMeshAgent;
class Renderer;
}  // namespace mg

class MonsterBase : public mg::Behaviour, public IAttack, public IDamageable<float> {
 public:
  enum class MonsterState : int32_t { IDLE, MOVING, ATTACKING, CASTING, DEAD, WIN, LOSE, DISABLE };

  // Pool and template names the unit uses.
  static constexpr const char* kPool = "MyPool";
  static constexpr const char* kHpBar = "HpBar";
  static constexpr const char* kHpBarRed = "HpBarRed";
  static constexpr const char* kSmokeExplosion = "SmokeExplosion";
  static constexpr const char* kHealFx = "HealFx";
  static constexpr const char* kGeneralHitFx = "WarriorKCHitFx";
  static constexpr float kFindTargetDistance = 20.0f;
  static constexpr float kLowestHpBound = 10000.0f;
  static constexpr float kFacingFraction = 0.01f;
  static constexpr float kDestroyDelay = 2.0f;
  static constexpr float kMinAttackSpeed = 0.05f;  // keeps the attack pacing finite

  std::unique_ptr<MonsterData> monsterData;
  mg::MyIntEvent onDeadEvent;
  std::string kind;  // the template's kind name, for dumps

  MonsterBase();
  ~MonsterBase() override;

  // Lifecycle. Init is called by the board code right after the object is made.
  virtual void Init(std::unique_ptr<MonsterData> data, TeamManager* teamManager);
  virtual void StartBattle();
  void Update() override;  // the per-frame step
  void OnDestroy() override;

  // IDamageable. `Damage` ignores hits on the dead and outside a running battle.
  void Damage(float amount, MonsterBase* sourceDamage, bool isTrueDamage) override;
  void Dead() override;
  void Heal(float amount);

  // IAttack: called by the attack and cast clips.
  void StartAutoAttack() override;
  void AutoAttackRelease() override;
  void EndAutoAttack() override;
  void StartSkillAttack() override;
  void SkillRelease() override;
  void EndSkillAttack() override;

  // Status effects. AddBuff takes the effect over and starts it.
  virtual void AddBuff(std::shared_ptr<IBuff> buff);
  virtual void RemoveBuff(IBuff* buff);
  // The listed effect of that type nearest the end of the list, or null.
  IBuff* CheckExistBuff(BuffType type) const;
  void ClearAllBuff();
  void ClearAllBadEffect();

  void CreateHPBar();
  void AdjustAlphaOfMesh(float amount, bool useTween, float time);

  // Template parts. Init falls back to the object's own Animator and
  // NavMeshAgent and to a child named "HeadNub" (else the unit itself).
  void SetAnimator(mg::Animator* animator);
  void SetAgent(mg::NavMeshAgent* agent);
  void SetHeadNub(mg::Transform* headNub);

  // Read-outs for the battle flow, bars and dumps.
  TeamManager* team() const { return _teamManager; }
  MonsterState state() const { return _myState; }
  MonsterBase* target() const { return _target.Get(); }
  HealthBarFade* hpBar() const;
  mg::Animator* animator() const;
  mg::NavMeshAgent* agent() const;
  mg::Transform* headNub() const;  // never null while the unit exists
  const std::vector<std::shared_ptr<IBuff>>& buffs() const { return _listBuffAdded; }
  // The visual of an effect type, or nullptr.
  mg::GameObject* buffObject(BuffType type) const;
  bool isDead() const { return _isDead; }
  float autoAttackTime() const { return _autoAttackTime; }
  double endTimeAutoAttack() const { return _endTimeAutoAttack; }
  double endTimeCastSkill() const { return _endTimeCastSkill; }
  bool IsTargetInAttackRange() const;
  bool CheckTargetInRange(const MonsterBase* target) const;

 protected:
  // State handlers, run only by the per-frame step.
  virtual void MovingState();
  virtual void IdleState();
  virtual void AutoAttackState();
  virtual void CastingState();
  virtual void DeadState();

  // Targeting.
  virtual void FindTarget();
  // The nearest living enemy closer than maxDistance and not in `others`
  // (null: no exclusions); else the living enemy latest in the enemy list.
  MonsterBase* FindNearestTarget(float maxDistance, const std::vector<MonsterBase*>* others) const;
  void FindLowestHpTarget();
  std::vector<MonsterBase*> GetListMonsterInRadius(mg::Vec3 center, float radius) const;
  std::vector<MonsterBase*> GetListAllyInRadius(mg::Vec3 center, float radius) const;
  std::vector<MonsterBase*> AllAliveEnemies() const;
  float GetDistanceToTarget() const;  // squared

  void SetMoveDestination(mg::Vec3 pos);
  void SetAttackSpeed(float amount);
  void SetMovementSpeed(float amount);
  void SetDef(float amount);
  void SetDamage(int32_t amount);
  void CreateBuffFx(int32_t buffType, float offSetY);
  void CreateGeneralHitFx(mg::Vec3 pos, float scaleAmount);

  // Turns a little towards the target (once per frame).
  void FaceTarget();
  void StartCast(double now);
  void SetAnimBool(const char* name, bool value);

  mg::Ref<HealthBarFade> _hpBar;
  mg::Ref<mg::Animator> _animator;
  TeamManager* _teamManager = nullptr;
  mg::ObjectHandle _headNub;
  mg::Ref<mg::NavMeshAgent> _agent;
  MonsterState _myState = MonsterState::IDLE;
  std::vector<std::shared_ptr<IBuff>> _listBuffAdded;
  mg::Ref<MonsterBase> _target;
  std::vector<mg::Ref<mg::Renderer>> _renderers;
  bool _isDead = false;
  double _endTimeAutoAttack = 0;  // real-time clock seconds
  double _endTimeCastSkill = 0;
  float _autoAttackTime = 0;
  std::map<int32_t, mg::ObjectHandle> _buffObjectDict;

 private:
  void DestroyHpBar();
  void RemoveBuffFx(BuffType type);
  // Base × (1 + the listed shares of that type): AS or MS.
  float SpeedWithShares(BuffType type, float base) const;

  // Listed AS and MS effects that added their share when they were added.
  std::vector<const IBuff*> _speedShares;
};
