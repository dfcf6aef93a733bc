#include "engine/physics/Physics2D.h"

namespace engine {

void Physics2D::Step(SceneManager&) {}
void Physics2D::Clear() {}

}  // namespace engine
