/*
 * Runs the attack as short tweens: the hand orb grows at wind-up and shrinks at the end, while a
 * release spawns a beam and an orb and steers both from one tween on the beam. The callbacks hold
 * references and handles that they test on use, and look the target up again through the wizard,
 * so a unit that disappears in flight stops the updates and the hit.
 */
#include "monsters/ElectroWizard.h"

#include "monsters/ElectroBeam.h"
#include "monsters/ShotFlight.h"
#include "platform/LineRenderer.h"
#include "platform/Pool.h"
#include "platform/Tween.h"

void ElectroWizard::StartAutoAttack() {
  mg::GameObject* orb = _electroOrbs[0];
  if (!orb) return;
  // A shrink left over from the previous EndAutoAttack would fight this growth over the same
  // scale.
  mg::DOKill(orb->transform());
  orb->transform().localScale = mg::Vec3::Zero();
  orb->SetActive(true);
  mg::DOScale(orb->transform(), kHandOrbScale, kHandOrbTime);
}

void ElectroWizard::AutoAttackRelease() {
  MonsterBase* target = _target.Get();
  if (!target) return;
  mg::Pool* pool = mg::Pool::Find(kPool);
  mg::GameObject* beam = pool ? pool->Spawn(kBeam) : nullptr;
  if (!beam) return;
  const mg::Vec3 from = _firePointAA ? _firePointAA->position() : ShotFlight::Chest(*this);
  auto* line = beam->GetComponent<mg::LineRenderer>();
  if (auto* electro = beam->GetComponent<ElectroBeam>()) electro->Init(_firePointAA ? _firePointAA : &transform());
  if (line) {
    // Both ends start at the same point, so the beam has no length until an update stretches it.
    line->SetPosition(0, from);
    line->SetPosition(1, from);
  }
  beam->transform().SetPosition(from);
  mg::GameObject* orb = ShotFlight::Spawn(kOrb, from, mg::Quat::Identity(), kOrbScale);

  mg::Ref<ElectroWizard> self(this);
  mg::Ref<mg::LineRenderer> lineRef(line);
  const mg::ObjectHandle orbHandle = orb ? orb->handle() : mg::ObjectHandle{};
  // The end of this move is fixed at launch; the line and the orb instead take the head's current
  // position at each update.
  mg::DOMove(beam->transform(), ShotFlight::Head(*target), kBeamTime)
      .OnUpdate([self, lineRef, orbHandle] {
        ElectroWizard* wizard = self.Get();
        MonsterBase* aim = wizard ? wizard->_target.Get() : nullptr;
        if (!aim) return;
        const mg::Vec3 head = ShotFlight::Head(*aim);
        if (mg::GameObject* o = orbHandle.Get()) o->transform().SetPosition(head);
        if (mg::LineRenderer* l = lineRef.Get()) {
          l->SetPosition(0, wizard->_firePointAA ? wizard->_firePointAA->position() : ShotFlight::Chest(*wizard));
          l->SetPosition(1, head);
        }
      })
      .OnComplete([self] {
        ElectroWizard* wizard = self.Get();
        MonsterBase* aim = wizard ? wizard->_target.Get() : nullptr;
        // Damage is read on arrival, so a change during the flight counts.
        if (aim) aim->Damage(static_cast<float>(wizard->monsterData->CurrentDamage()), nullptr, false);
      });
}

void ElectroWizard::EndAutoAttack() {
  MonsterBase::EndAutoAttack();
  mg::GameObject* orb = _electroOrbs[0];
  if (!orb) return;
  mg::ObjectHandle handle = orb->handle();
  mg::DOScale(orb->transform(), 0.0f, kHandOrbTime).OnComplete([handle] {
    if (mg::GameObject* o = handle.Get()) o->SetActive(false);
  });
}

void ElectroWizard::Dead() {
  MonsterBase::Dead();
  for (mg::GameObject* orb : _electroOrbs)
    if (orb) orb->SetActive(false);
  if (_electroOrbSkill) _electroOrbSkill->SetActive(false);
}
