#pragma once

#include <string>

#include "engine/core/Task.h"
#include "engine/render/Texture.h"
#include "game/assets/Bundles.h"
#include "game/core/Singleton.h"

namespace game {

// Single sprites out of the game's atlases. Each atlas bundle holds one atlas named after the
// bundle ("SpriteAtlas/PropsAtlas.atlas.json"); it comes from ResourceStation's cache (the
// preload put it there) or is loaded and cached on first use.
class AtlasStation : public Singleton<AtlasStation> {
 public:
  // The atlas's sprite of that name; null, with a warning, when the atlas has none. A failed
  // atlas load fails the task.
  static engine::Task<engine::SpritePtr> GetSprite(eBundle bundle, std::string spritename);
};

}  // namespace game
