#pragma once

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Task.h"

namespace game {

// Makes the tables loadable through the asset store: a table is the text asset
// "Table/<Name>.json", built once and shared, so asking twice gives the same object.
void RegisterTableLoaders(engine::AssetStore& store);

template <class T>
std::string TableAddress() {
  return std::string("Table/") + T::Name + ".json";
}

// The table of type T from the running engine's store (at once when already loaded).
template <class T>
engine::Task<std::shared_ptr<const T>> LoadTable() {
  return engine::Engine::Current().Assets().Load<T>(TableAddress<T>());
}

}  // namespace game
