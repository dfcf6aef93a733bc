/*
 * Registers a small playground as scene 0, built from coloured rectangles, tweens and pointer
 * handlers. BuildDemo lays out the nodes, and the components then drive themselves: Spinner from
 * the scheduler's frame callback, Draggable and SpawnButton from pointer events. A click on the
 * button goes through Spawn to MakeSquare, the same helper that makes the two starting squares, so
 * spawned squares can be dragged too.
 */
#include "app/DemoScene.h"

#include <string>

#include "engine/Engine.h"
#include "engine/core/Handle.h"
#include "engine/input/PointerEvents.h"
#include "engine/input/UiHitTester.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ColorRect.h"
#include "engine/tween/TweenManager.h"

namespace app {
namespace {

using engine::Color;
using engine::ColorRect;
using engine::Node;
using engine::PointerEventData;
using engine::Vec2;
using engine::Vec3;

engine::Engine& E() {
  return engine::Engine::Current();
}

// Spins its node around z; its children orbit with it.
class Spinner : public engine::Component {
 public:
  explicit Spinner(float degreesPerSecond) : speed_(degreesPerSecond) {}

 protected:
  void OnEnable() override {
    // The callback holds a bare this, so the handle is kept and disposed of in OnDisable.
    tick_ = E().GetScheduler().EveryFrame([this] {
      float dt = float(E().GetTime().DeltaTime());
      Vec3 e = GetNode().LocalEulerAngles();
      // Scaling by the frame time keeps the speed independent of frame rate: 45 degrees a second
      // at 1/60 s adds 0.75. Rotation around x and y is reset to 0.
      GetNode().SetLocalEulerAngles({0, 0, e.z + speed_ * dt});
    });
  }
  void OnDisable() override { tick_.Dispose(); }

 private:
  float speed_;
  engine::Handle tick_;
};

// Follows the finger while dragged and lifts above the others.
class Draggable : public engine::Component,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler {
 public:
  void OnBeginDrag(const PointerEventData& e) override {
    // Keeps the offset from pointer to centre, so the square doesn't jump to the finger. Grabbed
    // at (1.3, 1.9) with its centre at (1, 2), it keeps (-0.3, 0.1); a drag to (2, 2) puts the
    // centre at (1.7, 2.1).
    grab_ = GetNode().Position().xy() - e.worldPosition;
    if (auto* r = GetNode().GetComponent<ColorRect>()) r->SetSorting("Front", 0);
  }
  void OnDrag(const PointerEventData& e) override {
    Vec2 p = e.worldPosition + grab_;
    GetNode().SetPosition({p.x, p.y, GetNode().Position().z});
  }
  void OnEndDrag(const PointerEventData&) override {
    // Sets "Default" outright rather than restoring whatever layer the node had before the drag.
    if (auto* r = GetNode().GetComponent<ColorRect>()) r->SetSorting("Default", 0);
  }

