/*
 * Turns a kind name and its template data into a working unit. AddUnit builds the same tree of
 * nodes for every kind, adds the agent and the animator, and then calls the kind's builder, which
 * adds the unit component and hangs fire points, trails and effects on that tree. Builders reach
 * the tree through Model or by node path, so it has to exist before they run. Trails, glows and
 * orbs are created hidden and are shown later, for instance by clip events.
 */
#include "monsters/MonsterFactory.h"

#include <algorithm>
#include <map>

#include "data/MonsterTemplate.h"
#include "monsters/AnimationBindingAction.h"
#include "monsters/ArcherRi.h"
#include "monsters/CentaurBoss.h"
#include "monsters/Cyclops.h"
#include "monsters/DarkElf.h"
#include "monsters/Defender.h"
#include "monsters/DragonBoss.h"
#include "monsters/ElectroWizard.h"
#include "monsters/FallenAngel.h"
#include "monsters/FighterBear.h"
#include "monsters/GuardianK.h"
#include "monsters/Ipris.h"
#include "monsters/KnightGBoss.h"
#include "monsters/MeleeMonster.h"
#include "monsters/NinjaSu.h"
#include "monsters/PriestRO.h"
#include "monsters/Succubus.h"
#include "monsters/WarriorKC.h"
#include "monsters/WizardGin.h"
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

// Heights are local to the parent: the head sits 0.45 above a body at 0.45, so 0.9 above the
// unit's root, and the nub is 0.3 higher at 1.2.
constexpr float kBodyHeight = 0.45f;
constexpr float kHeadNubHeight = 1.2f;

// Holds only the nodes handed on directly; the off hand and the head are found by path instead.
struct Model {
  mg::Transform* body = nullptr;
  mg::Transform* weaponHand = nullptr;
  mg::Transform* headNub = nullptr;
};

// Inactive nodes are created that way rather than switched off afterwards, so components are added
// while the object is still off.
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

// The names Body, Head and OffHand are looked up later by path, so they must match those lookups.
// Mesh names start with the kind, such as Cyclops/body.
Model BuildModel(mg::GameObject& go, const std::string& kind) {
  Model m;
  m.body = Part(go, "Body", {0, kBodyHeight, 0}, kind + "/body");
  Part(*m.body->gameObject, "Head", {0, 0.45f, 0}, kind + "/head");
  m.weaponHand = Part(*m.body->gameObject, "WeaponHand", {0.3f, 0.05f, 0.1f}, kind + "/weapon");
  Part(*m.body->gameObject, "OffHand", {-0.3f, 0.05f, 0.1f}, kind + "/hand");
  // A child of the root, not of Body, so moving Body leaves it in place.
  m.headNub = Node(go, "HeadNub", {0, kHeadNubHeight, 0});
  return m;
}

// The by-value fallback doubles as the output: ReadMember works on the local copy, which still
// holds the default if nothing is written to it.
float Number(const mg::Json& data, const char* name, float fallback) {
  mg::ReadMember(data, name, fallback);
  return fallback;
}

constexpr mg::Color kElfBlade{0.4f, 0.95f, 1.0f};
constexpr mg::Color kNinjaRed{0.95f, 0.15f, 0.15f};

// Code that shows the trail must switch its object on and then call Activate, as it is created
// inactive.
mg::WeaponTrail* Trail(mg::Transform& hand, mg::Color color = mg::Color::White()) {
  auto* trail = Node(*hand.gameObject, "WeaponTrail", {0, 0.5f, 0}, false)->gameObject->AddComponent<mg::WeaponTrail>();
  trail->color = color;
  return trail;
}

mg::GameObject* Glow(mg::GameObject& parent, const char* name, mg::Vec3 at, bool looping, float duration) {
  mg::GameObject* go = Node(parent, name, at, false)->gameObject;
  auto* fx = go->AddComponent<mg::ParticleEffect>();
  fx->looping = looping;
  fx->duration = duration;
  // A looping glow emits steadily; a one-shot throws 24 particles at once, with its rate at zero
  // so nothing trickles out beside the burst.
  if (looping) {
    fx->emissionRate = 24;
  } else {
    fx->burstCount = 24;
    fx->emissionRate = 0;
  }
  fx->startLifetime = 0.5f;
  fx->startSpeed = 1.5f;
  fx->startSize = 0.15f;
  return go;
}

