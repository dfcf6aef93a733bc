#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

// How the desktop's house advert fills a request, so that players and tests reach every path of
// a real advertising service: "now" (loaded at once), "after:S" (loaded S seconds after it is
// asked for), "never" (keeps loading), "error:N" (fails to load with error code N).
struct AdFill {
  enum class Kind { Now, After, Never, Error };
  Kind kind = Kind::Now;
  double seconds = 0;  // After
  int code = 0;        // Error

  // The fill of that text, or null. Seconds are 0 to 3600, codes 0 to 999.
  static std::optional<AdFill> Parse(std::string_view text);
  std::string ToString() const;

  // The preference that keeps the fill between runs; the --ad-fill flag wins over it.
  static constexpr const char* PrefKey = "AdFill";
  static constexpr const char* Usage =
      "now, after:SECONDS (0 to 3600), never or error:CODE (0 to 999)";
};

}  // namespace game
