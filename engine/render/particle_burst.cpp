/*
 * Emit appends particles to a list, Update ages and moves them and drops the expired, and
 * isPlaying is simply whether the list is non-empty. Emitting again before a burst ends adds to
 * it.
 */
#include "engine/render/particle_burst.h"

#include <algorithm>

#include "engine/core/published_fields.h"
#include "engine/core/runtime.h"

namespace engine {

// Zero would stay zero under these shifts, so it marks an unseeded state. The seed is read on the
// first draw only; changing it later has no effect.
float ParticleBurst::NextUnit() {
  // xorshift32: cheap, and independent of the game's random source.
  if (state_ == 0) state_ = seed ? seed : 1;
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // The top 24 bits fit a float exactly, so the result cannot round up to 1.
  return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleBurst::Emit() {
  Vec2 origin = object()->Position().xy();
  for (int i = 0; i < count; ++i) {
    Particle p;
    float angle = NextUnit() * 360 * kDegToRad;
    float speed = speedMin + (speedMax - speedMin) * NextUnit();
    p.position = origin;
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    // With lifetime 1.4 this gives 0.84 up to 1.4 seconds.
    p.lifetime = lifetime * (0.6f + 0.4f * NextUnit());
    p.spin = (NextUnit() - 0.5f) * 720;
    p.color = colors.empty() ? Color::White() : colors[static_cast<size_t>(i) % colors.size()];
    particles_.push_back(p);
  }
}

float ParticleBurst::SizeOf(const Particle& p) const {
  float t = Clamp01(p.age / p.lifetime);
  return sizeStart + (sizeEnd - sizeStart) * t;
}

void ParticleBurst::OnEnable() {
  if (playOnEnable) Emit();
}

void ParticleBurst::Update() {
  float dt = runtime().DeltaTime();
  for (Particle& p : particles_) {
    p.age += dt;
    // Velocity changes before position, so gravity already acts in the particle's first step.
    p.velocity.y += gravity * dt;
    p.position += p.velocity * dt;
    p.color.a = 1 - Clamp01(p.age / p.lifetime);
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

CARROM_PUBLISH(ParticleBurst, Field("isPlaying", &ParticleBurst::isPlaying),
               Field("particles", [](const ParticleBurst& p) { return p.particles_.size(); }))

}  // namespace engine
