#include "engine/EngineModules.h"

#include "engine/Engine.h"
#include "engine/anim/ClipFile.h"
#include "engine/assets/DataLoaders.h"
#include "engine/assets/ImageLoader.h"
#include "engine/audio/AudioLoaders.h"
#include "engine/core/Log.h"
#include "engine/fx/RegisterComponents.h"
#include "engine/templates/CoreComponents.h"
#include "engine/templates/TemplateLoader.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/FontMap.h"
#include "engine/text/TextComponents.h"
#include "engine/ui/UiComponents.h"

namespace engine {

EngineModules::EngineModules(Engine& engine, const EngineModuleSettings& s) {
  AssetStore& store = engine.Assets();
  RegisterDataLoaders(store);

  ImageLoaderSettings images;
  images.renderer = s.renderer;
  images.rasterScale = RasterScaleFor(engine.MainCamera());
  images.diskCache = s.rasterCache;
  // With a renderer the textures hold the pixels; the raster cache keeps its pictures on disk only.
  if (s.renderer) images.memoryBudget = 0;
  images_ = RegisterImageLoaders(store, images);
  // The pictures on disk only make starts faster: a save that finds the disk full gets their room.
  engine.SetDiskRoom([cache = images_->SharedCache()] { return cache->ReleaseDisk(); });

  audio_ = CreateAudioBackend(s.headless);
  engine.SetAudio(audio_.get());
  // The game's AudioSystem advances the back end each frame (AudioSystem::Update).
  RegisterAudioLoaders(store, *audio_);

  RegisterAnimationLoaders(store);
  RegisterTemplateLoader(store);
  RegisterFontMapLoader(store);

  RegisterCoreComponents();
  RegisterRenderComponents();
  RegisterTextComponents();
  RegisterUiComponents();

  fonts_ = std::make_unique<FontLibrary>();
  if (store.Exists(s.fontMap)) {
    Task<void> map = fonts_->UseMap(store, s.fontMap);
    map.Detach();  // a broken map is logged; texts then log their missing font once
  } else {
    Log::Error("font map not found: " + s.fontMap);
  }
}

EngineModules::~EngineModules() = default;

void EngineModules::UpdateRasterScale(Engine& engine) {
  images_->SetRasterScale(RasterScaleFor(engine.MainCamera()));
}

}  // namespace engine
