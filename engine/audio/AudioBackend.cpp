#include "engine/audio/AudioBackend.h"

#include <fmt/format.h>

#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<IAudioBackend> CreateAudioBackend(bool headless,
                                                  const AudioDeviceSettings& settings) {
  if (headless) return std::make_unique<SilentAudioBackend>(settings.voices);
  std::string error;
  if (auto mixer = MixerAudioBackend::Open(settings, &error)) return mixer;
  // A game without sound is still a game: carry on, and say so once. Not a warning: a machine
  // with no sound card is an ordinary place to play.
  Log::Info(fmt::format("audio: sound is off, no sound device could be opened ({})", error));
  return std::make_unique<SilentAudioBackend>(settings.voices);
}

}  // namespace engine
