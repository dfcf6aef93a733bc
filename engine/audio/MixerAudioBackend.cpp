#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>

#include "engine/assets/DataLoaders.h"
#include "engine/audio/AlsaMessages.h"
#include "engine/audio/SoundFile.h"
#include "engine/core/Log.h"
#include "engine/core/Workers.h"

namespace engine {
namespace fs = std::filesystem;

// The open SDL_mixer device, shared by the back end and every clip decoded for it.
class MixerDevice {
 public:
  static std::shared_ptr<MixerDevice> Acquire(const AudioDeviceSettings& settings,
                                              std::string* error);
  ~MixerDevice() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  MixerDevice(const MixerDevice&) = delete;
  MixerDevice& operator=(const MixerDevice&) = delete;

  // How long decoded samples in the device's format last.
  Micros LengthOf(std::uint64_t bytes) const {
    std::uint64_t perSecond =
        std::uint64_t(frequency_) * channels_ * (SDL_AUDIO_BITSIZE(format_) / 8);
    return perSecond == 0 ? 0 : Micros(bytes * 1'000'000 / perSecond);
  }

 private:
  MixerDevice() = default;
  int frequency_ = 0;
  int channels_ = 0;
  Uint16 format_ = 0;
};

namespace {

// Touched on the main thread only.
std::weak_ptr<MixerDevice> g_device;
bool g_backendAlive = false;

int ToMixVolume(float v) {
  return int(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME));
}

class MixerEffectClip final : public EffectClip {
 public:
  MixerEffectClip(std::string address, Micros length, Mix_Chunk* chunk,
                  std::shared_ptr<MixerDevice> device)
      : EffectClip(std::move(address), length), device_(std::move(device)), chunk_(chunk) {}
  ~MixerEffectClip() override { Mix_FreeChunk(chunk_); }  // halts any channel still playing it
  Mix_Chunk* Chunk() const { return chunk_; }

 private:
  std::shared_ptr<MixerDevice> device_;
  Mix_Chunk* chunk_;
};

// Mix_Music streams from its bytes while it plays, so it keeps them.
class MixerMusicClip final : public MusicClip {
 public:
  MixerMusicClip(std::string address, std::optional<Micros> length, Mix_Music* music,
                 std::shared_ptr<const std::string> bytes, std::shared_ptr<MixerDevice> device)
      : MusicClip(std::move(address), length),
        device_(std::move(device)),
        bytes_(std::move(bytes)),
        music_(music) {}
  ~MixerMusicClip() override { Mix_FreeMusic(music_); }  // before the bytes go
  Mix_Music* Music() const { return music_; }

