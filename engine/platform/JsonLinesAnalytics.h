#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Clock.h"
#include "engine/platform/Analytics.h"

namespace engine {

// The desktop's analytics: one JSON object per line appended to a file,
// {"time": local ISO 8601, "user": the id, "event": the name, "params": {...}}. A file that a
// line would take past the limit is moved aside first (one older file is kept, "<name>.1<ext>"),
// so the two never hold much more than twice the limit. A file that cannot be written is said
// once in the log; sending never fails the caller.
class JsonLinesAnalytics final : public IAnalyticsSink {
 public:
  static constexpr std::uintmax_t kDefaultLimit = 512 * 1024;

  JsonLinesAnalytics(std::filesystem::path file, std::uintmax_t limitBytes,
                     std::function<DateTime()> now);
  void SetUserId(const std::string& id) override { user_ = id; }
  void Send(const std::string& event, const AnalyticsParams& params) override;

  const std::filesystem::path& File() const { return file_; }
  // Where the lines before the last rotation are.
  std::filesystem::path Rotated() const;

 private:
  std::filesystem::path file_;
  std::uintmax_t limit_;
  std::function<DateTime()> now_;
  std::string user_;
  bool warned_ = false;
};

}  // namespace engine
