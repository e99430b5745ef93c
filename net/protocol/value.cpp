/*
 * Maps each value type to a fixed name; a number outside the enumerators, possible after a cast,
 * matches no case and gives "unknown".
 */
#include "net/protocol/value.h"

namespace net {

const char* ValueTypeName(ValueType type) {
  switch (type) {
    case ValueType::Int: return "int";
    case ValueType::Bool: return "bool";
    case ValueType::String: return "string";
    case ValueType::Vec2: return "vec2";
    case ValueType::Vec3: return "vec3";
    case ValueType::Quat: return "quaternion";
    case ValueType::Array: return "array";
  }
  return "unknown";
}

}  // namespace net
