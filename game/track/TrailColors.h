#pragma once

#include <string>
#include <vector>

#include "game/core/Singleton.h"

namespace game {

// The runners' trail colours: a runner takes one as it starts and gives it back as it leaves,
// so no two runners share a colour while colours remain ("000000" once none is left).
class TrailColors : public Singleton<TrailColors> {
 public:
  std::vector<std::string> ListTrailColor{"ff7777", "fff04e", "fff956", "82ff69", "60ffc1",
                                          "6cfff6", "70bdfe", "7582ff", "e26cff", "fe90ff"};

  // A colour drawn from the free ones, which it leaves.
  std::string GetTrailColor();
  void PutTrailColor(std::string color);
};

}  // namespace game
