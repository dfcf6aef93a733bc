/*
 * Chooses where analytics events go and hands that destination to AnalyticsSystem, together with
 * the cheat flag and TipSetText.
 */
#include "game/startup/PlatformServices.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/platform/JsonLinesAnalytics.h"
#include "game/analytics/AnalyticsSystem.h"
#include "game/core/Common.h"
#include "game/services/DebugMode.h"
#include "game/tutorial/TutorialSystem.h"

namespace game {

void ConnectPlatformServices() {
  engine::Engine& e = engine::Engine::Current();
  const bool canCheat = DebugMode::CanCheat();
  // A platform without an analytics service falls through to the file, just as having no platform
  // does.
  if (engine::IPlatform* platform = e.Platform(); platform && platform->Analytics()) {
    AnalyticsSystem::Connect(platform->Analytics(), canCheat, TipSetText);
    return;
  }
  // Ownership of the file writer passes to AnalyticsSystem; its clock callback reads Common::Now
  // afresh at each call.
  AnalyticsSystem::Connect(
      std::make_unique<engine::JsonLinesAnalytics>(e.Info().dataDir / "analytics.jsonl",
                                                   engine::JsonLinesAnalytics::kDefaultLimit,
                                                   [] { return Common::Now(); }),
      canCheat, TipSetText);
}

}  // namespace game
