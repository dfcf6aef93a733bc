/*
 * Turns a JSON manifest into a set of named sprites. The registered loader runs LoadAtlas, which
 * reads and parses the file on a worker, starts a LoadEntry task per entry, then awaits them in
 * manifest order and joins their failures into one error. Names, paths and numbers are checked
 * while parsing, so a bad manifest is refused before any picture is asked for. The finished atlas
 * pairs a map for lookup with a vector that remembers the order.
 */
#include "engine/assets/SpriteAtlas.h"

#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <set>

#include "engine/assets/DataLoaders.h"
#include "engine/assets/ImageLoader.h"
#include "engine/core/Workers.h"
#include "engine/json/JsonReader.h"

namespace engine {
namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

constexpr std::size_t kMaxAtlasSprites = 4096;

// An optional [x, y] of finite numbers within [lo, hi].
std::optional<Vec2> ReadPair(const OrderedJsonReader& entry, const char* key, float lo, float hi) {
  // An absent key gives nullopt and the caller keeps its default, while a key that is present but
  // wrong is an error. The lines below index into the value, so they rely on Fail not returning.
  auto v = entry.Find(key);
  if (!v) return std::nullopt;
  const std::string problem = fmt::format("expected [x, y] with numbers from {} to {}", lo, hi);
  if (!v->Value().is_array() || v->Size() != 2) v->Fail(problem);
  float xy[2];
  for (std::size_t i = 0; i < 2; ++i) {
    if (!v->Value()[i].is_number()) v->Fail(problem);
    xy[i] = float(v->Element(i).Double());
    if (!std::isfinite(xy[i]) || xy[i] < lo || xy[i] > hi) v->Fail(problem);
  }
  return Vec2{xy[0], xy[1]};
}

// Judges the text of the path alone: "Art/Hamster.svg" passes, while "Art/../Coin.svg" is refused
// for its ".." even though it would end up inside. Backslashes and root names are refused because
// Windows reads them as separators and drives.
bool StaysInside(const std::string& file) {
  if (file.empty() || file.front() == '/' || file.find('\\') != std::string::npos) return false;
  for (const auto& segment : fs::path(file))
    if (segment == ".." || segment.has_root_name()) return false;
  return true;
}

AtlasEntry ReadEntry(const OrderedJsonReader& e, const std::string& folder) {
  e.Object().Only({"name", "file", "pivot", "worldSize"});
  AtlasEntry out;
  const OrderedJsonReader name = e.Member("name");
  out.name = name.String();
  if (out.name.empty()) name.Fail("must not be empty");
  const OrderedJsonReader file = e.Member("file");
  const std::string f = file.String();
  if (!StaysInside(f)) file.Fail(fmt::format("'{}' must be a path inside the atlas's folder", f));
  // The folder is empty or ends in '/', so joining the two strings gives an address.
  out.file = folder + f;
  if (auto p = ReadPair(e, "pivot", 0.f, 1.f)) out.pivot = *p;
  if (auto s = ReadPair(e, "worldSize", 0.f, 1e4f)) {
    // Both sides at 0 is what LoadEntry takes to mean that no worldSize was given, so an explicit
    // [0, 0] must not get through.
    if (s->x <= 0 && s->y <= 0) e.FailAt("worldSize", "needs at least one side above 0");
    out.worldSize = *s;
  }
  return out;
}

// The pointer and the entry are taken by value because the coroutine can outlive the caller's
// variables; the store is a reference and must outlive the task.
Task<SpritePtr> LoadEntry(std::shared_ptr<ImageLoader> images, AssetStore& store, AtlasEntry e) {
  // Own size: rasterised for it. Otherwise the plain sprite's texture serves both.
  if (e.worldSize.x > 0 || e.worldSize.y > 0) {
    // Tasks are made in their own statements: g++ 12 mishandles temporaries with destructors
    // inside a co_await expression.
    Task<SpritePtr> own = ImageLoader::Load(images, store, e.file, {e.name, e.pivot, e.worldSize});
    co_return co_await own;
  }
  Task<SpritePtr> load = store.Load<Sprite>(e.file);
  SpritePtr plain = co_await load;
  // The loaded sprite may be shared with others, so the entry's name and pivot go on a copy.
  auto s = std::make_shared<Sprite>(*plain);
  s->name = e.name;
  s->pivot = e.pivot;
  co_return s;
}

Task<std::shared_ptr<const SpriteAtlas>> LoadAtlas(std::shared_ptr<ImageLoader> images,
                                                   AssetStore& store, std::string address) {
  const fs::path file = store.PathOf(address);
  // The lambda copies the path and address, so the worker does not reach into this coroutine's
  // frame. A read or parse error surfaces at the co_await.
  auto work = RunOnWorker([file, address] {
    return ParseAtlasManifest(ParseJsonAsset(ReadAssetBytes(file, address), address), address);
  });
  std::vector<AtlasEntry> entries = co_await work;
  // Every sprite starts before the first is awaited, so they load side by side.
  std::vector<Task<SpritePtr>> loads;
  loads.reserve(entries.size());
  for (const auto& e : entries) loads.push_back(LoadEntry(images, store, e));

  std::vector<std::pair<std::string, SpritePtr>> sprites;
  std::string failures;
  for (std::size_t i = 0; i < loads.size(); ++i) {
    try {
      SpritePtr s = co_await loads[i];
      sprites.emplace_back(entries[i].name, std::move(s));
    } catch (const TaskCancelled&) {
      // Cancellation ends the load at once instead of being listed as a failed sprite.
      throw;
    } catch (const std::exception& ex) {
      // Every failed entry is reported at once, so one fix-and-retry finds them all.
      failures += fmt::format("{}sprite '{}': {}", failures.empty() ? "" : "; ", entries[i].name,
                              ex.what());
    }
  }
  if (!failures.empty()) throw AssetError(address + ": " + failures);
  co_return std::make_shared<const SpriteAtlas>(address, std::move(sprites));
}

}  // namespace

