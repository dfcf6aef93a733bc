#include "engine/Engine.h"

#include <stdexcept>

#include "engine/core/Task.h"

namespace engine {
namespace {
Engine* g_engine = nullptr;
}

Engine::Engine(std::unique_ptr<IClock> clock, std::unique_ptr<IRandom> random, IPlatform* platform)
    : clock_(std::move(clock)),
      random_(std::move(random)),
      platform_(platform),
      previous_(g_engine) {
  g_engine = this;
}

Engine::~Engine() {
  // No coroutine frame or tween may outlive the systems it points into.
  CancelAllSuspendedTasks();
  tweens_.KillAll();
  // Components may still reach the engine while they are disabled and destroyed.
  scenes_.UnloadAll();
  CancelAllSuspendedTasks();
  g_engine = previous_;
}

Engine& Engine::Current() {
  if (!g_engine) throw std::logic_error("no engine is running");
  return *g_engine;
}
bool Engine::HasCurrent() {
  return g_engine != nullptr;
}

PrefsStore& Engine::Prefs() {
  if (!prefs_) throw std::logic_error("no preference store: the app sets it at start-up");
  return *prefs_;
}

void Engine::SetAssetRoot(const std::filesystem::path& root) {
  assets_->SetRoot(root);
}

void Engine::SetScreenSize(int widthPx, int heightPx) {
  camera_.SetScreenSize(widthPx, heightPx);
  canvas_.SetScreenSize(widthPx, heightPx);
}

Handle Engine::AddAnimationSystem(std::function<void(const Time&)> advance) {
  return animationSystems_.Connect(std::move(advance));
}

// The frame, in its one fixed order:
//   0. a scene load asked for last frame takes effect;
//   1. platform events: app events (pause, resume, focus, quit, back key), then pointer events,
//      routed to the UI first and then to the topmost scene object under the pointer;
//   2. time advances (scaled and unscaled delta) and zero or more fixed steps of 0.02 s run,
//      each resuming what waits for a fixed step;
//   3. the per-frame stream (the game's dispatcher subscribes first), then resumed coroutines,
//      then due timers;
//   4. tweens, then animators, particles and trails advance;
//   5. trigger overlaps are tested and trigger-enter events delivered;
//   6. nodes destroyed during the frame are freed, then the frame is rendered and the screen
//      captures asked for are written from it.
void Engine::Frame(Micros unscaledDelta, bool draw) {
  if (scenes_.HasPendingLoad()) {
    // Presses and overlaps belong to the scene that goes away.
    input_.CancelAll();
    physics_.Clear();
    scenes_.ApplyPendingLoad();
  }

  auto events = std::move(events_);
  events_.clear();
  input_.SetBackKeyDown(false);
  input_.ClearKeys();
  for (auto& e : events) {
    if (auto* app = std::get_if<AppEvent>(&e)) {
      // A finger held down when the app went away is never lifted.
      if (*app == AppEvent::Pause) input_.CancelAll();
      if (*app == AppEvent::Back) input_.SetBackKeyDown(true);
      appEvents_.Emit(*app);
    } else if (auto* key = std::get_if<KeyInput>(&e)) {
      input_.PressKey(key->key);
    } else if (auto* wheel = std::get_if<WheelInput>(&e)) {
      input_.Handle(*wheel);
    } else {
      const auto& p = std::get<PointerInput>(e);
      pointerSamples_.Emit(p);
      input_.Handle(p);
    }
  }

  int steps = time_.BeginFrame(unscaledDelta);
  for (int i = 0; i < steps; ++i) {
    time_.AdvanceFixedStep();
    scheduler_.RunFixedStep();
  }

  scheduler_.RunStream();
  scheduler_.RunCoroutines();
  scheduler_.RunTimers();

  tweens_.Advance(time_);
  animationSystems_.Emit(time_);

  physics_.Step(scenes_);

  scenes_.FlushDestroyed();
  if (!render_ || !draw) return;
  render_();
  // Captures asked for by this frame's routines see what it drew.
  auto captures = std::move(captures_);
  captures_.clear();
  for (auto& [file, done] : captures) {
    const bool written = capture_(file);
    if (done) done(written);
  }
}

void Engine::CaptureScreen(std::filesystem::path file, std::function<void(bool)> done) {
  if (!capture_ || !render_) {
    if (done) done(false);
    return;
  }
  captures_.emplace_back(std::move(file), std::move(done));
}

}  // namespace engine
