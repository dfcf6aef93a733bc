#pragma once

// The back end on a real device, through SDL_mixer: effects are Mix_Chunks decoded whole on a
// worker, music is one streamed Mix_Music. One mixer back end lives at a time. The device stays
// open while the back end or any clip it loaded is alive (a clip cannot outlive its decoder), and
// closes once, with Mix_CloseAudio and Mix_Quit, when the last of them goes.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class MixerDevice;

class MixerAudioBackend final : public IAudioBackend {
 public:
  // Opens the device; null, with the reason in *error, when it cannot.
  static std::unique_ptr<MixerAudioBackend> Open(const AudioDeviceSettings& settings,
                                                 std::string* error);
  ~MixerAudioBackend() override;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  std::string_view Name() const override { return "SDL_mixer"; }
  int VoiceCount() const override { return int(voiceOn_.size()); }

  Task<std::shared_ptr<const EffectClip>> LoadEffect(AssetStore& store,
                                                     std::string address) override;
  Task<std::shared_ptr<const MusicClip>> LoadMusic(AssetStore& store, std::string address) override;

  VoiceId PlayEffect(const EffectClip& clip, const VoiceStart& start) override;
  void SetVoiceVolume(VoiceId voice, float volume) override;
  void StopVoice(VoiceId voice) override;
  bool IsVoicePlaying(VoiceId voice) const override;

  void PlayMusic(const MusicClip& clip, float volume, bool loop) override;
  void SetMusicVolume(float volume) override;
  void StopMusic() override;
  bool IsMusicPlaying() const override;

  void Advance(Micros) override {}

  void SetPaused(bool paused) override;
  bool IsPaused() const override { return paused_; }

 private:
  MixerAudioBackend(std::shared_ptr<MixerDevice> device, int voices);
  int ChannelOf(VoiceId voice) const;

  std::shared_ptr<MixerDevice> device_;
  std::vector<VoiceId> voiceOn_;  // the voice each mixer channel was last given (0: none)
  VoiceId nextId_ = 1;
  bool paused_ = false;
};

}  // namespace engine
