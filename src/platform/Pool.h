#pragma once
// A named pool of reusable objects (effects, projectiles, bars, floating texts).
// Templates are registered by name with a factory; spawning reuses an object
// returned to the pool when one is free and builds a new one otherwise.
//
// Spawning always hands out an active object, so its activation step (OnEnable)
// runs on every reuse. Without a placement it stands where its template puts
// it, as a root; the caller then places it. Despawning stops the object's
// tweens, deactivates it and parks it under the pool's own object.
//
// A spawned object under an object being destroyed (a fire ball held in the
// hand of a dying wizard) is handed back first instead of dying with it, so
// the pool never hands out a destroyed object. The books hold handles, so an
// object destroyed on its own simply drops out of them.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/GameObject.h"

namespace mg {

class Pool : public Behaviour {
 public:
  using Factory = std::function<GameObject*(Scene&)>;
  struct Counts {
    int active = 0;  // spawned and not yet returned
    int free = 0;    // parked, ready for reuse
    bool operator==(const Counts&) const = default;
  };

  // Without a name the pool goes by its object's name.
  Pool();
  explicit Pool(std::string name);
  ~Pool() override;

  // The live pool of that name in the current scene, or nullptr (for example
  // while the scene is being torn down).
  static Pool* Find(const std::string& name);
  const std::string& name() const;

  // The factory builds a fresh object; it should leave it inactive. A second
  // registration under a name replaces the factory for objects built later.
  void RegisterTemplate(std::string name, Factory factory);
  bool HasTemplate(const std::string& name) const { return books_.count(name) != 0; }

  // An active object at the template's own placement and scale, a root. An
  // unknown name logs one line (once per name) and returns nullptr.
  GameObject* Spawn(const std::string& name);
  // Parented under `parent` (nullptr: a root), then placed at the world
  // position and rotation, given the template's scale and activated.
  GameObject* Spawn(const std::string& name, Vec3 position, Quat rotation, Transform* parent = nullptr);
  // Deactivates and parks the object for reuse. An object the pool did not
  // spawn is only deactivated (with one log line); a parked one is left alone.
  void Despawn(GameObject* object);
  bool IsSpawned(const GameObject* object) const;
  // A plain copy of the template, placed and active, that the pool does not
  // keep: the caller destroys it.
  GameObject* Instantiate(const std::string& name, Vec3 position, Quat rotation);

  // Called by the scene before it destroys `object`'s children: every pool of
  // the scene takes back the spawned ones. True when `child` was taken back.
  static bool Reclaim(GameObject& child);

  Counts CountsOf(const std::string& name) const;
  // Every template with its counts, by name: for dumps.
  std::vector<std::pair<std::string, Counts>> AllCounts() const;
  // How many times each template was handed out (reuses included), by name;
  // templates never spawned are left out.
  std::vector<std::pair<std::string, int>> SpawnTotals() const;
  // The spawned objects still out, by template name, then in spawn order.
  std::vector<std::pair<std::string, GameObject*>> ActiveObjects() const;

  void OnAttach() override;
  void OnDestroy() override;

 private:
  struct Book {
    Factory factory;
    bool placementKnown = false;  // taken from the first object built
    Vec3 position;
    Quat rotation;
    Vec3 scale = Vec3::One();
    std::vector<ObjectHandle> free;
    int spawnTotal = 0;
  };

  GameObject* Take(const std::string& templateName, Book*& book);
  void Prune();
  void Unregister();

  std::string name_;
  std::map<std::string, Book> books_;  // a map: dumps come out sorted
  std::unordered_map<ObjectHandle, Book*> spawned_;
  std::unordered_map<ObjectHandle, uint64_t> spawnOrder_;  // for ActiveObjects
  uint64_t spawnSerial_ = 0;
  std::set<std::string> warned_;
  bool registered_ = false;
};

}  // namespace mg
