#pragma once

// Plain data by address: JSON (member order kept) and raw text, read and parsed on a worker.

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetStore.h"
#include "engine/json/JsonParse.h"

namespace engine {

// Registers Load<nlohmann::ordered_json> and Load<std::string> (bytes as they are).
void RegisterDataLoaders(AssetStore& store);

// The whole file, for a load of the address; AssetError naming the address when it is missing or
// unreadable. Safe on a worker: it touches nothing but the file.
std::string ReadAssetBytes(const std::filesystem::path& file, const std::string& address);

// Parses JSON text (bounded as ParseJson says); AssetError naming the address and the place on
// bad input.
nlohmann::ordered_json ParseJsonAsset(std::string_view text, const std::string& address);

}  // namespace engine
