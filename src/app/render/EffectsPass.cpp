/*
 * Draws particles, two-point lines and weapon trails as quads in one blended draw call. On each
 * Draw, StepParticles ages, moves and emits particles; then AddParticles, AddLine and AddTrail
 * pass their shapes through Quad into one shared vertex list, which is uploaded at the end.
 * Emitters and trails persist between frames in maps, and a frame counter marks those seen, so the
 * rest can be reset or dropped. Init must succeed before the first Draw, and Draw belongs once in
 * a frame, because it also advances the simulation.
 */
#include "app/render/EffectsPass.h"

#include <algorithm>
#include <cmath>

#include "app/render/GlShaders.h"
#include "platform/ModelBuilder.h"
#include "app/render/SceneContents.h"
#include "platform/Camera.h"
#include "platform/LineRenderer.h"
#include "platform/ParticleEffect.h"
#include "platform/Scene.h"
#include "platform/WeaponTrail.h"

namespace mg {

namespace {

// The look of a particle from its texture name.
float ParticleKind(const std::string& texture) {
  // A case-sensitive substring search, with the ring words tested first: a name holding both
  // "ring" and "star" gets 1, and a name with none of the words gets 0.
  auto has = [&](const char* word) { return texture.find(word) != std::string::npos; };
  if (has("ring") || has("circle") || has("Circle") || has("Ring")) return 1;
  if (has("spark") || has("star") || has("Spark") || has("Star") || has("hit") || has("Hit")) return 2;
  return 0;
}

constexpr float kLineKind = 3, kTrailKind = 4;

}  // namespace

EffectsPass::~EffectsPass() {
  glDeleteProgram(program_);
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

bool EffectsPass::Init(std::string* error) {
  if (!(program_ = GlShaders::Build(GlShaders::kEffect, error))) return false;
  viewProj_ = glGetUniformLocation(program_, "u_viewProj");
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Offsets count floats and must follow Vertex's field order: position at 0, texture coordinates
  // at 3, colour at 5, kind at 9.
  auto at = [](size_t floats) { return reinterpret_cast<const void*>(floats * sizeof(float)); };
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(3));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(5));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(9));
  glBindVertexArray(0);
  vertices_.reserve(6 * 4096);
  return true;
}