 private:
  std::shared_ptr<MixerDevice> device_;
  std::shared_ptr<const std::string> bytes_;
  Mix_Music* music_;
};

// SDL keeps per-thread state (its error text) that it frees only on threads it made itself; a
// worker job that calls into SDL drops it when it is done. The message of a failure is copied
// into the exception before this runs.
struct SdlThreadStateRelease {
  SdlThreadStateRelease() = default;
  SdlThreadStateRelease(const SdlThreadStateRelease&) = delete;
  SdlThreadStateRelease& operator=(const SdlThreadStateRelease&) = delete;
  ~SdlThreadStateRelease() { SDL_TLSCleanup(); }
};

SDL_RWops* ReadFromMemory(const std::string& bytes, const std::string& address) {
  if (bytes.size() > std::size_t(INT_MAX)) throw AssetError(address + ": the file is too large");
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  if (!rw) throw AssetError(fmt::format("{}: {}", address, SDL_GetError()));
  return rw;
}

// Free coroutines taking everything by value: the back end may go before a load finishes.
Task<std::shared_ptr<const EffectClip>> LoadMixerEffect(std::shared_ptr<MixerDevice> device,
                                                        AssetStore& store, std::string address) {
  RequireEffectAddress(address);
  fs::path file = store.PathOf(address);
  // Named, not a temporary of the co_await: g++ 12 destroys such temporaries twice.
  auto job = [device, file, address]() -> std::shared_ptr<const EffectClip> {
    SdlThreadStateRelease release;
    std::string bytes = ReadAssetBytes(file, address);
    ReadWavInfo(bytes, address);  // the same refusals as the silent back end
    // Decoding whole and converting to the device's format is safe off the main thread.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(ReadFromMemory(bytes, address), 1);
    if (!chunk)
      throw AssetError(
          fmt::format("{}: the sound could not be decoded ({})", address, Mix_GetError()));
    return std::make_shared<MixerEffectClip>(address, device->LengthOf(chunk->alen), chunk, device);
  };
  Task<std::shared_ptr<const EffectClip>> work = RunOnWorker(std::move(job));
  co_return co_await work;
}

Mix_MusicType MixTypeOf(SoundFormat format) {
  switch (format) {
    case SoundFormat::Mp3:
      return MUS_MP3;
    case SoundFormat::Ogg:
      return MUS_OGG;
    case SoundFormat::Wav:
      return MUS_WAV;
  }
  return MUS_NONE;
}

Task<std::shared_ptr<const MusicClip>> LoadMixerMusic(std::shared_ptr<MixerDevice> device,
                                                      AssetStore& store, std::string address) {
  SoundFormat format = RequireMusicAddress(address);
  fs::path file = store.PathOf(address);
  // Named, not a temporary of the co_await: g++ 12 destroys such temporaries twice.
  auto job = [device, file, address, format]() -> std::shared_ptr<const MusicClip> {
    SdlThreadStateRelease release;
    auto bytes = std::make_shared<const std::string>(ReadAssetBytes(file, address));
    RequireLooksLike(format, *bytes, address);
    // The stream reads from the bytes for as long as the music lives (freesrc: Mix_FreeMusic
    // closes it); opening it scans the file, which is why it happens here.
    Mix_Music* music = Mix_LoadMUSType_RW(ReadFromMemory(*bytes, address), MixTypeOf(format), 1);
    if (!music)
      throw AssetError(
          fmt::format("{}: the music could not be opened ({})", address, Mix_GetError()));
    double seconds = Mix_MusicDuration(music);
    std::optional<Micros> length;
    if (seconds > 0) length = SecondsToMicros(seconds);
    return std::make_shared<MixerMusicClip>(address, length, music, bytes, device);
  };
  Task<std::shared_ptr<const MusicClip>> work = RunOnWorker(std::move(job));
  co_return co_await work;
}

}  // namespace

std::shared_ptr<MixerDevice> MixerDevice::Acquire(const AudioDeviceSettings& settings,
                                                  std::string* error) {
  // Clips still alive keep the device open; a new back end goes on using it as it is.
  if (auto open = g_device.lock()) return open;
  QuietAlsaMessages();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    *error = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(settings.frequency, MIX_DEFAULT_FORMAT, 2, settings.chunkSamples) != 0) {
    *error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  const int got = Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  if (!(got & MIX_INIT_MP3))
    Log::Warning(fmt::format("audio: MP3 music cannot be played ({})", Mix_GetError()));
  if (!(got & MIX_INIT_OGG))
    Log::Warning(fmt::format("audio: Ogg music cannot be played ({})", Mix_GetError()));
  std::shared_ptr<MixerDevice> device(new MixerDevice());
  Mix_QuerySpec(&device->frequency_, &device->format_, &device->channels_);
  g_device = device;
  return device;
}

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(const AudioDeviceSettings& settings,
                                                           std::string* error) {
  if (settings.voices < 1) {
    *error = "the audio back end needs at least one voice";
    return nullptr;
  }
  // Mixer channels are global: two back ends would play over each other's voices.
  if (g_backendAlive) {
    *error = "SDL_mixer is already in use by another audio back end";
    return nullptr;
  }
  std::shared_ptr<MixerDevice> device = MixerDevice::Acquire(settings, error);
  if (!device) return nullptr;
  return std::unique_ptr<MixerAudioBackend>(
      new MixerAudioBackend(std::move(device), settings.voices));
}

