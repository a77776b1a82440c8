#include "monsters/MonsterFactory.h"

#include <algorithm>

#include "data/MonsterTemplate.h"
#include "monsters/MeleeMonster.h"
#include "monsters/MonsterAnimations.h"
#include "monsters/RangeMonster.h"
#include "platform/Animator.h"
#include "platform/Log.h"
#include "platform/NavMeshAgent.h"
#include "platform/ParticleEffect.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/WeaponTrail.h"

namespace {

// The kinds that shoot; every other kind strikes.
const char* const kRangedKinds[] = {"RangeMonster", "ArcherRi",      "Succubus", "PriestRO",
                                    "FallenAngel",  "ElectroWizard", "WizardGin"};

constexpr float kBodyHeight = 0.45f;
constexpr float kHeadNubHeight = 1.2f;

struct Model {
  mg::Transform* body = nullptr;
  mg::Transform* weaponHand = nullptr;
  mg::Transform* headNub = nullptr;
};

mg::Transform* Node(mg::GameObject& parent, const char* name, mg::Vec3 at, bool active = true) {
  mg::GameObject* go = parent.scene().CreateObject(name, &parent.transform(), active);
  go->transform().localPosition = at;
  return &go->transform();
}

mg::Transform* Part(mg::GameObject& parent, const char* name, mg::Vec3 at, const std::string& mesh) {
  mg::Transform* t = Node(parent, name, at);
  t->gameObject->AddComponent<mg::Renderer>()->mesh = mesh;
  return t;
}

Model BuildModel(mg::GameObject& go, const std::string& kind) {
  Model m;
  m.body = Part(go, "Body", {0, kBodyHeight, 0}, kind + "/body");
  Part(*m.body->gameObject, "Head", {0, 0.45f, 0}, kind + "/head");
  m.weaponHand = Part(*m.body->gameObject, "WeaponHand", {0.3f, 0.05f, 0.1f}, kind + "/weapon");
  Part(*m.body->gameObject, "OffHand", {-0.3f, 0.05f, 0.1f}, kind + "/hand");
  m.headNub = Node(go, "HeadNub", {0, kHeadNubHeight, 0});
  return m;
}

float Number(const mg::Json& data, const char* name, float fallback) {
  mg::ReadMember(data, name, fallback);
  return fallback;
}

MonsterBase* AddRanged(mg::GameObject& go, const Model& model, const mg::Json& data) {
  auto* unit = go.AddComponent<RangeMonster>();
  unit->_firePointAA = Node(*model.weaponHand->gameObject, "FirePoint", {0, 0.1f, 0.3f});
  unit->_arrowFlySpeed = Number(data, "_arrowFlySpeed", unit->_arrowFlySpeed);
  mg::ReadMember(data, "_projectileName", unit->_projectileName);
  unit->_projectileScale = Number(data, "_projectileScale", unit->_projectileScale);
  unit->_projectileScaleTime = Number(data, "_projectileScaleTime", unit->_projectileScaleTime);
  mg::ReadMember(data, "_impactFxName", unit->_impactFxName);
  unit->_impactScale = Number(data, "_impactScale", unit->_impactScale);
  mg::ReadMember(data, "_isParabola", unit->_isParabola);
  return unit;
}

MonsterBase* AddMelee(mg::GameObject& go, const Model& model, const mg::Json& data) {
  auto* unit = go.AddComponent<MeleeMonster>();
  unit->_hitFxScale = Number(data, "_hitFxScale", unit->_hitFxScale);

  mg::Transform* slash = Node(*model.body->gameObject, "SlashFx", {0, 0.1f, 0.6f}, false);
  auto* burst = slash->gameObject->AddComponent<mg::ParticleEffect>();
  burst->looping = false;
  burst->duration = 0.3f;
  burst->burstCount = 12;
  burst->startLifetime = 0.25f;
  burst->startSpeed = 2.0f;
  unit->_slashFx = slash->gameObject;

  mg::Transform* trail = Node(*model.weaponHand->gameObject, "WeaponTrail", {0, 0.5f, 0}, false);
  unit->_weaponTrail = trail->gameObject->AddComponent<mg::WeaponTrail>();
  return unit;
}

}  // namespace

bool MonsterFactory::Knows(const std::string& kind) { return MonsterTemplate::IsKnownKind(kind); }

MonsterFactory::Family MonsterFactory::FamilyOf(const std::string& kind) {
  const bool ranged = std::find(std::begin(kRangedKinds), std::end(kRangedKinds), kind) != std::end(kRangedKinds);
  return ranged ? Family::Ranged : Family::Melee;
}

MonsterBase* MonsterFactory::AddUnit(mg::GameObject& object, const std::string& kind, const mg::Json& templateData) {
  if (!Knows(kind)) {
    mg::Log::Error("monster template \"" + object.name + "\": unknown kind \"" + kind + "\"");
    return nullptr;
  }
  const Model model = BuildModel(object, kind);
  auto* agent = object.AddComponent<mg::NavMeshAgent>();
  auto* animator = object.AddComponent<mg::Animator>();
  animator->SetController(MonsterAnimations::ForKind(object.scene().services().assetsDir, kind));

  MonsterBase* unit = FamilyOf(kind) == Family::Ranged ? AddRanged(object, model, templateData)
                                                       : AddMelee(object, model, templateData);
  unit->kind = kind;
  unit->SetAnimator(animator);
  unit->SetAgent(agent);
  unit->SetHeadNub(model.headNub);
  return unit;
}
