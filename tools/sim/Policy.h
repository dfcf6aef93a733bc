// How each scripted player plays: how often it acts, when it plays at all, and whether it
// watches the rewarded adverts.
#pragma once

#include <optional>
#include <string_view>

namespace sim {

struct Policy {
  // Seconds between two looks at the game, drawn uniformly from this range.
  double thinkMin = 2, thinkMax = 4;
  // Casual players play sessions of sessionMinutes, at the day's hours in sessionHours (a
  // local clock starting on the first one); attentive ones play on without a break.
  bool casual = false;
  double sessionMinutes = 0;
  bool ads = false;  // speed boosts, doubled offline pay and the shop's advert offers
};

// The hours of the day a casual player opens the game: morning, lunch, after work and late; the
// night between the last and the first is its long time away.
inline constexpr double kCasualSessionHours[] = {8, 12.5, 18, 22.5};

// The policy of a name of app::kSimulatePolicies; none for any other name.
inline std::optional<Policy> PolicyNamed(std::string_view name) {
  Policy p;
  if (name.starts_with("casual")) {
    p.casual = true;
    p.sessionMinutes = 5;
    name.remove_prefix(6);
  } else if (name.starts_with("attentive")) {
    name.remove_prefix(9);
  } else {
    return std::nullopt;
  }
  if (name == "-ads")
    p.ads = true;
  else if (!name.empty())
    return std::nullopt;
  return p;
}

}  // namespace sim
