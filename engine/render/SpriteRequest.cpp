/*
 * Starts sprite loads, by address or by name from an atlas, through one shared slot, and logs
 * failures. The atlas route is a coroutine that waits for the atlas and then picks the sprite. A
 * missing name is thrown, so it is reported like a failed load.
 */
#include "engine/render/SpriteRequest.h"

#include "engine/Engine.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

std::function<void(const std::exception&)> LogFailure(std::string what) {
  return [what = std::move(what)](const std::exception& e) {
    Log::Error("sprite " + what + " could not be loaded: " + e.what());
  };
}

}  // namespace

// Both strings are taken by value, since the coroutine may still need them after the caller's have
// gone.
Task<SpritePtr> LoadSpriteFromAtlas(std::string atlas, std::string name) {
  auto load = Engine::Current().Assets().Load<SpriteAtlas>(atlas);
  std::shared_ptr<const SpriteAtlas> set = co_await load;
  SpritePtr sprite = set->GetSprite(name);
  if (!sprite) throw AssetError("atlas " + atlas + " has no sprite '" + name + "'");
  co_return sprite;
}

void SpriteRequest::Start(const std::string& address, std::function<void(SpritePtr)> onLoaded) {
  load_.Start(Engine::Current().Assets().Load<Sprite>(address), std::move(onLoaded),
              LogFailure(address));
}

void SpriteRequest::Start(const std::string& atlas, const std::string& name,
                          std::function<void(SpritePtr)> onLoaded) {
  load_.Start(LoadSpriteFromAtlas(atlas, name), std::move(onLoaded),
              LogFailure("'" + name + "' of " + atlas));
}

}  // namespace engine
