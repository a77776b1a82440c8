#pragma once
// Handles name scene objects by scene, slot and generation, so a reference can
// tell whether its object still exists and a destroyed object is never touched.
// A handle is a small value, passed by value and checked on every use: one of
// another scene, or of a scene that is gone, never resolves.
#include <cstdint>
#include <functional>

namespace mg {

class GameObject;

struct ObjectHandle {
  uint32_t index = 0;       // the slot in its scene
  uint32_t scene = 0;       // the id of the scene that issued it; ids are never reused
  uint32_t generation = 0;  // 0 is never issued: the null handle

  bool IsNull() const { return generation == 0; }
  // The object in the current scene, or nullptr when it was destroyed, belongs
  // to another scene, or the handle is null.
  GameObject* Get() const;
  bool Alive() const { return Get() != nullptr; }
  bool operator==(const ObjectHandle&) const = default;
};

// A component on an object named by handle; resolves to nullptr once either is gone.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* component);  // NOLINT: implicit on purpose, like assigning a reference
  T* Get() const;
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  ObjectHandle handle() const { return handle_; }
  bool operator==(const Ref& o) const { return handle_ == o.handle_ && ptr_ == o.ptr_; }

 private:
  ObjectHandle handle_;
  T* ptr_ = nullptr;
};

}  // namespace mg

template <>
struct std::hash<mg::ObjectHandle> {
  size_t operator()(const mg::ObjectHandle& h) const {
    // Mixed in 64 bits and folded, so it holds whatever the width of size_t
    // (32 bits in the browser build).
    uint64_t x = (static_cast<uint64_t>(h.index) << 32 | h.generation) ^ (static_cast<uint64_t>(h.scene) << 48);
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdull;
    x ^= x >> 33;
    return static_cast<size_t>(x ^ (x >> 32));
  }
};
