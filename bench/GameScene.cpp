#include "GameScene.h"

#include <chrono>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "engine/assets/PictureSizes.h"
#include "engine/core/Workers.h"
#include "game/startup/GameSystem.h"

namespace bench {

app::AppOptions HeadlessOptions(const std::filesystem::path& dataDir, int width, int height) {
  app::AppOptions o;
  o.dataDir = dataDir.string();
  o.headless = true;
  o.seed = 1;
  o.windowWidth = width;
  o.windowHeight = height;
  return o;
}

bool GameSceneUp() {
  return game::GameSystem::HasInstance() && game::GameSystem::Instance().Started();
}

void Frame(app::App& a) {
  a.Step(16'667);
  a.PresentIfDrawn();
}

bool RunToGameScene(app::App& a, std::string& error) {
  // Bounded by the clock, not by frames: a frame that changes nothing on the loading screen is
  // not drawn, so frames go by far faster than the workers rasterise a first start's art.
  const auto start = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - start < std::chrono::seconds(60)) {
    Frame(a);
    if (GameSceneUp()) return true;
  }
  error = "the game scene did not come up within a minute";
  return false;
}

std::unique_ptr<app::App> GameAtSize(const std::filesystem::path& dataDir, int width, int height,
                                     std::string& error) {
  auto a = std::make_unique<app::App>(HeadlessOptions(dataDir, width, height));
  if (!a->Boot(error) || !RunToGameScene(*a, error)) return nullptr;
  // Pictures asked for at a new size are made on the workers: frames run until none has been
  // asked for or made for a while.
  int quiet = 0;
  // Ten frames in a row must find nothing pending; one pending picture sets the count back to 0.
  // The sleep gives the workers real time, as frames alone could run out first.
  for (int i = 0; i < 3600 && quiet < 10; ++i) {
    Frame(*a);
    engine::MainThreadQueue::Instance().Drain();
    quiet = engine::SizedArt::Pending() == 0 ? quiet + 1 : 0;
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  if (quiet < 10) {
    error = "pictures were still being made after 3600 frames";
    return nullptr;
  }
  return a;
}

bool Short() {
  // Read once and kept for the whole process; a value other than exactly 1 counts as off.
  static const bool on = [] {
    const char* v = std::getenv("HL_BENCH_SHORT");
    return v && std::string_view(v) == "1";
  }();
  return on;
}

}  // namespace bench
