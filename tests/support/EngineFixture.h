#pragma once

#include <memory>

#include "engine/Engine.h"
#include "engine/core/Log.h"

namespace testing_support {

// A bare engine on a fake clock and a seeded random, for engine-level tests that need no app.
struct EngineFixture {
  engine::FakeClock* clock;
  std::unique_ptr<engine::Engine> engine;
  engine::LogCapture log;

  EngineFixture() {
    auto c =
        std::make_unique<engine::FakeClock>(engine::DateTime::FromLocal(2026, 12, 22, 9, 0, 0, 60));
    clock = c.get();
    engine =
        std::make_unique<engine::Engine>(std::move(c), std::make_unique<engine::SeededRandom>(7));
  }
  // Frames of 1/60 s by default, as the game runs them.
  void Frames(int n, engine::Micros delta = 16'667) {
    for (int i = 0; i < n; ++i) engine->Frame(delta);
  }
  engine::Scheduler& Sched() { return engine->GetScheduler(); }
  engine::Node& NewNode(const char* name) { return engine->Scenes().Active().CreateNode(name); }
};

}  // namespace testing_support
