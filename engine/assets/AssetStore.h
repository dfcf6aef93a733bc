#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Task.h"

namespace engine {

// A load that failed; the message names the address.
struct AssetError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Everything the game loads by address: "Folder/Name.ext" below the asset root, '/' separated.
// Loads are asynchronous and finish at once when the asset is cached; concurrent loads of one
// address share one load; a failed load is not cached, so it can be tried again. Each kind of
// asset has a loader, registered by the module that owns the kind (images, audio, fonts...).
class AssetStore {
 public:
  explicit AssetStore(std::filesystem::path root);
  ~AssetStore();
  AssetStore(const AssetStore&) = delete;
  AssetStore& operator=(const AssetStore&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  // Moves the store to another root; the cache is emptied, the loaders stay.
  void SetRoot(std::filesystem::path root) {
    root_ = std::move(root);
    Clear();
  }

  template <class T>
  using Loader = std::function<Task<std::shared_ptr<const T>>(AssetStore&, const std::string&)>;

  template <class T>
  void RegisterLoader(Loader<T> loader) {
    loaders_[std::type_index(typeid(T))] = [loader = std::move(loader)](
                                               AssetStore& s, const std::string& a) -> Task<Any> {
      std::shared_ptr<const T> v = co_await loader(s, a);
      co_return std::static_pointer_cast<const void>(v);
    };
  }

  template <class T>
  Task<std::shared_ptr<const T>> Load(std::string address) {
    Task<Any> any = LoadAny(std::type_index(typeid(T)), std::move(address));
    if (any.IsDone() && !any.IsFaulted())
      return FromResult(std::static_pointer_cast<const T>(any.Result()));
    return Cast<T>(std::move(any));
  }

  // The asset if it is loaded, else null.
  template <class T>
  std::shared_ptr<const T> Cached(const std::string& address) const {
    auto it = cache_.find({std::type_index(typeid(T)), address});
    return it == cache_.end() ? nullptr : std::static_pointer_cast<const T>(it->second);
  }

  // Every asset address below a folder ("" for all), sorted; a missing folder lists nothing.
  std::vector<std::string> List(std::string_view folder) const;
  // An address's file; throws AssetError naming the address when it is unsafe or missing.
  std::filesystem::path PathOf(const std::string& address) const;
  // The whole file of an address, bytes as they are.
  std::string ReadFile(const std::string& address) const;
  bool Exists(const std::string& address) const;
  void Clear();
  std::size_t CachedCount() const { return cache_.size(); }

 private:
  using Any = std::shared_ptr<const void>;
  using Key = std::pair<std::type_index, std::string>;

  Task<Any> LoadAny(std::type_index type, std::string address);
  Task<Any> RunLoad(std::type_index type, std::string address);
  template <class T>
  static Task<std::shared_ptr<const T>> Cast(Task<Any> t) {
    Any v = co_await t;
    co_return std::static_pointer_cast<const T>(v);
  }

  std::filesystem::path root_;
  std::map<std::type_index, std::function<Task<Any>(AssetStore&, const std::string&)>> loaders_;
  std::map<Key, Any> cache_;
  std::map<Key, Task<Any>> inFlight_;
};

}  // namespace engine