// Part has no inactive option, so the orb is switched off after it is made.
mg::GameObject* Orb(mg::Transform& parent, const char* name, mg::Vec3 at) {
  mg::Transform* t = Part(*parent.gameObject, name, at, "ElectroOrb");
  t->gameObject->SetActive(false);
  return t->gameObject;
}

// Creates a new node on each call, so a builder calls it once and reuses the pointer.
mg::Transform* FirePoint(const Model& m) { return Node(*m.weaponHand->gameObject, "FirePoint", {0, 0.1f, 0.3f}); }
// Needs the tree from BuildModel; callers dereference the result directly, so the path must match
// the node names.
mg::Transform* OffHand(mg::GameObject& go) { return go.transform().Find("Body/OffHand"); }

// Each read passes the component's own default as the fallback, so a template needs to list only
// what it changes.
MonsterBase* AddRanged(mg::GameObject& go, const Model& model, const mg::Json& data) {
  auto* unit = go.AddComponent<RangeMonster>();
  unit->_firePointAA = FirePoint(model);
  unit->_arrowFlySpeed = Number(data, "_arrowFlySpeed", unit->_arrowFlySpeed);
  mg::ReadMember(data, "_projectileName", unit->_projectileName);
  unit->_projectileScale = Number(data, "_projectileScale", unit->_projectileScale);
  unit->_projectileScaleTime = Number(data, "_projectileScaleTime", unit->_projectileScaleTime);
  mg::ReadMember(data, "_impactFxName", unit->_impactFxName);
  unit->_impactScale = Number(data, "_impactScale", unit->_impactScale);
  mg::ReadMember(data, "_isParabola", unit->_isParabola);
  return unit;
}

// Also serves known kinds that have no entry in the builder table.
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
  unit->_weaponTrail = Trail(*model.weaponHand);
  return unit;
}

MonsterBase* AddArcher(mg::GameObject& go, const Model& m, const mg::Json& data) {
  auto* unit = go.AddComponent<ArcherRi>();
  unit->_firePointAA = FirePoint(m);
  unit->_arrowFlySpeed = Number(data, "_arrowFlySpeed", unit->_arrowFlySpeed);
  return unit;
}

MonsterBase* AddElectroWizard(mg::GameObject& go, const Model& m, const mg::Json&) {
  auto* unit = go.AddComponent<ElectroWizard>();
  unit->_firePointAA = FirePoint(m);
  // The slots matter: ElectroWizard grows and shrinks slot 0 in the attack, so that orb hangs on
  // the fire point of the weapon hand.
  unit->_electroOrbs[0] = Orb(*unit->_firePointAA, "AttackOrb", {0, 0, 0});
  unit->_electroOrbs[1] = Orb(*OffHand(go), "SecondOrb", {0, 0.15f, 0.1f});
  unit->_electroOrbSkill = Orb(*m.body, "SkillOrb", {0, 0.9f, 0.2f});
  return unit;
}

MonsterBase* AddFallenAngel(mg::GameObject& go, const Model& m, const mg::Json&) {
  auto* unit = go.AddComponent<FallenAngel>();
  unit->_firePoint = FirePoint(m);
  return unit;
}

MonsterBase* AddPriest(mg::GameObject& go, const Model& m, const mg::Json&) {
  auto* unit = go.AddComponent<PriestRO>();
  unit->_firePointAA = FirePoint(m);
  // Glows while the priest waits on the board; the battle start hides it.
  unit->_auraHealSkill = Glow(go, "AuraHealSkill", {0, 0.05f, 0}, true, 1.0f);
  // Glow returns an inactive object, so this one has to be switched on explicitly.
  unit->_auraHealSkill->SetActive(true);
  return unit;
}

MonsterBase* AddSuccubus(mg::GameObject& go, const Model& m, const mg::Json&) {
  auto* unit = go.AddComponent<Succubus>();
  unit->_firePointAA = FirePoint(m);
  return unit;
}

