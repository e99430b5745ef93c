#pragma once
// The values a remote call, an event or a streamed state carries: 32-bit int, bool, string, 2D and 3D vectors,
// rotation quaternions and arrays of values. No engine types here: the standalone server links this layer alone.
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace net {

struct Vec2f {
  float x = 0, y = 0;
  bool operator==(const Vec2f&) const = default;
};
struct Vec3f {
  float x = 0, y = 0, z = 0;
  bool operator==(const Vec3f&) const = default;
};
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  bool operator==(const Quat&) const = default;
};

struct Value;
using ValueList = std::vector<Value>;

// The order of the alternatives is the wire tag of each type; never reorder.
enum class ValueType : uint8_t { Int, Bool, String, Vec2, Vec3, Quat, Array, Last = Array };

struct Value {
  std::variant<int32_t, bool, std::string, Vec2f, Vec3f, Quat, ValueList> v;

  Value() : v(int32_t{0}) {}
  Value(int32_t i) : v(i) {}                  // NOLINT: values are built from plain literals
  Value(bool b) : v(b) {}                     // NOLINT
  Value(std::string s) : v(std::move(s)) {}   // NOLINT
  Value(const char* s) : v(std::string(s)) {} // NOLINT
  Value(Vec2f p) : v(p) {}                    // NOLINT
  Value(Vec3f p) : v(p) {}                    // NOLINT
  Value(Quat q) : v(q) {}                     // NOLINT
  Value(ValueList a) : v(std::move(a)) {}     // NOLINT

  ValueType Type() const { return static_cast<ValueType>(v.index()); }
  template <class T>
  const T* Get() const { return std::get_if<T>(&v); }
  bool operator==(const Value&) const = default;
};

const char* ValueTypeName(ValueType type);

// Player and room properties: named values, merged key by key when set.
using Properties = std::map<std::string, Value>;

}  // namespace net
