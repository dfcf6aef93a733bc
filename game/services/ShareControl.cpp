/*
 * Takes a picture of the screen and passes it to a share sheet. Share is a task spread over
 * frames: it calls before, removes the old picture, requests a capture, calls after, then polls
 * until the file is there, the capture fails or the wait runs out. Every capture uses the same
 * path, so two shares must not overlap.
 */
#include "game/services/ShareControl.h"

#include <fmt/format.h>

#include <memory>
#include <system_error>
#include <utility>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/DesktopShare.h"

namespace game {
namespace fs = std::filesystem;

fs::path ShareControl::PathName() {
  return engine::Engine::Current().Info().dataDir / SHARE_PHOTO_NAME;
}

// Letters, digits, - and _ are kept and each other byte becomes a dash: "Lap 3!" gives "Lap-3-".
std::string ShareControl::PictureName(const std::string& kind, const engine::DateTime& at) {
  std::string safe;
  for (const char c : kind) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_';
    safe += plain ? c : '-';
  }
  if (safe.empty()) safe = "Hamster";
  const engine::DateTime::Fields t = at.Local();
  return fmt::format("HamsterLaps_{}_{:04}-{:02}-{:02}_{:02}{:02}{:02}.png", safe, t.year, t.month,
                     t.day, t.hour, t.minute, t.second);
}

engine::IShareSheet& ShareControl::Sheet() {
  engine::IPlatform* platform = engine::Engine::Current().Platform();
  if (platform && platform->ShareSheet()) return *platform->ShareSheet();
  // Made once; its function looks up the platform at each call, so it does not hold on to an
  // earlier one.
  static engine::DesktopShareSheet desktop([](const std::string& url) {
    engine::IPlatform* now = engine::Engine::Current().Platform();
    return now && now->OpenUrl(url);
  });
  return desktop;
}

engine::Task<engine::ShareOutcome> ShareControl::Share(std::function<void()> before,
                                                       std::function<void()> after,
                                                       std::string pictureName) {
  const fs::path file = PathName();
  if (before) before();
  co_await engine::NextFrame();

  std::error_code ec;
  // Removed so that the exists check below cannot be met by an earlier picture; a failure to
  // remove it is only logged.
  if (fs::exists(file, ec)) fs::remove(file, ec);
  if (ec) engine::Log::Warning(fmt::format("cannot remove {}: {}", file.string(), ec.message()));
  co_await engine::NextFrame();

  // The capture is written right after this frame is drawn; a screen that cannot be drawn or a
  // folder that cannot be written says so at once.
  auto captured = std::make_shared<int>(-1);
  // The shared value is -1 while pending, 0 on failure and 1 on success. The callback holds its
  // own share, so it may run after this task has ended.
  engine::Engine::Current().CaptureScreen(file, [captured](bool ok) { *captured = ok ? 1 : 0; });
  co_await engine::NextFrame();

  // Called before the result is looked at, so it runs whether or not the capture works.
  if (after) after();
  double waited = 0;
  while (true) {
    if (*captured == 1 && fs::exists(file, ec)) {
      engine::ShareOutcome outcome = Sheet().SharePicture(file, pictureName);
      if (!outcome.ok) engine::Log::Warning(fmt::format("share failed: {}", outcome.error));
      co_return outcome;
    }
    if (*captured == 0 || waited >= WAITTING_TIME) {
      const std::string why = fmt::format("the picture could not be taken into {}", file.string());
      engine::Log::Warning(fmt::format("share failed: {}", why));
      co_return engine::ShareOutcome{false, {}, why};
    }
    co_await engine::NextFrame();
    waited += engine::Engine::Current().GetTime().DeltaTime();
  }
}

}  // namespace game
