#pragma once

namespace engine {

// Registers the world's drawables and animation as template types (values are the defaults):
//   "SpriteRenderer"  sprite (an address, or a name when atlas is given), atlas, color
//                     "#rrggbb[aa]" ("#ffffff"), layer ("Default"), order (0), flipX, flipY (false)
//   "Animator"        clip (a clip file's address, required), state (the state to start in; the
//                     file's default), speed (1)
//   "ParticleEmitter" count (12), lifetime ([0.5, 1]), speed ([1, 2]) as a number or [min, max];
//                     direction (90), spread (360), gravity ([0, 0]), startSize (0.2), endSize (0),
//                     startAlpha (1), endAlpha (0), color ("#ffffff"), sprite, atlas, layer, order
//   "TrailRenderer"   time (0.5), minVertexDistance (0.1), startWidth (0.2), endWidth (0),
//                     startColor ("#ffffff"), endColor ("#ffffff00"), emitting (true), layer, order
// Addresses are checked when the template loads. Calling it again is harmless.
void RegisterRenderComponents();

}  // namespace engine
