/*
 * Builds render and animation components from template settings and registers a builder for each
 * under its template name. A builder reads its fields through the SettingsReader, reports bad
 * values with Fail under the field's name, then adds the component to the node and configures it.
 * When the context is checkOnly the component is still added, but no sprite or clip is requested.
 * Defaults for particles and trails come from the settings structs themselves, passed as
 * fallbacks.
 */
#include "engine/fx/RegisterComponents.h"

#include "engine/anim/Animator.h"
#include "engine/assets/AssetStore.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/templates/ComponentRegistry.h"

namespace engine {
namespace {

// A missing file is a template error at load, not a log line when the object first shows.
void CheckExists(SettingsReader& s, std::string_view field, const std::string& address) {
  const AssetStore* store = s.Context().assets;
  // Without a store in the context there is nothing to check against, and the address passes.
  if (store && !store->Exists(address)) s.Context().Fail(field, "no asset '" + address + "'");
}

// "sprite" (with "atlas", a name in that atlas): empty when not given.
struct SpriteSetting {
  std::string atlas, sprite;
};

SpriteSetting ReadSprite(SettingsReader& s) {
  SpriteSetting out{s.String("atlas", ""), s.String("sprite", "")};
  if (!out.atlas.empty() && out.sprite.empty())
    s.Context().Fail("sprite", "an atlas needs the sprite's name");
  // With an atlas, only the atlas file is looked up; the sprite is a name inside it, and whether
  // that name exists is not checked here.
  if (!out.atlas.empty())
    CheckExists(s, "atlas", out.atlas);
  else if (!out.sprite.empty())
    CheckExists(s, "sprite", out.sprite);
  return out;
}

template <class T>
void StartSprite(T& component, const SpriteSetting& s) {
  // An empty sprite means none was given, and the component keeps what it has.
  if (s.sprite.empty()) return;
  if (s.atlas.empty())
    component.SetSprite(s.sprite);
  else
    component.SetSpriteFromAtlas(s.atlas, s.sprite);
}

// A number for a fixed value, or [min, max].
FloatRange ReadRange(SettingsReader& s, std::string_view field, FloatRange fallback) {
  const nlohmann::json* v = s.Raw(field);
  if (!v) return fallback;
  // A single 2 becomes {2, 2}, a fixed value; [1, 2] is read as a vector, with x as min and y as
  // max.
  if (v->is_number()) {
    float f = s.Float(field, 0);
    return {f, f};
  }
  Vec2 r = s.Vector2(field, {});
  if (r.x > r.y) s.Context().Fail(field, "expected [min, max] with min <= max");
  return {r.x, r.y};
}

float NonNegative(SettingsReader& s, std::string_view field, float fallback) {
  float v = s.Float(field, fallback);
  // Zero passes, so a width, size or speed of 0 is a valid setting.
  if (v < 0) s.Context().Fail(field, "must not be negative");
  return v;
}

void AddSpriteRenderer(Node& node, SettingsReader& s) {
  SpriteSetting sprite = ReadSprite(s);
  Color color = s.Colour("color", Color{});
  std::string layer = s.Layer("layer", "Default");
  int order = s.Int("order", 0);
  bool flipX = s.Bool("flipX", false), flipY = s.Bool("flipY", false);
  auto& r = node.AddComponent<SpriteRenderer>(SpritePtr{}, std::move(layer), order);
  r.SetColor(color);
  r.SetFlipX(flipX);
  r.SetFlipY(flipY);
  if (!s.Context().checkOnly) StartSprite(r, sprite);
}

void AddAnimator(Node& node, SettingsReader& s) {
  std::string clip = s.RequireString("clip");
  CheckExists(s, "clip", clip);
  std::string state = s.String("state", "");
  float speed = NonNegative(s, "speed", 1);
  auto& a = node.AddComponent<Animator>();
  a.SetSpeed(speed);
  if (s.Context().checkOnly) return;
  // Asked for first, so the clips start in it however soon they arrive.
  if (!state.empty()) a.Play(state);
  a.SetController(clip);
}

void AddParticleEmitter(Node& node, SettingsReader& s) {
  ParticleSettings p;
  p.count = s.Int("count", p.count);
  if (p.count < 0 || p.count > 10'000) s.Context().Fail("count", "expected 0 to 10000");
  p.lifetime = ReadRange(s, "lifetime", p.lifetime);
  // ReadRange has already reported a min above max, so checking min covers the whole range.
  if (p.lifetime.min < 0) s.Context().Fail("lifetime", "must not be negative");
  p.speed = ReadRange(s, "speed", p.speed);
  p.direction = s.Float("direction", p.direction);
  p.spread = NonNegative(s, "spread", p.spread);
  p.gravity = s.Vector2("gravity", p.gravity);
  p.startSize = NonNegative(s, "startSize", p.startSize);
  p.endSize = NonNegative(s, "endSize", p.endSize);
  p.startAlpha = NonNegative(s, "startAlpha", p.startAlpha);
  // Values above 1 are accepted; the emitter clamps when drawing, so with an opaque colour 2
  // fading to 0 stays full for the first half of the life.
  p.endAlpha = NonNegative(s, "endAlpha", p.endAlpha);
  p.color = s.Colour("color", p.color);
  SpriteSetting sprite = ReadSprite(s);
  std::string layer = s.Layer("layer", "Default");
  int order = s.Int("order", 0);
  auto& e = node.AddComponent<ParticleEmitter>(p);
  e.SetSorting(std::move(layer), order);
  if (!s.Context().checkOnly) StartSprite(e, sprite);
}

void AddTrailRenderer(Node& node, SettingsReader& s) {
  TrailSettings t;
  t.time = s.Float("time", t.time);
  // Zero is refused here, unlike the widths: a point with no lifetime would be dropped at the next
  // step.
  if (t.time <= 0) s.Context().Fail("time", "must be more than 0");
  t.minVertexDistance = NonNegative(s, "minVertexDistance", t.minVertexDistance);
  t.startWidth = NonNegative(s, "startWidth", t.startWidth);
  t.endWidth = NonNegative(s, "endWidth", t.endWidth);
  t.startColor = s.Colour("startColor", t.startColor);
  t.endColor = s.Colour("endColor", t.endColor);
  bool emitting = s.Bool("emitting", true);
  std::string layer = s.Layer("layer", "Default");
  int order = s.Int("order", 0);
  // A trail requests no asset, so it needs no checkOnly branch.
  auto& trail = node.AddComponent<TrailRenderer>(t);
  trail.SetEmitting(emitting);
  trail.SetSorting(std::move(layer), order);
}

}  // namespace

// These names are what templates spell, so renaming one breaks the templates that use it.
void RegisterRenderComponents() {
  ComponentRegistry::Register("SpriteRenderer", AddSpriteRenderer);
  ComponentRegistry::Register("Animator", AddAnimator);
  ComponentRegistry::Register("ParticleEmitter", AddParticleEmitter);
  ComponentRegistry::Register("TrailRenderer", AddTrailRenderer);
}

}  // namespace engine
