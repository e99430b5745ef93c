/*
 * Builds a rectangle fixture from the object's scaled size and remembers that size, so a later
 * change of scale or size is noticed and the fixture rebuilt.
 */
#include "engine/physics/box_collider_2d.h"

#include <box2d/box2d.h>

#include <nlohmann/json.hpp>

#include "engine/core/object.h"

namespace engine {

Vec2 BoxCollider2D::WorldSize() const {
  Vec3 s = object()->LossyScale();
  return {size.x * std::fabs(s.x), size.y * std::fabs(s.y)};
}

b2Fixture* BoxCollider2D::CreateFixture(b2Body* body, b2FixtureDef& def, Vec2 centre, float angle) {
  Vec2 half = WorldSize() / 2;
  b2PolygonShape shape;
  // Box2D takes half extents, and a polygon without area is invalid, so a zero scale still gives a
  // half side of 0.001.
  shape.SetAsBox(std::max(half.x, 1e-3f), std::max(half.y, 1e-3f), {centre.x, centre.y}, angle);
  def.shape = &shape;
  return body->CreateFixture(&def);
}

bool BoxCollider2D::SizeChanged() const { return Vec2::Distance(WorldSize(), builtSize_) > 1e-6f; }

void BoxCollider2D::Describe(nlohmann::json& entry) const {
  Vec2 s = WorldSize();
  entry["collider"] = {{"trigger", isTrigger}, {"enabled", enabled()}, {"size", {s.x, s.y}}};
}

}  // namespace engine
