#pragma once
// A celebration burst: Emit() throws `count` particles out of the object's position in all directions; they fall
// under `gravity`, shrink and fade over their lifetime, in game time. Particles live in board space, are drawn
// by the Renderer over the sprites and under the UI, and use their own random sequence so a burst never changes
// the game's random draws.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/color.h"

namespace engine {

class ParticleBurst : public Component {
 public:
  CARROM_COMPONENT("ParticleBurst")

  struct Particle {
    Vec2 position, velocity;
    float age = 0, lifetime = 1, spin = 0;
    Color color;
  };

  std::string sprite = "icon_star.png";
  int count = 40;
  float speedMin = 1.5f, speedMax = 4.5f;  // board units per second
  float lifetime = 1.4f;                   // seconds; each particle lives 60..100 % of it
  float gravity = -4;                      // board units per second squared, along y
  float sizeStart = 0.16f, sizeEnd = 0.04f;  // board units across
  std::vector<Color> colors = {Color::Hex(0xffd54fff), Color::Hex(0xff7043ff), Color::Hex(0x4fc3f7ff),
                               Color::Hex(0x81c784ff), Color::Hex(0xf06292ff)};
  bool playOnEnable = true;
  uint32_t seed = 1;

  void Emit();
  bool isPlaying() const { return !particles_.empty(); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Size across (board units) and opacity of a particle now.
  float SizeOf(const Particle& p) const;

  void OnEnable() override;
  void Update() override;
  void Publish(nlohmann::json& fields) const override;

 private:
  float NextUnit();  // [0, 1)
  std::vector<Particle> particles_;
  uint32_t state_ = 0;
};

}  // namespace engine
