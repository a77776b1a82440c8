#pragma once
// Particles, textured lines and weapon trails. The platform components hold
// only state and timing; this pass simulates the particles and remembers the
// trails' recent positions, keyed by component and checked by handle, so a
// pooled effect that is reused starts clean.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/render/Gl.h"

#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/ui/Color.h"

namespace mg {

class Camera;
class LineRenderer;
class ParticleEffect;
class Scene;
class SceneContents;
class WeaponTrail;

class EffectsPass {
 public:
  static constexpr int kMaxParticlesPerEffect = 256;
  static constexpr int kTrailSamples = 48;

  EffectsPass() = default;
  ~EffectsPass();
  EffectsPass(const EffectsPass&) = delete;
  EffectsPass& operator=(const EffectsPass&) = delete;

  bool Init(std::string* error);
  // Steps the particles by the scene's frame step and draws everything;
  // returns the number of live particles.
  int Draw(const SceneContents& contents, Scene& scene, const Camera& camera);

 private:
  struct Vertex {
    float x, y, z, u, v, r, g, b, a, kind;
  };
  struct Particle {
    Vec3 position, velocity;
    float age, life, spin;
  };
  struct Emitter {
    ObjectHandle owner;
    std::vector<Particle> particles;
    float pending = 0;  // fractional particles owed by the emission rate
    bool wasPlaying = false;
    float lastTime = 0;
    uint64_t seenFrame = 0;
  };
  struct TrailSample {
    double time;
    Vec3 a, b;
  };
  struct Trail {
    ObjectHandle owner;
    TrailSample samples[kTrailSamples];
    int count = 0, head = 0;  // a ring: head is the newest
    uint64_t seenFrame = 0;
  };

  void StepParticles(ParticleEffect& effect, Emitter& e, float dt);
  void Emit(ParticleEffect& effect, Emitter& e, int n);
  void AddParticles(const ParticleEffect& effect, const Emitter& e, Vec3 right, Vec3 up);
  void AddLine(const LineRenderer& line, Vec3 eye, double time);
  void AddTrail(WeaponTrail& trail, Trail& t, double time);
  void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color, float kind, float u0, float u1);
  float Random01();

  GLuint program_ = 0, vao_ = 0, vbo_ = 0;
  GLint viewProj_ = -1;
  size_t capacity_ = 0;
  std::vector<Vertex> vertices_;
  std::unordered_map<const ParticleEffect*, Emitter> emitters_;
  std::unordered_map<const WeaponTrail*, Trail> trails_;
  uint64_t frame_ = 0;
  uint32_t rng_ = 0x2545F491u;  // the renderer's own: drawing never moves the game's random state
};

}  // namespace mg
