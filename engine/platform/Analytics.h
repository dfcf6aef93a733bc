#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using AnalyticsValue = std::variant<bool, long long, double, std::string>;
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

// An analytics service: named events with parameters, for one user. A phone build puts its
// service behind it; the desktop appends them to a file (JsonLinesAnalytics).
class IAnalyticsSink {
 public:
  virtual ~IAnalyticsSink() = default;
  virtual void SetUserId(const std::string& id) = 0;
  virtual void Send(const std::string& event, const AnalyticsParams& params) = 0;
};

}  // namespace engine
