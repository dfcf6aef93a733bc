#pragma once

#include <memory>

#include "game/assets/ResourceStation.h"

namespace game {

// A game table when it is at hand at once (every table is preloaded at start-up); null when it
// would have to be waited for.
template <class T>
std::shared_ptr<const T> TableNow() {
  auto load = ResourceStation::LoadJson<T>();
  if (!load.IsDone() || load.IsFaulted()) return nullptr;
  return load.Result();
}

}  // namespace game