MixerAudioBackend::MixerAudioBackend(std::shared_ptr<MixerDevice> device, int voices)
    : device_(std::move(device)) {
  voiceOn_.resize(std::size_t(Mix_AllocateChannels(voices)), 0);
  g_backendAlive = true;
}

MixerAudioBackend::~MixerAudioBackend() {
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  g_backendAlive = false;
}

Task<std::shared_ptr<const EffectClip>> MixerAudioBackend::LoadEffect(AssetStore& store,
                                                                      std::string address) {
  return LoadMixerEffect(device_, store, std::move(address));
}

Task<std::shared_ptr<const MusicClip>> MixerAudioBackend::LoadMusic(AssetStore& store,
                                                                    std::string address) {
  return LoadMixerMusic(device_, store, std::move(address));
}

int MixerAudioBackend::ChannelOf(VoiceId voice) const {
  if (voice == 0) return -1;
  for (std::size_t ch = 0; ch < voiceOn_.size(); ++ch)
    if (voiceOn_[ch] == voice) return int(ch);
  return -1;
}

VoiceId MixerAudioBackend::PlayEffect(const EffectClip& clip, const VoiceStart& start) {
  const auto* mixClip = dynamic_cast<const MixerEffectClip*>(&clip);
  if (!mixClip) {
    Log::Error(clip.Address() + ": the clip was not loaded by the SDL_mixer back end");
    return 0;
  }
  // Only this thread starts channels, so a channel found idle stays idle until it is started:
  // its volume can be set before the first sample sounds.
  for (std::size_t ch = 0; ch < voiceOn_.size(); ++ch) {
    if (voiceOn_[ch] != 0 && Mix_Playing(int(ch))) continue;
    Mix_Volume(int(ch), ToMixVolume(start.volume));
    if (Mix_PlayChannel(int(ch), mixClip->Chunk(), start.loop ? -1 : 0) < 0) {
      Log::Error(fmt::format("{}: could not be played ({})", clip.Address(), Mix_GetError()));
      return 0;
    }
    if (paused_) Mix_Pause(int(ch));
    voiceOn_[ch] = nextId_++;
    return voiceOn_[ch];
  }
  return 0;
}

void MixerAudioBackend::SetVoiceVolume(VoiceId voice, float volume) {
  if (int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, ToMixVolume(volume));
}

void MixerAudioBackend::StopVoice(VoiceId voice) {
  if (int ch = ChannelOf(voice); ch >= 0) {
    Mix_HaltChannel(ch);
    voiceOn_[std::size_t(ch)] = 0;
  }
}

bool MixerAudioBackend::IsVoicePlaying(VoiceId voice) const {
  int ch = ChannelOf(voice);
  return ch >= 0 && Mix_Playing(ch) != 0;
}

void MixerAudioBackend::PlayMusic(const MusicClip& clip, float volume, bool loop) {
  const auto* mixClip = dynamic_cast<const MixerMusicClip*>(&clip);
  if (!mixClip) {
    Log::Error(clip.Address() + ": the music was not loaded by the SDL_mixer back end");
    return;
  }
  Mix_VolumeMusic(ToMixVolume(volume));
  if (Mix_PlayMusic(mixClip->Music(), loop ? -1 : 0) != 0)
    Log::Error(fmt::format("{}: could not be played ({})", clip.Address(), Mix_GetError()));
  else if (paused_)
    Mix_PauseMusic();
}

void MixerAudioBackend::SetMusicVolume(float volume) {
  Mix_VolumeMusic(ToMixVolume(volume));
}

void MixerAudioBackend::StopMusic() {
  Mix_HaltMusic();
}

bool MixerAudioBackend::IsMusicPlaying() const {
  return Mix_PlayingMusic() != 0;  // a paused stream still counts as playing
}

void MixerAudioBackend::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  // Mix_Playing keeps answering true for paused channels, so nothing is taken for ended.
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

}  // namespace engine
