/*
 * Starts one sprite request per icon name and keeps the requests, since dropping them is how a
 * load is cancelled.
 */
#include "engine/text/TextIcons.h"

namespace engine {

void TextIconLoads::Start(const std::vector<std::string>& names, const std::string& atlas,
                          std::function<void(std::size_t, SpritePtr)> onLoaded) {
  Cancel();
  for (std::size_t i = 0; i < names.size(); ++i) {
    auto request = std::make_unique<SpriteRequest>();
    // The index is copied into the callback, so a late arrival still fills its own slot.
    auto apply = [onLoaded, i](SpritePtr s) { onLoaded(i, std::move(s)); };
    if (atlas.empty())
      request->Start(names[i], apply);
    else
      request->Start(atlas, names[i], apply);
    requests_.push_back(std::move(request));
  }
}

bool TextIconLoads::IsPending() const {
  for (const auto& r : requests_)
    if (r->IsPending()) return true;
  return false;
}

}  // namespace engine
