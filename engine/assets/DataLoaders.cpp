/*
 * Reads asset files as JSON or as raw text. Each loader turns the address into a path through the
 * store, then hands a worker copies of path and address, and the worker reads the file and, for
 * JSON, parses it. A failure to find, open or read the file is raised as AssetError with the
 * address in it.
 */
#include "engine/assets/DataLoaders.h"

#include <fstream>
#include <memory>
#include <sstream>

#include "engine/core/Workers.h"

namespace engine {
namespace fs = std::filesystem;

std::string ReadAssetBytes(const fs::path& file, const std::string& address) {
  // With an error code the check returns false on a file system error instead of throwing, so that
  // case also ends as AssetError.
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) throw AssetError("asset not found: " + address);
  std::ifstream in(file, std::ios::binary);
  if (!in) throw AssetError("asset could not be opened: " + address);
  std::ostringstream s;
  // An empty file sets the fail bit on s alone, which is not looked at, so it gives an empty
  // string.
  s << in.rdbuf();
  if (in.bad()) throw AssetError("asset could not be read: " + address);
  return std::move(s).str();
}

nlohmann::ordered_json ParseJsonAsset(std::string_view text, const std::string& address) {
  return ParseJson<nlohmann::ordered_json>(text, {address, &RaiseAs<AssetError>});
}

namespace {

// Free coroutines taking everything by value: the loader lambdas may not outlive a load.
Task<std::shared_ptr<const nlohmann::ordered_json>> LoadJson(AssetStore& store,
                                                             std::string address) {
  // Resolved before the work is posted, so the worker gets a plain path and does not touch the
  // store.
  fs::path file = store.PathOf(address);
  // Built outside the co_await: g++ 12 mishandles capturing temporaries inside one.
  auto work = RunOnWorker([file, address] {
    return std::make_shared<const nlohmann::ordered_json>(
        ParseJsonAsset(ReadAssetBytes(file, address), address));
  });
  co_return co_await work;
}

Task<std::shared_ptr<const std::string>> LoadText(AssetStore& store, std::string address) {
  fs::path file = store.PathOf(address);
  auto work = RunOnWorker([file, address] {
    return std::make_shared<const std::string>(ReadAssetBytes(file, address));
  });
  co_return co_await work;
}

}  // namespace

void RegisterDataLoaders(AssetStore& store) {
  store.RegisterLoader<nlohmann::ordered_json>(
      [](AssetStore& s, const std::string& a) { return LoadJson(s, a); });
  store.RegisterLoader<std::string>(
      [](AssetStore& s, const std::string& a) { return LoadText(s, a); });
}

}  // namespace engine
