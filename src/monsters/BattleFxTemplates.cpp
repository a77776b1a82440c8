#include "monsters/BattleFxTemplates.h"

#include <algorithm>

#include "battle/AutoDestroy.h"
#include "data/GameContent.h"
#include "monsters/ElectroBeam.h"
#include "monsters/Projectile.h"
#include "platform/LineRenderer.h"
#include "platform/Log.h"
#include "platform/ModelDesc.h"
#include "platform/ParticleEffect.h"
#include "platform/Pool.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"

namespace BattleFxTemplates {
namespace {

// Longer than any flight across the board: a projectile whose flight was cut
// short still goes back to the pool.
constexpr float kProjectileSafety = 5.0f;

// Fields of a monster template that name a pooled template.
const char* const kNameFields[] = {"_projectileName", "_impactFxName"};

void AddLifetime(mg::GameObject& go, float seconds) {
  if (seconds > 0) go.AddComponent<AutoDestroy>(seconds, AutoDestroy::DespawnType::DESPAWN);
}

mg::GameObject* BuildEffect(mg::Scene& s, const Entry& e) {
  mg::GameObject* go = s.CreateObject(e.name, nullptr, false);
  auto* fx = go->AddComponent<mg::ParticleEffect>();
  fx->looping = false;
  fx->duration = e.lifetime;
  fx->burstCount = 16;
  fx->startLifetime = std::min(0.5f, e.lifetime);
  fx->startSpeed = 2.0f;
  fx->startSize = 0.15f;
  fx->sizeOverLifetime = {{0, 1}, {1, 0}};
  fx->colorOverLifetime = {{0, e.tint}, {1, e.tint.WithAlpha(0)}};
  AddLifetime(*go, e.lifetime);
  return go;
}

mg::GameObject* BuildStatusVisual(mg::Scene& s, const Entry& e) {
  mg::GameObject* go = s.CreateObject(e.name, nullptr, false);
  auto* fx = go->AddComponent<mg::ParticleEffect>();
  fx->looping = true;
  fx->emissionRate = 12;
  fx->startLifetime = 0.6f;
  fx->startSpeed = 0.5f;
  fx->startSize = 0.1f;
  return go;
}

// How a shot looks, in its own space (it flies along +z; a spawn's scale
// multiplies it). The first part carries the shot's name, so the renderer the
// template holds tints it.
struct ShotLook {
  const char* name;
  std::vector<mg::ModelPart> parts;
  mg::Color trail;  // alpha 0: no trail
};

mg::ModelPart Part(const char* name, mg::ShapeKind shape, mg::Vec3 at, mg::Vec3 size, uint32_t rgb) {
  return mg::ModelPart::Make(name, shape, at, size,
                         mg::Color(((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f));
}

const std::vector<ShotLook>& ShotLooks() {
  using K = mg::ShapeKind;
  static const std::vector<ShotLook> looks = {
      {"RangeMonsterAA", {Part("RangeMonsterAA", K::Sphere, {}, {0.28f, 0.28f, 0.28f}, 0xFFF1A8)}, {1, 0.9f, 0.5f, 0.8f}},
      {"ArcherRiAA",
       {Part("ArcherRiAA", K::Box, {}, {0.05f, 0.05f, 0.75f}, 0x9A6B3F),
        Part("head", K::Box, {0, 0, 0.4f}, {0.11f, 0.11f, 0.14f}, 0xE8F4FF),
        Part("fletch", K::Box, {0, 0, -0.33f}, {0.16f, 0.02f, 0.12f}, 0x5BC85B)},
       {0.9f, 0.95f, 1, 0}},
      {"SuccubusAA", {Part("SuccubusAA", K::Sphere, {}, {0.34f, 0.34f, 0.34f}, 0xFF6FC8)}, {1, 0.45f, 0.8f, 0.8f}},
      {"PriestAA", {Part("PriestAA", K::Sphere, {}, {0.3f, 0.3f, 0.3f}, 0xFFD54A)}, {1, 0.85f, 0.3f, 0.8f}},
      {"SpearProjectile",
       {Part("SpearProjectile", K::Box, {}, {0.07f, 0.07f, 1.1f}, 0xC9D2DC),
        Part("tip", K::Box, {0, 0, 0.6f}, {0.14f, 0.14f, 0.2f}, 0xB0202A)},
       {0.9f, 0.2f, 0.2f, 0}},
      {"ElectroOrb", {Part("ElectroOrb", K::Sphere, {}, {0.32f, 0.32f, 0.32f}, 0x55F0FF)}, {0.3f, 0.95f, 1, 0.8f}},
      {"FireOfGin", {Part("FireOfGin", K::Sphere, {}, {0.4f, 0.4f, 0.4f}, 0xFF7A1A)}, {1, 0.5f, 0.1f, 0.9f}},
      {"WizardMeteor", {Part("WizardMeteor", K::Sphere, {}, {0.8f, 0.8f, 0.8f}, 0xE0401A)}, {1, 0.45f, 0.1f, 0.9f}},
      // Spawned at a fifth of its size: about a unit across as it falls.
      {"DragonSkill", {Part("DragonSkill", K::Sphere, {}, {4.5f, 4.5f, 4.5f}, 0xE8451C)}, {1, 0.4f, 0.05f, 0.9f}},
  };
  return looks;
}

mg::GameObject* BuildProjectile(mg::Scene& s, const Entry& e) {
  mg::GameObject* go = s.CreateObject(e.name, nullptr, false);
  go->AddComponent<mg::Renderer>()->mesh = e.name;
  go->AddComponent<Projectile>();
  const auto& looks = ShotLooks();
  auto look = std::find_if(looks.begin(), looks.end(), [&](const ShotLook& l) { return e.name == l.name; });
  if (look != looks.end()) {
    auto* model = go->AddComponent<mg::ModelDesc>();
    model->parts = look->parts;
    model->shadowRadius = 0;  // it flies: a shadow at its height would float
    if (look->trail.a > 0) {
      auto* fx = go->AddComponent<mg::ParticleEffect>();
      fx->emissionRate = 40;
      fx->startLifetime = 0.3f;
      fx->startSpeed = 0.2f;
      fx->startSize = 0.16f;
      fx->sizeOverLifetime = {{0, 1}, {1, 0.2f}};
      fx->colorOverLifetime = {{0, look->trail}, {1, look->trail.WithAlpha(0)}};
    }
  }
  AddLifetime(*go, e.lifetime);
  return go;
}

mg::GameObject* BuildBeam(mg::Scene& s, const Entry& e) {
  mg::GameObject* go = s.CreateObject(e.name, nullptr, false);
  auto* line = go->AddComponent<mg::LineRenderer>();
  line->width = 0.15f;
  line->texture = e.name;
  line->color = e.tint;
  // The beam scrolls and stretches its texture itself, by its length.
  auto* beam = go->AddComponent<ElectroBeam>();
  beam->line = line;
  AddLifetime(*go, e.lifetime);
  return go;
}

mg::GameObject* Build(mg::Scene& s, const Entry& e) {
  switch (e.role) {
    case Role::Effect: return BuildEffect(s, e);
    case Role::StatusVisual: return BuildStatusVisual(s, e);
    case Role::Projectile: return BuildProjectile(s, e);
    case Role::Beam: return BuildBeam(s, e);
  }
  return nullptr;
}

}  // namespace

const std::vector<Entry>& All() {
  static const std::vector<Entry> entries = {
      // The unit's own: death smoke, heal, the general hit, status visuals.
      {"SmokeExplosion", Role::Effect, 1.0f},
      {"HealFx", Role::Effect, 1.0f},
      {"WarriorKCHitFx", Role::Effect, 0.5f},
      {"2_BuffFx", Role::StatusVisual, 0},
      {"3_BuffFx", Role::StatusVisual, 0},
      {"8_BuffFx", Role::StatusVisual, 0},
      {"10_BuffFx", Role::StatusVisual, 0},
      // Shots and what they leave where they land.
      {"RangeMonsterAA", Role::Projectile, kProjectileSafety},
      {"RangeMonsterAAHit", Role::Effect, 0.5f},
      {"ArcherRiAA", Role::Projectile, kProjectileSafety},
      {"ArcherRiAAHitFx", Role::Effect, 0.5f, {1.0f, 0.95f, 0.6f}},
      {"SuccubusAA", Role::Projectile, kProjectileSafety},
      {"SuccubusAAHit", Role::Effect, 0.5f, {1.0f, 0.45f, 0.8f}},
      {"PriestAA", Role::Projectile, kProjectileSafety},
      {"PriestAAHit", Role::Effect, 0.5f, {1.0f, 0.85f, 0.3f}},
      // A spear that misses is not given back by its flight.
      {"SpearProjectile", Role::Projectile, 3.0f},
      {"SpearImpact", Role::Effect, 0.6f, {0.9f, 0.15f, 0.15f}},
      {"ElectroBeam", Role::Beam, 0.4f, {0.3f, 0.95f, 1.0f}},
      // Flies for a fifth of a second, then lingers on the target.
      {"ElectroOrb", Role::Projectile, 0.5f},
      // A fire ball that never flew goes back with its wizard; one whose
      // flight was cut short, after 3 s.
      {"FireOfGin", Role::Projectile, 3.0f},
      {"FireGinHitFx", Role::Effect, 0.5f, {1.0f, 0.5f, 0.1f}},
      {"WizardMeteor", Role::Projectile, 3.0f},
      {"MeteorHit", Role::Effect, 1.0f, {1.0f, 0.35f, 0.05f}},
      {"IprisAAHit", Role::Effect, 0.5f, {0.2f, 0.9f, 0.8f}},
      {"CyclopsSkillFx", Role::Effect, 1.5f, {0.75f, 0.7f, 0.55f}},
      {"RoundHitYellow", Role::Effect, 0.5f, {1.0f, 0.9f, 0.2f}},
      {"CentaurSkillSlashFx", Role::Effect, 0.6f, {0.95f, 0.7f, 0.35f}},
      {"DragonSkill", Role::Projectile, 3.0f},
      {"KnightBossAAFx", Role::Effect, 0.8f, {0.55f, 0.45f, 0.3f}},
      // The dark elf's smoke puff: copied, not pooled; the elf destroys the
      // copy after 1 s, before this would try to hand it back.
      {"DarkElfBlinkFx", Role::Effect, 1.2f, {0.45f, 0.3f, 0.6f}},
  };
  return entries;
}

bool Has(const std::string& name) {
  const auto& all = All();
  return std::any_of(all.begin(), all.end(), [&](const Entry& e) { return name == e.name; });
}

void Register(mg::Pool& pool, const GameContent& content) {
  for (const Entry& e : All())
    pool.RegisterTemplate(e.name, [e](mg::Scene& s) { return Build(s, e); });

  for (const auto& [id, tmpl] : content.monsterTemplates) {
    for (const char* field : kNameFields) {
      std::string name;
      mg::ReadMember(tmpl.data, field, name);
      if (!name.empty() && !pool.HasTemplate(name))
        mg::Log::Error(GameContent::MonsterTemplatePath(id) + ": field \"" + field + "\": no pooled template \"" +
                       name + "\"");
    }
  }
}

}  // namespace BattleFxTemplates
