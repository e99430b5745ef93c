/*
 * Builds a circle fixture whose radius follows the object's larger scale axis, so uneven scaling
 * keeps it round; the radius noted at the build tells when to rebuild.
 */
#include "engine/physics/circle_collider_2d.h"

#include <box2d/box2d.h>

#include <nlohmann/json.hpp>

namespace engine {

b2Fixture* CircleCollider2D::CreateFixture(b2Body* body, b2FixtureDef& def, Vec2 centre, float) {
  b2CircleShape shape;
  // With radius 0.5 and a scale of 2 by 3 this is 1.5.
  shape.m_radius = WorldRadius();
  shape.m_p = {centre.x, centre.y};
  def.shape = &shape;
  return body->CreateFixture(&def);
}

bool CircleCollider2D::SizeChanged() const { return std::fabs(WorldRadius() - builtRadius_) > 1e-6f; }

void CircleCollider2D::Describe(nlohmann::json& entry) const {
  entry["collider"] = {{"trigger", isTrigger}, {"enabled", enabled()}, {"radius", WorldRadius()}};
}

}  // namespace engine
