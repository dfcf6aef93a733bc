/*
 * Keeps reminders as one JSON array that is read and rewritten whole on each change. Schedule and
 * TakeDue both load the list through Pending, alter that copy and write it back through Store, so
 * the two must not interleave. No list is held between calls; the stored text is the only state.
 */
#include "engine/platform/PrefsNotificationCenter.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"

namespace engine {

namespace {

constexpr int kMaxPending = 64;  // more than any leave schedules: a list past it is no list of ours

}  // namespace

std::vector<LocalNotification> PrefsNotificationCenter::Pending() const {
  const std::string text = store_.GetString(kKey, "");
  if (text.empty()) return {};
  std::vector<LocalNotification> out;
  try {
    const nlohmann::json list = nlohmann::json::parse(text);
    if (!list.is_array() || list.size() > kMaxPending) throw std::runtime_error("not a short list");
    // at() and get() throw on a missing field or a wrong type, so one bad entry discards the good
    // ones read before it too.
    for (const nlohmann::json& n : list)
      out.push_back({n.at("title").get<std::string>(), n.at("text").get<std::string>(),
                     DateTime{n.at("utcMicros").get<std::int64_t>(), n.at("offset").get<int>()},
                     n.at("channel").get<std::string>(), n.at("badge").get<int>()});
  } catch (const std::exception& e) {
    Log::Warning(fmt::format("the pending reminders ({}) cannot be read: {}; none are kept", kKey,
                             e.what()));
    return {};
  }
  return out;
}

void PrefsNotificationCenter::Store(const std::vector<LocalNotification>& pending) {
  nlohmann::json list = nlohmann::json::array();
  for (const LocalNotification& n : pending)
    list.push_back({{"title", n.title},
                    {"text", n.text},
                    {"utcMicros", n.fireTime.utcMicros},
                    {"offset", n.fireTime.offsetMinutes},
                    {"channel", n.channel},
                    {"badge", n.badge}});
  // With the default handler dump() throws on invalid UTF-8; replace writes U+FFFD for the bad
  // bytes instead.
  store_.SetString(kKey, list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void PrefsNotificationCenter::Schedule(const LocalNotification& notification) {
  // After an unreadable list this starts empty, and Store then overwrites the old text.
  std::vector<LocalNotification> pending = Pending();
  pending.push_back(notification);
  Store(pending);
  Log::Info(
      fmt::format("reminder for {}: {}", notification.fireTime.ToIso8601(), notification.text));
}

std::vector<LocalNotification> PrefsNotificationCenter::TakeDue(DateTime now) {
  std::vector<LocalNotification> pending = Pending();
  // Due reminders move to the front, both groups keeping their order: times 5, 20, 10 at now = 10
  // become 5, 10 | 20, with later at the 20.
  const auto later =
      std::stable_partition(pending.begin(), pending.end(),
                            [now](const LocalNotification& n) { return n.fireTime <= now; });
  std::vector<LocalNotification> due(pending.begin(), later);
  if (due.empty()) return due;
  pending.erase(pending.begin(), later);
  if (pending.empty())
    store_.DeleteKey(kKey);
  else
    Store(pending);
  return due;
}

void PrefsNotificationCenter::CancelAll() {
  // Counted before the key goes; an unreadable list counts as 0 but is still deleted.
  const std::size_t had = Pending().size();
  store_.DeleteKey(kKey);
  if (had > 0) Log::Info(fmt::format("{} reminders cancelled", had));
}

}  // namespace engine
