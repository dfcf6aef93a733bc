/*
 * Turns channel settings and play requests into plain calls on one back end. Play records each
 * voice in sounds_, and Update drops it once the back end reports that it has ended. Music is
 * driven by two pointers: PlayMusic and StopMusic change wanted_, while sounding_ follows at once
 * or, with a fade, when Update has brought the old track to silence. Sounds and music find their
 * channel by index into channels_, which is filled in the constructor and keeps its size
 * afterwards.
 */
#include "engine/audio/AudioSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {

namespace {

// NaN has no place in std::clamp's ordering, so it is turned into silence first; 1.5 becomes 1.
float Clamp01(float v) {
  return std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f);
}

// A result of 0 means "no fade" to the callers, so negative, NaN and infinite times all act at
// once.
Micros FadeMicros(double seconds) {
  return std::isfinite(seconds) && seconds > 0 ? SecondsToMicros(seconds) : 0;
}

}  // namespace

AudioSystem::AudioSystem(IAudioBackend& backend, std::vector<AudioChannelSettings> channels,
                         std::string musicChannel)
    : backend_(backend),
      musicChannel_(std::move(musicChannel)),
      self_(std::make_shared<AudioSystem*>(this)) {
  for (auto& c : channels) {
    if (c.name.empty()) throw std::invalid_argument("audio channels need names");
    if (Find(c.name)) throw std::invalid_argument("audio channel '" + c.name + "' is named twice");
    channels_.push_back({std::move(c.name), Clamp01(c.volume), c.muted, c.loop});
  }
  // Looked up only after the loop: channels_ may move its elements while it grows, and the pointer
  // is turned into an index just below.
  const Channel* music = Find(musicChannel_);
  if (!music)
    throw std::invalid_argument("the music channel '" + musicChannel_ + "' is not a channel");
  musicIndex_ = std::size_t(music - channels_.data());
}

// The back end still receives stop calls here, so it must outlive the system.
AudioSystem::~AudioSystem() {
  self_.reset();  // handles disposed from now on do nothing
  StopAll();
}

std::vector<std::string> AudioSystem::ChannelNames() const {
  std::vector<std::string> out;
  for (const auto& c : channels_) out.push_back(c.name);
  return out;
}

const AudioSystem::Channel* AudioSystem::Find(std::string_view channel) const {
  for (const auto& c : channels_)
    if (c.name == channel) return &c;
  return nullptr;
}

AudioSystem::Channel* AudioSystem::Find(std::string_view channel) {
  // The cast is sound because this overload runs only on a non-const system.
  return const_cast<Channel*>(std::as_const(*this).Find(channel));
}

const AudioSystem::Channel* AudioSystem::FindOrLog(std::string_view channel) const {
  const Channel* c = Find(channel);
  if (!c) Log::Error(fmt::format("audio: there is no channel named '{}'", channel));
  return c;
}

AudioSystem::Channel* AudioSystem::FindOrLog(std::string_view channel) {
  return const_cast<Channel*>(std::as_const(*this).FindOrLog(channel));
}

// Volume 0.5 under master 0.8 gives 0.4. Muting leaves the stored volume alone, so unmuting
// restores it.
float AudioSystem::Effective(const Channel& c) const {
  return c.muted ? 0.f : c.volume * master_;
}

void AudioSystem::SetVolume(std::string_view channel, float volume) {
  if (Channel* c = FindOrLog(channel)) {
    c->volume = Clamp01(volume);
    ApplyVolumes();
  }
}

float AudioSystem::Volume(std::string_view channel) const {
  const Channel* c = FindOrLog(channel);
  return c ? c->volume : 0.f;
}

void AudioSystem::SetMuted(std::string_view channel, bool muted) {
  if (Channel* c = FindOrLog(channel)) {
    c->muted = muted;
    ApplyVolumes();
  }
}

bool AudioSystem::IsMuted(std::string_view channel) const {
  const Channel* c = FindOrLog(channel);
  return c && c->muted;
}

void AudioSystem::SetLoop(std::string_view channel, bool loop) {
  if (Channel* c = FindOrLog(channel)) c->loop = loop;
}

