// The template loader on any bytes, with the game's component types registered and the real
// templates beside it to include: a template, or an error naming the file and the place.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/EngineModules.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/templates/TemplateLoader.h"
#include "game/startup/GameScenes.h"

namespace fs = std::filesystem;

namespace {

struct World {
  fs::path root = fs::temp_directory_path() / ("hamster-laps-fuzz-" + std::to_string(getpid()));
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<engine::EngineModules> modules;
  World() {
    engine::Log::SetStderrEnabled(false);
    fs::create_directories(root);
    // The real asset folders, so that includes of real templates resolve.
    for (const auto& e : fs::directory_iterator(HL_SOURCE_ASSETS))
      if (!fs::exists(root / e.path().filename()))
        fs::create_directory_symlink(e.path(), root / e.path().filename());
    engine = std::make_unique<engine::Engine>(
        std::make_unique<engine::FakeClock>(engine::DateTime{1'797'933'600'000'000, 60}),
        std::make_unique<engine::SeededRandom>(1));
    engine->SetAssetRoot(root);
    engine::EngineModuleSettings settings;
    settings.headless = true;
    modules = std::make_unique<engine::EngineModules>(*engine, settings);
    game::RegisterGameComponents();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World world;
  std::ofstream(world.root / "Input.tmpl.json", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), std::streamsize(size));
  // A store of its own each time: the engine's would answer from its cache.
  engine::AssetStore store(world.root);
  engine::RegisterTemplateLoader(store);
  try {
    engine::LoadTemplateNow(store, "Input.tmpl.json");
  } catch (const engine::AssetError&) {
  }
  return 0;
}
