#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/SpriteRequest.h"

namespace engine {

// A text's icon set loaded by address (or by name from one atlas) through the running engine's
// store. Each icon is handed over as it arrives, with its index, so `<sprite=N>` keeps meaning
// the Nth entry whatever order the loads finish in. The loads die with this object.
class TextIconLoads {
 public:
  void Start(const std::vector<std::string>& names, const std::string& atlas,
             std::function<void(std::size_t, SpritePtr)> onLoaded);
  void Cancel() { requests_.clear(); }
  bool IsPending() const;

 private:
  std::vector<std::unique_ptr<SpriteRequest>> requests_;
};

}  // namespace engine
