#pragma once

#include <string>

#include "engine/math/Vec.h"

namespace game {

// A one-shot effect of the Particle bundle ("ParticleCloner") from the pool, shown at a world
// position; it goes back to the pool once its root emitter has stopped.
void ShowParticle(const std::string& name, engine::Vec3 world);

}  // namespace game