bool AudioSystem::Loops(std::string_view channel) const {
  const Channel* c = FindOrLog(channel);
  return c && c->loop;
}

void AudioSystem::SetMasterVolume(float volume) {
  master_ = Clamp01(volume);
  ApplyVolumes();
}

float AudioSystem::EffectiveVolume(std::string_view channel) const {
  const Channel* c = FindOrLog(channel);
  return c ? Effective(*c) : 0.f;
}

void AudioSystem::ApplyVolumes() {
  for (const auto& s : sounds_)
    backend_.SetVoiceVolume(s.voice, Effective(channels_[s.channel]) * s.volume);
  ApplyMusicVolume();
}

void AudioSystem::ApplyMusicVolume() {
  // With nothing sounding there is nothing to set; StartWantedMusic passes the level of that
  // moment itself.
  if (sounding_) backend_.SetMusicVolume(float(Effective(channels_[musicIndex_]) * gain_));
}

Handle AudioSystem::Play(std::string_view channel, std::shared_ptr<const EffectClip> clip,
                         PlayOptions options) {
  const Channel* c = FindOrLog(channel);
  if (!c) return {};
  if (!clip) {
    Log::Error(fmt::format("audio: a play on '{}' was given no clip", channel));
    return {};
  }
  const float own = Clamp01(options.volume);
  const bool loop = options.loop.value_or(c->loop);
  VoiceId voice = backend_.PlayEffect(*clip, {c->name, Effective(*c) * own, loop});
  // Voice 0 means the back end started nothing, so nothing is recorded.
  if (voice == 0) return {};
  // The handle holds only a weak pointer, so disposing it after the system has gone finds nothing
  // to lock.
  std::weak_ptr<AudioSystem*> weak = self_;
  Handle handle = Handle::Make([weak, voice] {
    if (auto self = weak.lock()) (*self)->StopSound(voice);
  });
  // Update and StopEffects finish the caller's handle through this copy. The clip is moved only
  // now, as PlayEffect needed it above.
  sounds_.push_back({voice, std::size_t(c - channels_.data()), std::move(clip), own, loop, handle});
  return handle;
}

// Runs from a handle's own disposal, so it leaves the handle unmarked, unlike StopEffects.
void AudioSystem::StopSound(VoiceId voice) {
  backend_.StopVoice(voice);
  std::erase_if(sounds_, [&](const Sound& s) { return s.voice == voice; });
}

void AudioSystem::StopEffects(std::optional<std::size_t> channel) {
  std::erase_if(sounds_, [&](const Sound& s) {
    if (channel && s.channel != *channel) return false;
    backend_.StopVoice(s.voice);
    s.handle.MarkFinished();
    return true;
  });
}

void AudioSystem::StopChannel(std::string_view channel) {
  const Channel* c = FindOrLog(channel);
  if (!c) return;
  const std::size_t index = std::size_t(c - channels_.data());
  StopEffects(index);
  if (index == musicIndex_) StopMusic();
}

void AudioSystem::StopAll() {
  StopEffects(std::nullopt);
  StopMusic();
}

std::vector<PlayingSound> AudioSystem::PlayingOn(std::string_view channel) const {
  std::vector<PlayingSound> out;
  const Channel* c = FindOrLog(channel);
  if (!c) return out;
  // Shows the state at the last Update: an effect that has ended since then is still listed.
  for (const auto& s : sounds_)
    if (&channels_[s.channel] == c) out.push_back({s.clip->Address(), s.volume, s.loop, s.handle});
  return out;
}

