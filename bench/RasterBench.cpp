// Figures for the image pipeline: 100 SVG sprites of 256x256 rasterised cold (no cache), and the
// same sprites loaded warm from the disk cache.

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/assets/ImageLoader.h"
#include "engine/assets/RasterCache.h"
#include "engine/assets/SvgRaster.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr int kSprites = 100;
constexpr PixelSize kSize{256, 256};

// A hamster-ish face in the shapes our art uses; each one's colours differ, so every drawing is
// its own cache entry.
std::string Art(int i) {
  return fmt::format(
      R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
  <defs><radialGradient id="g" cx="110" cy="100" r="140" gradientUnits="userSpaceOnUse">
    <stop offset="0" stop-color="#ffe2b8"/><stop offset="1" stop-color="#{:02x}8b3f"/>
  </radialGradient></defs>
  <ellipse cx="64" cy="48" rx="26" ry="24" fill="#d98b{:02x}"/>
  <ellipse cx="192" cy="48" rx="26" ry="24" fill="#d98b{:02x}"/>
  <ellipse cx="128" cy="130" rx="100" ry="88" fill="url(#g)"/>
  <ellipse cx="128" cy="160" rx="60" ry="44" fill="#fff4e4"/>
  <circle cx="90" cy="110" r="13" fill="#2b1a12"/><circle cx="166" cy="110" r="13" fill="#2b1a12"/>
  <path d="M112 150 q16 14 32 0" fill="none" stroke="#7a4a2a" stroke-width="5" stroke-linecap="round"/>
</svg>
)svg",
      i * 2 % 256, i, 255 - i);
}

struct TempFolder {
  fs::path path =
      fs::temp_directory_path() / ("hl-raster-bench-" + std::to_string(std::random_device{}()));
  TempFolder() { fs::create_directories(path); }
  ~TempFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// The art as files of an asset root.
void WriteArt(const fs::path& root) {
  for (int i = 0; i < kSprites; ++i)
    std::ofstream(root / fmt::format("Sprite{:03}.svg", i), std::ios::binary) << Art(i);
}

std::unique_ptr<Engine> MakeEngine() {
  return std::make_unique<Engine>(
      std::make_unique<FakeClock>(DateTime::FromLocal(2026, 12, 22, 9, 0, 0, 60)),
      std::make_unique<SeededRandom>(1));
}

// Loads every sprite through the store and the workers, as the game does; frames run until all
// are in. Returns the cache's figures.
RasterCache::Stats LoadAll(Engine& engine, const fs::path& root, const fs::path& diskCache) {
  AssetStore store(root);
  ImageLoaderSettings settings;
  settings.diskCache = diskCache;
  settings.memoryBudget = 0;  // every iteration starts cold in memory
  auto images = RegisterImageLoaders(store, settings);
  std::vector<Task<SpritePtr>> loads;
  for (int i = 0; i < kSprites; ++i)
    loads.push_back(store.Load<Sprite>(fmt::format("Sprite{:03}.svg", i)));
  for (auto& t : loads) {
    while (!t.IsDone()) {
      engine.Frame(16'667);
      std::this_thread::yield();
    }
    benchmark::DoNotOptimize(t.Result().get());
  }
  return images->Cache().GetStats();
}

// One thread, the reader alone: the cost of a rasterisation.
void BM_RasteriseColdOneThread(benchmark::State& state) {
  std::vector<std::string> art;
  for (int i = 0; i < kSprites; ++i) art.push_back(Art(i));
  for (auto _ : state)
    for (const auto& svg : art) benchmark::DoNotOptimize(RasteriseSvg(svg, kSize).get());
  state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_RasteriseColdOneThread)->Unit(benchmark::kMillisecond);

// Through the loader on the worker pool, with no cache anywhere.
void BM_LoadSpritesCold(benchmark::State& state) {
  TempFolder root;
  WriteArt(root.path);
  auto engine = MakeEngine();
  for (auto _ : state) {
    if (LoadAll(*engine, root.path, {}).made != kSprites) state.SkipWithError("not all were made");
  }
  state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_LoadSpritesCold)->Unit(benchmark::kMillisecond)->UseRealTime();

// Through the loader with a filled disk cache: a warm start, nothing rasterised.
void BM_LoadSpritesWarmFromDisk(benchmark::State& state) {
  TempFolder root, cache;
  WriteArt(root.path);
  auto engine = MakeEngine();
  LoadAll(*engine, root.path, cache.path);  // fills the cache
  for (auto _ : state) {
    RasterCache::Stats s = LoadAll(*engine, root.path, cache.path);
    if (s.made != 0 || s.diskHits != kSprites) state.SkipWithError("the disk cache missed");
  }
  state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_LoadSpritesWarmFromDisk)->Unit(benchmark::kMillisecond)->UseRealTime();

// One thread reading the disk entries back: the cost of a warm entry.
void BM_ReadDiskEntriesOneThread(benchmark::State& state) {
  TempFolder cache;
  std::vector<std::string> art;
  for (int i = 0; i < kSprites; ++i) art.push_back(Art(i));
  {
    RasterCache fill(cache.path, 0);
    for (const auto& svg : art)
      fill.GetOrMake(svg, kSize, [&] { return RasteriseSvg(svg, kSize); });
  }
  for (auto _ : state) {
    RasterCache warm(cache.path, 0);
    for (const auto& svg : art)
      benchmark::DoNotOptimize(
          warm.GetOrMake(svg, kSize, [&] { return RasteriseSvg(svg, kSize); }).get());
    if (warm.GetStats().made != 0) state.SkipWithError("the disk cache missed");
  }
  state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_ReadDiskEntriesOneThread)->Unit(benchmark::kMillisecond);

}  // namespace
