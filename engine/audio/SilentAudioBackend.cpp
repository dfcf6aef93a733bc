/*
 * Keeps the books of an audio device without making a sound. Each voice and the music track is a
 * record with its elapsed time, and a voice counts as playing for as long as its record is in
 * playing_. Advance moves the records on and removes those that have run out, so without it
 * nothing ends by itself. Loading reads and checks the file on a worker, then keeps only the
 * address and the length.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "engine/assets/DataLoaders.h"
#include "engine/audio/SoundFile.h"
#include "engine/core/Workers.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Free coroutines taking everything by value: the back end may go before a load finishes.
Task<std::shared_ptr<const EffectClip>> LoadSilentEffect(AssetStore& store, std::string address) {
  RequireEffectAddress(address);
  // The path is worked out before the job is made, so the worker has its own copies and never
  // touches the store.
  fs::path file = store.PathOf(address);
  // Named, not a temporary of the co_await: g++ 12 destroys such temporaries twice.
  auto job = [file, address]() -> std::shared_ptr<const EffectClip> {
    // The bytes are a temporary, gone once the duration has been read from them.
    WavInfo wav = ReadWavInfo(ReadAssetBytes(file, address), address);
    return std::make_shared<const EffectClip>(address, wav.duration);
  };
  Task<std::shared_ptr<const EffectClip>> work = RunOnWorker(std::move(job));
  co_return co_await work;
}

Task<std::shared_ptr<const MusicClip>> LoadSilentMusic(AssetStore& store, std::string address) {
  SoundFormat format = RequireMusicAddress(address);
  fs::path file = store.PathOf(address);
  // Named, not a temporary of the co_await: g++ 12 destroys such temporaries twice.
  auto job = [file, address, format]() -> std::shared_ptr<const MusicClip> {
    std::string bytes = ReadAssetBytes(file, address);
    RequireLooksLike(format, bytes, address);
    std::optional<Micros> length;
    // Only WAV gives a length here. MP3 and Ogg stay at nullopt, and Step then lets them play
    // until they are stopped.
    if (format == SoundFormat::Wav) length = ReadWavInfo(bytes, address).duration;
    return std::make_shared<const MusicClip>(address, length);
  };
  Task<std::shared_ptr<const MusicClip>> work = RunOnWorker(std::move(job));
  co_return co_await work;
}

// Moves a pass on; false when a one-shot has run out.
bool Step(Micros& elapsed, const std::optional<Micros>& length, bool loop, Micros delta) {
  elapsed += delta;
  if (!length) return true;
  // Reaching the length exactly already counts as the end of the pass.
  if (elapsed < *length) return true;
  // A length of 0 ends even a looping sound, which also keeps the modulo below from dividing by
  // zero.
  if (!loop || *length <= 0) return false;
  // The overshoot carries into the next pass: with length 1000, elapsed 900 and a step of 300, the
  // new pass stands at 200. A step longer than several passes wraps just the same.
  elapsed %= *length;
  return true;
}

}  // namespace

SilentAudioBackend::SilentAudioBackend(int voices) : voices_(voices) {
  if (voices < 1) throw std::invalid_argument("the audio back end needs at least one voice");
}

Task<std::shared_ptr<const EffectClip>> SilentAudioBackend::LoadEffect(AssetStore& store,
                                                                       std::string address) {
  return LoadSilentEffect(store, std::move(address));
}

Task<std::shared_ptr<const MusicClip>> SilentAudioBackend::LoadMusic(AssetStore& store,
                                                                     std::string address) {
  return LoadSilentMusic(store, std::move(address));
}

VoiceId SilentAudioBackend::PlayEffect(const EffectClip& clip, const VoiceStart& start) {
  // As a device would: a busy set of voices drops the new sound.
  if (int(playing_.size()) >= voices_) return 0;
  SilentVoice v;
  v.id = nextId_++;
  // Address and length are copied into the record, so it needs nothing from the clip after this
  // call.
  v.clip = clip.Address();
  v.channel = std::string(start.channel);
  v.volume = start.volume;
  v.loop = start.loop;
  v.length = clip.Duration();
  playing_.push_back(std::move(v));
  return playing_.back().id;
}

void SilentAudioBackend::SetVoiceVolume(VoiceId voice, float volume) {
  // An id whose voice has ended matches no record, so a late call changes nothing.
  for (auto& v : playing_)
    if (v.id == voice) v.volume = volume;
}

void SilentAudioBackend::StopVoice(VoiceId voice) {
  std::erase_if(playing_, [&](const SilentVoice& v) { return v.id == voice; });
}

bool SilentAudioBackend::IsVoicePlaying(VoiceId voice) const {
  return Voice(voice) != nullptr;
}

// The result points into playing_, so a later PlayEffect, StopVoice or Advance can invalidate it;
// VoicesOn returns copies instead.
const SilentVoice* SilentAudioBackend::Voice(VoiceId voice) const {
  auto it = std::find_if(playing_.begin(), playing_.end(),
                         [&](const SilentVoice& v) { return v.id == voice; });
  return it == playing_.end() ? nullptr : &*it;
}

std::vector<SilentVoice> SilentAudioBackend::VoicesOn(std::string_view channel) const {
  std::vector<SilentVoice> out;
  for (const auto& v : playing_)
    if (v.channel == channel) out.push_back(v);
  return out;
}

void SilentAudioBackend::PlayMusic(const MusicClip& clip, float volume, bool loop) {
  // There is one music slot: a new track replaces the old record and counts from 0.
  music_ = SilentMusic{clip.Address(), volume, loop, clip.Duration(), 0};
}

void SilentAudioBackend::SetMusicVolume(float volume) {
  if (music_) music_->volume = volume;
}

void SilentAudioBackend::StopMusic() {
  music_.reset();
}

void SilentAudioBackend::Advance(Micros realDelta) {
  if (paused_) return;
  // Voices dropped here answer false to IsVoicePlaying, which is how AudioSystem::Update learns in
  // the same call that they ended.
  std::erase_if(playing_,
                [&](SilentVoice& v) { return !Step(v.elapsed, v.length, v.loop, realDelta); });
  if (music_ && !Step(music_->elapsed, music_->length, music_->loop, realDelta)) music_.reset();
}

}  // namespace engine
