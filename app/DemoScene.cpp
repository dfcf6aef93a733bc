#include "app/DemoScene.h"

#include "engine/Engine.h"
#include "engine/core/Handle.h"
#include "engine/render/ColorRect.h"

namespace app {
namespace {

using engine::Color;
using engine::ColorRect;
using engine::Node;
using engine::Vec2;
using engine::Vec3;

// Spins its node around z; its children orbit with it.
class Spinner : public engine::Component {
 public:
  explicit Spinner(float degreesPerSecond) : speed_(degreesPerSecond) {}

 protected:
  void OnEnable() override {
    tick_ = engine::Engine::Current().GetScheduler().EveryFrame([this] {
      float dt = float(engine::Engine::Current().GetTime().DeltaTime());
      Vec3 e = GetNode().LocalEulerAngles();
      GetNode().SetLocalEulerAngles({0, 0, e.z + speed_ * dt});
    });
  }
  void OnDisable() override { tick_.Dispose(); }

 private:
  float speed_;
  engine::Handle tick_;
};

void BuildDemo(engine::Scene& scene) {
  engine::SortingLayers::SetOrder({"Background", "Default", "Front"});

  Node& ground = scene.CreateNode("Ground");
  ground.AddComponent<ColorRect>(Vec2{8.f, 7.f}, Color::Hex(0x7fbf5f), "Background");
  ground.SetLocalPosition({0, -1.5f, 0});

  Node& orbit = scene.CreateNode("Orbit");
  orbit.SetLocalPosition({0, 2.5f, 0});
  orbit.AddComponent<Spinner>(45.f);
  const Color colours[] = {Color::Hex(0xf2a541), Color::Hex(0xe36588), Color::Hex(0x5b8def)};
  for (int i = 0; i < 3; ++i) {
    Node& c = orbit.AddChild("Satellite" + std::to_string(i));
    c.SetLocalEulerAngles({0, 0, 120.f * float(i)});
    Node& body = c.AddChild("Body");
    body.SetLocalPosition({1.6f, 0, 0});
    body.AddComponent<ColorRect>(Vec2{0.7f, 0.7f}, colours[i]);
    body.AddComponent<Spinner>(-90.f);
  }
  Node& hub = orbit.AddChild("Hub");
  hub.AddComponent<ColorRect>(Vec2{0.5f, 0.5f}, Color::Hex(0xfff4d6), "Front");
}

}  // namespace

void RegisterDemoScenes(engine::Engine& engine) {
  engine.MainCamera().SetHalfHeight(5.f);
  engine.Scenes().Register(0, "Demo", BuildDemo);
}

}  // namespace app
