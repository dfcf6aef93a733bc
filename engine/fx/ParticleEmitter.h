#pragma once

#include <cstddef>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Time.h"
#include "engine/math/Vec.h"
#include "engine/render/Color.h"
#include "engine/render/Drawable.h"
#include "engine/render/SpriteRequest.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

namespace engine {

// A closed range of floats a value is drawn from; min == max gives a fixed value.
struct FloatRange {
  float min = 0, max = 0;
};

// How a burst looks and moves. Sizes and speeds are world units; angles degrees, 0 along +x and
// 90 straight up.
struct ParticleSettings {
  int count = 12;
  FloatRange lifetime{0.5f, 1.f};  // seconds
  FloatRange speed{1.f, 2.f};      // units per second at birth
  float direction = 90;            // the middle of the cone
  float spread = 360;              // the cone's full width
  Vec2 gravity{0, 0};              // units per second squared
  float startSize = 0.2f, endSize = 0.f;
  float startAlpha = 1.f, endAlpha = 0.f;
  Color color;
};

// One live particle, in world space.
struct Particle {
  Vec2 position;
  Vec2 velocity;
  Micros age = 0;
  Micros lifetime = 0;
};

// A one-shot burst. It starts when it is switched on (or Play()), leaves from the node's world
// position at the first animation step after that (so a pooled effect can be placed after it is
// switched on), and then moves on its own in world space. When the last particle dies it has
// stopped: OnStopped fires once. Switching it off ends the burst without that callback.
// Drawn as one batch: the sprite on each particle, or without one a soft dot.
class ParticleEmitter : public Component, public IDrawable {
 public:
  ParticleEmitter() = default;
  explicit ParticleEmitter(ParticleSettings s) : settings_(s) {}

  const ParticleSettings& Settings() const { return settings_; }
  // Takes effect with the next burst.
  void SetSettings(const ParticleSettings& s) { settings_ = s; }
  const SpritePtr& GetSprite() const { return sprite_; }
  void SetSprite(SpritePtr sprite);
  void SetSprite(const std::string& address);
  // Clears the picture (a null pointer would otherwise be ambiguous between the two above).
  void SetSprite(std::nullptr_t) { SetSprite(SpritePtr{}); }
  void SetSpriteFromAtlas(const std::string& atlas, const std::string& name);

  void SetSorting(std::string layer, int order) {
    layer_ = std::move(layer);
    order_ = order;
  }
  const std::string& SortingLayer() const { return layer_; }
  int OrderInLayer() const { return order_; }
  SortKey GetSortKey() const override;

  // Starts a new burst (dropping what is left of the last one).
  void Play();
  bool IsPlaying() const { return playing_; }
  // The last burst's particles have all died (false again once a burst starts).
  bool HasStopped() const { return stopped_; }
  void SetOnStopped(std::function<void()> fn) { onStopped_ = std::move(fn); }
  const std::vector<Particle>& Particles() const { return particles_; }

  // One step of scaled time; the animation step calls it every frame while it is live.
  void Advance(Micros scaledDelta);
  void Draw(RenderContext& ctx) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Emit();

  ParticleSettings settings_;
  SpritePtr sprite_;
  SpriteRequest request_;
  std::string layer_ = "Default";
  int order_ = 0;
  std::vector<Particle> particles_;
  bool pendingBurst_ = false;
  bool playing_ = false;
  bool stopped_ = false;
  std::function<void()> onStopped_;
  Handle tick_;
};

}  // namespace engine