 private:
  Vec2 grab_;
};

// A button drawn in the world but hit-tested as UI, so it takes the pointer before the scene.
// Each click drops a new square at a random place.
class SpawnButton : public engine::Component,
                    public engine::IUiHitTester,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler,
                    public engine::IPointerClickHandler {
 public:
  // Compares in world units, edges included. Placed at (0, -4.1) with size 2.6 by 0.9, the button
  // takes x from -1.3 to 1.3 and y from -4.55 to -3.65. The node must carry a ColorRect.
  Node* HitTest(Vec2 screenPx) override {
    auto* r = GetNode().GetComponent<ColorRect>();
    Vec2 w = E().MainCamera().ScreenToWorld(screenPx);
    Vec2 c = GetNode().Position().xy(), h = r->Size() * 0.5f;
    bool inside = w.x >= c.x - h.x && w.x <= c.x + h.x && w.y >= c.y - h.y && w.y <= c.y + h.y;
    return inside ? &GetNode() : nullptr;
  }
  void OnPointerDown(const PointerEventData&) override { SetLook(kPressed); }
  void OnPointerUp(const PointerEventData&) override { SetLook(kIdle); }
  void OnPointerClick(const PointerEventData&) override { Spawn(); }

 protected:
  // Input is handed this object by reference, so each enable needs the matching removal in
  // OnDisable.
  void OnEnable() override { E().GetInput().AddUiLayer(*this); }
  void OnDisable() override { E().GetInput().RemoveUiLayer(*this); }

 private:
  // Same colour as BuildDemo gives the button, so a release returns it to its first look.
  static constexpr Color kIdle = Color::Hex(0xff8a3d);
  static constexpr Color kPressed = Color::Hex(0xd9622b);
  void SetLook(Color c) { GetNode().GetComponent<ColorRect>()->SetColor(c); }
  // Defined after MakeSquare, which it calls.
  void Spawn();
  int spawned_ = 0;
};

// The collider has the rectangle's size, so the area that can be grabbed matches what is drawn.
Node& MakeSquare(engine::Scene& scene, const std::string& name, Vec2 at, Color colour) {
  Node& n = scene.CreateNode(name);
  n.SetLocalPosition(Vec3(at));
  n.AddComponent<ColorRect>(Vec2{0.9f, 0.9f}, colour);
  n.AddComponent<engine::BoxCollider2D>(Vec2{0.9f, 0.9f});
  n.AddComponent<Draggable>();
  return n;
}

void SpawnButton::Spawn() {
  auto& rnd = E().Random();
  // The lowest centre, -2.5, puts a full-size square's bottom edge at -2.95, clear of the button's
  // top at -3.65.
  Vec2 at{rnd.Range(-2.f, 2.f), rnd.Range(-2.5f, 0.5f)};
  Color c = Color::Hex(0x5b8def);
  // Red alone varies, within what a byte holds; green and blue keep the base colour's values.
  c.r = std::uint8_t(rnd.Range(60, 250));
  Node& n = MakeSquare(*GetNode().GetScene(), "Square" + std::to_string(++spawned_), at, c);
  // Starts small so that the tween below has something to grow from; OutBack overshoots full size
  // before settling.
  n.SetLocalScale({0.2f, 0.2f, 1});
  engine::Tweens().Scale(n, 1.f, 0.35f).SetEase(engine::Ease::OutBack);
  // The shake is on the button's own node, not on the new square.
  engine::Tweens().ShakePosition(GetNode(), 0.25f, {0.08f, 0.04f, 0});
}

void BuildDemo(engine::Scene& scene) {
  engine::SortingLayers::SetOrder({"Background", "Default", "Front", "UI"});

  Node& ground = scene.CreateNode("Ground");
  ground.AddComponent<ColorRect>(Vec2{12.f, 6.f}, Color::Hex(0x7fbf5f), "Background");
  ground.SetLocalPosition({0, -2.f, 0});

  Node& orbit = scene.CreateNode("Orbit");
  orbit.SetLocalPosition({0, 2.5f, 0});
  orbit.AddComponent<Spinner>(45.f);
  const Color colours[] = {Color::Hex(0xf2a541), Color::Hex(0xe36588), Color::Hex(0x5b8def)};
  for (int i = 0; i < 3; ++i) {
    Node& c = orbit.AddChild("Satellite" + std::to_string(i));
    // Each satellite is a pivot at the hub turned by 0, 120 or 240 degrees. Its body sits 1.6
    // along the pivot's own x axis, which spaces the three evenly on a circle without any
    // trigonometry.
    c.SetLocalEulerAngles({0, 0, 120.f * float(i)});
    Node& body = c.AddChild("Body");
    body.SetLocalPosition({1.6f, 0, 0});
    body.AddComponent<ColorRect>(Vec2{0.7f, 0.7f}, colours[i]);
    // Adds to the orbit's turn: -90 within a parent turning at 45 leaves -45 degrees a second on
    // screen.
    body.AddComponent<Spinner>(-90.f);
  }
  orbit.AddChild("Hub").AddComponent<ColorRect>(Vec2{0.5f, 0.5f}, Color::Hex(0xfff4d6), "Front");

  MakeSquare(scene, "SquareA", {-1.2f, -1.f}, Color::Hex(0xf2d541));
  MakeSquare(scene, "SquareB", {1.2f, -1.f}, Color::Hex(0xa06cd5));

  // A runner pacing the bottom of the meadow, on a looping tween.
  Node& runner = scene.CreateNode("Runner");
  runner.SetLocalPosition({-2.2f, -2.9f, 0});
  runner.AddComponent<ColorRect>(Vec2{0.6f, 0.4f}, Color::Hex(0xc98b5a));
  engine::Tweens()
      .MoveLocalX(runner, 2.2f, 1.6f)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo);

  Node& button = scene.CreateNode("SpawnButton");
  button.SetLocalPosition({0, -4.1f, 0});
  // SpawnButton looks this rectangle up for its hit area and colour, so the node needs both
  // components.
  button.AddComponent<ColorRect>(Vec2{2.6f, 0.9f}, Color::Hex(0xff8a3d), "UI");
  button.AddComponent<SpawnButton>();
}

}  // namespace

void RegisterDemoScenes(engine::Engine& engine) {
  // Ten world units from top to bottom; the positions and sizes in BuildDemo are chosen in these
  // units.
  engine.MainCamera().SetHalfHeight(5.f);
  // The demo has no menus: the back key leaves.
  engine.AppEvents().Connect([&engine](engine::AppEvent e) {
    if (e == engine::AppEvent::Back && engine.Platform()) engine.Platform()->Quit();
  });
  // Index 0 is the scene App::StartScenes loads first.
  engine.Scenes().Register(0, "Demo", BuildDemo);
}

}  // namespace app
