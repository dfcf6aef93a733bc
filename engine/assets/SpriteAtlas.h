#pragma once

// A named set of sprites, loaded as one asset: "Folder/Name.atlas.json" (ext::kAtlas).
//
//   {
//     "sprites": [
//       { "name": "Coin", "file": "Coin.svg" },
//       { "name": "Hamster", "file": "Art/Hamster.svg", "pivot": [0.5, 0] },
//       { "name": "BigCoin", "file": "Coin.svg", "worldSize": [1.5, 0] },
//       { "name": "Grain", "file": "Grain.png", "worldSize": [0.25, 0.25] }
//     ]
//   }
//
// - "sprites": the entries, in order; names are unique and not empty.
// - "file": an SVG or PNG, relative to the atlas's folder, staying inside it.
// - "pivot" (optional, default [0.5, 0.5]): the origin, each axis 0..1 from the bottom left.
// - "worldSize" (optional): [width, height] in world units; 0 on one axis follows the picture's
//   shape. An SVG is rasterised at that size, so it stays sharp; a PNG changes pixels per unit.
//   Without it an SVG is its design size / 100 and a PNG its pixels / 100.
// Any other member is refused, so a misspelt key is an error rather than a silent default.
// The sprites load in parallel, each its own texture; an entry without worldSize shares the
// texture of Load<Sprite> of the same file. A failed entry fails the atlas, naming the entry.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetStore.h"
#include "engine/math/Vec.h"
#include "engine/render/Texture.h"

namespace engine {

class ImageLoader;

class SpriteAtlas {
 public:
  SpriteAtlas(std::string address, std::vector<std::pair<std::string, SpritePtr>> sprites);

  // The sprite of that name, or null when there is none.
  SpritePtr GetSprite(std::string_view name) const;
  // The names in the manifest's order.
  const std::vector<std::string>& Names() const { return names_; }
  std::size_t Count() const { return names_.size(); }
  const std::string& Address() const { return address_; }

 private:
  std::string address_;
  std::vector<std::string> names_;
  std::map<std::string, SpritePtr, std::less<>> sprites_;
};

// One entry of a manifest; `file` is already an address (the atlas's folder prepended).
struct AtlasEntry {
  std::string name;
  std::string file;
  Vec2 pivot{0.5f, 0.5f};
  Vec2 worldSize{0, 0};
};

// Reads a manifest; AssetError naming the atlas and the member at fault on bad input.
std::vector<AtlasEntry> ParseAtlasManifest(const nlohmann::ordered_json& manifest,
                                           const std::string& atlasAddress);

// Registers Load<SpriteAtlas>; RegisterImageLoaders calls it.
void RegisterAtlasLoader(AssetStore& store, std::shared_ptr<ImageLoader> images);

}  // namespace engine
