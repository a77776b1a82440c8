#pragma once
// Handles name scene objects by slot and generation, so a reference can tell
// whether its object still exists and a destroyed object is never touched.
#include <cstdint>
#include <functional>

namespace mg {

class GameObject;

struct ObjectHandle {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 is never issued: the null handle

  bool IsNull() const { return generation == 0; }
  // The object, or nullptr when it was destroyed (or the handle is null).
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
    // Through a 64-bit hash: size_t is 32 bits in the browser build.
    return std::hash<uint64_t>{}((static_cast<uint64_t>(h.index) << 32) ^ h.generation);
  }
};
