#pragma once

// Where sound actually goes. AudioSystem (the game's view: named channels, volumes, music) sits
// on one of two back ends: SDL_mixer on a real device, or a silent one that keeps the same books
// without a device (headless runs, tests, and machines where no device opens).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"

namespace engine {

// One sounding effect as the back end knows it; 0 is never a voice.
using VoiceId = std::uint64_t;

struct AudioDeviceSettings {
  int voices = 16;          // effects that can sound at once (SDL_mixer channels)
  int frequency = 44100;    // output sample rate
  int chunkSamples = 1024;  // smaller answers a tap sooner; larger survives a busy phone
};

struct VoiceStart {
  std::string_view channel;  // the logical channel, kept for the books
  float volume = 1.f;        // 0..1, already the effective level
  bool loop = false;
};

class IAudioBackend {
 public:
  virtual ~IAudioBackend() = default;

  // "SDL_mixer" or "silent", for logs and tests.
  virtual std::string_view Name() const = 0;
  virtual int VoiceCount() const = 0;

  // The store's loaders call these; failures are AssetErrors naming the address.
  virtual Task<std::shared_ptr<const EffectClip>> LoadEffect(AssetStore& store,
                                                             std::string address) = 0;
  virtual Task<std::shared_ptr<const MusicClip>> LoadMusic(AssetStore& store,
                                                           std::string address) = 0;

  // Starts an effect on a free voice; 0 when every voice is busy (the sound is dropped).
  virtual VoiceId PlayEffect(const EffectClip& clip, const VoiceStart& start) = 0;
  virtual void SetVoiceVolume(VoiceId voice, float volume) = 0;
  virtual void StopVoice(VoiceId voice) = 0;
  // False once the voice has ended or been stopped.
  virtual bool IsVoicePlaying(VoiceId voice) const = 0;

  // There is one music stream; playing replaces what was there.
  virtual void PlayMusic(const MusicClip& clip, float volume, bool loop) = 0;
  virtual void SetMusicVolume(float volume) = 0;
  virtual void StopMusic() = 0;
  virtual bool IsMusicPlaying() const = 0;

  // Real time passed since the last call. A device keeps its own time; the silent back end ends
  // one-shots here when their length has passed.
  virtual void Advance(Micros realDelta) = 0;

  // While the app is in the background everything holds where it is, music and effects, and
  // what starts meanwhile waits too; resuming carries on from there.
  virtual void SetPaused(bool paused) = 0;
  virtual bool IsPaused() const = 0;
};

// SDL_mixer unless headless; when no device opens, the silent back end and one line in the log
// saying that sound is off.
std::unique_ptr<IAudioBackend> CreateAudioBackend(bool headless,
                                                  const AudioDeviceSettings& settings = {});

}  // namespace engine
