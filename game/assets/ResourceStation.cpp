/*
 * Turns a bundle and a name into a store address and a cache key, loads through the engine's asset
 * store and files the results in the singleton's maps. LoadAsset looks in the template cache first
 * and falls back on Load, and LoadInstance builds on it. A preload lists a bundle's folder, makes
 * one load per file and gathers them in WaitAll. Both routes form their keys with Key, which is
 * how a later single request finds what a preload stored.
 */
#include "game/assets/ResourceStation.h"

#include <fmt/format.h>

#include "engine/templates/Instantiate.h"

namespace game {

// For example, eBundle::UI with "Shop" gives "UI_Shop". The extension is left out, so two files of
// one bundle that differ only in extension share a key.
std::string ResourceStation::Key(eBundle bundle, const std::string& name) {
  return fmt::format("{0}_{1}", BundleName(bundle), name);
}

std::string ResourceStation::BundleFullPath(eBundle bundle) {
  return std::string(BundleFolder(bundle));
}

// Nothing is put between the three parts: the folder brings its closing slash and the extension
// its dot, as in "Prefab/UI/" + "Shop" + ".png".
std::string ResourceStation::Address(eBundle bundle, const std::string& name,
                                     const std::string& extension) {
  return fmt::format("{0}{1}{2}", BundleFolder(bundle), name, extension);
}

void ResourceStation::AddToPrefabPool(const std::string& key, TemplatePtr tmpl) {
  Instance().prefabs_.emplace(key, std::move(tmpl));  // an existing key stays
}

// The value is stored without its type, so the type index beside it is what makes the later cast
// back to T valid.
void ResourceStation::AddAssetToPool(const std::string& key, std::type_index type,
                                     std::shared_ptr<const void> value) {
  Instance().assets_.emplace(key, AnyAsset{type, std::move(value)});
}

// The pointer leads into the map. Later additions do not move the entries of a std::map, so it
// survives them.
const ResourceStation::AnyAsset* ResourceStation::FindAsset(const std::string& key,
                                                            std::type_index type) {
  auto& assets = Instance().assets_;
  auto it = assets.find(key);
  // Keys are per bundle and name; a clash of kinds under one key would be a packaging mistake,
  // and it reads as a miss rather than as the wrong object.
  if (it == assets.end() || it->second.type != type) return nullptr;
  return &it->second;
}

void ResourceStation::LogMissing(const std::string& key) {
  engine::Log::Error(fmt::format("key = {0}  is NOT EXIST!!!", key));
}

void ResourceStation::LogTableMissing(const char* name, const char* why) {
  engine::Log::Error(fmt::format("table {} read as empty: {}", name, why));
}

void ResourceStation::LogWrongType(engine::Node& node, const char* type) {
  engine::Log::Error(fmt::format("{} has no component {}", node.Name(), type));
}

// Goes to the store even when the key is cached; LoadAsset is the one that looks first. The entry
// is added after the wait, so a failed load leaves none behind.
engine::Task<TemplatePtr> ResourceStation::Load(eBundle bundle, std::string name,
                                                std::string extension) {
  auto load = Store().Load<engine::ObjectTemplate>(Address(bundle, name, extension));
  TemplatePtr tmpl = co_await load;
  AddToPrefabPool(Key(bundle, name), tmpl);
  co_return tmpl;
}

// Not a coroutine itself: the cache is searched during the call, and a hit comes back as a
// finished task.
engine::Task<TemplatePtr> ResourceStation::LoadAsset(eBundle bundle, std::string name,
                                                     std::string extension) {
  auto& prefabs = Instance().prefabs_;
  if (auto it = prefabs.find(Key(bundle, name)); it != prefabs.end())
    return engine::FromResult(it->second);
  return Load(bundle, std::move(name), std::move(extension));
}

engine::Task<engine::Node*> ResourceStation::LoadInstance(eBundle bundle, std::string name,
                                                          engine::Node* parent) {
  // The parent may go while an uncached template loads: then there is nowhere to put it.
  std::weak_ptr<void> parentAlive;
  if (parent) parentAlive = parent->Lifetime();
  // Kept for the error text, because name is moved away on the next line.
  const std::string what = name;
  auto load = LoadAsset(bundle, std::move(name), sFileExtension::Prefab);
  TemplatePtr tmpl = co_await load;
  if (parent) {
    // The lifetime is tested first: only while it holds may parent be dereferenced to ask about a
    // pending destruction.
    if (parentAlive.expired() || parent->IsDestroyPending())
      throw std::runtime_error(fmt::format("{} was loaded after its parent was destroyed", what));
    co_return &engine::Instantiate(*tmpl, *parent);
  }
  // Read after the wait, so the instance lands in the scene that is active once the template is
  // there, not the one active at the request.
  co_return &engine::Instantiate(*tmpl, engine::Engine::Current().Scenes().Active());
}

std::vector<std::pair<std::string, std::string>> ResourceStation::Listing(
    eBundle bundle, const std::vector<std::string>& extensions) {
  std::string folder(BundleFolder(bundle));
  // The store is asked for the folder without its closing slash.
  if (folder.ends_with('/')) folder.pop_back();
  std::vector<std::pair<std::string, std::string>> out;
  for (const std::string& address : Store().List(folder)) {
    for (const std::string& ext : extensions) {
      if (!address.ends_with(ext)) continue;
      const std::size_t slash = address.rfind('/');
      const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
      // Cuts the file's own name out: in "Sound/hit.wav" the name starts at 6 and has 13 - 4 - 6 =
      // 3 characters, "hit". Folders in between do not enter the key.
      std::string own = address.substr(start, address.size() - ext.size() - start);
      if (!own.empty()) out.emplace_back(address, Key(bundle, own));
      // The first extension that fits decides, so an address that ends in two of them is still
      // listed once.
      break;
    }
  }
  return out;
}

engine::Task<void> ResourceStation::WaitAll(std::vector<engine::Task<void>> loads) {
  // Every load runs to its end before a failure is handed on, so one broken file does not leave
  // the others half-cached; the failure names every broken file, not just the first.
  std::exception_ptr first;
  std::vector<std::string> failures;
  for (auto& t : loads) {
    try {
      co_await t;
    } catch (const engine::TaskCancelled&) {
      // Cancellation is passed on at once and is not counted among the broken files.
      throw;
    } catch (const std::exception& e) {
      if (!first) first = std::current_exception();
      failures.emplace_back(e.what());
    }
  }
  // A single failure keeps its original exception type; two or more become one runtime_error with
  // the messages joined by "; ". An empty list of loads simply completes.
  if (failures.size() == 1) std::rethrow_exception(first);
  if (failures.size() > 1)
    throw std::runtime_error(
        fmt::format("{} files failed: {}", failures.size(), fmt::join(failures, "; ")));
}

engine::Task<void> ResourceStation::asyncPreLoadAllPrefab(eBundle bundle) {
  std::vector<engine::Task<void>> loads;
  for (auto& [address, key] : Listing(bundle, {sFileExtension::Prefab})) {
    // Address and key are parameters, not captures: a coroutine copies its parameters into its
    // frame, while the lambda object is gone before a waiting load resumes.
    loads.push_back([](std::string from, std::string as) -> engine::Task<void> {
      auto load = Store().Load<engine::ObjectTemplate>(from);
      TemplatePtr tmpl = co_await load;
      AddToPrefabPool(as, tmpl);
    }(address, key));
  }
  return WaitAll(std::move(loads));
}

bool ResourceStation::Check() {
  const ResourceStation& s = Instance();
  // The number of tables does not decide the result; it only appears in the message.
  if (!s.assets_.empty() && !s.prefabs_.empty()) return true;
  engine::Log::Error(fmt::format("assets.Count = {0}, prefabs.Count = {1},  @tables.Count = {2}",
                                 s.assets_.size(), s.prefabs_.size(), s.tables_.size()));
  return false;
}

}  // namespace game