MonsterBase* AddFireWizard(mg::GameObject& go, const Model& m, const mg::Json&) {
  auto* unit = go.AddComponent<WizardGin>();
  unit->firePointAA = FirePoint(m);
  // The book point sits on the off hand, opposite the fire point on the weapon hand.
  unit->_firePointBook = Node(*OffHand(go)->gameObject, "BookPoint", {0, 0.2f, 0.15f});
  return unit;
}

MonsterBase* AddCyclops(mg::GameObject& go, const Model& m, const mg::Json&) {
  auto* unit = go.AddComponent<Cyclops>();
  unit->_trailFx = Trail(*m.weaponHand, {0.8f, 0.75f, 0.6f});
  return unit;
}

MonsterBase* AddDarkElf(mg::GameObject& go, const Model& m, const mg::Json& data) {
  auto* unit = go.AddComponent<DarkElf>();
  mg::ReadMember(data, "_blinkFx", unit->_blinkFx);
  unit->_weaponFx[0] = Trail(*m.weaponHand, kElfBlade);
  unit->_weaponFx[1] = Trail(*OffHand(go), kElfBlade);
  return unit;
}

MonsterBase* AddBear(mg::GameObject& go, const Model& m, const mg::Json&) {
  auto* unit = go.AddComponent<FighterBear>();
  // The order sets the clip event's number: 0 punches from the weapon hand, 1 from the off hand.
  unit->hands = {m.weaponHand, OffHand(go)};
  return unit;
}

// A clip-bound call list: 0 shows the trails, 1 fades them.
void BindTrails(mg::GameObject& go, std::vector<mg::WeaponTrail*> trails, float fadeTime) {
  auto* binding = go.AddComponent<AnimationBindingAction>();
  // Both lists must exist before the loop indexes them; two trails give two calls in each.
  binding->onActions.resize(2);
  for (mg::WeaponTrail* trail : trails) {
    // Handles are stored instead of pointers, and the object is switched on before Activate
    // because Trail creates it off.
    binding->onActions[0].push_back({trail->gameObject->handle(), [](mg::GameObject& t) {
                                       t.SetActive(true);
                                       t.GetComponent<mg::WeaponTrail>()->Activate();
                                     }});
    // The fade time is captured by copy because the call runs after this function has returned.
    binding->onActions[1].push_back({trail->gameObject->handle(), [fadeTime](mg::GameObject& t) {
                                       t.GetComponent<mg::WeaponTrail>()->StopSmoothly(fadeTime);
                                     }});
  }
}

MonsterBase* AddNinja(mg::GameObject& go, const Model& m, const mg::Json&) {
  auto* unit = go.AddComponent<NinjaSu>();
  unit->_weaponFx[0] = Trail(*m.weaponHand, kNinjaRed);
  unit->_weaponFx[1] = Trail(*OffHand(go), kNinjaRed);
  unit->_skillFx = Glow(*m.body->gameObject, "SkillFx", {0, 0.2f, 0.3f}, false, NinjaSu::kSkillFxTime);
  BindTrails(go, {unit->_weaponFx[0], unit->_weaponFx[1]}, NinjaSu::kTrailFadeTime);
  return unit;
}

MonsterBase* AddCentaur(mg::GameObject& go, const Model& m, const mg::Json&) {
  auto* unit = go.AddComponent<CentaurBoss>();
  unit->_rightSlashPos = Node(*m.weaponHand->gameObject, "RightSlashPos", {0, 0.4f, 0.3f});
  unit->_leftSlashPos = Node(*OffHand(go)->gameObject, "LeftSlashPos", {0, 0.4f, 0.3f});
  unit->_autoAttacklashPos = Node(*m.body->gameObject, "AutoAttackSlashPos", {0, 0.1f, 0.7f});
  return unit;
}

MonsterBase* AddDragon(mg::GameObject& go, const Model&, const mg::Json&) {
  auto* unit = go.AddComponent<DragonBoss>();
  mg::Transform* head = go.transform().Find("Body/Head");
  // Plays once per breath.
  mg::GameObject* breath = Glow(*head->gameObject, "FireSkillFx", {0, 0, 0.4f}, false, 0.6f);
  unit->_fireSkillFx = breath->GetComponent<mg::ParticleEffect>();
  // Replaces the 1.5 set by Glow, so it has to follow that call.
  unit->_fireSkillFx->startSpeed = 5.0f;
  return unit;
}

