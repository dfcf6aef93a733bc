#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "engine/scene/Node.h"
#include "engine/templates/ObjectTemplate.h"
#include "game/assets/Bundles.h"
#include "game/assets/ITableBase.h"
#include "game/core/Singleton.h"

namespace engine {
class SpriteAtlas;
class MusicClip;
class EffectClip;
}  // namespace engine

namespace game {

using TemplatePtr = std::shared_ptr<const engine::ObjectTemplate>;

// The game's way to its assets: (bundle, name, extension) becomes the address
// "<folder><name><extension>", and everything loaded stays in this service's caches under the key
// "<bundle>_<name>", so each asset is loaded once per run. At start-up whole bundles are loaded
// ahead (see PreLoadSystem). Cache entries are added once and never replaced.
class ResourceStation : public Singleton<ResourceStation> {
 public:
  static std::string Key(eBundle bundle, const std::string& name);
  static std::string BundleFullPath(eBundle bundle);
  static std::string Address(eBundle bundle, const std::string& name, const std::string& extension);

  // Object templates.
  static engine::Task<TemplatePtr> Load(eBundle bundle, std::string name, std::string extension);
  static engine::Task<TemplatePtr> LoadAsset(eBundle bundle, std::string name,
                                             std::string extension);
  // An instance of the (cached) template under parent, or at the active scene's root for null.
  static engine::Task<engine::Node*> LoadInstance(eBundle bundle, std::string name,
                                                  engine::Node* parent);
  // As LoadInstance, placed at the world origin without rotation; the instance's component T
  // (null, logged, when it has none).
  template <class T>
  static engine::Task<T*> Load(eBundle bundle, std::string name, std::string extension,
                               engine::Node* parent);

  // Any other asset (atlases, clips, data, text).
  template <class T>
  static engine::Task<std::shared_ptr<const T>> LoadAsset(eBundle bundle, std::string name,
                                                          std::string extension);
  // Loads from the address without caching here.
  template <class T>
  static engine::Task<std::shared_ptr<const T>> AssetBundleLoad(eBundle bundle, std::string name,
                                                                std::string extension);
  // The cached asset, or null with the error "key = {0}  is NOT EXIST!!!".
  template <class T>
  static std::shared_ptr<const T> GetAssetFromPool(const std::string& key);

  // The table T, built from its text once per run ("Table/<T::Name>.json"), for what may run
  // while the preload still does (the loading screen's texts, the main screen's groups as the
  // game scene is built): it waits for the file when the text is not cached yet.
  template <class T>
  static engine::Task<std::shared_ptr<const T>> LoadJson();
  // The table T without waiting, for everything after the start-up preload (which caches every
  // table's text and builds every table): built now from its cached text if nobody has asked for
  // it yet. A table that is not at hand (not preloaded, or its text broken) is logged and read
  // as an empty one, every row absent. The table lives as long as the station, for the run.
  template <class T>
  static const T& Table();

  // Loads every template (or asset of type T) below the bundle's folder into the caches, each
  // under the key of its own file name. A failure of one file fails the task after the others
  // have finished.
  static engine::Task<void> asyncPreLoadAllPrefab(eBundle bundle);
  template <class T>
  static engine::Task<void> asyncPreLoadAllAsset(eBundle bundle);

  // True when templates and assets have both been cached; otherwise logs the three cache sizes.
  static bool Check();

  std::size_t PrefabCount() const { return prefabs_.size(); }
  std::size_t AssetCount() const { return assets_.size(); }
  std::size_t TableCount() const { return tables_.size(); }
  bool HasPrefab(const std::string& key) const { return prefabs_.count(key) != 0; }
  bool HasAsset(const std::string& key) const { return assets_.count(key) != 0; }

 private:
  struct AnyAsset {
    std::type_index type;
    std::shared_ptr<const void> value;
  };
  static engine::AssetStore& Store() { return engine::Engine::Current().Assets(); }
  static void AddToPrefabPool(const std::string& key, TemplatePtr tmpl);
  static void AddAssetToPool(const std::string& key, std::type_index type,
                             std::shared_ptr<const void> value);
  static const AnyAsset* FindAsset(const std::string& key, std::type_index type);
  static void LogMissing(const std::string& key);
  static void LogTableMissing(const char* name, const char* why);
  // The built table T, or null.
  template <class T>
  static std::shared_ptr<const T> BuiltTable();
  // T from its text, kept as the run's table T.
  template <class T>
  static std::shared_ptr<const T> AddTable(const std::string& text);
  static void LogWrongType(engine::Node& node, const char* type);
  // The addresses below the bundle's folder with one of the extensions, and each one's key.
  static std::vector<std::pair<std::string, std::string>> Listing(
      eBundle bundle, const std::vector<std::string>& extensions);
  static engine::Task<void> WaitAll(std::vector<engine::Task<void>> loads);

