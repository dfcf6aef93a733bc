#include "engine/assets/SpriteAtlas.h"

#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <set>

#include "engine/assets/DataLoaders.h"
#include "engine/assets/ImageLoader.h"
#include "engine/core/Workers.h"

namespace engine {
namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

constexpr std::size_t kMaxAtlasSprites = 4096;

struct ManifestReader {
  const std::string& address;

  AssetError Fail(const std::string& where, const std::string& what) const {
    return AssetError(fmt::format("{}: {} {}", address, where, what));
  }

  // An optional [x, y] of finite numbers within [lo, hi].
  std::optional<Vec2> ReadPair(const ordered_json& entry, const char* key, const std::string& where,
                               float lo, float hi) const {
    auto it = entry.find(key);
    if (it == entry.end()) return std::nullopt;
    auto bad = [&] {
      return Fail(where,
                  fmt::format("\"{}\" must be [x, y] with numbers from {} to {}", key, lo, hi));
    };
    if (!it->is_array() || it->size() != 2) throw bad();
    float v[2];
    for (int i = 0; i < 2; ++i) {
      const auto& n = (*it)[std::size_t(i)];
      if (!n.is_number()) throw bad();
      v[i] = n.get<float>();
      if (!std::isfinite(v[i]) || v[i] < lo || v[i] > hi) throw bad();
    }
    return Vec2{v[0], v[1]};
  }

  static bool StaysInside(const std::string& file) {
    if (file.empty() || file.front() == '/' || file.find('\\') != std::string::npos) return false;
    for (const auto& segment : fs::path(file))
      if (segment == ".." || segment.has_root_name()) return false;
    return true;
  }

  AtlasEntry ReadEntry(const ordered_json& e, std::size_t index, const std::string& folder) const {
    std::string where = fmt::format("sprite {}", index);
    if (!e.is_object()) throw Fail(where, "must be an object");
    auto name = e.find("name");
    if (name == e.end() || !name->is_string() || name->get_ref<const std::string&>().empty())
      throw Fail(where, "needs a \"name\" that is a non-empty string");
    AtlasEntry out;
    out.name = name->get<std::string>();
    where = fmt::format("sprite '{}'", out.name);
    for (const auto& [key, value] : e.items())
      if (key != "name" && key != "file" && key != "pivot" && key != "worldSize")
        throw Fail(where, fmt::format("has an unknown member \"{}\"", key));
    auto file = e.find("file");
    if (file == e.end() || !file->is_string()) throw Fail(where, "needs a \"file\" string");
    const std::string& f = file->get_ref<const std::string&>();
    if (!StaysInside(f))
      throw Fail(where, fmt::format("\"file\" '{}' must be a path inside the atlas's folder", f));
    out.file = folder + f;
    if (auto p = ReadPair(e, "pivot", where, 0.f, 1.f)) out.pivot = *p;
    if (auto s = ReadPair(e, "worldSize", where, 0.f, 1e4f)) {
      if (s->x <= 0 && s->y <= 0)
        throw Fail(where, "\"worldSize\" needs at least one side above 0");
      out.worldSize = *s;
    }
    return out;
  }
};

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
  auto s = std::make_shared<Sprite>(*plain);
  s->name = e.name;
  s->pivot = e.pivot;
  co_return s;
}

Task<std::shared_ptr<const SpriteAtlas>> LoadAtlas(std::shared_ptr<ImageLoader> images,
                                                   AssetStore& store, std::string address) {
  const fs::path file = store.PathOf(address);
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
  for (auto& [name, sprite] : sprites) {
    if (sprites_.emplace(name, std::move(sprite)).second) names_.push_back(name);
  }
}

SpritePtr SpriteAtlas::GetSprite(std::string_view name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : it->second;
}

std::vector<AtlasEntry> ParseAtlasManifest(const ordered_json& manifest,
                                           const std::string& atlasAddress) {
  ManifestReader r{atlasAddress};
  if (!manifest.is_object()) throw r.Fail("the manifest", "must be an object");
  for (const auto& [key, value] : manifest.items())
    if (key != "sprites")
      throw r.Fail("the manifest", fmt::format("has an unknown member \"{}\"", key));
  auto list = manifest.find("sprites");
  if (list == manifest.end() || !list->is_array())
    throw r.Fail("the manifest", "needs \"sprites\": an array of entries");
  if (list->size() > kMaxAtlasSprites)
    throw r.Fail("the manifest", fmt::format("has more than {} sprites", kMaxAtlasSprites));
  const std::string folder = atlasAddress.substr(0, atlasAddress.rfind('/') + 1);
  std::vector<AtlasEntry> out;
  std::set<std::string> seen;
  for (std::size_t i = 0; i < list->size(); ++i) {
    AtlasEntry e = r.ReadEntry((*list)[i], i, folder);
    if (!seen.insert(e.name).second)
      throw r.Fail(fmt::format("sprite '{}'", e.name), "appears twice");
    out.push_back(std::move(e));
  }
  return out;
}

void RegisterAtlasLoader(AssetStore& store, std::shared_ptr<ImageLoader> images) {
  store.RegisterLoader<SpriteAtlas>(
      [images = std::move(images)](AssetStore& s, const std::string& a) {
        return LoadAtlas(images, s, a);
      });
}

}  // namespace engine
