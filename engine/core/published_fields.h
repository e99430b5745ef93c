#pragma once
// The fields a component publishes in the headless report, declared once: the component's .cpp lists them with
// CARROM_PUBLISH, which defines its Publish(fields) from the list, so no report entry is written by hand.
//
//   CARROM_PUBLISH(Camera, CARROM_FIELD(halfHeight))
//   CARROM_PUBLISH(RigidBody2D,
//                  engine::Field("isKinematic", &RigidBody2D::isKinematic),   // a const method
//                  CARROM_FIELD_AS(constraints, ConstraintName),               // an enum by its enumerator name
//                  CARROM_FIELD(mass))
//   CARROM_PUBLISH(ParticleBurst,
//                  engine::Field("particles", [](const ParticleBurst& p) { return p.particles_.size(); }))
//
// A field is a name and a reader: a data member, a const method, or a function of the component (private
// members are reachable, since the list sits inside the component's own Publish). An optional converter maps
// the value first and returns by value: an enumerator's name, engine::AsNumber (an enum's value), engine::NameOf
// (an object pointer's name, "" for none), Glide::Running. Values go into the report as nlohmann::json makes
// them, except Vec2, Vec3 and Color, which become arrays; an empty std::optional leaves the field out. A record
// nested in a field (a player, one entry of a list) publishes through CARROM_PUBLISH_RECORD, the same list
// turned into the record's to_json, in the namespace of the record's type:
//
//   CARROM_PUBLISH_RECORD(Sound, CARROM_FIELD(name), CARROM_FIELD(volume))   // then CARROM_FIELD(sounds)
//
// The report's objects are sorted by key, so the order of the list is free; a name listed twice keeps the last.
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/color.h"

namespace engine {

struct AsIs {};

template <class Read, class Convert>
struct PublishedField {
  const char* name;
  Read read;
  Convert convert;
};

template <class Read, class Convert = AsIs>
constexpr PublishedField<Read, Convert> Field(const char* name, Read read, Convert convert = {}) {
  return {name, read, convert};
}

// Converters.
struct AsNumberFn {
  template <class E>
  auto operator()(E value) const {
    return static_cast<std::underlying_type_t<E>>(value);
  }
};
inline constexpr AsNumberFn AsNumber{};
inline std::string NameOf(const Object* object) { return object ? object->name : ""; }

inline nlohmann::json ReportValue(const Vec2& v) { return {v.x, v.y}; }
inline nlohmann::json ReportValue(const Vec3& v) { return {v.x, v.y, v.z}; }
inline nlohmann::json ReportValue(const Color& c) { return {c.r, c.g, c.b, c.a}; }
template <class T>
nlohmann::json ReportValue(const T& value) {
  return value;
}

namespace detail {
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class Value>
void WriteValue(nlohmann::json& fields, const char* name, const Value& value) {
  if constexpr (IsOptional<Value>::value) {
    if (value) fields[name] = ReportValue(*value);
  } else {
    fields[name] = ReportValue(value);
  }
}
}  // namespace detail

template <class Self, class... Fields>
void PublishFields(nlohmann::json& fields, const Self& self, const Fields&... list) {
  auto write = [&](const auto& field) {
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(field.convert)>, AsIs>)
      detail::WriteValue(fields, field.name, std::invoke(field.read, self));
    else
      detail::WriteValue(fields, field.name, field.convert(std::invoke(field.read, self)));
  };
  (write(list), ...);
}

}  // namespace engine

// Defines Type::Publish from the list; used once, in the component's .cpp.
#define CARROM_PUBLISH(Type, ...)                               \
  void Type::Publish(nlohmann::json& fields) const {            \
    using Self [[maybe_unused]] = Type;                         \
    ::engine::PublishFields(fields, *this, __VA_ARGS__);        \
  }

// Defines to_json for a record that a published field holds (directly or in a list or map).
#define CARROM_PUBLISH_RECORD(Type, ...)                        \
  void to_json(nlohmann::json& fields, const Type& record) {    \
    using Self [[maybe_unused]] = Type;                         \
    fields = nlohmann::json::object();                          \
    ::engine::PublishFields(fields, record, __VA_ARGS__);       \
  }

// A member published under its own name, as is or through a converter.
#define CARROM_FIELD(member) ::engine::Field(#member, &Self::member)
#define CARROM_FIELD_AS(member, convert) ::engine::Field(#member, &Self::member, convert)
