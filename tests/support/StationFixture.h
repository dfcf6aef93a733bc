#pragma once

#include "engine/assets/DataLoaders.h"
#include "engine/assets/ImageLoader.h"
#include "engine/core/Instances.h"
#include "engine/templates/CoreComponents.h"
#include "engine/templates/TemplateLoader.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace testing_support {

// An engine over a folder of the test's own, with the loaders the asset services rely on (data,
// templates, images without textures).
struct StationFixture {
  TempDir dir;
  EngineFixture f;
  StationFixture() {
    engine::RegisterCoreComponents();
    f.engine->SetAssetRoot(dir.path);
    engine::RegisterDataLoaders(f.engine->Assets());
    engine::RegisterTemplateLoader(f.engine->Assets());
    engine::RegisterImageLoaders(f.engine->Assets(), {});
  }
};

}  // namespace testing_support