SpriteAtlas::SpriteAtlas(std::string address,
                         std::vector<std::pair<std::string, SpritePtr>> sprites)
    : address_(std::move(address)) {
  // On a duplicate name the first sprite stays and the name is not listed again, so names_ and
  // sprites_ keep the same size.
  for (auto& [name, sprite] : sprites) {
    if (sprites_.emplace(name, std::move(sprite)).second) names_.push_back(name);
  }
}

SpritePtr SpriteAtlas::GetSprite(std::string_view name) const {
  // The map's std::less<> compares a string_view directly, with no temporary string.
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : it->second;
}

std::vector<AtlasEntry> ParseAtlasManifest(const ordered_json& manifest,
                                           const std::string& atlasAddress) {
  const OrderedJsonReader r(manifest, {atlasAddress, &RaiseAs<AssetError>});
  r.Object().Only({"sprites"});
  const OrderedJsonReader list = r.Member("sprites").Array();
  if (list.Size() > kMaxAtlasSprites)
    list.Fail(fmt::format("more than {} sprites", kMaxAtlasSprites));
  // "UI/Main.atlas.json" gives "UI/". Without a slash rfind returns npos, and npos + 1 wraps to 0,
  // which gives an empty folder.
  const std::string folder = atlasAddress.substr(0, atlasAddress.rfind('/') + 1);
  std::vector<AtlasEntry> out;
  std::set<std::string> seen;
  list.ForEachElement([&](std::size_t, const OrderedJsonReader& entry) {
    AtlasEntry e = ReadEntry(entry, folder);
    if (!seen.insert(e.name).second)
      entry.FailAt("name", fmt::format("'{}' appears twice", e.name));
    out.push_back(std::move(e));
  });
  return out;
}

void RegisterAtlasLoader(AssetStore& store, std::shared_ptr<ImageLoader> images) {
  store.RegisterLoader<SpriteAtlas>(
      [images = std::move(images)](AssetStore& s, const std::string& a) {
        // The loader holds its own reference to the image loader and hands a copy to each load.
        return LoadAtlas(images, s, a);
      });
}

}  // namespace engine
