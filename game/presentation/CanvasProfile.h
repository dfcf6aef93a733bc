#pragma once

#include "game/presentation/DpiValue.h"

namespace engine {
class Canvas;
}

namespace game {

// Lays a canvas out for the screen profile: its reference resolution becomes the profile's,
// its width-height match stays.
void ApplyProfileResolution(engine::Canvas& canvas, const DpiValue& value);

}  // namespace game
