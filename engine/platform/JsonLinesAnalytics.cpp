/*
 * Appends each event as one JSON object on its own line, opening the file anew for every Send.
 * Before a write that would pass the size limit, the file is renamed aside and a new one begins.
 */
#include "engine/platform/JsonLinesAnalytics.h"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

JsonLinesAnalytics::JsonLinesAnalytics(fs::path file, std::uintmax_t limitBytes,
                                       std::function<DateTime()> now)
    : file_(std::move(file)), limit_(limitBytes), now_(std::move(now)) {}

// "events.jsonl" becomes "events.1.jsonl" in the same folder.
fs::path JsonLinesAnalytics::Rotated() const {
  return file_.parent_path() /
         fmt::format("{}.1{}", file_.stem().string(), file_.extension().string());
}

void JsonLinesAnalytics::Send(const std::string& event, const AnalyticsParams& params) {
  nlohmann::ordered_json line;
  line["time"] = now_ ? now_().ToIso8601() : "";
  line["user"] = user_;
  line["event"] = event;
  // Made an object explicitly, so an event without parameters writes {} and not null.
  nlohmann::ordered_json values = nlohmann::ordered_json::object();
  for (const auto& param : params)
    std::visit([&values, &param](const auto& v) { values[param.first] = v; }, param.second);
  line["params"] = std::move(values);
  // Names come from the game, but never trust text to be UTF-8: bad bytes become U+FFFD.
  const std::string text =
      line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";

  std::error_code ec;
  const std::uintmax_t size = fs::exists(file_, ec) ? fs::file_size(file_, ec) : 0;
  // With a limit of 100, 90 bytes plus a 20-byte line rotates, while exactly 100 stays. An empty
  // file takes even an oversized line.
  if (!ec && size > 0 && size + text.size() > limit_) {
    fs::rename(file_, Rotated(), ec);
    if (ec)
      Log::Warning(
          fmt::format("analytics: cannot move {} aside: {}", file_.string(), ec.message()));
  }
  std::ofstream out(file_, std::ios::binary | std::ios::app);
  out << text;
  // Flushed first, so a failed write shows in the stream's state before it is tested.
  out.flush();
  if (out) {
    warned_ = false;
    return;
  }
  if (!warned_)
    Log::Warning(fmt::format("analytics: cannot write {}; events are not kept", file_.string()));
  warned_ = true;
}

}  // namespace engine
