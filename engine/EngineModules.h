#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class Engine;
class IRenderer;
class ImageLoader;
class FontLibrary;

struct EngineModuleSettings {
  IRenderer* renderer = nullptr;      // null: headless without drawing (no textures)
  std::filesystem::path rasterCache;  // folder for rasterised art; empty: memory only
  bool headless = false;              // no sound device
  std::string fontMap = "Fonts/Default.fonts.json";
};

// The engine's libraries that need the platform: images, fonts and the sound device. It
// registers every asset loader and template component type the engine knows, so a game only adds
// its own. Made after the engine, destroyed after it (the engine's caches hold textures, fonts and
// clips these own the devices of) and before the renderer.
class EngineModules {
 public:
  EngineModules(Engine& engine, const EngineModuleSettings& settings);
  ~EngineModules();
  EngineModules(const EngineModules&) = delete;
  EngineModules& operator=(const EngineModules&) = delete;

  ImageLoader& Images() { return *images_; }
  FontLibrary& Fonts() { return *fonts_; }
  IAudioBackend& Audio() { return *audio_; }
  // Art is rasterised for the camera's current zoom; call after the screen or camera changes.
  void UpdateRasterScale(Engine& engine);

 private:
  std::unique_ptr<IAudioBackend> audio_;
  std::shared_ptr<ImageLoader> images_;
  std::unique_ptr<FontLibrary> fonts_;
};

}  // namespace engine
