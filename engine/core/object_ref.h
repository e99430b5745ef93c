#pragma once
// A reference to an object that may outlive it: a slot index and the slot's generation. Resolving a reference to
// a destroyed object gives nullptr, never a dangling pointer.
#include <cstdint>

namespace engine {

class Object;

struct ObjectRef {
  uint32_t index = UINT32_MAX;
  uint32_t generation = 0;

  // The object in the current runtime; nullptr once it is gone (or queued for destruction), or when no runtime
  // is current.
  Object* Get() const;
  bool Alive() const { return Get() != nullptr; }
  explicit operator bool() const { return Alive(); }
  bool operator==(const ObjectRef&) const = default;
};

}  // namespace engine
