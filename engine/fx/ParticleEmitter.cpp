/*
 * Simulates a one-shot burst of particles and draws it as one batch of triangles. Enabling
 * registers an animation step and calls Play, which only marks a burst as pending; the next
 * Advance creates the particles through Emit, and later ones age, remove and move them. Once none
 * are left, Advance records the stop and runs the callback. Draw reads the same particle list and
 * rebuilds its geometry on each call, so size and alpha are derived from age and not stored.
 */
#include "engine/fx/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Engine.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// A soft dot is a fan: full colour in the middle fading to nothing at the rim.
constexpr int kDotSegments = 10;

std::uint8_t ToByte(float alpha01) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(alpha01, 0.f, 1.f) * 255.f));
}

}  // namespace

void ParticleEmitter::SetSprite(SpritePtr sprite) {
  // A load still under way would otherwise replace this sprite when it arrived.
  request_.Cancel();
  sprite_ = std::move(sprite);
}

void ParticleEmitter::SetSprite(const std::string& address) {
  // sprite_ is unchanged until the callback runs, so Draw goes on with the former sprite, or with
  // dots if there was none.
  request_.Start(address, [this](SpritePtr s) { sprite_ = std::move(s); });
}

void ParticleEmitter::SetSpriteFromAtlas(const std::string& atlas, const std::string& name) {
  request_.Start(atlas, name, [this](SpritePtr s) { sprite_ = std::move(s); });
}

SortKey ParticleEmitter::GetSortKey() const {
  return {SortingLayers::IndexOf(layer_), order_};
}

void ParticleEmitter::Play() {
  particles_.clear();
  pendingBurst_ = true;
  playing_ = true;
  stopped_ = false;
}

void ParticleEmitter::Emit() {
  IRandom& random = Engine::Current().Random();
  const Node& node = GetNode();
  const Vec2 origin = node.Position().xy();
  const int count = std::max(settings_.count, 0);
  particles_.reserve(std::size_t(count));
  for (int i = 0; i < count; ++i) {
    Particle p;
    p.position = origin;
    p.lifetime = SecondsToMicros(random.Range(settings_.lifetime.min, settings_.lifetime.max));
    float speed = random.Range(settings_.speed.min, settings_.speed.max);
    // With direction 90 and spread 30, half is 15 and angles fall between 75 and 105 degrees.
    float half = settings_.spread * 0.5f;
    float angle =
        (settings_.direction + random.Range(-half, half)) * std::numbers::pi_v<float> / 180.f;
    // The cone turns with the node, so an effect can point the way its object faces.
    Vec3 dir = node.Rotation().Rotate({std::cos(angle), std::sin(angle), 0});
    p.velocity = dir.xy() * speed;
    particles_.push_back(p);
  }
}

void ParticleEmitter::Advance(Micros scaledDelta) {
  if (pendingBurst_) {
    // Born this step where the node now is; they start moving with the next one.
    pendingBurst_ = false;
    // With a count of 0 this adds nothing, and the check below ends the burst in the same step.
    Emit();
  } else if (playing_) {
    const float dt = float(MicrosToSeconds(scaledDelta));
    for (Particle& p : particles_) p.age += scaledDelta;
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    for (Particle& p : particles_) {
      // Velocity changes before position: from speed 1 under gravity -10, a 0.02 s step gives 0.8
      // and moves the particle by 0.016.
      p.velocity = p.velocity + settings_.gravity * dt;
      p.position = p.position + p.velocity * dt;
    }
  }
  if (playing_ && particles_.empty()) {
    // Both flags are set before the callback, so a Play() inside it is not overwritten afterwards.
    playing_ = false;
    stopped_ = true;
    // The callback may play again or hand the object back to its pool.
    if (auto fn = onStopped_) fn();
  }
}

void ParticleEmitter::Draw(RenderContext& ctx) {
  if (particles_.empty()) return;
  if (sprite_ && !sprite_->texture) return;
  const float ppu = ctx.camera.PixelsPerUnit();
  // Kept between calls to reuse their memory; emitters on one thread share them, so they are
  // cleared first.
  thread_local std::vector<Vertex> vertices;
  thread_local std::vector<int> indices;
  vertices.clear();
  indices.clear();
  for (const Particle& p : particles_) {
    const float life = p.lifetime > 0 ? float(double(p.age) / double(p.lifetime)) : 1.f;
    const float size = Lerp(settings_.startSize, settings_.endSize, life) * ppu;
    Color c = settings_.color;
    // The settings' alpha scales the colour's own: 200 at a factor of 0.5 becomes 100.
    c.a = ToByte(float(c.a) / 255.f * Lerp(settings_.startAlpha, settings_.endAlpha, life));
    if (size <= 0 || c.a == 0) continue;
    const Vec2 centre = ctx.camera.WorldToScreen(p.position);
    const int base = int(vertices.size());
    if (sprite_) {
      // The size is the picture's width; its height keeps the sprite's proportions.
      const Vec2 ws = sprite_->WorldSize();
      const float hw = size * 0.5f, hh = ws.x > 0 ? hw * ws.y / ws.x : hw;
      const float tw = float(sprite_->texture->Width()), th = float(sprite_->texture->Height());
      const PixelRect& r = sprite_->rect;
      const float u0 = float(r.x) / tw, u1 = float(r.x + r.w) / tw;
      const float v0 = float(r.y) / th, v1 = float(r.y + r.h) / th;
      vertices.push_back({{centre.x - hw, centre.y + hh}, c, {u0, v1}});
      vertices.push_back({{centre.x + hw, centre.y + hh}, c, {u1, v1}});
      vertices.push_back({{centre.x + hw, centre.y - hh}, c, {u1, v0}});
      vertices.push_back({{centre.x - hw, centre.y - hh}, c, {u0, v0}});
      for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
      continue;
    }
    Color rim = c;
    rim.a = 0;
    vertices.push_back({centre, c, {0, 0}});
    for (int s = 0; s < kDotSegments; ++s) {
      float a = 2.f * std::numbers::pi_v<float> * float(s) / kDotSegments;
      vertices.push_back({centre + Vec2(std::cos(a), std::sin(a)) * (size * 0.5f), rim, {0, 0}});
      // The modulo closes the fan: for s = 9 the last index is base + 1, the first rim vertex.
      indices.insert(indices.end(), {base, base + 1 + s, base + 1 + (s + 1) % kDotSegments});
    }
  }
  if (indices.empty()) return;
  ctx.renderer.DrawGeometry(sprite_ ? sprite_->texture.get() : nullptr, vertices, indices);
}

void ParticleEmitter::OnEnable() {
  tick_ = Engine::Current().AddAnimationSystem(
      [this](const Time& time) { Advance(time.DeltaMicros()); });
  Play();
}

void ParticleEmitter::OnDisable() {
  tick_.Dispose();
  particles_.clear();
  pendingBurst_ = false;
  playing_ = false;
}

void ParticleEmitter::OnDestroy() {
  // The load callback captures this, so it must not run once the emitter is gone.
  request_.Cancel();
}

}  // namespace engine
