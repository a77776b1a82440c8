#include "battle/MonsterBase.h"

#include "battle/TeamManager.h"
#include "platform/Animator.h"
#include "platform/NavMeshAgent.h"
#include "platform/Renderer.h"

MonsterBase::MonsterBase() = default;
MonsterBase::~MonsterBase() = default;

void MonsterBase::Init(std::unique_ptr<MonsterData> data, TeamManager* teamManager) {
  monsterData = std::move(data);
  _teamManager = teamManager;
  onDeadEvent = mg::MyIntEvent();
}

void MonsterBase::StartBattle() { _myState = MonsterState::MOVING; }
void MonsterBase::Update() {}
void MonsterBase::OnDestroy() {}
void MonsterBase::Damage(float, MonsterBase*, bool) {}
void MonsterBase::Dead() {}
void MonsterBase::Heal(float) {}
void MonsterBase::StartAutoAttack() {}
void MonsterBase::AutoAttackRelease() {}
void MonsterBase::EndAutoAttack() {}
void MonsterBase::StartSkillAttack() {}
void MonsterBase::SkillRelease() {}
void MonsterBase::EndSkillAttack() {}
void MonsterBase::AddBuff(std::shared_ptr<IBuff>) {}
void MonsterBase::RemoveBuff(IBuff*) {}
IBuff* MonsterBase::CheckExistBuff(BuffType) const { return nullptr; }
void MonsterBase::ClearAllBuff() {}
void MonsterBase::ClearAllBadEffect() {}
void MonsterBase::CreateHPBar() {}
void MonsterBase::AdjustAlphaOfMesh(float, bool, float) {}
void MonsterBase::SetAnimator(mg::Animator* animator) { _animator = animator; }
void MonsterBase::SetAgent(mg::NavMeshAgent* agent) { _agent = agent; }
void MonsterBase::SetHeadNub(mg::Transform* headNub) { _headNub = headNub ? headNub->gameObject->handle() : mg::ObjectHandle{}; }
HealthBarFade* MonsterBase::hpBar() const { return nullptr; }
mg::Animator* MonsterBase::animator() const { return _animator.Get(); }
mg::NavMeshAgent* MonsterBase::agent() const { return _agent.Get(); }
mg::Transform* MonsterBase::headNub() const { return &transform(); }
mg::GameObject* MonsterBase::buffObject(BuffType) const { return nullptr; }
bool MonsterBase::IsTargetInAttackRange() const { return false; }
bool MonsterBase::CheckTargetInRange(const MonsterBase*) const { return false; }
void MonsterBase::MovingState() {}
void MonsterBase::IdleState() {}
void MonsterBase::AutoAttackState() {}
void MonsterBase::CastingState() {}
void MonsterBase::DeadState() {}
void MonsterBase::FindTarget() {}
MonsterBase* MonsterBase::FindNearestTarget(float, const std::vector<MonsterBase*>*) const { return nullptr; }
void MonsterBase::FindLowestHpTarget() {}
std::vector<MonsterBase*> MonsterBase::GetListMonsterInRadius(mg::Vec3, float) const { return {}; }
std::vector<MonsterBase*> MonsterBase::GetListAllyInRadius(mg::Vec3, float) const { return {}; }
std::vector<MonsterBase*> MonsterBase::AllAliveEnemies() const { return {}; }
float MonsterBase::GetDistanceToTarget() const { return 0; }
void MonsterBase::SetMoveDestination(mg::Vec3) {}
void MonsterBase::SetAttackSpeed(float) {}
void MonsterBase::SetMovementSpeed(float) {}
void MonsterBase::SetDef(float) {}
void MonsterBase::SetDamage(int32_t) {}
void MonsterBase::CreateBuffFx(int32_t, float) {}
void MonsterBase::CreateGeneralHitFx(mg::Vec3, float) {}
void MonsterBase::FaceTarget() {}
void MonsterBase::StartCast(double) {}
void MonsterBase::SetAnimBool(const char*, bool) {}
void MonsterBase::DestroyHpBar() {}
void MonsterBase::RemoveBuffFx(BuffType) {}
float MonsterBase::SpeedWithShares(BuffType, float base) const { return base; }
