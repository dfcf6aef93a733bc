/*
 * Builds the demo scene from JSON templates and keeps it moving. RegisterDemoScenes hands
 * BuildDemo to the engine, and BuildDemo instantiates the world and the UI, fills the list, then
 * adds a DemoDirector that refers to both roots. From then on the director's timers and click
 * handler drive the scene, finding their targets by path when they fire and skipping the step if
 * one is absent.
 */
#include "support/DemoScene.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/assets/ImageLoader.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/render/Sorting.h"
#include "engine/templates/FindComponent.h"
#include "engine/templates/Instantiate.h"
#include "engine/templates/TemplateLoader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"

namespace testing_support {
namespace {

using engine::Node;

engine::Engine& E() {
  return engine::Engine::Current();
}

// The demo's moving parts, on one node so that they stop with the scene.
class DemoDirector : public engine::Component {
 public:
  DemoDirector(Node& world, Node& ui) : world_(world), ui_(ui) {}

 protected:
  void OnEnable() override {
    auto& sched = E().GetScheduler();
    // The hamster idles and hops in turn.
    subs_.Add(sched.Every(2.0, [this] {
      if (auto* a = engine::FindComponent<engine::Animator>(world_, "Hamster/Body")) {
        // The flag starts false and flips before it is read, so the first call plays Hop and the
        // second Idle.
        hopping_ = !hopping_;
        a->Play(hopping_ ? "Hop" : "Idle");
      }
    }));
    subs_.Add(sched.Every(0.3, 1.8, [this] { Burst(); }));
    // A comet circles the flower, leaving its trail.
    subs_.Add(sched.EveryFrame([this] {
      Node* comet = world_.Find("Comet");
      if (!comet) return;
      // The angle comes from the engine's time, not from a per-frame sum, so the path doesn't
      // depend on the frame rate. At 1.6 radians a second a full circle takes about 3.9 s.
      float t = float(E().GetTime().TimeSeconds()) * 1.6f;
      comet->SetLocalPosition({-1.6f + 1.25f * std::cos(t), 1.2f + 1.25f * std::sin(t), 0});
    }));
    if (auto* b = engine::FindComponent<engine::UiButton>(ui_, "BurstButton"))
      subs_.Add(b->OnClick().Connect([this] {
        Burst();
        ++bursts_;
        if (auto* label = engine::FindComponent<engine::UiText>(ui_, "BurstButton/Label"))
          label->SetText("Burst! ×" + std::to_string(bursts_));
      }));
  }
  // The callbacks capture this, so their subscriptions must not outlive the component. OnEnable
  // makes them anew.
  void OnDisable() override { subs_.Clear(); }

 private:
  void Burst() {
    if (auto* e = engine::FindComponent<engine::ParticleEmitter>(world_, "Hamster/Burst")) {
      // Activated before Play, so a burst doesn't rely on the node having been left active.
      e->GetNode().SetActive(true);
      e->Play();
    }
  }

  Node& world_;
  Node& ui_;
  engine::HandleBag subs_;
  bool hopping_ = false;
  int bursts_ = 0;
};

const char* const kRowTexts[] = {
    "Sunflower seeds 50<sprite=0>", "Clover sprouts 80<sprite=0>", "Wheel upgrade 150<sprite=0>",
    "Cozy sawdust 220<sprite=0>",   "Tunnel kit 300<sprite=0>",    "Berry snack 420<sprite=0>",
    "Straw hut 600<sprite=0>",      "Nap hammock 850<sprite=0>",   "Garden gate 1.2K<sprite=0>",
    "Water bottle 1.6K<sprite=0>",  "Night lamp 2.4K<sprite=0>",   "Star trophy 3.5K<sprite=0>",
};

void BuildDemo(engine::Scene& scene) {
  engine::SortingLayers::SetOrder({"Background", "Default", "Front"});
  auto& store = E().Assets();
  try {
    Node& world =
        engine::Instantiate(*engine::LoadTemplateNow(store, "Demo/World.tmpl.json"), scene);
    Node& ui = engine::Instantiate(*engine::LoadTemplateNow(store, "Demo/Ui.tmpl.json"), scene);
    if (Node* content = ui.Find("List/Content")) {
      // Loaded once and instantiated for each text.
      auto row = engine::LoadTemplateNow(store, "Demo/Row.tmpl.json");
      // Rows step down by 105: the first sits at -12, the second at -117, the twelfth at -1167.
      float y = -12;
      for (const char* text : kRowTexts) {
        Node& r = engine::Instantiate(*row, *content);
        r.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, y});
        engine::FindComponent<engine::UiText>(r, "Label")->SetText(text);
        y -= 105;
      }
    }
    // Added last because it keeps references to both roots; if a template throws earlier, no
    // director exists.
    scene.CreateNode("Director").AddComponent<DemoDirector>(world, ui);
  } catch (const std::exception& e) {
    // A broken template shows as an empty meadow and a clear line in the log.
    engine::Log::Error(e.what());
  }
}

}  // namespace

void RegisterDemoScenes(engine::Engine& engine) {
  engine.MainCamera().SetHalfHeight(5.f);
  engine.Scenes().Register(0, "Demo", BuildDemo);
  // The demo has no menus: the back key leaves.
  engine.AppEvents().Connect([&engine](engine::AppEvent e) {
    if (e == engine::AppEvent::Back && engine.Platform()) engine.Platform()->Quit();
  });
}

engine::Task<void> PreloadDemo(engine::Engine& engine) {
  return engine::PreloadSprites(engine.Assets(), "Demo");
}

}  // namespace testing_support
