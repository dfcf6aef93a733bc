/*
 * Hands the decoding of both clip types to one back end, which the registered lambdas hold by
 * reference.
 */
#include "engine/audio/AudioLoaders.h"

namespace engine {

void RegisterAudioLoaders(AssetStore& store, IAudioBackend& backend) {
  store.RegisterLoader<EffectClip>(
      [&backend](AssetStore& s, const std::string& a) { return backend.LoadEffect(s, a); });
  store.RegisterLoader<MusicClip>(
      [&backend](AssetStore& s, const std::string& a) { return backend.LoadMusic(s, a); });
}

}  // namespace engine