float EffectsPass::Random01() {
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return static_cast<float>(rng_ & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

void EffectsPass::Emit(ParticleEffect& effect, Emitter& e, int n) {
  Vec3 origin = effect.transform().position();
  // At the cap the rest of the batch is dropped, not queued for later.
  for (int i = 0; i < n && static_cast<int>(e.particles.size()) < kMaxParticlesPerEffect; ++i) {
    // Directions over the upper hemisphere, leaning upwards: bursts fountain out.
    float a = Random01() * 2 * kPi;
    float y = 0.15f + 0.85f * Random01();
    // Keeps dir at unit length: y = 0.6 gives r = 0.8. The max guards the root against rounding
    // just below zero.
    float r = std::sqrt(std::max(0.0f, 1 - y * y));
    Vec3 dir{r * std::cos(a), y, r * std::sin(a)};
    float speed = effect.startSpeed * (0.6f + 0.4f * Random01());
    e.particles.push_back({origin, dir * speed, 0, effect.startLifetime * (0.75f + 0.25f * Random01()),
                           Random01()});
  }
}

void EffectsPass::StepParticles(ParticleEffect& effect, Emitter& e, float dt) {
  if (!effect.isAlive()) {
    e.particles.clear();
    e.wasPlaying = false;
    e.pending = 0;
    return;
  }
  for (size_t i = 0; i < e.particles.size();) {
    Particle& p = e.particles[i];
    p.age += dt;
    if (p.age >= p.life) {
      // The last particle fills the gap and i stays put, so the moved one is still stepped this
      // frame. The list's order is not kept.
      p = e.particles.back();
      e.particles.pop_back();
      continue;
    }
    p.velocity += effect.gravity * dt;
    p.position += p.velocity * dt;
    ++i;
  }
  // Emission comes after stepping, so new particles are first drawn at age 0, at their origin. An
  // effect that is alive but not playing emits nothing while its old particles run out.
  bool playing = effect.isPlaying();
  float now = effect.time();
  // A new play (or a new cycle of a looping effect) fires the burst again.
  if (playing && (!e.wasPlaying || now + 1e-4f < e.lastTime)) Emit(effect, e, effect.burstCount);
  if (playing && effect.emissionRate > 0) {
    // The fraction carries over to later frames: at 50 per second and steps of 0.016 s, 0.8 is
    // owed and none emitted, then 1.6 emits one and leaves 0.6.
    e.pending += effect.emissionRate * dt;
    int n = static_cast<int>(e.pending);
    e.pending -= static_cast<float>(n);
    Emit(effect, e, n);
  }
  e.wasPlaying = playing;
  e.lastTime = now;
}

void EffectsPass::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color col, float kind, float u0, float u1) {
  // a, b along one edge (v = 0), d, c along the other (v = 1).
  const Vertex va{a.x, a.y, a.z, u0, 0, col.r, col.g, col.b, col.a, kind};
  const Vertex vb{b.x, b.y, b.z, u1, 0, col.r, col.g, col.b, col.a, kind};
  const Vertex vc{c.x, c.y, c.z, u1, 1, col.r, col.g, col.b, col.a, kind};
  const Vertex vd{d.x, d.y, d.z, u0, 1, col.r, col.g, col.b, col.a, kind};
  for (const Vertex& v : {va, vb, vc, va, vc, vd}) vertices_.push_back(v);
}

void EffectsPass::AddParticles(const ParticleEffect& effect, const Emitter& e, Vec3 right, Vec3 up) {
  float kind = ParticleKind(effect.texture);
  Vec3 scale = effect.transform().lossyScale();
  float s = (std::abs(scale.x) + std::abs(scale.y) + std::abs(scale.z)) / 3;
  for (const Particle& p : e.particles) {
    float f = p.age / p.life;
    // Half the quad's side, as the corners lie at plus and minus r and u. With startSize 0.4,
    // SizeAt 1 and scale (1, 2, 3), the mean scale is 2 and the size 0.4.
    float size = effect.startSize * effect.SizeAt(f) * s * 0.5f;
    if (!(size > 0)) continue;
    Color c = effect.ColorAt(f);
    // Each particle turns a little over its life, so sparks do not all line up.
    float angle = p.spin * 2 * kPi + f * 1.5f;
    float ca = std::cos(angle), sa = std::sin(angle);
    Vec3 r = (right * ca + up * sa) * size;
    Vec3 u = (up * ca - right * sa) * size;
    Quad(p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u, c, kind, 0, 1);
  }
}

void EffectsPass::AddLine(const LineRenderer& line, Vec3 eye, double) {
  Vec3 p0 = line.GetPosition(0), p1 = line.GetPosition(1);
  if (!line.useWorldSpace) {
    Mat4 world = WorldMatrix(line.transform());
    p0 = world.MultiplyPoint3x4(p0);
    p1 = world.MultiplyPoint3x4(p1);
  }
  Vec3 along = p1 - p0;
  // At right angles to both the line and the view of its midpoint, so the strip turns its flat
  // side to the camera.
  Vec3 side = Normalized(Cross(along, eye - (p0 + p1) * 0.5f)) * (line.width * 0.5f);
  if (Length(side) == 0) return;
  Vec2 offset = line.textureOffset();
  float u0 = offset.x, u1 = offset.x + line.textureScale.x;
  Quad(p0 - side, p1 - side, p1 + side, p0 + side, line.color, kLineKind, u0, u1);
}

void EffectsPass::AddTrail(WeaponTrail& trail, Trail& t, double time) {
  WeaponTrail::State state = trail.state();
  if (state == WeaponTrail::State::Off) {
    t.count = 0;
    return;
  }
  const Transform& tr = trail.transform();
  // Samples are recorded only while emitting, one per call; otherwise the stored ones are drawn
  // again, scaled by the fade.
  if (state == WeaponTrail::State::Emitting) {
    Vec3 p = tr.position();
    Vec3 half = tr.up() * (trail.width * 0.5f);
    t.head = (t.head + 1) % kTrailSamples;
    t.samples[t.head] = {time, p - half, p + half};
    t.count = std::min(t.count + 1, kTrailSamples);
  }
  float alphaScale = 1 - trail.fadeFraction();
  float span = std::max(trail.length, 1e-3f);
  for (int k = 0; k + 1 < t.count; ++k) {
    // Adding kTrailSamples keeps the index from going negative: head 0 and k 0 pair slot 0 with
    // slot 47.
    const TrailSample& newer = t.samples[(t.head - k + kTrailSamples) % kTrailSamples];
    const TrailSample& older = t.samples[(t.head - k - 1 + kTrailSamples) % kTrailSamples];
    // u is a sample's age over `length`, which is therefore in seconds. Ages grow with k, so the
    // first u0 at 1 ends the loop. With a span of 0.2, ages 0.19 and 0.21 give 0.95 and 1.05, the
    // second cut to 1.
    float u0 = static_cast<float>((time - newer.time) / span);
    float u1 = static_cast<float>((time - older.time) / span);
    if (u0 >= 1) break;
    Color c = trail.color;
    c.a *= alphaScale;
    Quad(newer.a, older.a, older.b, newer.b, c, kTrailKind, u0, std::min(u1, 1.0f));
  }
}

int EffectsPass::Draw(const SceneContents& contents, Scene& scene, const Camera& camera) {
  ++frame_;
  vertices_.clear();
  float dt = scene.deltaTime();
  double time = scene.time();
  const Transform& cam = camera.transform();
  Vec3 right = cam.right(), up = cam.up(), eye = cam.position();

  int live = 0;
  for (ParticleEffect* effect : contents.particles) {
    Emitter& e = emitters_[effect];
    // A new component can sit at the address of a destroyed one, so the key alone is not enough; a
    // different handle resets the state.
    if (!(e.owner == effect->gameObject->handle())) {
      e = Emitter();
      e.owner = effect->gameObject->handle();
      e.particles.reserve(kMaxParticlesPerEffect);
    }
    e.seenFrame = frame_;
    StepParticles(*effect, e, dt);
    AddParticles(*effect, e, right, up);
    live += static_cast<int>(e.particles.size());
  }
  for (LineRenderer* line : contents.lines) AddLine(*line, eye, time);
  for (WeaponTrail* trail : contents.trails) {
    Trail& t = trails_[trail];
    if (!(t.owner == trail->gameObject->handle())) {
      t = Trail();
      t.owner = trail->gameObject->handle();
    }
    t.seenFrame = frame_;
    AddTrail(*trail, t, time);
  }
  // An effect not seen this frame is inactive: it starts clean when it shows
  // again. Its entry (and memory) stays until its object is destroyed.
  for (auto it = emitters_.begin(); it != emitters_.end();) {
    Emitter& e = it->second;
    if (e.seenFrame != frame_) {
      e.particles.clear();
      e.wasPlaying = false;
      e.pending = 0;
      if (!e.owner.Alive()) {
        it = emitters_.erase(it);
        continue;
      }
    }
    ++it;
  }
  for (auto it = trails_.begin(); it != trails_.end();) {
    if (it->second.seenFrame != frame_) {
      it->second.count = 0;
      if (!it->second.owner.Alive()) {
        it = trails_.erase(it);
        continue;
      }
    }
    ++it;
  }

  // This exit must stay below the stepping and pruning, which are due even when nothing is
  // visible.
  if (vertices_.empty()) return live;
  glUseProgram(program_);
  Mat4 viewProj = camera.ProjectionMatrix() * camera.ViewMatrix();
  glUniformMatrix4fv(viewProj_, 1, GL_FALSE, viewProj.data());
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  size_t bytes = vertices_.size() * sizeof(Vertex);
  if (bytes > capacity_) {
    capacity_ = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
  glEnable(GL_DEPTH_TEST);
  // Depth is tested but not written: nearer solid geometry still hides effects, while overlapping
  // quads blend instead of cutting each other out.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  // Must be turned back on, since clearing the depth buffer obeys this mask too. Blending stays on
  // and culling off for whatever draws next.
  glDepthMask(GL_TRUE);
  return live;
}

}  // namespace mg
