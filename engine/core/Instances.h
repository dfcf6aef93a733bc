#pragma once

#include <functional>

namespace engine {

// Every single instance (the game's services, the engine's globals) registers how to tear itself
// down, so that one call gives a test a fresh game.
class InstanceRegistry {
 public:
  // Registering the same key again replaces its reset.
  static void Register(const void* key, std::function<void()> reset);
  static void Unregister(const void* key);
  // Runs every reset, newest first (later services may depend on earlier ones), and forgets them.
  static void ResetAll();
  static int Count();
};

}  // namespace engine
