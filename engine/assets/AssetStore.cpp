/*
 * Maps addresses to files under one root and loads assets from them, sharing the result per type
 * and address. LoadAny answers from cache_ first, then shares a task in inFlight_, and only then
 * has RunLoad call the loader registered for the type. RunLoad puts a finished value into cache_
 * and takes its key out of inFlight_ whether the loader succeeds or throws.
 */
#include "engine/assets/AssetStore.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine {
namespace fs = std::filesystem;

AssetStore::AssetStore(fs::path root) : root_(std::move(root)) {}
AssetStore::~AssetStore() = default;

fs::path AssetStore::PathOf(const std::string& address) const {
  // Addresses come from tables and templates: keep them inside the asset root.
  fs::path rel(address);
  // An absolute path would replace root_ in the join below, and a backslash separates folders on
  // some platforms only.
  if (address.empty() || rel.is_absolute() || address.find('\\') != std::string::npos)
    throw AssetError("bad asset address '" + address + "'");
  // Whole parts are compared, so a name like "a..b" passes.
  for (const auto& part : rel)
    if (part == "..") throw AssetError("bad asset address '" + address + "'");
  return root_ / rel;
}

bool AssetStore::Exists(const std::string& address) const {
  try {
    return fs::is_regular_file(PathOf(address));
  } catch (const AssetError&) {
    return false;
  }
}

std::string AssetStore::ReadFile(const std::string& address) const {
  fs::path p = PathOf(address);
  std::ifstream in(p, std::ios::binary);
  if (!in) throw AssetError("asset not found: " + address);
  std::ostringstream s;
  s << in.rdbuf();
  // An empty file sets failbit on s, not badbit on in, and gives an empty string.
  if (in.bad()) throw AssetError("asset could not be read: " + address);
  return s.str();
}

std::vector<std::string> AssetStore::List(std::string_view folder) const {
  std::vector<std::string> out;
  std::error_code ec;
  fs::path base = folder.empty() ? root_ : root_ / fs::path(folder);
  if (!fs::is_directory(base, ec)) return out;
  for (auto it = fs::recursive_directory_iterator(base, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    out.push_back(fs::relative(it->path(), root_).generic_string());
  }
  // Directory order is unspecified; sorting makes the result repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

void AssetStore::Clear() {
  cache_.clear();
  inFlight_.clear();
}

Task<AssetStore::Any> AssetStore::LoadAny(std::type_index type, std::string address) {
  Key key{type, address};
  if (auto it = cache_.find(key); it != cache_.end()) return FromResult(it->second);
  if (auto it = inFlight_.find(key); it != inFlight_.end()) return it->second;
  Task<Any> t = RunLoad(type, std::move(address));
  // A load that finished at once is already past its erase in RunLoad; stored now, its key would
  // stay.
  if (!t.IsDone()) inFlight_.emplace(key, t);
  return t;
}

Task<AssetStore::Any> AssetStore::RunLoad(std::type_index type, std::string address) {
  Key key{type, address};
  auto loader = loaders_.find(type);
  if (loader == loaders_.end()) throw AssetError("no loader for the kind of asset at " + address);
  try {
    // The store outlives every load it starts: the engine cancels loads before it goes.
    Any v = co_await loader->second(*this, address);
    if (!v) throw AssetError("asset could not be loaded: " + address);
    cache_[key] = v;
    inFlight_.erase(key);
    co_return v;
  } catch (const TaskCancelled&) {
    // Failures are not cached: with the key gone, the next request tries again.
    inFlight_.erase(key);
    throw;
  } catch (const AssetError&) {
    inFlight_.erase(key);
    throw;
  } catch (const std::exception& e) {
    inFlight_.erase(key);
    throw AssetError(address + ": " + e.what());
  }
}

}  // namespace engine
