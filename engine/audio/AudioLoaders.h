#pragma once

// Registers Load<EffectClip> (.wav) and Load<MusicClip> (.mp3, .ogg, .wav) with the store,
// decoding through the back end. The back end must outlive the store's use of these loaders.

#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioBackend.h"

namespace engine {

void RegisterAudioLoaders(AssetStore& store, IAudioBackend& backend);

}  // namespace engine
