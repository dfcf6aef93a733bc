#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"

namespace game {

// Loads every asset bundle into ResourceStation's caches before the game starts, so that the
// game's later requests never wait. Lives on the loading screen's object.
class PreLoadSystem : public engine::Component {
 public:
  // True once a preload has filled the caches; stays true for the run.
  static bool Preloaded();

  // Starts the preload of every bundle and returns at once. When it has finished and Check()
  // holds and every table can be built, the game is preloaded; otherwise it all runs again.
  void Preload();
  // Whether a preload started by Preload() is under way (or waiting to try again).
  bool Running() const { return routine_.IsActive(); }
  // Whether the caches hold templates and assets to start on (logged when not).
  bool Check();
  // Builds every game table from the preloaded text; false (each failure logged) when one
  // cannot be used.
  static engine::Task<bool> BuildTables();

  // Seconds between a preload that came back empty and the next attempt.
  static constexpr double kRetryDelay = 1.0;

  // One pass over every bundle, all at once, into ResourceStation's caches (a broken bundle is
  // logged, not thrown). The benchmarks time it.
  static engine::Task<void> LoadEveryBundle();

 private:
  engine::Task<void> PreloadAll();
  engine::Handle routine_;
};

}  // namespace game
