/*
 * Builds the game's appstream link from its package id and hands it to the platform, returning
 * false without one.
 */
#include "game/services/InAppReviewSystem.h"

#include <fmt/format.h>

#include "engine/Engine.h"

namespace game {

std::string InAppReviewSystem::RATE_URL() {
  return fmt::format("appstream://{}", PACKAGE_ID);
}

bool InAppReviewSystem::OpenStorePage() {
  engine::IPlatform* platform = engine::Engine::Current().Platform();
  return platform && platform->OpenUrl(RATE_URL());
}

}  // namespace game