MonsterBase* AddKnight(mg::GameObject& go, const Model& m, const mg::Json&) {
  auto* unit = go.AddComponent<KnightGBoss>();
  // This trail is run by the knight's skill methods, separately from the sweep bound below.
  unit->_trailFx = Trail(*m.weaponHand, {1.0f, 0.8f, 0.3f});
  // The sweep's look: the cast clip shows it (0) and takes it away (1).
  mg::GameObject* sweep = Glow(*m.body->gameObject, "SweepFx", {0, -0.3f, 1.2f}, true, 1.0f);
  sweep->GetComponent<mg::ParticleEffect>()->startSpeed = 3.0f;
  auto* binding = go.AddComponent<AnimationBindingAction>();
  binding->onActions = {{{sweep->handle(), [](mg::GameObject& o) { o.SetActive(true); }}},
                        {{sweep->handle(), [](mg::GameObject& o) { o.SetActive(false); }}}};
  return unit;
}

// The unused parameters keep the signature equal to Builder, so kinds with nothing to wire can
// share the table.
template <class T>
MonsterBase* AddPlain(mg::GameObject& go, const Model&, const mg::Json&) {
  return go.AddComponent<T>();
}

using Builder = MonsterBase* (*)(mg::GameObject&, const Model&, const mg::Json&);

// Returns null for a kind without an entry, which AddUnit turns into AddMelee.
Builder BuilderOf(const std::string& kind) {
  static const std::map<std::string, Builder> builders = {
      {"RangeMonster", AddRanged},          {"MeleeMonster", AddMelee},
      {"ArcherRi", AddArcher},              {"ElectroWizard", AddElectroWizard},
      {"FallenAngel", AddFallenAngel},      {"PriestRO", AddPriest},
      {"Succubus", AddSuccubus},            {"WizardGin", AddFireWizard},
      {"Ipris", AddPlain<Ipris>},           {"Cyclops", AddCyclops},
      {"DarkElf", AddDarkElf},              {"Defender", AddPlain<Defender>},
      {"FighterBear", AddBear},             {"GuardianK", AddPlain<GuardianK>},
      {"NinjaSu", AddNinja},                {"WarriorKC", AddPlain<WarriorKC>},
      {"CentaurBoss", AddCentaur},          {"DragonBoss", AddDragon},
      {"KnightGBoss", AddKnight},
  };
  auto it = builders.find(kind);
  return it == builders.end() ? nullptr : it->second;
}

}  // namespace

bool MonsterFactory::Knows(const std::string& kind) { return MonsterTemplate::IsKnownKind(kind); }

// Any name outside the list counts as melee, even an unknown one, so a new shooter has to be added
// to kRangedKinds as well as to the builder table.
MonsterFactory::Family MonsterFactory::FamilyOf(const std::string& kind) {
  const bool ranged = std::find(std::begin(kRangedKinds), std::end(kRangedKinds), kind) != std::end(kRangedKinds);
  return ranged ? Family::Ranged : Family::Melee;
}

MonsterBase* MonsterFactory::AddUnit(mg::GameObject& object, const std::string& kind, const mg::Json& templateData) {
  // Tested first, so an unknown kind leaves the object untouched.
  if (!Knows(kind)) {
    mg::Log::Error("monster template \"" + object.name + "\": unknown kind \"" + kind + "\"");
    return nullptr;
  }
  const Model model = BuildModel(object, kind);
  auto* agent = object.AddComponent<mg::NavMeshAgent>();
  auto* animator = object.AddComponent<mg::Animator>();
  animator->SetController(MonsterAnimations::ForKind(object.scene().services().assetsDir, kind));

  Builder build = BuilderOf(kind);
  MonsterBase* unit = build ? build(object, model, templateData) : AddMelee(object, model, templateData);
  // Set here for every builder, because the fallback makes a MeleeMonster whose kind must still be
  // the requested name.
  unit->kind = kind;
  unit->SetAnimator(animator);
  unit->SetAgent(agent);
  unit->SetHeadNub(model.headNub);
  return unit;
}
