#pragma once

#include <functional>
#include <string>

#include "engine/core/LatestLoad.h"
#include "engine/core/Task.h"
#include "engine/render/Texture.h"

namespace engine {

// The sprite of that name in an atlas of the running engine's store; an AssetError naming both
// when the atlas has none.
Task<SpritePtr> LoadSpriteFromAtlas(std::string atlas, std::string name);

// A sprite load owned by a component: a newer request replaces an older one, and the request
// dies with its owner, so a late load never reaches a component that has gone.
class SpriteRequest {
 public:
  // Loads by address from the running engine's store and hands the sprite to onLoaded: at once
  // when it is cached, else when the load finishes. A failed load is logged (naming the address)
  // and onLoaded is not called.
  void Start(const std::string& address, std::function<void(SpritePtr)> onLoaded);
  // The same for the sprite of that name in an atlas ("Folder/Set.atlas.json").
  void Start(const std::string& atlas, const std::string& name,
             std::function<void(SpritePtr)> onLoaded);
  void Cancel() { load_.Cancel(); }
  bool IsPending() const { return load_.IsPending(); }

 private:
  LatestLoad<SpritePtr> load_;
};

}  // namespace engine
