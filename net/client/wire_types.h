#pragma once
// The C++ types that a remote call's arguments and a streamed state may have, and their wire value types: int,
// bool, std::string, engine vectors (or net ones), quaternions and value lists. Rotations about the board normal
// travel as quaternions about z.
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/math.h"
#include "net/protocol/value.h"

namespace net {

template <class T>
struct WireType;

template <class T, ValueType kWire>
struct PlainWireType {
  static constexpr ValueType kType = kWire;
  static T From(const Value& v) { return *v.Get<T>(); }
  static Value To(const T& x) { return Value(x); }
};
template <>
struct WireType<int32_t> : PlainWireType<int32_t, ValueType::Int> {};
template <>
struct WireType<bool> : PlainWireType<bool, ValueType::Bool> {};
template <>
struct WireType<std::string> : PlainWireType<std::string, ValueType::String> {};
template <>
struct WireType<Vec2f> : PlainWireType<Vec2f, ValueType::Vec2> {};
template <>
struct WireType<Vec3f> : PlainWireType<Vec3f, ValueType::Vec3> {};
template <>
struct WireType<Quat> : PlainWireType<Quat, ValueType::Quat> {};
template <>
struct WireType<ValueList> : PlainWireType<ValueList, ValueType::Array> {};
template <>
struct WireType<engine::Vec2> {
  static constexpr ValueType kType = ValueType::Vec2;
  static engine::Vec2 From(const Value& v) { return {v.Get<Vec2f>()->x, v.Get<Vec2f>()->y}; }
  static Value To(engine::Vec2 p) { return Vec2f{p.x, p.y}; }
};
template <>
struct WireType<engine::Vec3> {
  static constexpr ValueType kType = ValueType::Vec3;
  static engine::Vec3 From(const Value& v) {
    const Vec3f& p = *v.Get<Vec3f>();
    return {p.x, p.y, p.z};
  }
  static Value To(engine::Vec3 p) { return Vec3f{p.x, p.y, p.z}; }
};

template <class... Args>
ValueList Pack(const Args&... args) {
  return ValueList{WireType<Args>::To(args)...};
}

inline Quat QuatFromDegrees(float degrees) {
  float half = degrees * engine::kDegToRad / 2;
  return {0, 0, std::sin(half), std::cos(half)};
}
inline float DegreesFromQuat(Quat q) { return 2 * std::atan2(q.z, q.w) / engine::kDegToRad; }

}  // namespace net