void AudioSystem::PlayMusic(std::shared_ptr<const MusicClip> clip, MusicOptions options) {
  if (!clip) {
    Log::Error("audio: music was asked for with no clip");
    return;
  }
  const bool loop = options.loop.value_or(channels_[musicIndex_].loop);
  const Micros fade = FadeMicros(options.fadeSeconds);
  // Set before the addresses are compared, so a track that StopMusic is fading out becomes wanted
  // again and is not dropped at silence.
  wanted_ = std::move(clip);
  wantedLoop_ = loop;
  if (sounding_ && sounding_->Address() == wanted_->Address()) {
    // Already sounding (perhaps fading): keep it, and bring it back to full level.
    if (fade > 0 || fadeDirection_ > 0) {
      // Without a new fade time, a fade-in already under way keeps its old length.
      if (fade > 0) fadeLength_ = fade;
      // The fade goes on from the present level: at gain 0.4, a one-second fade reaches full after
      // 0.6 seconds.
      fadeDirection_ = gain_ < 1 ? 1 : 0;
    } else {
      fadeDirection_ = 0;
      gain_ = 1;
    }
    ApplyMusicVolume();
    return;
  }
  if (sounding_ && fade > 0) {
    // The new track starts when this one has faded out (Update).
    fadeDirection_ = -1;
    // The level is left where it is, so a track at 0.5 with a two-second fade is silent after one.
    // The new track's fade-in reuses this length.
    fadeLength_ = fade;
    return;
  }
  StopSoundingMusic();
  // The fade state must be set before StartWantedMusic, which starts the track at gain_.
  gain_ = fade > 0 ? 0 : 1;
  fadeDirection_ = fade > 0 ? 1 : 0;
  fadeLength_ = fade;
  StartWantedMusic();
}

void AudioSystem::StopMusic(double fadeSeconds) {
  // Cleared even when a fade follows: CurrentMusic is empty at once, and Update finds no successor
  // when silence is reached.
  wanted_.reset();
  const Micros fade = FadeMicros(fadeSeconds);
  if (sounding_ && fade > 0) {
    fadeDirection_ = -1;
    fadeLength_ = fade;
    return;
  }
  StopSoundingMusic();
  gain_ = 1;
  fadeDirection_ = 0;
}

void AudioSystem::StartWantedMusic() {
  // The back end is given only a reference, so sounding_ keeps the clip alive while it plays.
  sounding_ = wanted_;
  backend_.PlayMusic(*sounding_, float(Effective(channels_[musicIndex_]) * gain_), wantedLoop_);
}

void AudioSystem::StopSoundingMusic() {
  if (!sounding_) return;
  // The back end stops before the clip is released, as it may still be reading from it.
  backend_.StopMusic();
  sounding_.reset();
}

void AudioSystem::FadeInWantedOrSettle() {
  if (wanted_) {
    gain_ = 0;
    fadeDirection_ = 1;
    StartWantedMusic();
  } else {
    gain_ = 1;
    fadeDirection_ = 0;
  }
}

void AudioSystem::Update(Micros realDelta) {
  // Time moves first, so effects and music that run out in this step are noticed in the same
  // frame.
  backend_.Advance(realDelta);
  std::erase_if(sounds_, [&](const Sound& s) {
    if (backend_.IsVoicePlaying(s.voice)) return false;
    s.handle.MarkFinished();
    return true;
  });

  if (sounding_ && !backend_.IsMusicPlaying()) {
    // The track ended by itself.
    const bool wasWanted = wanted_ && wanted_->Address() == sounding_->Address();
    sounding_.reset();
    // The wish has been played to its end; left in place, it would start the same track again
    // below.
    if (wasWanted) wanted_.reset();
    // It may have ended while fading out for the next one: that one comes in now.
    FadeInWantedOrSettle();
  }

  // Every path that starts a fade leaves fadeLength_ above 0, so the division below never meets a
  // zero. A pause holds the level still.
  if (fadeDirection_ == 0 || !sounding_ || backend_.IsPaused()) return;
  // A 16,000 microsecond frame in a two-second fade moves the level by 0.008.
  gain_ += fadeDirection_ * double(realDelta) / double(fadeLength_);
  if (fadeDirection_ < 0 && gain_ <= 0) {
    StopSoundingMusic();
    FadeInWantedOrSettle();
    // The next track, if there is one, was started at level 0 just now, so no volume needs
    // sending.
    return;
  }
  if (fadeDirection_ > 0 && gain_ >= 1) {
    gain_ = 1;
    fadeDirection_ = 0;
  }
  ApplyMusicVolume();
}

}  // namespace engine
