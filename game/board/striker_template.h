#pragma once
// The parts every mode's striker shares. BuildStriker makes the striker object: tag "Player", sprite, a
// collider that is a trigger while the striker is placed, a bullet body and the shot sound; child 0 is the
// touch area (a trigger named touchName), child 1 the power indicator (hidden). The caller adds its mode's aim
// and motion watcher. BuildAimDots makes an aim-dot container of StrikerAim::kMaxDots dots, hidden until aimed.
#include <string>

#include "engine/core/math.h"

namespace engine {
class Object;
class Runtime;
}  // namespace engine

namespace game {

class StrikerAim;

engine::Object* BuildStriker(engine::Runtime& rt, const std::string& name, const std::string& touchName,
                             engine::Vec3 position);
engine::Object* BuildAimDots(engine::Runtime& rt, const std::string& name);
// The aim values every striker is tuned with: powers, dots, tints.
void TuneAim(StrikerAim& aim, engine::Object* dots);

}  // namespace game
