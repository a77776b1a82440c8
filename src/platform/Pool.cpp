/*
 * Keeps one book per template name. Take picks a parked object or builds one, Spawn places,
 * records and activates it, and Despawn returns its handle to the book's free list and parks it
 * under the pool. spawned_ points straight at books, which holds because books_ is a std::map
 * whose nodes stay put and nothing here erases from it. Attached pools are listed in a per-scene
 * directory that Find and Reclaim search.
 */
#include "platform/Pool.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Tween.h"

namespace mg {

// The live pools of one scene, in the order they were put on their objects.
class PoolDirectory {
 public:
  explicit PoolDirectory(Scene&) {}
  // Bare pointers: a pool must take itself out before it dies, which Unregister does.
  std::vector<Pool*> pools;
};

Pool::Pool() : Pool(std::string()) {}

Pool::Pool(std::string name) : name_(std::move(name)) {}

void Pool::OnAttach() {
  scene().System<PoolDirectory>().pools.push_back(this);
  registered_ = true;
}

Pool::~Pool() { Unregister(); }

// An unnamed pool follows its object's current name, so renaming the object changes what Find
// matches.
const std::string& Pool::name() const {
  return name_.empty() && gameObject ? gameObject->name : name_;
}

void Pool::OnDestroy() { Unregister(); }

// Runs from both OnDestroy and the destructor. The flag makes the second call return before it
// touches scene(), and does the same for a pool that was never attached.
void Pool::Unregister() {
  if (!registered_) return;
  registered_ = false;
  std::erase(scene().System<PoolDirectory>().pools, this);
}

// With duplicate names the pool attached first wins.
Pool* Pool::Find(const std::string& name) {
  for (Pool* p : Scene::Current()->System<PoolDirectory>().pools)
    if (p->name() == name) return p;
  return nullptr;
}

// Registering a name again keeps its book, so objects already parked and the placement learned
// from the first build stay in use; only the factory changes.
void Pool::RegisterTemplate(std::string name, Factory factory) {
  Book& book = books_[std::move(name)];
  book.factory = std::move(factory);
}

// The order matters: spawnOrder_ is filtered by what is left in spawned_, so the dead handles must
// leave spawned_ first.
void Pool::Prune() {
  std::erase_if(spawned_, [](const auto& entry) { return !entry.first.Alive(); });
  std::erase_if(spawnOrder_, [this](const auto& entry) { return spawned_.count(entry.first) == 0; });
}

GameObject* Pool::Take(const std::string& templateName, Book*& book) {
  auto it = books_.find(templateName);
  if (it == books_.end()) {
    // warned_ is shared by both errors here and the one in Instantiate, so a name is logged as an
    // error at most once per pool.
    if (warned_.insert(templateName).second)
      Log::Error("pool \"" + name() + "\": unknown template \"" + templateName + "\"");
    return nullptr;
  }
  book = &it->second;
  Prune();
  // The object parked last is reused first. Handles that no longer lead to a usable object are
  // dropped on the way, and an empty list falls through to the factory.
  while (!book->free.empty()) {
    GameObject* go = book->free.back().Get();
    book->free.pop_back();
    if (go && !go->destroyPending()) return go;  // else it went while parked
  }
  GameObject* go = book->factory ? book->factory(scene()) : nullptr;
  if (!go) {
    if (warned_.insert(templateName).second)
      Log::Error("pool \"" + name() + "\": template \"" + templateName + "\" built no object");
    return nullptr;
  }
  if (go->activeSelf()) go->SetActive(false);  // activated once placed
  // Read before the caller moves the object, and only once per book: later builds, even from a
  // replaced factory, are spawned at the first one's placement.
  if (!book->placementKnown) {
    book->placementKnown = true;
    book->position = go->transform().localPosition;
    book->rotation = go->transform().localRotation;
    book->scale = go->transform().localScale;
  }
  return go;
}

GameObject* Pool::Spawn(const std::string& name) {
  Book* book = nullptr;
  GameObject* go = Take(name, book);
  if (!go) return nullptr;
  Transform& t = go->transform();
  // Made a root first, because a reused object still hangs under the pool and the template's local
  // values would otherwise be relative to that.
  t.SetParent(nullptr, false);
  t.localPosition = book->position;
  t.localRotation = book->rotation;
  t.localScale = book->scale;
  spawned_[go->handle()] = book;  // before activation: OnEnable may ask or despawn
  ++book->spawnTotal;
  // Pre-incremented, so real serials start at 1. Reusing an object gives it a new serial and moves
  // it behind those already out.
  spawnOrder_[go->handle()] = ++spawnSerial_;
  go->SetActive(true);
  return go;
}

GameObject* Pool::Spawn(const std::string& name, Vec3 position, Quat rotation, Transform* parent) {
  Book* book = nullptr;
  GameObject* go = Take(name, book);
  if (!go) return nullptr;
  Transform& t = go->transform();
  // The parent comes before the world position and rotation, since parenting afterwards without
  // keeping the world placement would shift the object.
  t.SetParent(parent, false);
  t.SetPosition(position);
  t.SetRotation(rotation);
  t.localScale = book->scale;
  spawned_[go->handle()] = book;
  ++book->spawnTotal;
  spawnOrder_[go->handle()] = ++spawnSerial_;
  go->SetActive(true);
  return go;
}

void Pool::Despawn(GameObject* go) {
  if (!go) return;
  auto it = spawned_.find(go->handle());
  if (it == spawned_.end()) {
    // A second Despawn of the same object ends here silently, so its handle is never pushed twice
    // and two spawns cannot share one object.
    for (auto& [name, book] : books_)
      if (std::find(book.free.begin(), book.free.end(), go->handle()) != book.free.end()) return;
    Log::Warning("pool \"" + name() + "\": \"" + go->name + "\" was not spawned by it; only deactivated");
    go->SetActive(false);
    return;
  }
  Book* book = it->second;
  spawned_.erase(it);
  spawnOrder_.erase(go->handle());
  // A parked object must not be moved or faded by its last use's tweens.
  DOKill(go->transform());
  // Parked before deactivating, so an OnDisable that despawns again finds it parked.
  book->free.push_back(go->handle());
  go->SetActive(false);
  go->transform().SetParent(&transform(), false);
}

// Goes around the books: nothing is reused, counted or recorded, the scale stays as the factory
// left it, and Despawn would treat the result as a stranger.
GameObject* Pool::Instantiate(const std::string& name, Vec3 position, Quat rotation) {
  auto it = books_.find(name);
  if (it == books_.end() || !it->second.factory) {
    if (warned_.insert(name).second) Log::Error("pool \"" + name_ + "\": unknown template \"" + name + "\"");
    return nullptr;
  }
  GameObject* go = it->second.factory(scene());
  if (!go) return nullptr;
  go->transform().SetParent(nullptr, false);
  go->transform().SetPosition(position);
  go->transform().SetRotation(rotation);
  go->SetActive(true);
  return go;
}

bool Pool::Reclaim(GameObject& child) {
  for (Pool* p : child.scene().System<PoolDirectory>().pools) {
    // A pool that is going away itself cannot shelter the object, as parking would put it under
    // the dying pool.
    if (p->gameObject->destroyPending()) continue;
    if (!p->IsSpawned(&child)) continue;
    // A pool inside the object being torn down cannot keep it.
    for (Transform* t = &p->transform(); t; t = t->parent())
      if (t == &child.transform()) return false;
    p->Despawn(&child);
    return true;
  }
  return false;
}

bool Pool::IsSpawned(const GameObject* go) const {
  return go && spawned_.count(go->handle()) != 0;
}

Pool::Counts Pool::CountsOf(const std::string& name) const {
  Counts c;
  auto it = books_.find(name);
  if (it == books_.end()) return c;
  for (const auto& [handle, book] : spawned_)
    if (book == &it->second && handle.Alive()) ++c.active;
  // Being const, this cannot prune, so it skips the same stale handles that Take would discard.
  for (ObjectHandle h : it->second.free)
    if (GameObject* go = h.Get(); go && !go->destroyPending()) ++c.free;
  return c;
}

std::vector<std::pair<std::string, Pool::Counts>> Pool::AllCounts() const {
  std::vector<std::pair<std::string, Counts>> out;
  for (const auto& [name, book] : books_) out.emplace_back(name, CountsOf(name));
  return out;
}

std::vector<std::pair<std::string, int>> Pool::SpawnTotals() const {
  std::vector<std::pair<std::string, int>> out;
  for (const auto& [name, book] : books_)
    if (book.spawnTotal > 0) out.emplace_back(name, book.spawnTotal);
  return out;
}

// Names are found by comparing book addresses. Each pointer in spawned_ leads into books_, so a
// name is always found and the sort may dereference it. Spawning B, A, A gives serials 1, 2, 3 and
// lists A(2), A(3), B(1).
std::vector<std::pair<std::string, GameObject*>> Pool::ActiveObjects() const {
  struct Entry {
    const std::string* name;
    uint64_t order;
    GameObject* object;
  };
  std::vector<Entry> entries;
  for (const auto& [handle, book] : spawned_) {
    GameObject* go = handle.Get();
    if (!go) continue;
    const std::string* name = nullptr;
    for (const auto& [n, b] : books_)
      if (&b == book) name = &n;
    auto order = spawnOrder_.find(handle);
    entries.push_back({name, order == spawnOrder_.end() ? 0 : order->second, go});
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (*a.name != *b.name) return *a.name < *b.name;
    return a.order < b.order;
  });
  std::vector<std::pair<std::string, GameObject*>> out;
  for (const Entry& e : entries) out.emplace_back(*e.name, e.object);
  return out;
}

}  // namespace mg