  std::map<std::string, TemplatePtr> prefabs_;
  std::map<std::string, AnyAsset> assets_;
  std::map<std::string, std::shared_ptr<const ITableBase>> tables_;
};

// The file kinds a preload of type T picks from a folder.
template <class T>
struct PreloadExtensions;
template <>
struct PreloadExtensions<std::string> {  // text: the tables
  static std::vector<std::string> List() { return {sFileExtension::Json}; }
};
template <>
struct PreloadExtensions<nlohmann::ordered_json> {  // data assets
  static std::vector<std::string> List() { return {sFileExtension::Asset}; }
};
template <>
struct PreloadExtensions<engine::SpriteAtlas> {
  static std::vector<std::string> List() { return {sFileExtension::SrpiteAtlas}; }
};
template <>
struct PreloadExtensions<engine::MusicClip> {
  static std::vector<std::string> List() { return {".mp3", ".ogg", ".wav"}; }
};
template <>
struct PreloadExtensions<engine::EffectClip> {
  static std::vector<std::string> List() { return {".wav"}; }
};

template <class T>
engine::Task<T*> ResourceStation::Load(eBundle bundle, std::string name, std::string extension,
                                       engine::Node* parent) {
  (void)extension;  // instances always come from templates
  engine::Node* node = co_await LoadInstance(bundle, std::move(name), parent);
  node->SetPosition({0, 0, 0});
  node->SetLocalRotation(engine::Quat{});
  T* component = node->GetComponent<T>();
  if (!component) LogWrongType(*node, typeid(T).name());
  co_return component;
}

template <class T>
engine::Task<std::shared_ptr<const T>> ResourceStation::LoadAsset(eBundle bundle, std::string name,
                                                                  std::string extension) {
  const std::string key = Key(bundle, name);
  if (const AnyAsset* hit = FindAsset(key, std::type_index(typeid(T))))
    co_return std::static_pointer_cast<const T>(hit->value);
  auto load = AssetBundleLoad<T>(bundle, std::move(name), std::move(extension));
  std::shared_ptr<const T> value = co_await load;
  AddAssetToPool(key, std::type_index(typeid(T)), value);
  co_return value;
}

template <class T>
engine::Task<std::shared_ptr<const T>> ResourceStation::AssetBundleLoad(eBundle bundle,
                                                                        std::string name,
                                                                        std::string extension) {
  return Store().Load<T>(Address(bundle, name, extension));
}

template <class T>
std::shared_ptr<const T> ResourceStation::GetAssetFromPool(const std::string& key) {
  if (const AnyAsset* hit = FindAsset(key, std::type_index(typeid(T))))
    return std::static_pointer_cast<const T>(hit->value);
  LogMissing(key);
  return nullptr;
}

template <class T>
std::shared_ptr<const T> ResourceStation::BuiltTable() {
  auto& tables = Instance().tables_;
  auto it = tables.find(T::Name);
  return it == tables.end() ? nullptr : std::static_pointer_cast<const T>(it->second);
}

template <class T>
std::shared_ptr<const T> ResourceStation::AddTable(const std::string& text) {
  auto table = std::make_shared<const T>(text);
  Instance().tables_.emplace(T::Name, table);
  return table;
}

template <class T>
engine::Task<std::shared_ptr<const T>> ResourceStation::LoadJson() {
  const std::string name = T::Name;
  if (auto built = BuiltTable<T>()) co_return built;
  std::shared_ptr<const std::string> text;
  if (const AnyAsset* hit = FindAsset(Key(eBundle::Table, name), typeid(std::string))) {
    text = std::static_pointer_cast<const std::string>(hit->value);
  } else {
    auto load = Store().Load<std::string>(Address(eBundle::Table, name, sFileExtension::Json));
    text = co_await load;
  }
  // Two overlapping first requests: the first one built keeps the slot. The station is asked
  // for again: the one from before the wait may have been replaced meanwhile.
  if (auto built = BuiltTable<T>()) co_return built;
  co_return AddTable<T>(*text);
}

template <class T>
const T& ResourceStation::Table() {
  if (auto built = BuiltTable<T>()) return *built;
  if (const AnyAsset* hit = FindAsset(Key(eBundle::Table, T::Name), typeid(std::string))) {
    try {
      return *AddTable<T>(*std::static_pointer_cast<const std::string>(hit->value));
    } catch (const std::exception& e) {
      LogTableMissing(T::Name, e.what());
    }
  } else {
    LogTableMissing(T::Name, "it is not loaded");
  }
  static const T empty{};
  return empty;
}

template <class T>
engine::Task<void> ResourceStation::asyncPreLoadAllAsset(eBundle bundle) {
  std::vector<engine::Task<void>> loads;
  for (auto& [address, key] : Listing(bundle, PreloadExtensions<T>::List())) {
    loads.push_back([](std::string from, std::string as) -> engine::Task<void> {
      auto load = Store().Load<T>(from);
      std::shared_ptr<const T> value = co_await load;
      AddAssetToPool(as, std::type_index(typeid(T)), value);
    }(address, key));
  }
  return WaitAll(std::move(loads));
}

}  // namespace game
