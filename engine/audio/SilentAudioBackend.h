#pragma once

// The back end without a device. It keeps every book a device would (which clip sounds on which
// channel, at what volume, looping or not, and the music), so tests of the game's sound rules can
// see what would play. Clips load as metadata: files must exist and look right, nothing is
// decoded. A one-shot ends when Advance has moved past its length; a clip whose length is not
// known (compressed music) plays until stopped.

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

struct SilentVoice {
  VoiceId id = 0;
  std::string clip;     // the clip's address
  std::string channel;  // the logical channel it was started on
  float volume = 0.f;
  bool loop = false;
  std::optional<Micros> length;
  Micros elapsed =
      0;  // how long it has sounded (within the current pass, once the length is known)
};

struct SilentMusic {
  std::string clip;
  float volume = 0.f;
  bool loop = false;
  std::optional<Micros> length;
  Micros elapsed = 0;  // as for a voice: a restart sets it back to 0
};

class SilentAudioBackend final : public IAudioBackend {
 public:
  explicit SilentAudioBackend(int voices = AudioDeviceSettings{}.voices);

  std::string_view Name() const override { return "silent"; }
  int VoiceCount() const override { return voices_; }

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
  bool IsMusicPlaying() const override { return music_.has_value(); }

  void Advance(Micros realDelta) override;
  // Paused, time stands still for every voice and the music.
  void SetPaused(bool paused) override { paused_ = paused; }
  bool IsPaused() const override { return paused_; }

  // What would be sounding now, oldest first.
  const std::vector<SilentVoice>& Voices() const { return playing_; }
  // The voices started on one logical channel.
  std::vector<SilentVoice> VoicesOn(std::string_view channel) const;
  const SilentVoice* Voice(VoiceId voice) const;
  const std::optional<SilentMusic>& Music() const { return music_; }

 private:
  int voices_;
  VoiceId nextId_ = 1;
  std::vector<SilentVoice> playing_;
  std::optional<SilentMusic> music_;
  bool paused_ = false;
};

}  // namespace engine
