/*
 * Schedules the reminders for a player who has left and cancels them on demand. Init loads the
 * texts first; until it has finished, DoNotification returns without doing anything. Scheduling
 * and cancelling both go through Center, which picks the scheduler.
 */
#include "game/services/MobileNotification.h"

#include <fmt/format.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/PrefsNotificationCenter.h"
#include "game/assets/ResourceStation.h"
#include "game/core/Common.h"
#include "game/tables/LocalizationTable.h"

namespace game {

MobileNotification::~MobileNotification() = default;

engine::INotificationCenter& MobileNotification::Center() {
  engine::Engine& e = engine::Engine::Current();
  if (engine::IPlatform* platform = e.Platform(); platform && platform->Notifications())
    return *platform->Notifications();
  MobileNotification& self = Instance();
  // Made on first need from the engine's preference store and kept for later calls.
  if (!self.desktop_) self.desktop_ = std::make_unique<engine::PrefsNotificationCenter>(e.Prefs());
  return *self.desktop_;
}

engine::Task<void> MobileNotification::Init() {
  auto load = ResourceStation::LoadJson<LocalizationTable>();
  std::shared_ptr<const LocalizationTable> texts = co_await load;
  MobileNotification& self = Instance();
  // Emptied so that a second Init does not leave twelve lines.
  self.pushLines.clear();
  for (int i = 1; i <= LINE_TEXT_COUNT; ++i)
    self.pushLines.push_back(texts->LocalizationText(fmt::format("Push_Leave{}", i)));
  self.notifyTitle = texts->LocalizationText("AppName");
  self.isInit_ = true;
  CancelPush();
}

void MobileNotification::DoNotification() {
  if (!IsInit()) return;  // nothing to say yet
  MobileNotification& self = Instance();
  engine::INotificationCenter& center = Center();
  center.CancelAll();
  const engine::DateTime now = Common::Now();
  engine::IRandom& random = engine::Engine::Current().Random();
  for (const double hours : {time24H, time48H, time96H}) {
    // The upper bound must be exclusive: six lines give indexes 0 to 5. Each pick is independent,
    // so two reminders may carry the same line.
    const std::string& line =
        self.pushLines[std::size_t(random.Range(0, int(self.pushLines.size())))];
    // For 24 hours this adds 86,400 seconds, converted to microseconds.
    center.Schedule({self.notifyTitle, line, now + engine::SecondsToMicros(hours * 3600),
                     CHANNEL_ID_OTHER, NOTIFY_TIMES});
  }
}

void MobileNotification::CancelPush() {
  Center().CancelAll();
}

}  // namespace game
