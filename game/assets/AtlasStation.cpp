/*
 * Loads an atlas through ResourceStation, using the bundle's own name as the asset name, and picks
 * one sprite out of it.
 */
#include "game/assets/AtlasStation.h"

#include <fmt/format.h>

#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Log.h"
#include "game/assets/ResourceStation.h"

namespace game {

// The name is taken by value so it outlives the co_await.
engine::Task<engine::SpritePtr> AtlasStation::GetSprite(eBundle bundle, std::string spritename) {
  auto load = ResourceStation::LoadAsset<engine::SpriteAtlas>(
      bundle, std::string(BundleName(bundle)), sFileExtension::SrpiteAtlas);
  std::shared_ptr<const engine::SpriteAtlas> atlas = co_await load;
  engine::SpritePtr sprite = atlas->GetSprite(spritename);
  if (!sprite)
    engine::Log::Warning(fmt::format("{0} has no sprite {1}", atlas->Address(), spritename));
  co_return sprite;
}

}  // namespace game
