/*
 * Copies the canvas's scaler, replaces only its reference resolution and sets the copy on the
 * canvas.
 */
#include "game/presentation/CanvasProfile.h"

#include "engine/ui/Canvas.h"

namespace game {

void ApplyProfileResolution(engine::Canvas& canvas, const DpiValue& value) {
  engine::CanvasScaler scaler = canvas.Scaler();
  scaler.SetReference(value.Resolutions, scaler.Match());
  canvas.SetOwnScaler(scaler);
}

}  // namespace game
