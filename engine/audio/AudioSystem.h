#pragma once

// The game's sound: named logical channels over one back end. Each channel has a volume (0..1),
// a mute flag and a loop flag (whether its plays loop unless a play says otherwise). Effects play
// as overlapping one-shots on a channel, each stoppable by its handle; one music track plays on
// the music channel. What sounds is at channel volume x master volume x the play's own volume,
// and at 0 while its channel is muted (it keeps playing, so unmuting brings it back); volume and
// mute changes reach what is already playing. A channel's loop flag only decides new plays: a
// device cannot change how a sounding clip repeats.
//
// Update once a frame with real time: it notices ended sounds (their handles finish) and runs
// music fades. Unknown channel names are logged as errors and ignored; sound never stops a game.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Handle.h"

namespace engine {

struct AudioChannelSettings {
  std::string name;
  float volume = 1.f;
  bool muted = false;
  bool loop = false;
};

// The setters chain (PlayOptions().Volume(0.5f)): g++ 12 with -Wextra rejects designated
// initialisers that leave a member out.
struct PlayOptions {
  float volume = 1.f;        // this play's own level, times the channel's
  std::optional<bool> loop;  // unset: the channel's loop flag

  PlayOptions& Volume(float v) {
    volume = v;
    return *this;
  }
  PlayOptions& Loop(bool l) {
    loop = l;
    return *this;
  }
};

struct MusicOptions {
  std::optional<bool> loop;  // unset: the music channel's loop flag
  double fadeSeconds = 0;    // what sounds fades out over this long, then the new track fades in

  MusicOptions& Loop(bool l) {
    loop = l;
    return *this;
  }
  MusicOptions& Fade(double seconds) {
    fadeSeconds = seconds;
    return *this;
  }
};

// One effect sounding on a channel.
struct PlayingSound {
  std::string clip;
  float volume = 1.f;  // the play's own level
  bool loop = false;
  Handle handle;
};

class AudioSystem {
 public:
  // Channel names must be unique and non-empty; the music channel must be one of them.
  AudioSystem(IAudioBackend& backend, std::vector<AudioChannelSettings> channels,
              std::string musicChannel);
  // Stops everything it started.
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  IAudioBackend& Backend() const { return backend_; }
  std::vector<std::string> ChannelNames() const;
  bool HasChannel(std::string_view channel) const { return Find(channel) != nullptr; }
  const std::string& MusicChannel() const { return musicChannel_; }

  void SetVolume(std::string_view channel, float volume);
  float Volume(std::string_view channel) const;
  void SetMuted(std::string_view channel, bool muted);
  bool IsMuted(std::string_view channel) const;
  void SetLoop(std::string_view channel, bool loop);
  bool Loops(std::string_view channel) const;
  void SetMasterVolume(float volume);
  float MasterVolume() const { return master_; }
  // Channel volume x master; 0 while muted.
  float EffectiveVolume(std::string_view channel) const;

  // An inactive handle when the sound could not start (unknown channel, no clip, no free voice).
  // Dispose() stops the sound; IsActive() turns false once it has ended (seen by Update).
  Handle Play(std::string_view channel, std::shared_ptr<const EffectClip> clip,
              PlayOptions options = {});
  // Every effect on the channel; on the music channel, the music too.
  void StopChannel(std::string_view channel);
  void StopAll();
  std::vector<PlayingSound> PlayingOn(std::string_view channel) const;

  // Asking for the track already playing keeps it going.
  void PlayMusic(std::shared_ptr<const MusicClip> clip, MusicOptions options = {});
  void StopMusic(double fadeSeconds = 0);
  // The address of the track playing or fading in; empty when none.
  std::string CurrentMusic() const { return wanted_ ? wanted_->Address() : std::string(); }
  // The fade level of what sounds now (1 when no fade runs).
  double MusicFadeLevel() const { return gain_; }

  // The app's trip to the background: everything holds, fades too, until resumed.
  void SetPaused(bool paused) { backend_.SetPaused(paused); }
  bool IsPaused() const { return backend_.IsPaused(); }

  void Update(Micros realDelta);

 private:
  struct Channel {
    std::string name;
    float volume;
    bool muted;
    bool loop;
  };
  struct Sound {
    VoiceId voice;
    std::size_t channel;
    std::shared_ptr<const EffectClip> clip;  // kept while it sounds
    float volume;
    bool loop;
    Handle handle;
  };

  const Channel* Find(std::string_view channel) const;
  Channel* Find(std::string_view channel);
  const Channel* FindOrLog(std::string_view channel) const;
  Channel* FindOrLog(std::string_view channel);
  float Effective(const Channel& c) const;
  void ApplyVolumes();
  void ApplyMusicVolume();
  void StopSound(VoiceId voice);
  void StopEffects(std::optional<std::size_t> channel);
  void StartWantedMusic();
  // After the sounding track is gone: fades the wanted one in, or rests at full volume.
  void FadeInWantedOrSettle();
  void StopSoundingMusic();

  IAudioBackend& backend_;
  std::vector<Channel> channels_;
  std::string musicChannel_;
  std::size_t musicIndex_ = 0;
  float master_ = 1.f;
  std::vector<Sound> sounds_;
  // Lets handles outlive the system safely.
  std::shared_ptr<AudioSystem*> self_;

  // Music: what the game asked for, and what the back end plays now (they differ during a fade).
  std::shared_ptr<const MusicClip> wanted_;
  bool wantedLoop_ = false;
  std::shared_ptr<const MusicClip> sounding_;
  double gain_ = 1;        // the fade level of what sounds
  int fadeDirection_ = 0;  // -1 fading out, +1 fading in
  Micros fadeLength_ = 0;
};

}  // namespace engine
